/*
 * Stores a mesh's data and keeps its version in step with it. The setters for vertex data and
 * triangles move their vector in and end in touch, whose new number makes meshOnGpu upload again.
 * setVertices also refits the box, so bounds chosen by hand have to be set after it.
 */
#include "engine/mesh.h"

#include <atomic>

namespace mg {

namespace {
// Versions are unique across meshes, so a GPU copy is never mistaken for another mesh's.
uint64_t nextVersion() {
    static std::atomic<uint64_t> counter{1};
    // The first number given out is 2, which leaves 1 to meshes that were not touched yet.
    return ++counter;
}
}  // namespace

void Mesh::touch() { version_ = nextVersion(); }

void Mesh::setVertices(std::vector<Vec3> v) {
    vertices_ = std::move(v);
    recalculateBounds();  // a new box collider fits the bounds, so they follow the vertices
    touch();
}
void Mesh::setNormals(std::vector<Vec3> n) {
    normals_ = std::move(n);
    touch();
}
void Mesh::setTangents(std::vector<Vec4> t) {
    tangents_ = std::move(t);
    touch();
}
void Mesh::setUV(std::vector<Vec2> uv) {
    uv_ = std::move(uv);
    touch();
}
void Mesh::setTriangles(std::vector<int> t) {
    triangles_ = std::move(t);
    touch();
}

void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = {};
    touch();
}

void Mesh::recalculateNormals() {
    std::vector<Vec3> n(vertices_.size(), Vec3(0));
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        if (a < 0 || b < 0 || c < 0 || size_t(a) >= n.size() || size_t(b) >= n.size() || size_t(c) >= n.size())
            continue;
        // A triangle without area adds zero here.
        Vec3 face = normalizeSafe(glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]));
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    // A vertex that no valid triangle uses keeps a zero normal.
    for (auto& v : n) v = normalizeSafe(v);
    setNormals(std::move(n));
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a vertex and not from zero keeps the origin out of the box.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

}  // namespace mg
