#include "assets/curved_meshes.h"
#include "assets/shape_fixture.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

TEST(Lathe, ProfileSweptRoundTheAxis) {
    // A profile of (1, 0), (1, 1) four times round: a square tube with its corners 0.5 from the axis.
    const std::vector<Vec2> tube = {{1, 0}, {1, 1}};
    const MeshPtr m = MakeLatheMesh(tube, 4, false, false);
    ASSERT_EQ(m->vertices().size(), 8u);
    ASSERT_EQ(m->triangles().size(), 4u * 6u);
    EXPECT_EQ(m->vertices()[0], Vec3(0, 0, 0.5f));
    const Vec3 v2 = m->vertices()[2];
    EXPECT_EQ(v2.x, 0.5f);
    EXPECT_EQ(v2.y, 0);
    EXPECT_NEAR(v2.z, 0, 1e-7);
    // The last copy joins copy 0.
    EXPECT_EQ(std::vector<int>(m->triangles().end() - 6, m->triangles().end()), (std::vector<int>{7, 6, 0, 1, 7, 0}));

    // About z: copy 0 toward -y, heights along +z.
    const MeshPtr z = MakeLatheMesh(tube, 4, false, true);
    EXPECT_EQ(z->vertices()[1], Vec3(0, -0.5f, 1));

    // One profile point: num vertices and no triangles; no copies: nothing.
    const std::vector<Vec2> dot = {{1, 0}};
    EXPECT_EQ(MakeLatheMesh(dot, 5, false, false)->vertices().size(), 5u);
    EXPECT_TRUE(MakeLatheMesh(dot, 5, false, false)->triangles().empty());
    EXPECT_TRUE(MakeLatheMesh({}, 5, false, false)->vertices().empty());
    EXPECT_TRUE(MakeLatheMesh(tube, 0, false, false)->vertices().empty());
    EXPECT_THROW(MakeLatheMesh(tube, -1, false, false), std::invalid_argument);
    std::vector<Vec3> small(7);
    EXPECT_THROW(MakeLatheVert(small, tube, 4, false), std::invalid_argument);
}

TEST(Ribbon, PairsWallsAndCaps) {
    ShapeFixture f;
    const MeshPtr one = f.build.MakeSlug(1).sharedMesh();
    ASSERT_EQ(one->vertices().size(), 4u);
    EXPECT_EQ(one->triangles(), (std::vector<int>{0, 1, 3, 0, 3, 2, 1, 0, 2, 1, 2, 3}));
    EXPECT_EQ(one->vertices()[0], Vec3(-1, 1, 0));
    EXPECT_EQ(one->vertices()[3], Vec3(1, 0, 0));

    const MeshPtr four = f.build.MakeSlug(4).sharedMesh();
    EXPECT_EQ(four->vertices().size(), 16u);
    EXPECT_EQ(four->triangles().size(), 66u);

    f.build.makesides = false;
    const MeshPtr top = f.build.MakeSlug(4).sharedMesh();
    EXPECT_EQ(top->vertices().size(), 8u);
    EXPECT_EQ(top->triangles().size(), 18u);

    const std::vector<Vec2> odd(5);
    EXPECT_THROW(MakeSlugMesh(odd, true), std::invalid_argument);
    EXPECT_THROW(MakeSlugMesh({}, false), std::invalid_argument);
    EXPECT_THROW(f.build.MakeSlug(0), std::invalid_argument);
}

TEST(Ribbon, VerticesRewrittenFromPlanPositionsAndHeights) {
    const std::vector<Vec2> v = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const std::vector<float> hl = {2, 3}, hr = {4, 5};
    std::vector<Vec3> out(8);
    MakeSlugVert(out, v, hl, hr, true);
    EXPECT_EQ(out, (std::vector<Vec3>{
                       {0, 4, 0}, {1, 2, 0}, {0, 5, 1}, {1, 3, 1}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}));
    std::vector<Vec3> tooSmall(4);
    EXPECT_THROW(MakeSlugVert(tooSmall, v, hl, hr, true), std::invalid_argument);
    const std::vector<float> shortHeights = {2};
    EXPECT_THROW(MakeSlugVert(out, v, shortHeights, hr, true), std::invalid_argument);
}

TEST(Ribbon, FatLineWidensAcrossItsDirection) {
    // A line toward +y: point 2i on the -x side.
    const std::vector<Vec2> line = {{0, 0}, {0, 1}, {0, 3}};
    const std::vector<float> fat = {2, 4, 6};
    EXPECT_EQ(makefatline(line, fat), (std::vector<Vec2>{{-1, 0}, {1, 0}, {-2, 1}, {2, 1}, {-3, 3}, {3, 3}}));
    EXPECT_EQ(makefatline(line, 2.0f)[5], Vec2(1, 3));
    // A single point, or repeated equal points, has no direction: both points equal the input.
    const std::vector<Vec2> same = {{2, 5}, {2, 5}};
    EXPECT_EQ(makefatline(same, 3.0f), (std::vector<Vec2>{{2, 5}, {2, 5}, {2, 5}, {2, 5}}));
    const std::vector<float> oneWidth = {1};
    EXPECT_THROW(makefatline(line, oneWidth), std::invalid_argument);
}

TEST(RoundedTile, SquareCornersAndRoundedBoardCounts) {
    const auto rects = gridRects();
    // Radius 0 with two arc points: each corner's two points coincide, an 8-column rectangle.
    const MeshPtr brick = tilemesh(rects, 2, 1, 0.5f, 0, 1, 2, 9, 9, 2, 9, 0, 0.1f);
    ASSERT_EQ(brick->vertices().size(), 58u);
    ASSERT_EQ(brick->triangles().size(), 240u);
    EXPECT_EQ(brick->vertices()[0], Vec3(0, 0, -0.25f));
    EXPECT_EQ(brick->vertices()[1], Vec3(0, 0, 0.25f));
    EXPECT_EQ(brick->vertices()[2 + 3], Vec3(1, 0.5f, 0));  // corner 0, mid-height ring: the full outline
    EXPECT_EQ(brick->bounds().size(), Vec3(2, 1, 0.5f));
    ASSERT_EQ(brick->tangents().size(), 58u);
    // Caps map planar into their tiles; the side rings sample the side tile's diagonal.
    const Rect t0 = rects[0], t1 = rects[1], t2 = rects[2];
    EXPECT_EQ(brick->uv()[0], Vec2(t0.x + t0.width / 2, t0.y + t0.height / 2));
    EXPECT_EQ(brick->uv()[1], Vec2(t1.x + t1.width / 2, t1.y + t1.height / 2));
    EXPECT_EQ(brick->uv()[2 + 1], Vec2(t2.x + t2.width, t2.y + t2.height));  // ring 1, at the bottom
    EXPECT_EQ(brick->uv()[2 + 5], Vec2(t2.x, t2.y));                         // ring 5, at the top

    const MeshPtr board = tilemesh(rects, 6, 4, 0.5f, 0, 1, 2, 0, 0, 5, 0, 0.25f, 0.25f);
    EXPECT_EQ(board->vertices().size(), 2u + 28u * 5u);
    EXPECT_EQ(board->triangles().size(), 120u * 5u);
    EXPECT_NEAR(board->bounds().size().x, 6, 1e-6);
}

TEST(RoundedTile, SingleArcPointZeroSizeAndMissingTileAreRefused) {
    const auto rects = gridRects();
    EXPECT_THROW(tilemesh(rects, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0.25f, 0.1f), std::invalid_argument);
    EXPECT_THROW(tilemesh(rects, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0.25f, 0.1f), std::invalid_argument);
    EXPECT_THROW(tilemesh(rects, 1, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0.1f), std::invalid_argument);
    EXPECT_THROW(tilemesh(rects, 1, 1, 1, 0, 9, 0, 0, 0, 2, 0, 0, 0.1f), std::out_of_range);
}

}  // namespace
}  // namespace mg
