/*
 * Computes vertices and triangle indices for lathes, ribbons and rounded tiles. The lathe and
 * ribbon builders size a vertex array, let the matching vertex writer fill it, add indices that
 * rely on the writer's layout, and pass both to finishedMesh. The vertex writers can also be
 * called alone to refill an existing array, so their vertex order and the index loops must change
 * together. The tile builder does all its steps itself, including texture coordinates and
 * tangents.
 */
#include "assets/curved_meshes.h"

#include "assets/box_mesh.h"
#include "assets/mesh_finish.h"
#include "assets/tangent_solve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace mg {

namespace {

// Single precision, so that every angle comes out as the games' levels were made with.
constexpr float kPi = 3.1415927f;

// Clamping t keeps texture coordinates inside their tile even when rounding pushes the fraction
// slightly past 0 or 1.
float lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// The index loops step two points at a time, so an odd count would make them read a partner that
// does not exist.
void checkRibbon(size_t points) {
    if (points < 2 || points % 2)
        throw std::invalid_argument("a ribbon needs an even number of at least 2 points, got " +
                                    std::to_string(points));
}

size_t ribbonVertexCount(size_t points, bool makesides) { return makesides ? 2 * points : points; }

}  // namespace

void MakeLatheVert(std::span<Vec3> vertices, std::span<const Vec2> v, int num, bool isz) {
    const size_t n = v.size();
    // The num > 0 test guards the conversion, since a negative num would become a huge size_t.
    // With no copies nothing is written.
    if (num > 0 && vertices.size() < size_t(num) * n)
        throw std::invalid_argument("a lathe of " + std::to_string(num) + " copies of " + std::to_string(n) +
                                    " points needs room for " + std::to_string(size_t(num) * n) + " vertices");
    for (int i = 0; i < num; ++i) {
        const float theta = ((float(i) * kPi) * 2) / float(num);
        const float sa = std::sin(theta) * 0.5f, ca = std::cos(theta) * 0.5f;
        for (size_t j = 0; j < n; ++j) {
            const float d = v[j].x, h = v[j].y;
            vertices[size_t(i) * n + j] = isz ? Vec3(sa * d, -(ca * d), h) : Vec3(sa * d, h, ca * d);
        }
    }
}

MeshPtr MakeLatheMesh(std::span<const Vec2> v, int num, bool /*edgy*/, bool isz) {
    // Must come before the vertex count is formed, where a negative num would turn into an
    // enormous allocation.
    if (num < 0) throw std::invalid_argument("a lathe needs a copy count of 0 or more, got " + std::to_string(num));
    const int n = int(v.size());
    std::vector<Vec3> vertices(size_t(num) * size_t(n));
    MakeLatheVert(vertices, v, num, isz);
    std::vector<int> triangles;
    // For an empty profile n - 1 is -1, which as size_t would be an enormous reservation. A single
    // point makes no quads and needs none.
    if (n >= 2) triangles.reserve(size_t(num) * size_t(n - 1) * 6);
    for (int i = 0; n > 0 && i < num; ++i) {
        // The modulo joins the last copy to the first, so the seam shares vertices. With num 4 and
        // n 3, the last copy starts at s = 9 and b = 12 % 12 = 0. The n > 0 test in the loop
        // prevents a modulo by zero.
        const int s = i * n, b = ((i + 1) * n) % (num * n);
        for (int j = 0; j + 1 < n; ++j)
            triangles.insert(triangles.end(), {s + j + 1, s + j, b + j, b + j + 1, s + j + 1, b + j});
    }
    return finishedMesh(std::move(vertices), std::move(triangles));
}

void MakeSlugVert(std::span<Vec3> vertices, std::span<const Vec2> v, bool makesides) {
    // Rounded up so that an odd point count still has a height for its last point: 5 points need
    // 3.
    const std::vector<float> ones((v.size() + 1) / 2, 1.0f);
    MakeSlugVert(vertices, v, ones, ones, makesides);
}

void MakeSlugVert(std::span<Vec3> vertices, std::span<const Vec2> v, std::span<const float> hl,
                  std::span<const float> hr, bool makesides) {
    const size_t n = v.size(), pairs = (n + 1) / 2;
    if (vertices.size() < ribbonVertexCount(n, makesides))
        throw std::invalid_argument("a ribbon of " + std::to_string(n) + " points needs room for " +
                                    std::to_string(ribbonVertexCount(n, makesides)) + " vertices");
    if (hl.size() < pairs || hr.size() < pairs)
        throw std::invalid_argument("a ribbon of " + std::to_string(n) + " points needs " + std::to_string(pairs) +
                                    " heights on each side");
    // Points 2i and 2i + 1 share height index i but take it from different arrays: point 5 reads
    // hl[2], point 4 reads hr[2].
    for (size_t i = 0; i < n; ++i) vertices[i] = Vec3(v[i].x, i % 2 ? hl[i / 2] : hr[i / 2], v[i].y);
    // Top point i and its floor copy n + i share a plan position. The wall and cap indices depend
    // on this offset.
    if (makesides)
        for (size_t i = 0; i < n; ++i) vertices[n + i] = Vec3(v[i].x, 0, v[i].y);
}

MeshPtr MakeSlugMesh(std::span<const Vec2> v, bool makesides) {
    checkRibbon(v.size());
    const int n = int(v.size());
    std::vector<Vec3> vertices(ribbonVertexCount(v.size(), makesides));
    MakeSlugVert(vertices, v, makesides);
    std::vector<int> t;
    // Exact index counts: 4 points with sides give 6 for the top, 12 for the walls and 12 for the
    // caps, which is 9 * 4 - 6 = 30.
    t.reserve(makesides ? 9 * n - 6 : 3 * n - 6);
    for (int i = 0; i < n - 2; i += 2) t.insert(t.end(), {i + 1, i, i + 2, i + 3, i + 1, i + 2});
    if (makesides) {
        for (int k = 0; k < n - 2; k += 2) t.insert(t.end(), {k, k + n, k + 2, k + 2, k + n, k + n + 2});
        // The odd edge is walked backwards, from k to k - 2, so that its wall faces the opposite
        // way from the even edge's wall.
        for (int k = 3; k <= n - 1; k += 2) t.insert(t.end(), {k, k + n, k - 2, k - 2, k + n, k + n - 2});
        t.insert(t.end(), {0, 1, n + 1, 0, n + 1, n});
        t.insert(t.end(), {n - 1, n - 2, 2 * n - 2, n - 1, 2 * n - 2, 2 * n - 1});
    }
    return finishedMesh(std::move(vertices), std::move(t));
}

std::vector<Vec2> makefatline(std::span<const Vec2> v, std::span<const float> fat) {
    if (fat.size() < v.size())
        throw std::invalid_argument("a widened line of " + std::to_string(v.size()) +
                                    " points needs as many widths, got " + std::to_string(fat.size()));
    std::vector<Vec2> out(2 * v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const Vec2 p = v[i];
        const Vec2 prev = i > 0 ? v[i - 1] : p;
        const Vec2 next = i + 1 < v.size() ? v[i + 1] : p;
        // Inner points take their direction from both neighbours and end points from their single
        // one, so the strip turns evenly at a bend.
        const Vec2 along = next - prev;
        const float length = glm::length(along);
        // Neighbours that coincide, or a line of one point, have no direction. The offset then
        // becomes zero and both output points fall on p, where dividing by the length would give
        // NaN.
        const Vec2 d = length > 1e-5f ? along / length : Vec2(0);
        const Vec2 o = Vec2(-d.y, d.x) * (fat[i] * 0.5f);
        out[2 * i] = p + o;
        out[2 * i + 1] = p - o;
    }
    return out;
}

std::vector<Vec2> makefatline(std::span<const Vec2> v, float dia) {
    const std::vector<float> fat(v.size(), dia);
    return makefatline(v, fat);
}

MeshPtr tilemesh(std::span<const Rect> rects, float x, float y, float z, int s0, int s1, int ss, int /*r0*/, int /*r1*/,
                 int seg0, int /*seg1*/, float rad0, float rad1) {
    if (seg0 < 2)
        throw std::invalid_argument("a rounded tile needs at least 2 arc points a corner, got " + std::to_string(seg0));
    if (!(x != 0 && y != 0 && z != 0)) throw std::invalid_argument("a rounded tile needs non-zero sizes");
    const Rect& bottom = tileRect(rects, s0);
    const Rect& top = tileRect(rects, s1);
    const Rect& side = tileRect(rects, ss);

    constexpr int kRings = 7;  // rings 0 and 6 bound the faces, rings 1-5 the sides
    const float hx = x * 0.5f, hy = y * 0.5f;
    float ringZ[kRings], ringInset[kRings];
    for (int j = 0; j < kRings; ++j) {
        // w is 0, 0, 0.25, 0.5, 0.75, 1, 1 for rings 0 to 6. Rings 0 and 1 coincide, as do 5 and
        // 6, so faces and sides have separate vertices and can differ in normals and texture
        // coordinates along the shared edge.
        const float w = std::min(float(std::max(j - 1, 0)) * 0.25f, 1.0f);
        ringZ[j] = lerp01(z * -0.5f, z * 0.5f, w);
        ringInset[j] = (1 - std::sin(w * kPi)) * rad1;
    }

    std::vector<Vec3> vertices{{0, 0, z * -0.5f}, {0, 0, z * 0.5f}};
    vertices.reserve(2 + 28 * size_t(seg0));
    for (int m = 0; m < seg0; ++m) {
        const float theta = ((float(m) * kPi) / float(seg0 - 1)) * 0.5f;
        // Both are offsets from the sharp corner: C goes from 0 to -rad0 over the quarter turn
        // while S goes from -rad0 to 0.
        const float C = std::cos(theta) * rad0 - rad0, S = std::sin(theta) * rad0 - rad0;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < kRings; ++j) {
                const float A = ringInset[j];
                Vec2 p;
                switch (i) {
                    case 0:
                        p = {(hx + C) - A, (hy + S) - A};
                        break;
                    case 1:
                        p = {(-hx - S) + A, (hy + C) - A};
                        break;
                    case 2:
                        p = {(-hx - C) + A, (-hy - S) + A};
                        break;
                    default:
                        p = {(hx + S) - A, (-hy - C) + A};
                        break;
                }
                vertices.emplace_back(p, ringZ[j]);
            }
        }
    }

    const int columns = 4 * seg0;
    std::vector<int> t;
    t.reserve(120 * size_t(seg0));
    for (int q = 0; q < columns; ++q) {
        // Columns are stored arc step by arc step, four corners each, so q + 4 is the same
        // corner's next point. From the last step the outline passes to the next corner's first
        // point: with seg0 3, column 8 leads to 1 and column 11 to 0.
        const int N = q + 4 < columns ? q + 4 : ((q % 4) + 1) % 4;  // the next column along the outline
        const int c = 2 + kRings * q, e = 2 + kRings * N;
        // Two fans round the centre vertices 0 and 1, wound oppositely because the faces look in
        // opposite directions.
        t.insert(t.end(), {0, e, c, 1, c + 6, e + 6});
        // Four bands join rings 1 to 5; rings 0 and 6 belong to the fans.
        for (int j = 0; j < 4; ++j)
            t.insert(t.end(), {e + j + 1, c + j + 2, c + j + 1, e + j + 1, e + j + 2, c + j + 2});
    }

    std::vector<Vec2> uvs(vertices.size());
    for (size_t k = 0; k < vertices.size(); ++k) {
        const Vec3 p = vertices[k];
        // Undoes the storage order: two centres, then seven rings per column.
        const int ring = k >= 2 ? int((k - 2) % kRings) : (k == 0 ? 0 : kRings - 1);
        if (ring == 0 || ring == kRings - 1) {
            const Rect& R = ring == 0 ? bottom : top;
            uvs[k] = {lerp01(R.x, R.x + R.width, (hx + p.x) / x), lerp01(R.y, R.y + R.height, (hy + p.y) / y)};
        } else {
            // A side samples its tile along the diagonal, top-right at the bottom ring to bottom-left at the top.
            const float g = 1 - (z * 0.5f + p.z) / z;
            uvs[k] = {lerp01(side.x, side.x + side.width, g), lerp01(side.y, side.y + side.height, g)};
        }
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices(std::move(vertices));
    mesh->setUV(std::move(uvs));
    mesh->setTriangles(std::move(t));
    mesh->recalculateBounds();
    mesh->recalculateNormals();
    TangentSolve(*mesh);
    return mesh;
}

}  // namespace mg
