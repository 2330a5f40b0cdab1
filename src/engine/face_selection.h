// Leaving out the triangles of a mesh that face away from the eye before the driver sees them: culling would drop
// them, but only after the driver has done all its work on them. A mesh's faces are sorted once, when it is
// uploaded; each draw then asks which of them may face its eye. Plain arithmetic on vertices: no GL here.
#pragma once

#include "engine/math.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mg {

/// Triangles of a mesh that face one way: all of them face away from an eye that lies behind the plane through the
/// nearest of them.
struct FaceGroup {
    Vec3 normal;    ///< unit, towards the side the triangles are seen from
    float nearest;  ///< the least dot(normal, vertex) over the group's triangles
};

/// Most face directions a mesh may have for its triangles to be left out by direction.
inline constexpr size_t kMostFaceGroups = 32;

/// Every face group of a mesh, one bit each: the whole mesh is drawn.
inline constexpr uint32_t kAllFaces = ~0u;

/// How a mesh's triangles are told apart by the way they face, as sorted at upload.
struct MeshFaces {
    /// For a mesh of a few flat faces (at most kMostFaceGroups directions): its face directions. Else empty.
    std::vector<FaceGroup> groups;
    /// With two groups or more, each triangle's group, so that the triangles of some groups can be drawn alone.
    std::vector<uint8_t> groupOfTriangle;
    /// For a small mesh of more directions, each triangle's unit normal and dot(normal, vertex), so that the
    /// triangles facing an eye can be told one by one. Else empty.
    std::vector<Vec4> trianglePlanes;
    /// The mesh's triangles, three indices each, kept where either of the two above is.
    std::vector<uint16_t> indices;
};

/// Sorts a mesh's triangles (three vertex indices each, every one of some area) by the way they face. A mesh of more
/// than 1,024 triangles or 65,536 vertices is left whole: copying its indices would cost more than it saves.
MeshFaces groupFaces(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices);

/// An eye in a mesh's own space, as a homogeneous point (w 1) or, for a parallel projection, a direction (w 0), with
/// the length that the test of each of the mesh's planes needs.
struct Eye {
    Vec4 at;
    float length;  ///< of at's xyz
    explicit Eye(Vec4 eye) : at(eye), length(glm::length(Vec3(eye))) {}

    /// Whether a plane (unit normal, offset) may face the eye; the tolerance keeps what is nearly edge-on. Inline:
    /// it is asked for every triangle of a mesh told one by one.
    bool mayFace(Vec3 normal, float offset) const {
        const float toward = glm::dot(normal, Vec3(at)) - offset * at.w;
        return toward > -1e-3f * (length + std::abs(offset * at.w));
    }
};

/// The face groups of a mesh that may face an eye, one bit each; kAllFaces for a mesh without groups. A group is
/// left out only when all its triangles face clearly away, so that what is left out is exactly what culling would
/// drop.
uint32_t facesTowards(const MeshFaces& faces, const Eye& eye);

/// Whether a set of face groups is the whole mesh.
bool allOf(const MeshFaces& faces, uint32_t groups);

/// Appends the indices of the triangles in the given face groups, in the mesh's own order.
void appendTrianglesOf(const MeshFaces& faces, uint32_t groups, std::vector<uint16_t>& out);

/// Appends the indices of the triangles, told one by one, that may face the eye, in the mesh's own order.
void appendTrianglesTowards(const MeshFaces& faces, const Eye& eye, std::vector<uint16_t>& out);

}  // namespace mg
