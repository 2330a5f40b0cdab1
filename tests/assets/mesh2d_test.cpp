#include "assets/mesh2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace mg {
namespace {

mesh2d make(std::vector<Vec2> v, std::vector<int> t) {
    mesh2d m;
    m.vertices = std::move(v);
    m.triangles = std::move(t);
    return m;
}

float signedArea(const mesh2d& m, size_t b) {
    const Vec2 a = m.vertices[m.triangles[b]], p = m.vertices[m.triangles[b + 1]], c = m.vertices[m.triangles[b + 2]];
    return (p.x - a.x) * (c.y - a.y) - (p.y - a.y) * (c.x - a.x);
}

float totalArea(const mesh2d& m) {
    float sum = 0;
    for (size_t b = 0; b < m.triangles.size(); b += 3) sum += std::abs(signedArea(m, b));
    return sum / 2;
}

TEST(Mesh2dReduce, DoesNothingWhileTheSwitchIsOff) {
    mesh2d m = make({{0, 0}, {1, 0}, {2, 0}, {1, 1}}, {0, 3, 1, 1, 3, 2});
    const mesh2d before = m;
    EXPECT_EQ(m.reduce(), 0);
    EXPECT_EQ(m.triangles, before.triangles);
    EXPECT_EQ(m.vertices, before.vertices);
}

// Two triangles whose shared edge (1-3) ends at vertex 1, which lies on the straight line from 0 to 2.
TEST(Mesh2dReduce, MergesTrianglesAcrossAStraightEdgeEnd) {
    mesh2d m = make({{0, 0}, {1, 0}, {2, 0}, {1, 1}}, {0, 3, 1, 1, 3, 2});
    mesh2d pass = m;
    EXPECT_EQ(pass.reduce2(0), 3);
    ASSERT_EQ(pass.triangles.size(), 3u);
    EXPECT_FLOAT_EQ(totalArea(pass), totalArea(m));
    EXPECT_GT(signedArea(pass, 0) * signedArea(m, 0), 0);  // winding kept

    EXPECT_EQ(m.reduce(true), 3);
    EXPECT_EQ(m.vertices.size(), 3u);  // the middle vertex is gone
    EXPECT_FLOAT_EQ(totalArea(m), 1);
}

// A convex quad 0-1-2-3 split along 0-2; the second triangle's corner opposite the shared edge is at position 5.
TEST(Mesh2dReduce, FlipsAConvexQuadOnlyInPassesOfTheOtherParity) {
    const mesh2d quad = make({{0, 0}, {2, 0}, {3, 2}, {0, 1}}, {0, 1, 2, 0, 2, 3});
    mesh2d same = quad;
    EXPECT_EQ(same.reduce2(1), 0);  // position 5 is odd: no flip with parity 1
    EXPECT_EQ(same.triangles, quad.triangles);

    mesh2d flipped = quad;
    EXPECT_EQ(flipped.reduce2(0), 0);
    EXPECT_EQ(flipped.triangles, (std::vector<int>{0, 1, 3, 1, 2, 3}));
    EXPECT_FLOAT_EQ(totalArea(flipped), totalArea(quad));
    for (size_t b = 0; b < 6; b += 3) {
        EXPECT_GT(signedArea(flipped, b), 0);
        const auto& t = flipped.triangles;
        EXPECT_TRUE(std::count(t.begin() + b, t.begin() + b + 3, 1) && std::count(t.begin() + b, t.begin() + b + 3, 3))
            << "the new diagonal runs from 1 to 3";
    }
}

TEST(Mesh2dReduce, ReportsNegativeVerticesAndSkipsThem) {
    mesh2d m = make({{0, 0}, {1, 0}, {2, 0}, {1, 1}}, {0, -1, 1, 1, -1, 0});
    EXPECT_EQ(m.reduce2(0), 6);  // both triangles carried a negative entry and are compacted away
    mesh2d bad = make({{0, 0}}, {0, 0, 5});
    EXPECT_THROW(bad.reduce2(0), std::out_of_range);
}

TEST(Mesh2dRemovevert, DropsUnusedVerticesKeepingOrder) {
    mesh2d all = make({{0, 0}, {1, 0}, {0, 1}}, {0, 1, 2});
    all.removevert();
    EXPECT_EQ(all.vertices.size(), 3u);
    EXPECT_EQ(all.triangles, (std::vector<int>{0, 1, 2}));

    mesh2d m = make({{9, 9}, {0, 0}, {8, 8}, {1, 0}, {0, 1}}, {4, 1, 3});
    m.removevert();
    EXPECT_EQ(m.vertices, (std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_EQ(m.triangles, (std::vector<int>{2, 0, 1}));
}

TEST(Mesh2dIsinline, AngleOfTheTurnInDegrees) {
    EXPECT_FLOAT_EQ(mesh2d::isinline({0, 0}, {1, 0}, {2, 0}), 0);
    EXPECT_NEAR(mesh2d::isinline({0, 0}, {1, 0}, {1, 1}), 90, 1e-4);
    EXPECT_NEAR(mesh2d::isinline({0, 0}, {1, 0}, {0, 0}), 180, 1e-4);
}

TEST(Mesh2dSubdivide, SplitsLongestEdgesUntilNoneIsTooLong) {
    const mesh2d one = make({{0, 0}, {2, 0}, {0, 1}}, {0, 1, 2});
    mesh2d same = one;
    same.subdivide(3);
    EXPECT_EQ(same.triangles, one.triangles);

    mesh2d m = one;
    m.subdivide(1.5f);
    // First pass: the edge 1-2 (length sqrt 5) splits at its midpoint (1, 0.5); then 0-1 (length 2) in the first.
    EXPECT_EQ(m.vertices[3], Vec2(1, 0.5f));
    EXPECT_EQ(m.triangles.size(), 9u);
    EXPECT_FLOAT_EQ(totalArea(m), 1);
    for (size_t b = 0; b < m.triangles.size(); b += 3) {
        EXPECT_GT(signedArea(m, b), 0);  // the same winding as the original
        for (int e = 0; e < 3; ++e)
            EXPECT_LE(glm::length(m.vertices[m.triangles[b + e]] - m.vertices[m.triangles[b + (e + 1) % 3]]), 1.5f);
    }

    EXPECT_THROW(m.subdivide(0), std::invalid_argument);
    EXPECT_THROW(m.subdivide(-1), std::invalid_argument);
    mesh2d tiny = one;
    EXPECT_THROW(tiny.subdivide(1e-30f), std::length_error);
    EXPECT_EQ(tiny.triangles, one.triangles);
}

TEST(Mesh2dSubdivide, SharesMidpointsBetweenNeighbours) {
    mesh2d m = make({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {0, 2, 1, 0, 3, 2});
    m.subdivide(2.5f);  // only the shared diagonal (2.83) is too long
    EXPECT_EQ(m.vertices.size(), 5u);
    EXPECT_EQ(m.triangles.size(), 12u);
}

TEST(Mesh2dGetseparated, OneMeshPerConnectedPart) {
    mesh2d m = make({{5, 5}, {0, 0}, {1, 0}, {0, 1}, {3, 3}, {4, 3}, {3, 4}, {1, 1}}, {4, 5, 6, 1, 2, 3, 2, 7, 3});
    std::vector<mesh2d> parts = m.getseparated();
    ASSERT_EQ(parts.size(), 2u);  // the lone vertex 0 is dropped
    EXPECT_EQ(parts[0].vertices, (std::vector<Vec2>{{3, 3}, {4, 3}, {3, 4}}));
    EXPECT_EQ(parts[0].triangles, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(parts[1].vertices.size(), 4u);
    EXPECT_EQ(parts[1].triangles, (std::vector<int>{0, 1, 2, 1, 3, 2}));

    EXPECT_TRUE(mesh2d{}.getseparated().empty());
    EXPECT_TRUE(make({{1, 1}}, {}).getseparated().empty());
}

TEST(Mesh2dSlash, CutsATriangleIntoThreeAndMovesTheSidesApart) {
    mesh2d m = make({{0, 0}, {2, 2}, {2, -2}}, {0, 1, 2});
    // The line x = 1 downward: vertex 0 lies on its right (side -1), the others on its left.
    m.slash({1, 5}, {1, -5}, {0, 1});
    ASSERT_EQ(m.vertices.size(), 7u);
    EXPECT_EQ(m.vertices[0], Vec2(1, 0));   // P on 0-1, moved by -offset
    EXPECT_EQ(m.vertices[1], Vec2(1, -2));  // Q on 2-0
    EXPECT_EQ(m.vertices[2], Vec2(0, -1));  // vertex 0
    EXPECT_EQ(m.vertices[3], Vec2(1, 2));   // P on the other side, moved by +offset
    EXPECT_EQ(m.vertices[4], Vec2(1, 0));   // Q
    EXPECT_EQ(m.vertices[5], Vec2(2, 3));
    EXPECT_EQ(m.vertices[6], Vec2(2, -1));
    EXPECT_EQ(m.triangles, (std::vector<int>{2, 0, 1, 3, 5, 6, 6, 4, 3}));
}

TEST(Mesh2dSlash, ALineThatMissesMovesTheWholeMesh) {
    mesh2d m = make({{0, 0}, {1, 0}, {0, 1}}, {0, 2, 1});
    m.slash({5, -1}, {5, 1}, {0.5f, 0});  // the mesh lies left of the upward line x = 5
    EXPECT_EQ(m.vertices, (std::vector<Vec2>{{0.5f, 0}, {0.5f, 1}, {1.5f, 0}}));
    EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2}));
    m.slash({-5, -1}, {-5, 1}, {0.5f, 0});  // now it lies right of the upward line x = -5
    EXPECT_EQ(m.vertices[0], Vec2(0, 0));
}

TEST(Mesh2dShapes, ExtrusionAndTestShapes) {
    mesh2d tri = make({{0, 0}, {0, 1}, {1, 0}}, {0, 1, 2});
    MeshPtr slab = tri.extrude3d();
    EXPECT_EQ(slab->vertices().size(), 18u);
    EXPECT_EQ(slab->triangles().size(), 24u);
    EXPECT_TRUE(slab->normals().empty());
    EXPECT_FLOAT_EQ(slab->bounds().size().z, 0.2f);

    // Every face of the slab of a clockwise triangle points out of it.
    const Vec3 centre{1 / 3.0f, 1 / 3.0f, 0};
    const auto& v = slab->vertices();
    const auto& t = slab->triangles();
    for (size_t b = 0; b < t.size(); b += 3) {
        const Vec3 n = glm::cross(v[t[b + 1]] - v[t[b]], v[t[b + 2]] - v[t[b]]);
        EXPECT_GT(glm::dot(n, (v[t[b]] + v[t[b + 1]] + v[t[b + 2]]) / 3.0f - centre), 0) << "triangle " << b / 3;
    }

    MeshPtr flat = tri.extrude3d0();
    EXPECT_EQ(flat->vertices()[1], Vec3(0, 1, 0));
    EXPECT_EQ(flat->triangles(), tri.triangles);

    mesh2d circle;
    circle.makecircle();
    EXPECT_EQ(circle.vertices.size(), 61u);
    EXPECT_EQ(circle.triangles.size(), 180u);
    EXPECT_EQ(circle.vertices[1], Vec2(0.8f, 2));
    mesh2d ring;
    ring.makecirclewithhole();
    EXPECT_EQ(ring.vertices.size(), 80u);
    EXPECT_EQ(ring.triangles.size(), 240u);
    EXPECT_NEAR(totalArea(ring), 3.14159f * 0.75f, 0.02f);
    EXPECT_EQ(ring.getseparated().size(), 1u);
}

}  // namespace
}  // namespace mg
