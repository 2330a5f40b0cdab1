// Tangents for normal-mapped solids.
#pragma once

#include "engine/mesh.h"

namespace mg {

/// Per-vertex tangents from the mesh's positions, normals, UVs and triangles: each tangent runs where u grows,
/// made perpendicular to the vertex normal, with w = -1 where the bitangent is mirrored. Reads the normals, so
/// recompute them first. A mesh without UVs is left without tangents.
void TangentSolve(Mesh& theMesh);

}  // namespace mg
