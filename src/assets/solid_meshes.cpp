#include "assets/solid_meshes.h"

#include "assets/tangent_solve.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace mg {

namespace {

// Collects vertices and triangles of flat faces that share no vertices.
struct FaceList {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;

    int next() const { return int(vertices.size()); }
    // A quad split as (k, k+1, k+2), (k, k+2, k+3).
    void quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
        const int k = next();
        vertices.insert(vertices.end(), {p0, p1, p2, p3});
        triangles.insert(triangles.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
    // The same four vertices split the other way round: (k, k+2, k+1), (k, k+3, k+2).
    void quadFlipped(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
        const int k = next();
        vertices.insert(vertices.end(), {p0, p1, p2, p3});
        triangles.insert(triangles.end(), {k, k + 2, k + 1, k, k + 3, k + 2});
    }
    MeshPtr mesh() {
        auto m = std::make_shared<Mesh>();
        m->setVertices(std::move(vertices));
        if (!uvs.empty()) m->setUV(std::move(uvs));
        m->setTriangles(std::move(triangles));
        m->recalculateBounds();
        m->recalculateNormals();
        return m;
    }
};

// The corners of every face of the chamfered box, as signs times the full (h) or inset (i) half size on each axis.
// A quad lists four corners, a corner triangle three (the fourth is unused).
struct CutCorner {
    signed char sx, sy, sz;    // -1 or +1
    bool fullx, fully, fullz;  // the half size rather than the inset half size
};
struct CutFace {
    int count;
    CutCorner c[4];
};

constexpr CutCorner I(int sx, int sy, int sz) { return {(signed char)sx, (signed char)sy, (signed char)sz, 0, 0, 0}; }
constexpr CutCorner Hx(int sx, int sy, int sz) { return {(signed char)sx, (signed char)sy, (signed char)sz, 1, 0, 0}; }
constexpr CutCorner Hy(int sx, int sy, int sz) { return {(signed char)sx, (signed char)sy, (signed char)sz, 0, 1, 0}; }
constexpr CutCorner Hz(int sx, int sy, int sz) { return {(signed char)sx, (signed char)sy, (signed char)sz, 0, 0, 1}; }

// Six inset faces, twelve bevels along the edges, eight corner triangles.
constexpr CutFace kCutFaces[26] = {
    {4, {Hz(1, 1, 1), Hz(-1, 1, 1), Hz(-1, -1, 1), Hz(1, -1, 1)}},        // inset face +z
    {4, {Hz(-1, 1, -1), Hz(1, 1, -1), Hz(1, -1, -1), Hz(-1, -1, -1)}},    // inset face -z
    {4, {Hy(1, -1, 1), Hy(-1, -1, 1), Hy(-1, -1, -1), Hy(1, -1, -1)}},    // inset face -y
    {4, {Hy(-1, 1, 1), Hy(1, 1, 1), Hy(1, 1, -1), Hy(-1, 1, -1)}},        // inset face +y
    {4, {Hx(-1, -1, 1), Hx(-1, 1, 1), Hx(-1, 1, -1), Hx(-1, -1, -1)}},    // inset face -x
    {4, {Hx(1, 1, 1), Hx(1, -1, 1), Hx(1, -1, -1), Hx(1, 1, -1)}},        // inset face +x
    {4, {Hx(1, 1, 1), Hz(1, 1, 1), Hz(1, -1, 1), Hx(1, -1, 1)}},          // bevel +x/+z
    {4, {Hx(-1, -1, 1), Hz(-1, -1, 1), Hz(-1, 1, 1), Hx(-1, 1, 1)}},      // bevel -x/+z
    {4, {Hy(-1, 1, 1), Hz(-1, 1, 1), Hz(1, 1, 1), Hy(1, 1, 1)}},          // bevel +y/+z
    {4, {Hy(1, -1, 1), Hz(1, -1, 1), Hz(-1, -1, 1), Hy(-1, -1, 1)}},      // bevel -y/+z
    {4, {Hx(1, -1, -1), Hz(1, -1, -1), Hz(1, 1, -1), Hx(1, 1, -1)}},      // bevel +x/-z
    {4, {Hx(-1, 1, -1), Hz(-1, 1, -1), Hz(-1, -1, -1), Hx(-1, -1, -1)}},  // bevel -x/-z
    {4, {Hy(1, 1, -1), Hz(1, 1, -1), Hz(-1, 1, -1), Hy(-1, 1, -1)}},      // bevel +y/-z
    {4, {Hy(-1, -1, -1), Hz(-1, -1, -1), Hz(1, -1, -1), Hy(1, -1, -1)}},  // bevel -y/-z
    {4, {Hy(1, 1, -1), Hy(1, 1, 1), Hx(1, 1, 1), Hx(1, 1, -1)}},          // bevel +x/+y
    {4, {Hy(-1, 1, 1), Hy(-1, 1, -1), Hx(-1, 1, -1), Hx(-1, 1, 1)}},      // bevel -x/+y
    {4, {Hy(-1, -1, -1), Hy(-1, -1, 1), Hx(-1, -1, 1), Hx(-1, -1, -1)}},  // bevel -x/-y
    {4, {Hy(1, -1, 1), Hy(1, -1, -1), Hx(1, -1, -1), Hx(1, -1, 1)}},      // bevel +x/-y
    {3, {Hz(1, 1, 1), Hx(1, 1, 1), Hy(1, 1, 1)}},                         // corner +x+y+z
    {3, {Hy(-1, 1, 1), Hx(-1, 1, 1), Hz(-1, 1, 1)}},                      // corner -x+y+z
    {3, {Hx(1, -1, 1), Hz(1, -1, 1), Hy(1, -1, 1)}},                      // corner +x-y+z
    {3, {Hy(-1, -1, 1), Hz(-1, -1, 1), Hx(-1, -1, 1)}},                   // corner -x-y+z
    {3, {Hz(1, 1, -1), Hy(1, 1, -1), Hx(1, 1, -1)}},                      // corner +x+y-z
    {3, {Hx(-1, 1, -1), Hy(-1, 1, -1), Hz(-1, 1, -1)}},                   // corner -x+y-z
    {3, {Hy(1, -1, -1), Hz(1, -1, -1), Hx(1, -1, -1)}},                   // corner +x-y-z
    {3, {Hz(-1, -1, -1), Hy(-1, -1, -1), Hx(-1, -1, -1)}},                // corner -x-y-z
};

// More stripes than any fence needs: a smaller step is a mistake, not a finer lattice.
constexpr float kMaxFenceStripes = 100000;

// The UV corners of every face: a quad takes all four, a corner triangle the first three.
constexpr Vec2 kCutUVs[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};

}  // namespace

MeshPtr MakeCubeCutMesh(float sizex, float sizey, float sizez, float slant) {
    const Vec3 half(sizex * 0.5f, sizey * 0.5f, sizez * 0.5f);
    const Vec3 inset = half - Vec3(slant);
    auto place = [&](const CutCorner& c) {
        return Vec3(c.sx * (c.fullx ? half.x : inset.x), c.sy * (c.fully ? half.y : inset.y),
                    c.sz * (c.fullz ? half.z : inset.z));
    };
    FaceList f;
    for (const CutFace& face : kCutFaces) {
        const int k = f.next();
        for (int i = 0; i < face.count; ++i) {
            f.vertices.push_back(place(face.c[i]));
            f.uvs.push_back(kCutUVs[i]);
        }
        if (face.count == 4)
            f.triangles.insert(f.triangles.end(), {k, k + 1, k + 2, k + 2, k + 3, k});
        else
            f.triangles.insert(f.triangles.end(), {k, k + 1, k + 2});
    }
    MeshPtr mesh = f.mesh();
    TangentSolve(*mesh);
    return mesh;
}

MeshPtr MakePlusMesh(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1, float lt, float lb) {
    auto same = [](Vec2 p, Vec2 q) { return glm::dot(p - q, p - q) < 1e-10f; };
    if (same(a0, b0) && same(a1, b1)) return MakeSpongeMesh({a0.x, lt, a0.y}, {a1.x, lb, a1.y}, 1, false);

    // Built in the plane (u, v) at height h, each point placed at (u, -h, v).
    auto at = [](Vec2 p, float h) { return Vec3(p.x, -h, p.y); };
    const Vec2 caps[3][4] = {
        {{a0.x, a0.y}, {a0.x, a1.y}, {a1.x, a1.y}, {a1.x, a0.y}},  // rectangle a
        {{b0.x, b0.y}, {b0.x, b1.y}, {a0.x, b1.y}, {a0.x, b0.y}},  // the arm of b on the low-u side
        {{a1.x, b0.y}, {a1.x, b1.y}, {b1.x, b1.y}, {b1.x, b0.y}},  // the arm of b on the high-u side
    };
    const Vec2 walls[12][2] = {
        {{b0.x, b1.y}, {a0.x, b1.y}}, {{a0.x, a1.y}, {a1.x, a1.y}}, {{a1.x, b1.y}, {b1.x, b1.y}},
        {{a1.x, a1.y}, {a1.x, b1.y}}, {{b1.x, b1.y}, {b1.x, b0.y}}, {{a1.x, b0.y}, {a1.x, a0.y}},
        {{b1.x, b0.y}, {a1.x, b0.y}}, {{a1.x, a0.y}, {a0.x, a0.y}}, {{a0.x, b0.y}, {b0.x, b0.y}},
        {{a0.x, a0.y}, {a0.x, b0.y}}, {{b0.x, b0.y}, {b0.x, b1.y}}, {{a0.x, b1.y}, {a0.x, a1.y}},
    };
    FaceList f;
    for (const auto& c : caps) f.quad(at(c[0], lt), at(c[1], lt), at(c[2], lt), at(c[3], lt));
    for (const auto& c : caps) f.quadFlipped(at(c[0], lb), at(c[1], lb), at(c[2], lb), at(c[3], lb));
    for (const auto& w : walls) f.quad(at(w[0], lt), at(w[0], lb), at(w[1], lb), at(w[1], lt));
    return f.mesh();
}

MeshPtr MakePlusMeshfejk(Vec2 a0, Vec2 a1, Vec2 /*b0*/, Vec2 /*b1*/, float lt, float lb) {
    // Built in the plane (u, v) at height h, each point placed at (u, h, -v).
    const float x0 = a0.x, x1 = a1.x, y0 = lt, y1 = lb, z0 = -a1.y, z1 = -a0.y;
    FaceList f;
    f.quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});  // the face at lt
    f.quad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0});  // the face at lb
    f.quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0});
    f.quad({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1});
    f.quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1});
    f.quad({x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0});
    return f.mesh();
}

MeshPtr MakeSpongeMesh(Vec3 a0, Vec3 a1, int segs, bool dodouble) {
    if (segs < 1) throw std::invalid_argument("an open box needs at least one wall band, got " + std::to_string(segs));
    const float x0 = a0.x, y0 = a0.y, z0 = a0.z, x1 = a1.x, y1 = a1.y, z1 = a1.z;
    FaceList f;
    f.vertices = {{x0, y0, z0}, {x1, y0, z0}, {x0, y0, z1}, {x1, y0, z1},   // bottom
                  {x1, y1, z0}, {x0, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};  // top
    f.triangles = {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5};
    for (int k = 0; k <= segs; ++k) {
        const float t = float(k) / float(segs);
        const float y = y1 * t + y0 * (1 - t);
        // Each wall (z = z0, x = x1, z = z1, x = x0) owns one pair of each ring.
        f.vertices.insert(
            f.vertices.end(),
            {{x0, y, z0}, {x1, y, z0}, {x1, y, z0}, {x1, y, z1}, {x1, y, z1}, {x0, y, z1}, {x0, y, z1}, {x0, y, z0}});
    }
    for (int i = 0; i < 8 * segs; i += 2) {
        const int L = 8 + i;
        f.triangles.insert(f.triangles.end(), {L, L + 8, L + 1, L + 9, L + 1, L + 8});
        if (dodouble) f.triangles.insert(f.triangles.end(), {L, L + 8, L + 9, L + 9, L + 1, L});
    }
    return f.mesh();
}

MeshPtr MakeFenceMesh(float each, float eachskip, float w, float h) {
    const float step = each + eachskip;
    if (!(step > 0))
        throw std::invalid_argument("a fence needs a positive stripe step (each + eachskip), got " +
                                    std::to_string(step));
    // The walkers travel w + h; a step too small for that would take for ever, or stall in rounding.
    const float border = std::max(w, 0.0f) + std::max(h, 0.0f);
    if (!(border / step <= kMaxFenceStripes))
        throw std::invalid_argument("a fence of " + std::to_string(w) + " x " + std::to_string(h) +
                                    " with a stripe step of " + std::to_string(step) + " would need over " +
                                    std::to_string(int(kMaxFenceStripes)) + " stripes");
    const float e = each * 0.5f * 0.5f;
    // Both walkers travel the border from the corner (0, 0): A up the left edge and along the top, B along the
    // bottom and up the right edge, so each stripe A-B runs at 45 degrees.
    Vec2 A(0, 0), B(0, 0);
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    auto quad = [&](Vec2 q0, Vec2 q1, Vec2 q2, Vec2 q3) {
        const int k = int(vertices.size());
        vertices.insert(vertices.end(), {{q0, 0}, {q1, 0}, {q2, 0}, {q3, 0}});
        triangles.insert(triangles.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
    };
    do {
        A.y += step;
        if (A.y > h) {
            A.x += A.y - h;
            A.y = h;
        }
        B.x += step;
        if (B.x > w) {
            B.y += B.x - w;
            B.x = w;
        }
        const Vec2 q0((e + A.x) - w / 2, (e + A.y) - h / 2), q1((A.x - e) - w / 2, (A.y - e) - h / 2);
        const Vec2 q2((e + B.x) - w / 2, (e + B.y) - h / 2), q3((B.x - e) - w / 2, (B.y - e) - h / 2);
        quad(q0, q1, q2, q3);
        quad({-q1.x, q1.y}, {-q0.x, q0.y}, {-q3.x, q3.y}, {-q2.x, q2.y});
    } while (B.y <= h);
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices(std::move(vertices));
    mesh->setTriangles(std::move(triangles));
    mesh->recalculateBounds();  // the renderer culls by the bounds
    return mesh;
}

}  // namespace mg
