/*
 * Derives a tangent for each vertex in two passes. The first walks the triangles and adds each
 * one's u and v directions to its three corners. The second averages these sums, drops the part of
 * the u direction that lies along the normal, and takes the sign w from the averaged v direction.
 * The mesh gets its tangents in the last step, so a failed check leaves them as they were.
 */
#include "assets/tangent_solve.h"

#include <algorithm>
#include <stdexcept>

namespace mg {

namespace {

// A zero denominator (a triangle whose UVs span no area) is clamped instead of dividing by zero.
constexpr float kMaxInverseArea = 1e11f;

// Any unit vector perpendicular to n: the tangent of a vertex whose summed direction is zero or along its normal.
Vec3 anyPerpendicular(Vec3 n) {
    // The cross product with a parallel axis is zero and cannot be normalized, so y replaces x
    // once n leans far towards x.
    Vec3 axis = std::abs(n.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    return glm::normalize(glm::cross(axis, n));
}

}  // namespace

void TangentSolve(Mesh& theMesh) {
    const auto& uv = theMesh.uv();
    if (uv.empty()) return;
    const auto& p = theMesh.vertices();
    const auto& normals = theMesh.normals();
    const auto& tris = theMesh.triangles();
    const size_t n = p.size();
    if (uv.size() != n || normals.size() != n)
        throw std::invalid_argument("TangentSolve: the mesh needs one UV and one normal per vertex");

    std::vector<Vec3> sum1(n, Vec3(0)), sum2(n, Vec3(0));
    std::vector<int> uses(n, 0);
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const int i1 = tris[t], i2 = tris[t + 1], i3 = tris[t + 2];
        // The sums below are indexed without a check of their own.
        if (std::min({i1, i2, i3}) < 0 || size_t(std::max({i1, i2, i3})) >= n)
            throw std::out_of_range("TangentSolve: a triangle index lies outside the vertex list");
        const Vec3 e1 = p[i2] - p[i1], e2 = p[i3] - p[i1];
        const float s1 = uv[i2].x - uv[i1].x, s2 = uv[i3].x - uv[i1].x;
        const float t1 = uv[i2].y - uv[i1].y, t2 = uv[i3].y - uv[i1].y;
        const float r = std::clamp(1.0f / (s1 * t2 - s2 * t1), -kMaxInverseArea, kMaxInverseArea);
        const Vec3 sdir = (e1 * t2 - e2 * t1) * r;
        const Vec3 tdir = (e2 * s1 - e1 * s2) * r;
        for (int i : {i1, i2, i3}) {
            sum1[i] += sdir;
            sum2[i] += tdir;
            ++uses[i];
        }
    }

    std::vector<Vec4> tangents(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 normal = normalizeSafe(normals[i]);
        Vec3 s = uses[i] ? sum1[i] / float(uses[i]) : Vec3(0);
        const Vec3 t = uses[i] ? sum2[i] / float(uses[i]) : Vec3(0);
        Vec3 tangent = normalizeSafe(s - normal * glm::dot(normal, s));
        if (tangent == Vec3(0)) tangent = normal == Vec3(0) ? Vec3(1, 0, 0) : anyPerpendicular(normal);
        // Normal (0, 0, 1) and tangent (1, 0, 0) cross to (0, 1, 0), so a v direction of (0, -1,
        // 0) gives w = -1.
        const float w = glm::dot(glm::cross(normal, tangent), t) < 0 ? -1.0f : 1.0f;
        tangents[i] = Vec4(tangent, w);
    }
    theMesh.setTangents(std::move(tangents));
}

}  // namespace mg
