// A 2D triangle mesh and its toolkit: simplification, clean-up, subdivision, splitting into parts, cutting along a
// line, extrusion. The text builder assembles its flat meshes in it; the rest of the toolkit is there for tools
// and tests and does not run in the app.
#pragma once

#include "engine/math.h"
#include "engine/mesh.h"

#include <vector>

namespace mg {

/// A 2D triangle mesh in the x-y plane. Algorithms that change the mesh replace both arrays.
class mesh2d {
public:
    std::vector<int> triangles;  ///< three vertex indices per triangle
    std::vector<Vec2> vertices;

    /// Simplifies the mesh in alternating passes until four passes in a row remove nothing (at most 1000), then
    /// drops unused vertices. Returns the triangle entries removed (3 a triangle). Does nothing and returns 0
    /// unless `optimize2dmesh` is set (the registry's switch, off in the app).
    int reduce(bool optimize2dmesh = false);
    /// One simplification pass: merges triangle pairs whose shared edge has an end on the straight line between
    /// the two opposite corners, and flips the diagonals of convex quads whose second triangle's opposite corner
    /// sits at a position of the other parity than `zeroorone`. Returns the triangle entries removed.
    int reduce2(int zeroorone);
    /// Drops the vertices that no triangle uses, keeping the order of the rest.
    void removevert();
    /// The turn in degrees, 0 to 180, from the direction start-middle to middle-end; 0 when they run straight on.
    static float isinline(Vec2 start, Vec2 middle, Vec2 end);
    /// Splits the longest edges at their midpoints until no triangle has an edge longer than `max`.
    /// Throws std::invalid_argument for a `max` that is not positive, which would never end, and
    /// std::length_error when more than 2^20 triangles would be needed; the mesh is then unchanged.
    void subdivide(float max);
    /// One mesh for each connected part that owns a triangle, in the order the parts first appear.
    std::vector<mesh2d> getseparated() const;
    /// Cuts the mesh along the line through a and b and moves the right side by -offset, the left by +offset.
    void slash(Vec2 a, Vec2 b, Vec2 offset);
    /// Replaces the mesh with a seven-lobed fan of 60 triangles around the origin.
    void makecircle();
    /// Replaces the mesh with a ring of 80 triangles, radii 0.5 and 1.
    void makecirclewithhole();
    /// The mesh as a slab 0.2 thick around z = 0, with walls along its outline; no normals.
    MeshPtr extrude3d() const;
    /// The mesh as a flat 3D mesh at z = 0 with the same triangles; no normals or texture coordinates.
    MeshPtr extrude3d0() const;
};

}  // namespace mg
