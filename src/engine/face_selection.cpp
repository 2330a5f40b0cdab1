#include "engine/face_selection.h"

#include <algorithm>
#include <utility>

namespace mg {

namespace {

// A triangle's front normal and its corners' least offset along it. Clockwise seen from the front in this
// left-handed space: the cross product points to the viewer.
std::pair<Vec3, float> trianglePlane(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    return {n, std::min({glm::dot(n, a), glm::dot(n, b), glm::dot(n, c)})};
}

// Each triangle's plane, for a mesh whose triangles face too many ways to be grouped.
MeshFaces planesOf(const std::vector<Vec3>& v, const std::vector<uint32_t>& indices) {
    MeshFaces faces;
    faces.trianglePlanes.reserve(indices.size() / 3);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto [n, offset] = trianglePlane(v[indices[i]], v[indices[i + 1]], v[indices[i + 2]]);
        faces.trianglePlanes.emplace_back(n, offset);
    }
    faces.indices.assign(indices.begin(), indices.end());
    return faces;
}

void appendTriangle(const MeshFaces& faces, size_t triangle, std::vector<uint16_t>& out) {
    const auto first = faces.indices.begin() + std::ptrdiff_t(3 * triangle);
    out.insert(out.end(), first, first + 3);
}

}  // namespace

MeshFaces groupFaces(const std::vector<Vec3>& v, const std::vector<uint32_t>& indices) {
    MeshFaces faces;
    constexpr size_t kMostTriangles = 1024;
    // Subsets of the triangles are drawn with the short indices that such a mesh uses anyway.
    if (indices.size() / 3 > kMostTriangles || v.size() > 65536) return faces;
    constexpr float kSameDirection = 1 - 1e-6f;
    std::vector<uint8_t> groupOf;
    groupOf.reserve(indices.size() / 3);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 &a = v[indices[i]], &b = v[indices[i + 1]], &c = v[indices[i + 2]];
        const auto [n, offset] = trianglePlane(a, b, c);
        size_t g = 0;
        while (g < faces.groups.size() && glm::dot(faces.groups[g].normal, n) < kSameDirection) ++g;
        if (g == faces.groups.size()) {
            if (g == kMostFaceGroups) return planesOf(v, indices);
            faces.groups.push_back({n, offset});
        }
        FaceGroup& group = faces.groups[g];
        // Offsets measured along the group's own normal, which differs from this triangle's by rounding only.
        group.nearest = std::min(
            {group.nearest, offset, glm::dot(group.normal, a), glm::dot(group.normal, b), glm::dot(group.normal, c)});
        groupOf.push_back(uint8_t(g));
    }
    if (faces.groups.size() < 2) return faces;  // all of it faces one way: it is drawn whole or not at all
    faces.groupOfTriangle = std::move(groupOf);
    faces.indices.assign(indices.begin(), indices.end());
    return faces;
}

uint32_t facesTowards(const MeshFaces& faces, const Eye& eye) {
    if (faces.groups.empty()) return kAllFaces;
    uint32_t towards = 0;
    for (size_t g = 0; g < faces.groups.size(); ++g) {
        const FaceGroup& group = faces.groups[g];
        if (eye.mayFace(group.normal, group.nearest)) towards |= 1u << g;
    }
    return towards;
}

bool allOf(const MeshFaces& faces, uint32_t groups) {
    const uint32_t whole = faces.groups.size() < 32 ? (1u << faces.groups.size()) - 1 : kAllFaces;
    return groups == kAllFaces || groups == whole;
}

void appendTrianglesOf(const MeshFaces& faces, uint32_t groups, std::vector<uint16_t>& out) {
    for (size_t t = 0; t < faces.groupOfTriangle.size(); ++t)
        if (groups >> faces.groupOfTriangle[t] & 1u) appendTriangle(faces, t, out);
}

void appendTrianglesTowards(const MeshFaces& faces, const Eye& eye, std::vector<uint16_t>& out) {
    for (size_t t = 0; t < faces.trianglePlanes.size(); ++t)
        if (eye.mayFace(Vec3(faces.trianglePlanes[t]), faces.trianglePlanes[t].w)) appendTriangle(faces, t, out);
}

}  // namespace mg
