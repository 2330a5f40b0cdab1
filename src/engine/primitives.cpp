// The primitive shapes' meshes. Triangles wind clockwise seen from outside (the cross product of the first two
// edges points outwards); tangents point along increasing u, their w makes cross(normal, tangent) * w point along
// increasing v.
#include "engine/scene.h"

#include <cmath>

namespace mg {

namespace {

// A growing mesh, written as flat arrays and handed to a Mesh at the end.
struct MeshBuilder {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;
    std::vector<Vec2> uv;
    std::vector<int> triangles;

    int add(Vec3 p, Vec3 n, Vec3 uDir, Vec3 vDir, Vec2 texcoord) {
        float w = glm::dot(glm::cross(n, uDir), vDir) < 0 ? -1.0f : 1.0f;
        vertices.push_back(p);
        normals.push_back(n);
        tangents.push_back(Vec4(uDir, w));
        uv.push_back(texcoord);
        return int(vertices.size()) - 1;
    }

    // Two triangles over a quad whose corners a, b, c, d run clockwise seen from outside.
    void quad(int a, int b, int c, int d) { triangles.insert(triangles.end(), {a, b, c, a, c, d}); }

    MeshPtr build(std::string name) {
        auto m = std::make_shared<Mesh>();
        m->name = std::move(name);
        m->setVertices(std::move(vertices));
        m->setNormals(std::move(normals));
        m->setTangents(std::move(tangents));
        m->setUV(std::move(uv));
        m->setTriangles(std::move(triangles));
        m->recalculateBounds();
        return m;
    }
};

// One face of the unit cube: its outward normal and the directions in which u and v grow on it.
struct CubeFace {
    Vec3 normal, uDir, vDir;
};

// The -z face runs u towards -x and v towards -y, so that a picture on it stands upright once the cube has made a
// half turn about z; the other faces show a picture upright seen from outside (top and bottom with v towards +z).
constexpr CubeFace kCubeFaces[] = {
    {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},  // front (-z)
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},    // back (+z)
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},     // right (+x)
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   // left (-x)
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},     // top (+y)
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},   // bottom (-y)
};

}  // namespace

MeshPtr makeCubeMesh() {
    MeshBuilder b;
    for (const CubeFace& f : kCubeFaces) {
        Vec3 centre = f.normal * 0.5f;
        auto corner = [&](float u, float v) {
            Vec3 p = centre + f.uDir * (u - 0.5f) + f.vDir * (v - 0.5f);
            return b.add(p, f.normal, f.uDir, f.vDir, {u, v});
        };
        int a = corner(0, 0), c = corner(1, 1);
        int up = corner(0, 1), right = corner(1, 0);
        // Clockwise from outside: the outward cross product decides which diagonal neighbour comes first.
        Vec3 cross = glm::cross(b.vertices[up] - b.vertices[a], b.vertices[c] - b.vertices[a]);
        if (glm::dot(cross, f.normal) > 0)
            b.quad(a, up, c, right);
        else
            b.quad(a, right, c, up);
    }
    return b.build("Cube");
}

MeshPtr makeSphereMesh() {
    constexpr int kSegments = 24;  // around the y axis
    constexpr int kRings = 16;     // from the south pole to the north pole
    constexpr float kRadius = 0.5f;
    constexpr float kPi = 3.14159265358979f;
    MeshBuilder b;
    for (int ring = 0; ring <= kRings; ++ring) {
        float v = float(ring) / kRings;
        float theta = v * kPi;  // from the south pole
        float s = std::sin(theta), yc = -std::cos(theta);
        for (int seg = 0; seg <= kSegments; ++seg) {
            float u = float(seg) / kSegments;
            // u = 0.5 faces -z; u grows to the right seen from outside.
            float phi = u * 2 * kPi - 1.5f * kPi;
            Vec3 dir(s * std::cos(phi), yc, s * std::sin(phi));
            Vec3 uDir(-std::sin(phi), 0, std::cos(phi));
            Vec3 vDir = glm::cross(uDir, dir);  // towards the north pole along the surface
            if (glm::dot(vDir, Vec3(0, 1, 0)) < 0) vDir = -vDir;
            b.add(dir * kRadius, dir, uDir, vDir, {u, v});
        }
    }
    int row = kSegments + 1;
    for (int ring = 0; ring < kRings; ++ring) {
        for (int seg = 0; seg < kSegments; ++seg) {
            int a = ring * row + seg, right = a + 1, up = a + row, upRight = up + 1;
            if (ring == 0)
                b.triangles.insert(b.triangles.end(), {a, up, upRight});  // the south cap
            else if (ring == kRings - 1)
                b.triangles.insert(b.triangles.end(), {a, up, right});  // the north cap
            else
                b.quad(a, up, upRight, right);
        }
    }
    return b.build("Sphere");
}

MeshPtr makePlaneMesh() {
    constexpr int kCells = 10;  // quads along each side: fine enough to take dents
    constexpr float kSize = 10;
    MeshBuilder b;
    for (int j = 0; j <= kCells; ++j) {
        for (int i = 0; i <= kCells; ++i) {
            float u = float(i) / kCells, v = float(j) / kCells;
            b.add({(u - 0.5f) * kSize, 0, (v - 0.5f) * kSize}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {u, v});
        }
    }
    int row = kCells + 1;
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            int a = j * row + i;
            b.quad(a, a + row, a + row + 1, a + 1);
        }
    return b.build("Plane");
}

}  // namespace mg
