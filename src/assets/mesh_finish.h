// The last step shared by the procedural builders of untextured meshes.
#pragma once

#include "engine/mesh.h"

#include <memory>
#include <utility>
#include <vector>

namespace mg {

/// A new mesh of these vertices and triangles, its bounds and normals recomputed from them.
inline MeshPtr finishedMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices(std::move(vertices));
    mesh->setTriangles(std::move(triangles));
    mesh->recalculateBounds();
    mesh->recalculateNormals();
    return mesh;
}

}  // namespace mg
