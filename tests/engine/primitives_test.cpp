/*
 * Checks the cube, sphere and plane meshes against the conventions that culling, lighting and
 * normal maps depend on. The parameterised test runs once for each Shape row, which pairs a maker
 * function with the expected counts and size. It settles the array lengths first, then looks at
 * vertices, then at triangles. The sphere has a further test for its radius and tangent direction.
 */
#include "engine/scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mg {
namespace {

struct Shape {
    const char* name;
    MeshPtr (*make)();
    size_t vertices, triangles;
    Vec3 size;
};

class Primitive : public ::testing::TestWithParam<Shape> {};

TEST_P(Primitive, HasOutwardClockwiseTrianglesUnitNormalsTangentsAndBounds) {
    const Shape& s = GetParam();
    MeshPtr m = s.make();
    // These are ASSERTs because the loops below index every array by these counts; a short array
    // must end the test here.
    ASSERT_EQ(m->vertices().size(), s.vertices);
    ASSERT_EQ(m->triangles().size(), s.triangles * 3);
    ASSERT_EQ(m->normals().size(), s.vertices);
    ASSERT_EQ(m->tangents().size(), s.vertices);
    ASSERT_EQ(m->uv().size(), s.vertices);
    EXPECT_NEAR(glm::length(m->bounds().size() - s.size), 0, 1e-5);
    EXPECT_NEAR(glm::length(m->bounds().center), 0, 1e-5);
    for (size_t i = 0; i < s.vertices; ++i) {
        Vec3 n = m->normals()[i];
        Vec4 t = m->tangents()[i];
        EXPECT_NEAR(glm::length(n), 1, 1e-5);
        EXPECT_NEAR(glm::dot(n, Vec3(t)), 0, 1e-5);
        EXPECT_EQ(std::fabs(t.w), 1);
    }
    const auto& v = m->vertices();
    const auto& tri = m->triangles();
    for (size_t i = 0; i < tri.size(); i += 3) {
        Vec3 a = v[tri[i]], b = v[tri[i + 1]], c = v[tri[i + 2]];
        // With left-handed axes this product points at whoever sees a, b, c clockwise: (0,0,0),
        // (0,1,0), (1,0,0) gives (0,0,-1), towards a viewer looking along +z.
        Vec3 cross = glm::cross(b - a, c - a);
        if (glm::length(cross) < 1e-9f) continue;  // the sphere's pole triangles have a collapsed edge
        Vec3 outward = m->normals()[tri[i]] + m->normals()[tri[i + 1]] + m->normals()[tri[i + 2]];
        EXPECT_GT(glm::dot(cross, outward), 0) << s.name << " triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Primitive,
                         ::testing::Values(Shape{"cube", makeCubeMesh, 24, 12, {1, 1, 1}},
                                           Shape{"sphere", makeSphereMesh, 25 * 17, 24 * 2 + 24 * 14 * 2, {1, 1, 1}},
                                           Shape{"plane", makePlaneMesh, 121, 200, {10, 0, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveSphere, HasRadiusHalfAndTangentsAlongU) {
    MeshPtr m = makeSphereMesh();
    for (size_t i = 0; i < m->vertices().size(); ++i) {
        EXPECT_NEAR(glm::length(m->vertices()[i]), 0.5f, 1e-5);
        // Bitangent (cross(normal, tangent) * w) points towards the north pole, where v grows.
        Vec3 n = m->normals()[i];
        Vec4 t = m->tangents()[i];
        Vec3 b = glm::cross(n, Vec3(t)) * t.w;
        // The bitangent's height is sqrt(1 - n.y²), about 0.14 at n.y = 0.99 and zero at a pole,
        // where its sign would mean nothing.
        if (std::fabs(n.y) < 0.99f) {
            EXPECT_GT(b.y, 0);
        }
    }
}

}  // namespace
}  // namespace mg
