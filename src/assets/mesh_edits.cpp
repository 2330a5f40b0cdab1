/*
 * Edits work on whole arrays: a copy is taken out of the mesh, changed and set back. Moves and
 * turns go through mapVertices, and the edits finish in fixtangentsetc, so derived data is rebuilt
 * from the final arrays.
 */
#include "assets/mesh_edits.h"

#include "assets/tangent_solve.h"

#include <stdexcept>
#include <utility>

namespace mg {

namespace {

template <class F>
void mapVertices(GameObject o, F f) {
    Mesh& mesh = ownMesh(o);
    std::vector<Vec3> v = mesh.vertices();
    for (auto& p : v) p = f(p);
    mesh.setVertices(std::move(v));
    fixtangentsetc(o);
}

}  // namespace

Mesh& ownMesh(GameObject o) {
    Mesh* mesh = o ? o.mesh() : nullptr;
    if (!mesh) throw std::invalid_argument("the object '" + (o ? o.name() : std::string("(gone)")) + "' has no mesh");
    return *mesh;
}

void turn90mesh(GameObject o) {
    // A rotation keeps each triangle's turning sense, so unlike the mirror it leaves the indices
    // alone.
    mapVertices(o, [](Vec3 p) { return Vec3(p.x, -p.z, p.y); });
}

void mirror90mesh(GameObject o) {
    Mesh& mesh = ownMesh(o);
    std::vector<int> t = mesh.triangles();
    // The reflection reverses each triangle's turn, and exchanging two corners, (0, 1, 2) to (0,
    // 2, 1), restores it. It precedes mapVertices, whose closing step derives normals from this
    // order.
    for (size_t i = 0; i + 2 < t.size(); i += 3) std::swap(t[i + 1], t[i + 2]);
    mesh.setTriangles(std::move(t));
    mapVertices(o, [](Vec3 p) { return Vec3(p.x, p.z, p.y); });
}

void translatemesh(GameObject o, Vec3 v) {
    mapVertices(o, [v](Vec3 p) { return p + v; });
}

void repaint(GameObject o, int tiles) {
    Mesh& mesh = ownMesh(o);
    // Without a shared material the tiling is skipped, but the UVs are still written.
    if (MaterialPtr shared = o.sharedMaterial()) shared->mainTextureScale = Vec2(float(tiles), float(tiles));
    std::vector<Vec2> uv;
    uv.reserve(mesh.vertices().size());
    for (const Vec3& p : mesh.vertices()) uv.emplace_back(p.x + 0.5f, p.y + 0.5f);
    mesh.setUV(std::move(uv));
    fixtangentsetc(o);
}

void fixtangentsetc(GameObject o) {
    Mesh& mesh = ownMesh(o);
    mesh.recalculateNormals();
    TangentSolve(mesh);
    mesh.recalculateBounds();
}

}  // namespace mg
