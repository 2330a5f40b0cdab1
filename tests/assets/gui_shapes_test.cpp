#include "assets/gui_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mg {
namespace {

TEST(GuiShapes, OutlineBandCornersAndSquareFrame) {
    // Radius 2 with half sizes 4 x 1: the corners use radius 1, the smallest of the three.
    const MeshPtr band = MakeRoundBorderMesh(4, 1, 0.1f, 2, 5);
    ASSERT_EQ(band->vertices().size(), 40u);
    ASSERT_EQ(band->triangles().size(), 120u);
    EXPECT_NEAR(band->vertices()[0].x, 4 - 0.1f, 1e-6);  // first inner point on the right side
    EXPECT_NEAR(band->vertices()[0].y, 0, 1e-6);
    EXPECT_NEAR(band->bounds().max().y, 1.1f, 1e-6);
    EXPECT_NEAR(band->bounds().max().x, 4.1f, 1e-6);

    const MeshPtr frame = MakeRoundBorderMesh(1, 0.5f, 0.1f, 0.3f, 0);
    ASSERT_EQ(frame->vertices().size(), 8u);
    EXPECT_EQ(frame->triangles().size(), 24u);
    EXPECT_EQ(frame->vertices()[0], Vec3(1.1f, 0.6f, 0));
    EXPECT_EQ(frame->vertices()[1], Vec3(0.9f, 0.4f, 0));
}

TEST(GuiShapes, FilledRoundedRectangle) {
    EXPECT_TRUE(MakeRoundBorderFilledMesh(1, 1, 0.2f, 0)->vertices().empty());
    // Radius 0, two arc points: the rim points coincide in pairs at the corners; half the triangles are flat.
    const MeshPtr sharp = MakeRoundBorderFilledMesh(2, 1, 0, 2);
    ASSERT_EQ(sharp->vertices().size(), 9u);
    ASSERT_EQ(sharp->triangles().size(), 24u);
    EXPECT_EQ(sharp->vertices()[8], Vec3(0));
    EXPECT_EQ(sharp->vertices()[0], sharp->vertices()[4]);
    int flat = 0;
    for (size_t i = 0; i < 24; i += 3) {
        const auto& v = sharp->vertices();
        const auto& t = sharp->triangles();
        if (glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).z == 0) ++flat;
    }
    EXPECT_EQ(flat, 4);
    EXPECT_EQ(MakeRoundBorderFilledMesh(2, 1, 0.3f, 14)->vertices().size(), 4u * 14u + 1u);
}

TEST(GuiShapes, PolarFanAndRing) {
    // Three elements at 0.75, 1.75, 2.75 thirds of a turn: a triangle pointing at +x, radius 1, and the centre.
    const Vec3 arrow[] = {{0.75f, 5, 0}, {1.75f, 5, 0}, {2.75f, 5, 0}};
    const MeshPtr fan = Make2dLatheMesh(arrow, 1);
    ASSERT_EQ(fan->vertices().size(), 4u);
    EXPECT_EQ(fan->triangles(), (std::vector<int>{0, 1, 3, 1, 2, 3, 2, 0, 3}));
    EXPECT_NEAR(fan->vertices()[0].x, 1, 1e-6);
    EXPECT_NEAR(fan->vertices()[0].y, 0, 1e-6);
    const float deg = kDegToRad;
    EXPECT_NEAR(fan->vertices()[1].x, std::sin(210 * deg), 1e-6);
    EXPECT_NEAR(fan->vertices()[1].y, std::cos(210 * deg), 1e-6);
    EXPECT_EQ(fan->vertices()[3], Vec3(0));

    const Vec3 ring[] = {{0, 2, 1}, {1, 2, 1}, {2, 2, 1}, {3, 2, 1}};
    const MeshPtr r = Make2dLatheMesh(ring, 4);
    EXPECT_EQ(r->vertices().size(), 8u);
    EXPECT_EQ(r->triangles().size(), 24u);
    EXPECT_EQ(r->vertices()[0], Vec3(0, 4, 0));
    EXPECT_EQ(r->vertices()[1], Vec3(0, 2, 0));
    EXPECT_TRUE(Make2dLatheMesh({}, 1)->vertices().empty());
}

TEST(GuiShapes, SingleArcPointAndNoOuterRadiusAreRefused) {
    EXPECT_THROW(MakeRoundBorderMesh(1, 1, 0.1f, 0.3f, 1), std::invalid_argument);
    EXPECT_THROW(MakeRoundBorderFilledMesh(1, 1, 0.3f, 1), std::invalid_argument);
    const Vec3 flat[] = {{0, 0, 0}, {1, 0, 0}};
    EXPECT_THROW(Make2dLatheMesh(flat, 1), std::invalid_argument);
}

}  // namespace
}  // namespace mg
