// Procedural solids for blocks, platforms, tower pieces and nets: a box with its edges and corners cut off, a
// plus-shaped block, a box with banded walls, and a flat lattice of diagonal stripes.
//
// Every triangle (a, b, c) has (b - a) x (c - a) pointing out of the solid (for the flat fence: toward -z, the side
// a camera looking along +z sees). Faces share no vertices, so recomputed normals are flat per face.
#pragma once

#include "engine/math.h"
#include "engine/mesh.h"

namespace mg {

/// A box of full sizes sizex x sizey x sizez centred on the origin, its 12 edges and 8 corners cut `slant` deep
/// into the faces (0 to below half of every size): 96 vertices, 44 triangles, each face its own 0..1 UV square,
/// with tangents.
MeshPtr MakeCubeCutMesh(float sizex, float sizey, float sizez, float slant);

/// The union of rectangle a (corners a0 low, a1 high) and rectangle b (b0, b1) of the (x, z) plane as one closed
/// solid between the heights lt and lb, each height h lying at y = -h. Closed for b0.x <= a0.x <= a1.x <= b1.x,
/// a0.y <= b0.y <= b1.y <= a1.y and lt < lb. Equal rectangles give the plain open box from y = lt to y = lb.
MeshPtr MakePlusMesh(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1, float lt, float lb);

/// The older plain box over rectangle a between the heights lt and lb (b0 and b1 are ignored): 24 vertices.
MeshPtr MakePlusMeshfejk(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1, float lt, float lb);

/// A box from corner a0 (low on every axis) to a1, its four walls split into `segs` >= 1 horizontal bands; with
/// `dodouble` every band is drawn twice, split along both diagonals. No UVs. Throws for segs < 1.
MeshPtr MakeSpongeMesh(Vec3 a0, Vec3 a1, int segs, bool dodouble);

/// A w x h lattice in the x-y plane centred on the origin: 45-degree stripes of width `each` spaced by
/// each + eachskip, mirrored in x. No UVs and no normals (the renderer faces such a mesh -z). Throws unless each +
/// eachskip is positive and the sizes need at most 100000 stripes.
MeshPtr MakeFenceMesh(float each, float eachskip, float w, float h);

}  // namespace mg
