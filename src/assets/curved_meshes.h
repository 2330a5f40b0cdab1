// Solids with curves: a surface of revolution from a profile (lathe), a strip of point pairs with walls and end
// caps whose vertices a game rewrites every frame (ribbon), and an atlas-textured slab with rounded corners and
// bulged side edges (rounded tile). Every triangle (a, b, c) has (b - a) x (c - a) pointing out of the solid.
#pragma once

#include "engine/math.h"
#include "engine/mesh.h"

#include <span>
#include <vector>

namespace mg {

/// A lathe: each profile point (d, h), d a diameter and h a height, swept `num` times evenly round the y axis
/// (with `isz` the z axis, heights along +z), copy 0 toward +z (with `isz` toward -y), the copies advancing toward
/// +x. Closed round, no caps, shaded smooth. Faces point away from the axis where the heights grow along the
/// profile. `edgy` is accepted and has no effect. Throws for a negative `num`.
MeshPtr MakeLatheMesh(std::span<const Vec2> v, int num, bool edgy, bool isz);
/// Writes a lathe's num * v.size() vertices into `vertices`, which must hold at least that many.
void MakeLatheVert(std::span<Vec3> vertices, std::span<const Vec2> v, int num, bool isz);

/// A ribbon of point pairs (point 2i on one edge, 2i + 1 on the other; an even count of at least 2) at height 1;
/// with `makesides` also side walls and end caps down to a copy of the points at height 0. Open underneath.
MeshPtr MakeSlugMesh(std::span<const Vec2> v, bool makesides);
/// Rewrites a ribbon's vertices from plan positions `v`, every top point at height 1.
void MakeSlugVert(std::span<Vec3> vertices, std::span<const Vec2> v, bool makesides);
/// Rewrites a ribbon's vertices from plan positions `v` and per-pair heights: `hl` for odd points, `hr` for even
/// ones, both indexed by point / 2.
void MakeSlugVert(std::span<Vec3> vertices, std::span<const Vec2> v, std::span<const float> hl,
                  std::span<const float> hr, bool makesides);
/// The ribbon pairs of the polyline `v` widened to the full width fat[i] at point i: for a line running toward
/// +y, point 2i lies on the -x side and 2i + 1 on the +x side.
std::vector<Vec2> makefatline(std::span<const Vec2> v, std::span<const float> fat);
/// The same with one width for every point.
std::vector<Vec2> makefatline(std::span<const Vec2> v, float dia);

/// A slab of x by y in the x-y plane and z thick, centred on the origin, its corners rounded with radius rad0
/// through seg0 >= 2 arc points each and its side edges bulged by rad1 (inset by rad1 at the two faces, full size
/// at mid height). Tile s0 on the -z face, s1 on the +z face (planar), ss on the sides. r0, r1 and seg1 have no
/// effect. With tangents. Throws for seg0 < 2, a zero size or a tile without a rectangle.
MeshPtr tilemesh(std::span<const Rect> rects, float x, float y, float z, int s0, int s1, int ss, int r0, int r1,
                 int seg0, int seg1, float rad0, float rad1);

}  // namespace mg
