// Which triangles of a mesh may face an eye: plain arithmetic, no GL context.
#include "engine/face_selection.h"

#include "engine/scene.h"
#include "test_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

namespace mg {
namespace {

std::vector<uint32_t> indicesOf(const Mesh& mesh) { return {mesh.triangles().begin(), mesh.triangles().end()}; }

MeshFaces facesOf(const Mesh& mesh) { return groupFaces(mesh.vertices(), indicesOf(mesh)); }

// The front normal of triangle t of a mesh.
Vec3 normalOf(const Mesh& mesh, const std::vector<uint16_t>& indices, size_t t) {
    const auto& v = mesh.vertices();
    const Vec3 a = v[indices[3 * t]], b = v[indices[3 * t + 1]], c = v[indices[3 * t + 2]];
    return glm::normalize(glm::cross(b - a, c - a));
}

// Whether the triangles drawn are some of the mesh's, each once, in the mesh's own order.
bool inMeshOrder(const Mesh& mesh, const std::vector<uint16_t>& drawn) {
    const auto& all = mesh.triangles();
    size_t next = 0;
    for (size_t t = 0; t < drawn.size() / 3; ++t) {
        while (next < all.size() / 3 &&
               !std::equal(drawn.begin() + std::ptrdiff_t(3 * t), drawn.begin() + std::ptrdiff_t(3 * t + 3),
                           all.begin() + std::ptrdiff_t(3 * next)))
            ++next;
        if (next++ >= all.size() / 3) return false;
    }
    return true;
}

TEST(FaceSelection, ABoxSeenFromOffACornerShowsTheThreeFacesTurnedToTheEye) {
    const MeshPtr box = test::boxMesh(Vec3(2));
    const MeshFaces faces = facesOf(*box);
    ASSERT_EQ(faces.groups.size(), 6u);
    ASSERT_EQ(faces.groupOfTriangle.size(), 12u);
    EXPECT_TRUE(faces.trianglePlanes.empty());
    struct Case {
        const char* what;
        Vec4 eye;
        int faces;
    };
    const Case cases[] = {
        {"a point off the +x +y -z corner", {3, 3, -3, 1}, 3},
        {"a point in front of the -z face", {0, 0, -5, 1}, 1},
        {"a point inside", {0, 0, 0, 1}, 0},
        {"a parallel view from the +x +y -z side", {1, 1, -1, 0}, 3},
        {"a point in the plane of the +x face", {1, 0, -5, 1}, 2},  // nearly edge-on faces are kept
    };
    for (const Case& c : cases) {
        const Eye eye(c.eye);
        const uint32_t towards = facesTowards(faces, eye);
        EXPECT_EQ(std::popcount(towards), c.faces) << c.what;
        EXPECT_EQ(allOf(faces, towards), c.faces == 6) << c.what;
        std::vector<uint16_t> drawn;
        appendTrianglesOf(faces, towards, drawn);
        ASSERT_EQ(drawn.size(), size_t(c.faces) * 2 * 3) << c.what;
        // Every triangle drawn faces the eye (or lies edge-on to it), in the mesh's own order.
        for (size_t t = 0; t < drawn.size() / 3; ++t) {
            const Vec3 n = normalOf(*box, drawn, t);
            const Vec3 corner = box->vertices()[drawn[3 * t]];
            EXPECT_GE(glm::dot(n, Vec3(c.eye) - corner * c.eye.w), -1e-4f) << c.what << ", triangle " << t;
        }
        EXPECT_TRUE(inMeshOrder(*box, drawn)) << c.what;
    }
}

TEST(FaceSelection, ARoundMeshIsToldTriangleByTriangleAndABigOneIsLeftWhole) {
    Scene scene;
    const MeshPtr sphere = scene.primitiveMesh(PrimitiveType::Sphere);
    const MeshFaces faces = facesOf(*sphere);
    EXPECT_TRUE(faces.groups.empty());
    ASSERT_EQ(faces.trianglePlanes.size(), sphere->triangles().size() / 3);
    EXPECT_EQ(facesTowards(faces, Eye({0, 0, -10, 1})), kAllFaces);  // groups are not what tells them apart
    // From far in front about half the triangles face the eye; each one drawn does.
    std::vector<uint16_t> drawn;
    appendTrianglesTowards(faces, Eye({0, 0, -10, 1}), drawn);
    const size_t total = faces.trianglePlanes.size();
    EXPECT_GT(drawn.size() / 3, total * 4 / 10);
    EXPECT_LT(drawn.size() / 3, total * 6 / 10);
    for (size_t t = 0; t < drawn.size() / 3; ++t)
        EXPECT_GT(glm::dot(normalOf(*sphere, drawn, t), Vec3(0, 0, -10) - sphere->vertices()[drawn[3 * t]]), -1e-3f);
    EXPECT_TRUE(inMeshOrder(*sphere, drawn));
    drawn.clear();
    appendTrianglesTowards(faces, Eye({0, 0, 0, 1}), drawn);
    EXPECT_TRUE(drawn.empty()) << "from inside, every triangle faces away";

    // A mesh of one direction is drawn whole or not at all; one of too many triangles is not sorted.
    const MeshFaces flat = groupFaces({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 1, 2, 2, 1, 3});
    EXPECT_EQ(flat.groups.size(), 1u);
    EXPECT_TRUE(flat.groupOfTriangle.empty() && flat.indices.empty());
    EXPECT_EQ(facesTowards(flat, Eye({0, 0, -1, 1})), 1u);
    EXPECT_EQ(facesTowards(flat, Eye({0, 0, 1, 1})), 0u);
    std::vector<Vec3> many;
    std::vector<uint32_t> manyIndices;
    for (uint32_t i = 0; i < 1025; ++i) {
        many.insert(many.end(), {{float(i), 0, 0}, {float(i), 1, 0}, {float(i) + 1, 0, 0}});
        manyIndices.insert(manyIndices.end(), {3 * i, 3 * i + 1, 3 * i + 2});
    }
    const MeshFaces big = groupFaces(many, manyIndices);
    EXPECT_TRUE(big.groups.empty() && big.trianglePlanes.empty() && big.indices.empty());
}

}  // namespace
}  // namespace mg
