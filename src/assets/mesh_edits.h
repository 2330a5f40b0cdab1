// Edits a game applies to an object's own mesh after building it. Each takes the object's mesh through its mesh
// holder, which gives the object a private copy the first time, and ends by recomputing normals, tangents and
// bounds. Each throws std::invalid_argument for an object without a mesh.
#pragma once

#include "engine/math.h"
#include "engine/scene.h"

namespace mg {

/// A quarter turn about the x axis: every vertex (x, y, z) becomes (x, -z, y).
void turn90mesh(GameObject o);
/// A mirror swapping y and z: every vertex (x, y, z) becomes (x, z, y), and each triangle is turned round so that
/// the mirrored mesh still faces outward.
void mirror90mesh(GameObject o);
/// Every vertex moves by v.
void translatemesh(GameObject o, Vec3 v);
/// A planar map of the x-y plane, UV (x + 0.5, y + 0.5), under a main-texture tiling of (tiles, tiles) set on the
/// object's shared material, so every object that uses that material sees the new tiling.
void repaint(GameObject o, int tiles);
/// Recomputes the mesh's normals from its triangles, then its tangents and bounds.
void fixtangentsetc(GameObject o);

/// The object's own mesh; throws std::invalid_argument when it has none.
Mesh& ownMesh(GameObject o);

}  // namespace mg
