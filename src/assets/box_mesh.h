// The one box layout shared by every atlas-textured box: 8 corners, six faces of four vertices (24 in all), a fixed
// 36-index triangle table, and the mapping of atlas tiles onto the faces with per-face mirror and quarter-turn codes.
//
// Corner k has x = +X/2 when bit 0 of k is set, y = +Y/2 for bit 1 and z = +Z/2 for bit 2 (each else minus).
// Face k owns vertices 4k .. 4k + 3; faces lie at -z, -y, +x, +y, +z, -x in that order. The tile and code
// parameters are named `bottom`, `top`, `right`, `back`, `front`, `left` after those six faces in that order; the
// names are the builders' own and do not say where a face lies.
//
// Rotation code of a face: bit 0x10 mirrors the tile in u, bit 0x08 mirrors it in v, and (code & 3) quarter turns
// follow, in that order. Every other bit is ignored.
#pragma once

#include "engine/math.h"
#include "engine/mesh.h"

#include <span>
#include <vector>

namespace mg {

/// The UV rectangle of an atlas tile; throws std::out_of_range for an id that has no rectangle.
const Rect& tileRect(std::span<const Rect> rects, int tile);

/// The 24 vertices of a box centred on the origin with full sizes x = cubeLength, y = cubeWidth, z = cubeHeight.
std::vector<Vec3> GetVertices(float cubeLength, float cubeWidth, float cubeHeight);
/// The 24 vertices in face order from eight corners in corner order (any shape; keep the arrangement to face out).
std::vector<Vec3> GetVerticesVec(Vec3 vertice_0, Vec3 vertice_1, Vec3 vertice_2, Vec3 vertice_3, Vec3 vertice_4,
                                 Vec3 vertice_5, Vec3 vertice_6, Vec3 vertice_7);
/// The same from at least eight corners; throws std::invalid_argument for fewer. Further entries are ignored.
std::vector<Vec3> GetVerticesVec(std::span<const Vec3> corners);
/// The 36 indices: per face k with b = 4k the triangles (b+3, b+1, b) and (b+3, b+2, b+1), wound to face outward.
std::vector<int> GetTriangles();
/// Each face's outward normal, four times, faces in order.
std::vector<Vec3> GetNormals();

/// Moves the four corners of a tile rectangle by one rotation code.
void dorotate(Vec2& v00, Vec2& v10, Vec2& v01, Vec2& v11, int rright);

/// The 24 UVs: per face its tile's rectangle moved by the face's rotation code.
std::vector<Vec2> GetUVsMap2(std::span<const Rect> rects, int bottom, int top, int right, int back, int front, int left,
                             int rbottom = 0, int rtop = 0, int rright = 0, int rback = 0, int rfront = 0,
                             int rleft = 0);
/// Tile x on all six faces, codes 0.
std::vector<Vec2> GetUVsMap2(std::span<const Rect> rects, int x);
/// The older mapping: tile 0 on every face but face 1, which shows tile x; face 2's corners run the other way.
std::vector<Vec2> GetUVsMap(std::span<const Rect> rects, int x);

/// A box mesh from its 24 vertices and UVs: the triangle table, then bounds, flat face normals and tangents.
MeshPtr boxmesh(std::vector<Vec3> vertices, std::vector<Vec2> uvs);
/// A new box of full sizes x, y, z centred on the origin, faces showing tiles s0..s5 turned by codes r0..r5.
MeshPtr cubemesh(std::span<const Rect> rects, float x, float y, float z, int s0, int s1, int s2, int s3, int s4, int s5,
                 int r0 = 0, int r1 = 0, int r2 = 0, int r3 = 0, int r4 = 0, int r5 = 0);

}  // namespace mg
