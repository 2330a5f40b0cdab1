/*
 * Builds flat meshes at z = 0: a rounded band, a filled rounded rectangle, and a polar ring or
 * fan. Each builder fills a vertex list and a triangle list and hands both to finishedMesh. The
 * rounded shapes add their four corners side by side for each arc step, so outline neighbours lie
 * a fixed stride apart; the index arithmetic rests on that insertion order.
 */
#include "assets/gui_shapes.h"

#include "assets/mesh_finish.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace mg {

namespace {

// Single precision, so that every angle comes out as the layouts were made with.
constexpr float kPi = 3.1415927f;

// arcAngle divides by n - 1, so one point would give 0 / 0; counts of zero or less are handled by
// the callers.
void checkArcPoints(int n) {
    if (n == 1) throw std::invalid_argument("a rounded corner needs 2 or more arc points (or 0 for none), got 1");
}

// The corner radius actually used: no larger than either half size.
float cornerRadius(float width, float height, float radius) {
    // For half sizes 3 and 2 and a radius of 5, r drops to 3 and then to 2.
    float r = radius;
    if (width < r) r = width;
    if (height < r) r = height;
    return r;
}

// Angle of arc point i of n, a quarter turn from +x toward +y.
float arcAngle(int i, int n) { return ((float(i) * 0.5f) * kPi) / float(n - 1); }

}  // namespace

MeshPtr MakeRoundBorderMesh(float width, float height, float thickness, float radius, int extrasegments) {
    const float w = width, h = height, t = thickness;
    const int n = extrasegments;
    checkArcPoints(n);
    if (n <= 0) {
        return finishedMesh({{w + t, h + t, 0},
                             {w - t, h - t, 0},
                             {-w - t, h + t, 0},
                             {t - w, h - t, 0},
                             {-w - t, -h - t, 0},
                             {t - w, t - h, 0},
                             {w + t, -h - t, 0},
                             {w - t, t - h, 0}},
                            {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4, 4, 5, 7, 4, 7, 6, 6, 7, 1, 6, 1, 0});
    }
    const float r = cornerRadius(w, h, radius), ro = r + t, ri = r - t;
    std::vector<Vec3> v;
    v.reserve(8 * size_t(n));
    for (int i = 0; i < n; ++i) {
        const float theta = arcAngle(i, n);
        // With w = 10, r = 3 and t = 1, the first arc point has inner x 2 - 3 + 10 = 9 and outer x
        // 11, one thickness to each side of the outline.
        const float ci = ri * std::cos(theta) - r, si = ri * std::sin(theta) - r;
        const float co = ro * std::cos(theta) - r, so = ro * std::sin(theta) - r;
        // Inner then outer point of each corner: (+x, +y), (-x, +y), (-x, -y), (+x, -y).
        v.insert(v.end(), {{ci + w, si + h, 0},
                           {co + w, so + h, 0},
                           {-w - si, ci + h, 0},
                           {-w - so, co + h, 0},
                           {-w - ci, -h - si, 0},
                           {-w - co, -h - so, 0},
                           {si + w, -h - ci, 0},
                           {so + w, -h - co, 0}});
    }
    std::vector<int> tris;
    tris.reserve(24 * size_t(n));
    for (int q = 0; q < 8 * n; q += 2) {
        // After a corner's last arc step, the next pair is the next corner's first. With n = 4, q
        // = 24 goes to 2, and q = 30 goes to 0, closing the band.
        const int N = q + 8 < 8 * n ? q + 8 : ((q % 8) + 2) % 8;  // the next pair along the outline
        tris.insert(tris.end(), {q, N, q + 1, q + 1, N, N + 1});
    }
    return finishedMesh(std::move(v), std::move(tris));
}

MeshPtr MakeRoundBorderFilledMesh(float width, float height, float radius, int extrasegments) {
    const float w = width, h = height;
    const int n = extrasegments;
    checkArcPoints(n);
    if (n <= 0) return finishedMesh({}, {});
    const float r = cornerRadius(w, h, radius);
    std::vector<Vec3> v;
    v.reserve(4 * size_t(n) + 1);
    for (int i = 0; i < n; ++i) {
        const float theta = arcAngle(i, n);
        const float a = r * std::cos(theta) - r, b = r * std::sin(theta) - r;
        v.insert(v.end(), {{a + w, b + h, 0}, {-w - b, a + h, 0}, {-w - a, -h - b, 0}, {b + w, -h - a, 0}});
    }
    const int centre = 4 * n;
    v.emplace_back(0, 0, 0);
    std::vector<int> tris;
    tris.reserve(12 * size_t(n));
    for (int q = 0; q < 4 * n; ++q) {
        // With n = 3, q = 9 would reach 13, past the 12 rim points, so it wraps to 2.
        const int N = q + 4 < 4 * n ? q + 4 : ((q % 4) + 1) % 4;
        tris.insert(tris.end(), {centre, N, q});
    }
    return finishedMesh(std::move(v), std::move(tris));
}

MeshPtr Make2dLatheMesh(std::span<const Vec3> outer, float radius) {
    const int m = int(outer.size());
    float amax = 0;
    bool ring = true;
    for (const Vec3& e : outer) {
        if (e.y > amax) amax = e.y;
        // One zero inner radius turns the whole shape into a fan, which ignores the other inner
        // radii.
        if (e.z == 0) ring = false;
    }
    // An empty list skips this check and ends up with no vertices and no triangles.
    if (m > 0 && !(amax > 0))
        throw std::invalid_argument("a polar shape needs an element with a positive outer radius");
    std::vector<Vec3> v;
    std::vector<int> tris;
    v.reserve(ring ? 2 * size_t(m) : size_t(m) + 1);
    tris.reserve(ring ? 6 * size_t(m) : 3 * size_t(m));
    for (int k = 0; k < m; ++k) {
        const float a = outer[size_t(k)].x, r = outer[size_t(k)].y, q = outer[size_t(k)].z;
        // With m = 4, a = 1 gives a quarter turn: sine 1 and cosine 0, so the point lies on +x.
        const float theta = ((a * kPi) * 2) / float(m);
        const float sx = (std::sin(theta) * radius) / amax, cy = (std::cos(theta) * radius) / amax;
        const bool last = k == m - 1;
        if (ring) {
            v.insert(v.end(), {Vec3(sx * r, cy * r, 0), Vec3(sx * q, cy * q, 0)});
            const int u = last ? 0 : 2 * k + 2;
            tris.insert(tris.end(), {2 * k, u, 2 * k + 1, 2 * k + 1, u, u + 1});
        } else {
            v.emplace_back(sx * r, cy * r, 0);
            // Index m is the centre, which is appended only after the loop has added all m rim
            // points.
            tris.insert(tris.end(), {k, last ? 0 : k + 1, m});
        }
    }
    if (!ring && m > 0) v.emplace_back(0, 0, 0);
    return finishedMesh(std::move(v), std::move(tris));
}

}  // namespace mg
