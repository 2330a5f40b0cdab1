#include "assets/mesh2d.h"

namespace mg {

MeshPtr mesh2d::extrude3d0() const {
    std::vector<Vec3> v;
    v.reserve(vertices.size());
    for (Vec2 p : vertices) v.emplace_back(p.x, p.y, 0.0f);
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices(std::move(v));
    mesh->setTriangles(triangles);
    mesh->recalculateBounds();
    return mesh;
}

}  // namespace mg
