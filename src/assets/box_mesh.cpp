/*
 * Builds the vertex, index, normal and UV lists of a box and joins them into a mesh. The lists fit
 * together only because each one walks the six faces in the same order with four entries per face,
 * so a change to one face table has to be matched in the others. Tile rectangles become four named
 * corners, which a rotation code may move before the face's own order writes them out as UVs.
 */
#include "assets/box_mesh.h"

#include "assets/tangent_solve.h"

#include <array>
#include <stdexcept>
#include <string>

namespace mg {

namespace {

// The corners of each face, in vertex order.
constexpr int kFaceCorners[6][4] = {{0, 1, 3, 2}, {0, 4, 5, 1}, {1, 5, 7, 3}, {2, 3, 7, 6}, {5, 4, 6, 7}, {0, 2, 6, 4}};

// Entry k belongs to row k of kFaceCorners: row 2 is corners 1, 5, 7 and 3, which all have bit 0
// set, so that face lies at +x.
constexpr Vec3 kFaceNormals[6] = {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}};

// Tile corners by name, as indices into {v00, v10, v01, v11}.
enum TileCorner { k00, k10, k01, k11 };

// Which tile corner each face's four vertices take.
constexpr TileCorner kFaceUVs[6][4] = {{k11, k01, k00, k10}, {k00, k10, k11, k01}, {k00, k10, k11, k01},
                                       {k11, k01, k00, k10}, {k11, k01, k00, k10}, {k01, k00, k10, k11}};

// The older mapping differs only on face 2.
constexpr TileCorner kOldFace2UVs[4] = {k11, k10, k00, k01};

// The order of the result must match TileCorner, whose values index it.
std::array<Vec2, 4> tileCorners(const Rect& r) {
    return {Vec2(r.x, r.y), Vec2(r.x + r.width, r.y), Vec2(r.x, r.y + r.height), Vec2(r.x + r.width, r.y + r.height)};
}

void appendFace(std::vector<Vec2>& uvs, const std::array<Vec2, 4>& c, const TileCorner (&order)[4]) {
    for (TileCorner k : order) uvs.push_back(c[k]);
}

}  // namespace

// The result refers into the caller's rectangles and is valid only as long as they are.
const Rect& tileRect(std::span<const Rect> rects, int tile) {
    if (tile < 0 || size_t(tile) >= rects.size())
        throw std::out_of_range("atlas tile " + std::to_string(tile) + " has no rectangle (the atlas holds " +
                                std::to_string(rects.size()) + " tiles)");
    return rects[size_t(tile)];
}

std::vector<Vec3> GetVertices(float cubeLength, float cubeWidth, float cubeHeight) {
    // Half sizes put the origin at the centre: sizes 2, 4, 6 give corner 5 the position (1, -2,
    // 3).
    const float x = cubeLength * 0.5f, y = cubeWidth * 0.5f, z = cubeHeight * 0.5f;
    return GetVerticesVec({-x, -y, -z}, {x, -y, -z}, {-x, y, -z}, {x, y, -z}, {-x, -y, z}, {x, -y, z}, {-x, y, z},
                          {x, y, z});
}

std::vector<Vec3> GetVerticesVec(Vec3 vertice_0, Vec3 vertice_1, Vec3 vertice_2, Vec3 vertice_3, Vec3 vertice_4,
                                 Vec3 vertice_5, Vec3 vertice_6, Vec3 vertice_7) {
    const Vec3 corners[8] = {vertice_0, vertice_1, vertice_2, vertice_3, vertice_4, vertice_5, vertice_6, vertice_7};
    return GetVerticesVec(corners);
}

std::vector<Vec3> GetVerticesVec(std::span<const Vec3> corners) {
    if (corners.size() < 8) throw std::invalid_argument("a box needs 8 corners, got " + std::to_string(corners.size()));
    std::vector<Vec3> v;
    v.reserve(24);
    // Each corner lies on three faces and is written once for each, 8 * 3 = 24, so that every face
    // can have its own normals and UVs.
    for (const auto& face : kFaceCorners)
        for (int c : face) v.push_back(corners[size_t(c)]);
    return v;
}

std::vector<int> GetTriangles() {
    std::vector<int> t;
    t.reserve(36);
    // The two triangles share the diagonal from b + 1 to b + 3; for b = 4 they are (7, 5, 4) and
    // (7, 6, 5).
    for (int b = 0; b < 24; b += 4) t.insert(t.end(), {b + 3, b + 1, b, b + 3, b + 2, b + 1});
    return t;
}

std::vector<Vec3> GetNormals() {
    std::vector<Vec3> n;
    n.reserve(24);
    for (const Vec3& face : kFaceNormals) n.insert(n.end(), 4, face);
    return n;
}

// The mirrors must come before the turns, as the two don't commute. Code 0x11 mirrors in u and
// turns once, which ends up swapping v00 with v11; turning first would swap v10 with v01 instead.
void dorotate(Vec2& v00, Vec2& v10, Vec2& v01, Vec2& v11, int rright) {
    if (rright & 0x10) {
        std::swap(v00, v10);
        std::swap(v01, v11);
    }
    if (rright & 0x08) {
        std::swap(v00, v01);
        std::swap(v10, v11);
    }
    for (int i = 0; i < (rright & 3); ++i) {
        const Vec2 old00 = v00;
        v00 = v01;
        v01 = v11;
        v11 = v10;
        v10 = old00;
    }
}

std::vector<Vec2> GetUVsMap2(std::span<const Rect> rects, int bottom, int top, int right, int back, int front, int left,
                             int rbottom, int rtop, int rright, int rback, int rfront, int rleft) {
    const int tiles[6] = {bottom, top, right, back, front, left};
    const int codes[6] = {rbottom, rtop, rright, rback, rfront, rleft};
    std::vector<Vec2> uvs;
    uvs.reserve(24);
    for (int f = 0; f < 6; ++f) {
        // A copy of the corners, so turning one face leaves the atlas rectangles and the other
        // faces alone.
        auto c = tileCorners(tileRect(rects, tiles[f]));
        dorotate(c[k00], c[k10], c[k01], c[k11], codes[f]);
        appendFace(uvs, c, kFaceUVs[f]);
    }
    return uvs;
}

std::vector<Vec2> GetUVsMap2(std::span<const Rect> rects, int x) { return GetUVsMap2(rects, x, x, x, x, x, x); }

std::vector<Vec2> GetUVsMap(std::span<const Rect> rects, int x) {
    std::vector<Vec2> uvs;
    uvs.reserve(24);
    for (int f = 0; f < 6; ++f) {
        // Tile 0 must have a rectangle whatever x is, since five faces read it; otherwise tileRect
        // throws.
        const auto c = tileCorners(tileRect(rects, f == 1 ? x : 0));
        appendFace(uvs, c, f == 2 ? kOldFace2UVs : kFaceUVs[f]);
    }
    return uvs;
}

// Expects 24 vertices, as the triangle table uses indices up to 23. Normals are computed from
// positions and triangles, so they follow both; they come out flat because no two faces share a
// vertex.
MeshPtr boxmesh(std::vector<Vec3> vertices, std::vector<Vec2> uvs) {
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices(std::move(vertices));
    mesh->setUV(std::move(uvs));
    mesh->setTriangles(GetTriangles());
    mesh->recalculateBounds();
    mesh->recalculateNormals();
    TangentSolve(*mesh);
    return mesh;
}

MeshPtr cubemesh(std::span<const Rect> rects, float x, float y, float z, int s0, int s1, int s2, int s3, int s4, int s5,
                 int r0, int r1, int r2, int r3, int r4, int r5) {
    return boxmesh(GetVertices(x, y, z), GetUVsMap2(rects, s0, s1, s2, s3, s4, s5, r0, r1, r2, r3, r4, r5));
}

}  // namespace mg
