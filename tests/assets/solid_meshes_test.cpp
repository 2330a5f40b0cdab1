#include "assets/solid_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mg {
namespace {

bool hasVertex(const Mesh& m, Vec3 p) {
    return std::find(m.vertices().begin(), m.vertices().end(), p) != m.vertices().end();
}

TEST(CubeCut, InsetFacesBevelsAndCornersFollowTheSlant) {
    const MeshPtr cut = MakeCubeCutMesh(1, 1, 1, 0.25f);
    ASSERT_EQ(cut->vertices().size(), 96u);
    ASSERT_EQ(cut->triangles().size(), 132u);
    ASSERT_EQ(cut->uv().size(), 96u);
    ASSERT_EQ(cut->tangents().size(), 96u);
    const auto& v = cut->vertices();
    // The +z inset face spans -0.25..0.25 at z = 0.5; face 7 joins (0.5, 0.25, 0.25) and (0.25, 0.25, 0.5).
    EXPECT_EQ(std::vector<Vec3>(v.begin(), v.begin() + 4),
              (std::vector<Vec3>{
                  {0.25f, 0.25f, 0.5f}, {-0.25f, 0.25f, 0.5f}, {-0.25f, -0.25f, 0.5f}, {0.25f, -0.25f, 0.5f}}));
    EXPECT_EQ(v[24], Vec3(0.5f, 0.25f, 0.25f));
    EXPECT_EQ(v[25], Vec3(0.25f, 0.25f, 0.5f));
    // Each face has its own UV square: quads (1,1), (0,1), (0,0), (1,0); corner triangles the first three.
    EXPECT_EQ(cut->uv()[4], Vec2(1, 1));
    EXPECT_EQ(cut->uv()[7], Vec2(1, 0));
    EXPECT_EQ(cut->uv()[74], Vec2(0, 0));
    EXPECT_EQ(cut->uv()[75], Vec2(1, 1));

    // Without a slant the bevels and corners have no area and the inset faces are the whole faces.
    const MeshPtr plain = MakeCubeCutMesh(2, 4, 6, 0);
    EXPECT_EQ(plain->vertices().size(), 96u);
    EXPECT_EQ(plain->vertices()[0], Vec3(1, 2, 3));
    int flat = 0;
    const auto& t = plain->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        const auto& pv = plain->vertices();
        if (glm::length(glm::cross(pv[t[i + 1]] - pv[t[i]], pv[t[i + 2]] - pv[t[i]])) == 0) ++flat;
    }
    EXPECT_EQ(flat, 12 * 2 + 8);
}

TEST(PlusBlock, HeightsLieAtMinusHAndEqualBarsMakeThePlainBox) {
    const MeshPtr plus = MakePlusMesh({-0.5f, -2}, {0.5f, 2}, {-2, -0.5f}, {2, 0.5f}, -0.5f, 0.5f);
    ASSERT_EQ(plus->vertices().size(), 72u);
    ASSERT_EQ(plus->triangles().size(), 108u);
    // The rectangle-a face at lt = -0.5 lies at y = +0.5 and points up.
    EXPECT_EQ(plus->vertices()[0], Vec3(-0.5f, 0.5f, -2));
    EXPECT_EQ(plus->normals()[0], Vec3(0, 1, 0));
    EXPECT_EQ(plus->bounds().min(), Vec3(-2, -0.5f, -2));
    EXPECT_EQ(plus->bounds().max(), Vec3(2, 0.5f, 2));

    // Equal rectangles: the 24-vertex open box spanning y from lt to lb (not -lt to -lb).
    const MeshPtr box = MakePlusMesh({-1, -1}, {1, 1}, {-1, -1}, {1, 1}, 0.25f, 2);
    EXPECT_EQ(box->vertices().size(), 24u);
    EXPECT_EQ(box->bounds().min().y, 0.25f);
    EXPECT_EQ(box->bounds().max().y, 2);

    const MeshPtr older = MakePlusMeshfejk({-1, -1}, {1, 2}, {5, 5}, {6, 6}, -1, 1);
    EXPECT_EQ(older->vertices().size(), 24u);
    EXPECT_EQ(older->bounds().min(), Vec3(-1, -1, -2));
    EXPECT_EQ(older->bounds().max(), Vec3(1, 1, 1));
}

TEST(OpenBox, BandsAndDoubledWalls) {
    const MeshPtr one = MakeSpongeMesh({-1, 0, -1}, {1, 2, 1}, 1, false);
    EXPECT_EQ(one->vertices().size(), 24u);
    EXPECT_EQ(one->triangles().size(), 36u);
    EXPECT_TRUE(one->uv().empty());

    const MeshPtr three = MakeSpongeMesh({-1, 0, -1}, {1, 3, 1}, 3, true);
    EXPECT_EQ(three->vertices().size(), 8u + 32u);
    EXPECT_EQ(three->triangles().size(), 12u + 144u);
    // Rings at y = 0, 1, 2, 3.
    for (float y : {0.0f, 1.0f, 2.0f, 3.0f}) EXPECT_TRUE(hasVertex(*three, {1, y, -1})) << y;

    EXPECT_THROW(MakeSpongeMesh({0, 0, 0}, {1, 1, 1}, 0, false), std::invalid_argument);
}

TEST(Fence, StripesWalkTheBorderAndStopPastTheFarCorner) {
    // w = h = 1, step 0.3: stripes at 0.3, 0.6, ... 2.1; the seventh has A = (1.1, 1), B = (1, 1.1) and is last.
    const float each = 0.1f, e = each * 0.5f * 0.5f;
    const MeshPtr fence = MakeFenceMesh(each, 0.2f, 1, 1);
    ASSERT_EQ(fence->vertices().size(), 7u * 8u);
    ASSERT_EQ(fence->triangles().size(), 7u * 12u);
    EXPECT_TRUE(fence->normals().empty());
    EXPECT_NEAR(fence->bounds().max().y, 0.5f + 0.1f + e, 1e-5);  // the last stub pokes past the corner
    const Vec3 q0 = fence->vertices()[48], q3 = fence->vertices()[51];
    EXPECT_NEAR(q0.x, e + 1.1f - 0.5f, 1e-5);
    EXPECT_NEAR(q0.y, e + 1 - 0.5f, 1e-6);
    EXPECT_NEAR(q3.x, 1 - e - 0.5f, 1e-6);
    EXPECT_NEAR(q3.y, 1.1f - e - 0.5f, 1e-5);
    // The mirror quad follows each stripe.
    const Vec3 m0 = fence->vertices()[4], q1 = fence->vertices()[1];
    EXPECT_EQ(m0, Vec3(-q1.x, q1.y, 0));

    // A step longer than w + h: one stripe and its mirror.
    EXPECT_EQ(MakeFenceMesh(1, 2, 1, 1)->vertices().size(), 8u);
}

TEST(Fence, StepThatNeverReachesTheFarCornerIsRefused) {
    EXPECT_THROW(MakeFenceMesh(0, 0, 1, 1), std::invalid_argument);
    EXPECT_THROW(MakeFenceMesh(0.1f, -0.2f, 1, 1), std::invalid_argument);
    EXPECT_THROW(MakeFenceMesh(std::nanf(""), 0.2f, 1, 1), std::invalid_argument);
    EXPECT_THROW(MakeFenceMesh(1e-9f, 0, 1e4f, 1), std::invalid_argument);  // would stall in rounding
    EXPECT_THROW(MakeFenceMesh(0.05f, 0.25f, INFINITY, 1), std::invalid_argument);
}

}  // namespace
}  // namespace mg
