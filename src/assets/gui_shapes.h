// Flat shapes for buttons, panels, page backgrounds, icons and the banner placeholder: a band along the outline
// of a rounded rectangle, a filled rounded rectangle, and a polar fan or ring. They lie in the x-y plane at z = 0,
// centred on the origin, and face -z (the side a camera looking along +z sees). No UVs, no tangents.
#pragma once

#include "engine/math.h"
#include "engine/mesh.h"

#include <span>

namespace mg {

/// A band reaching `thickness` to each side of the outline of the rounded rectangle of half sizes width x height
/// and corner radius `radius` (at most the smaller half size), with `extrasegments` arc points per corner, or a
/// square frame when `extrasegments` <= 0. Keep `thickness` below the radius used and the half sizes. Throws for
/// a single arc point.
MeshPtr MakeRoundBorderMesh(float width, float height, float thickness, float radius, int extrasegments);

/// The rounded rectangle of half sizes width x height filled, a fan round its centre; empty when
/// `extrasegments` <= 0. Throws for a single arc point.
MeshPtr MakeRoundBorderFilledMesh(float width, float height, float radius, int extrasegments);

/// A polar shape from elements (a, r, q): angle position a in m-ths of a full turn from +y toward +x (m elements),
/// outer radius r and inner radius q; scaled so that the largest r becomes `radius`. A ring when every q is
/// non-zero, else a fan round the centre. Faces -z when a grows along the list (and q < r). Throws when elements
/// are given but no r is positive.
MeshPtr Make2dLatheMesh(std::span<const Vec3> outer, float radius);

}  // namespace mg
