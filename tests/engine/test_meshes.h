// Small meshes for engine tests that must not depend on the primitives' own meshes.
#pragma once

#include "engine/mesh.h"
#include "engine/scene.h"

#include <memory>

namespace mg::test {

/// A box of the given size centred on offset: 8 corners, 12 clockwise triangles seen from outside.
inline MeshPtr boxMesh(Vec3 size = Vec3(1), Vec3 offset = Vec3(0)) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vec3> v;
    for (int i = 0; i < 8; ++i)
        v.push_back(offset + size * Vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f));
    mesh->setVertices(std::move(v));
    mesh->setTriangles(
        {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3});
    return mesh;
}

/// An object with a box mesh and the box collider fitted to it.
inline GameObject boxObject(Scene& scene, Vec3 size = Vec3(1), Vec3 position = Vec3(0)) {
    GameObject o = scene.create("box");
    o.setSharedMesh(boxMesh(size));
    o.addBoxCollider();
    o.setPosition(position);
    return o;
}

}  // namespace mg::test
