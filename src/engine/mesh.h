// Triangle meshes. Owned through shared_ptr: a mesh lives as long as a renderer, collider or cache holds it.
#pragma once

#include "engine/gpu_cache.h"
#include "engine/math.h"

#include <memory>
#include <string>
#include <vector>

namespace mg {

/// Vertices with optional normals, tangents and texture coordinates, and a list of triangles (three indices each).
/// Every setter bumps the version, which tells the renderer and the colliders to take the new data.
class Mesh {
public:
    std::string name;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec4>& tangents() const { return tangents_; }  ///< w is the bitangent's sign
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const Bounds& bounds() const { return bounds_; }

    void setVertices(std::vector<Vec3> v);
    void setNormals(std::vector<Vec3> n);
    void setTangents(std::vector<Vec4> t);
    void setUV(std::vector<Vec2> uv);
    void setTriangles(std::vector<int> t);
    void setBounds(Bounds b) { bounds_ = b; }
    /// Empties the mesh.
    void clear();

    /// Per vertex, the normalised sum of the unit normals of the triangles that use it.
    void recalculateNormals();
    /// The box around every vertex.
    void recalculateBounds();

    uint64_t version() const { return version_; }
    GpuSlot gpu;

private:
    void touch();

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec4> tangents_;
    std::vector<Vec2> uv_;
    std::vector<int> triangles_;
    Bounds bounds_;
    uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace mg
