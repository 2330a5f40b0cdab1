#include "assets/r.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace mg {

namespace {

// The mesh's triangles with (u, v) taken from two of the local axes, front-facing ones only.
template <class Project>
std::vector<Vec2> flatTriangles(GameObject o, Project project) {
    std::vector<Vec2> out;
    MeshPtr mesh = o.sharedMesh();
    if (!mesh) return out;
    const std::vector<int>& tris = mesh->triangles();
    const std::vector<Vec3>& verts = mesh->vertices();
    auto at = [&](size_t i) {
        const int index = tris[i];
        if (index < 0 || static_cast<size_t>(index) >= verts.size())
            throw std::out_of_range("flat triangles: vertex index " + std::to_string(index) + " of a mesh with " +
                                    std::to_string(verts.size()) + " vertices");
        return project(verts[static_cast<size_t>(index)]);
    };
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vec2 p1 = at(t), p2 = at(t + 1), p3 = at(t + 2);
        const float d = (p1.x * (p2.y - p3.y) + p2.x * (p3.y - p1.y)) + p3.x * (p1.y - p2.y);
        if (d > 0) out.insert(out.end(), {p1, p2, p3});
    }
    return out;
}

// Whether two segments miss each other on one axis: the first spans a1 to a2, the second b3 to b4 (ends
// included).
bool spansMiss(float a1, float a2, float b3, float b4) {
    const float lo = std::min(a1, a2), hi = std::max(a1, a2);
    return b3 - b4 > 0 ? hi < b4 || b3 < lo : hi < b3 || b4 < lo;
}

void requireTriangles(std::span<const Vec2> list, const char* name) {
    if (list.size() % 3 != 0)
        throw std::invalid_argument(std::string("TriTri2D: ") + name + " holds " + std::to_string(list.size()) +
                                    " points, not three per triangle");
}

}  // namespace

std::vector<Vec2> r::getflattrianglesy(GameObject o) {
    return flatTriangles(o, [](Vec3 p) { return Vec2(p.x, p.z); });
}

std::vector<Vec2> r::getflattrianglesz(GameObject o) {
    return flatTriangles(o, [](Vec3 p) { return Vec2(p.x, p.y); });
}

double r::Det2D(Vec2 p1, Vec2 p2, Vec2 p3) {
    const float det = p1.x * (p2.y - p3.y) + p2.x * (p3.y - p1.y) + p3.x * (p1.y - p2.y);
    return det;
}

void r::CheckTriWinding(Vec2& p1, Vec2& p2, Vec2& p3, bool allowReversed) {
    if (allowReversed && Det2D(p1, p2, p3) < 0) std::swap(p2, p3);
}

bool r::TriTri2Dx(Vec2 (&a)[3], Vec2 (&b)[3], double eps, bool allowReversed, bool /*onBoundary*/) {
    CheckTriWinding(a[0], a[1], a[2], allowReversed);
    CheckTriWinding(b[0], b[1], b[2], allowReversed);
    // Separating axis: an edge of either triangle with all three corners of the other on its outer side.
    auto separates = [eps](const Vec2(&edges)[3], const Vec2(&other)[3]) {
        for (int i = 0; i < 3; ++i) {
            const Vec2 e0 = edges[i], e1 = edges[(i + 1) % 3];
            if (chkEdge(e0, e1, other[0], eps) && chkEdge(e0, e1, other[1], eps) && chkEdge(e0, e1, other[2], eps))
                return true;
        }
        return false;
    };
    return !separates(a, b) && !separates(b, a);
}

bool r::TriTri2D(std::span<const Vec2> t1, std::span<const Vec2> t2, double eps, bool allowReversed,
                 bool /*onBoundary*/) {
    requireTriangles(t1, "the first list");
    requireTriangles(t2, "the second list");
    for (size_t i = 0; i < t1.size(); i += 3) {
        for (size_t j = 0; j < t2.size(); j += 3) {
            Vec2 a[3] = {t1[i], t1[i + 1], t1[i + 2]};
            Vec2 b[3] = {t2[j], t2[j + 1], t2[j + 2]};
            if (TriTri2Dx(a, b, eps, allowReversed, false)) return true;
        }
    }
    return false;
}

bool r::LineIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, Vec2& point) {
    // Bounding boxes first, then the signed positions along both segments.
    if (spansMiss(p1.x, p2.x, p3.x, p4.x) || spansMiss(p1.y, p2.y, p3.y, p4.y)) return false;
    const float Ax = p2.x - p1.x, Bx = p3.x - p4.x;
    const float Ay = p2.y - p1.y, By = p3.y - p4.y;
    const float Cx = p1.x - p3.x, Cy = p1.y - p3.y;
    const float d = By * Cx - Bx * Cy;  // position along the first segment, times f
    const float f = Ay * Bx - Ax * By;  // the common denominator
    const float e = Ax * Cy - Ay * Cx;  // position along the second segment, times f
    if (f > 0) {
        if (d < 0 || d > f || f == 0 || e < 0 || e > f) return false;
    } else if (d > 0 || d < f || f == 0 || e > 0 || e < f) {
        return false;
    }
    point = p1 + (d / f) * Vec2(Ax, Ay);
    return true;
}

Vec2 r::LineIntersectionPoint(Vec2 ps1, Vec2 pe1, Vec2 ps2, Vec2 pe2) {
    const float A1 = pe1.y - ps1.y, B1 = ps1.x - pe1.x, C1 = A1 * ps1.x + B1 * ps1.y;
    const float A2 = pe2.y - ps2.y, B2 = ps2.x - pe2.x, C2 = A2 * ps2.x + B2 * ps2.y;
    const float delta = A1 * B2 - A2 * B1;
    if (delta == 0) throw std::domain_error("Lines are parallel");
    return {(B2 * C1 - B1 * C2) / delta, (A1 * C2 - A2 * C1) / delta};
}

}  // namespace mg
