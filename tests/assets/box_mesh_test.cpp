#include "assets/box_mesh.h"
#include "assets/tangent_solve.h"

#include <gtest/gtest.h>

#include <vector>

namespace mg {
namespace {

const std::vector<Rect> kUnitTile = {{0, 0, 1, 1}};

// The UVs of face f of a box whose six faces all show tile 0 turned by one code.
std::vector<Vec2> faceUVs(std::span<const Rect> rects, int f, int code) {
    const auto uv = GetUVsMap2(rects, 0, 0, 0, 0, 0, 0, code, code, code, code, code, code);
    return {uv.begin() + 4 * f, uv.begin() + 4 * f + 4};
}

TEST(BoxMesh, VerticesFollowTheCornerAndFaceTables) {
    const auto v = GetVertices(2, 4, 6);
    ASSERT_EQ(v.size(), 24u);
    EXPECT_EQ(v[0], Vec3(-1, -2, -3));
    EXPECT_EQ(v[2], Vec3(1, 2, -3));
    EXPECT_EQ(v[23], Vec3(-1, -2, 3));
    const auto t = GetTriangles();
    ASSERT_EQ(t.size(), 36u);
    EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 12), (std::vector<int>{3, 1, 0, 3, 2, 1, 7, 5, 4, 7, 6, 5}));
    EXPECT_EQ(std::vector<int>(t.end() - 6, t.end()), (std::vector<int>{23, 21, 20, 23, 22, 21}));
    // The fixed normals are each face's outward normal, the same as those recomputed from the triangles.
    const MeshPtr box = cubemesh(kUnitTile, 2, 4, 6, 0, 0, 0, 0, 0, 0);
    const auto n = GetNormals();
    ASSERT_EQ(n.size(), 24u);
    for (size_t i = 0; i < 24; ++i) EXPECT_EQ(n[i], box->normals()[i]) << i;
}

TEST(BoxMesh, RotationCodesMoveTheTileCornersExactly) {
    EXPECT_EQ(faceUVs(kUnitTile, 0, 0), (std::vector<Vec2>{{1, 1}, {0, 1}, {0, 0}, {1, 0}}));
    EXPECT_EQ(faceUVs(kUnitTile, 0, 1), (std::vector<Vec2>{{1, 0}, {1, 1}, {0, 1}, {0, 0}}));
    EXPECT_EQ(faceUVs(kUnitTile, 0, 0x10), (std::vector<Vec2>{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    EXPECT_EQ(faceUVs(kUnitTile, 0, 0x08), (std::vector<Vec2>{{1, 0}, {0, 0}, {0, 1}, {1, 1}}));
    // Both mirrors are a half turn; bit 0x04 and the bits above 0x10 mean nothing.
    const std::vector<Rect> tile = {{0.25f, 0.5f, 0.125f, 0.25f}};
    const std::pair<int, int> same[] = {{0x18, 2}, {0x19, 3}, {4, 0}, {0x1c, 2}, {0x21, 1}};
    for (auto [code, equal] : same)
        for (int f = 0; f < 6; ++f) EXPECT_EQ(faceUVs(tile, f, code), faceUVs(tile, f, equal)) << code << " " << f;
}

TEST(BoxMesh, TilesGoToTheirFacesInTheUVTableOrder) {
    // Six distinct tiles: each face's UVs stay inside its own tile's rectangle, and with code 0 its corners run
    // in the table's order.
    std::vector<Rect> rects;
    for (int i = 0; i < 6; ++i) rects.push_back({float(i) / 8, 0.5f, 1.0f / 8, 0.25f});
    const auto uv = GetUVsMap2(rects, 5, 4, 3, 2, 1, 0);
    const int tileOfFace[6] = {5, 4, 3, 2, 1, 0};
    for (int f = 0; f < 6; ++f) {
        const Rect& r = rects[size_t(tileOfFace[f])];
        const Vec2 v00(r.x, r.y), v10(r.x + r.width, r.y), v01(r.x, r.y + r.height), v11(r.x + r.width, r.y + r.height);
        const std::vector<Vec2> expected[6] = {{v11, v01, v00, v10}, {v00, v10, v11, v01}, {v00, v10, v11, v01},
                                               {v11, v01, v00, v10}, {v11, v01, v00, v10}, {v01, v00, v10, v11}};
        EXPECT_EQ(std::vector<Vec2>(uv.begin() + 4 * f, uv.begin() + 4 * f + 4), expected[f]) << "face " << f;
    }
    // The older mapping: tile 0 everywhere but face 1, and face 2's corners in their own order.
    const auto old = GetUVsMap(rects, 3);
    const Rect& t0 = rects[0];
    EXPECT_EQ(old[4], Vec2(rects[3].x, rects[3].y));
    EXPECT_EQ(old[8], Vec2(t0.x + t0.width, t0.y + t0.height));
    EXPECT_EQ(old[9], Vec2(t0.x + t0.width, t0.y));
}

TEST(BoxMesh, TileWithoutRectangleAndTooFewCornersAreRefused) {
    EXPECT_THROW(GetUVsMap2(kUnitTile, 1), std::out_of_range);
    EXPECT_THROW(cubemesh(kUnitTile, 1, 1, 1, 0, 0, 0, 0, 0, -1), std::out_of_range);
    EXPECT_THROW(GetUVsMap2({}, 0), std::out_of_range);  // before the atlas is packed
    const std::vector<Vec3> seven(7);
    EXPECT_THROW(GetVerticesVec(seven), std::invalid_argument);
    const std::vector<Vec3> nine(9, Vec3(1));
    EXPECT_EQ(GetVerticesVec(nine).size(), 24u);
}

TEST(TangentSolve, BoxTangentsRunWhereUGrowsWithUnitHandedness) {
    // Code 0 on a unit tile: u grows along -x, +z, +z, -x, +x, +z on the six faces.
    const Vec3 uGrows[6] = {{-1, 0, 0}, {0, 0, 1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const MeshPtr box = cubemesh(kUnitTile, 2, 3, 4, 0, 0, 0, 0, 0, 0);
    const auto& t = box->tangents();
    ASSERT_EQ(t.size(), 24u);
    for (int i = 0; i < 24; ++i) {
        EXPECT_NEAR(glm::distance(Vec3(t[i]), uGrows[i / 4]), 0, 1e-6) << i;
        EXPECT_EQ(std::abs(t[i].w), 1) << i;
    }
    // A quarter turn makes u run where v ran: face 4 (+z) then has u along -y.
    const MeshPtr turned = cubemesh(kUnitTile, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    EXPECT_NEAR(glm::distance(Vec3(turned->tangents()[16]), Vec3(0, -1, 0)), 0, 1e-6);
}

TEST(TangentSolve, NoUVsNoTangentsAndFlatUVsStayFinite) {
    Mesh bare;
    bare.setVertices(GetVertices(1, 1, 1));
    bare.setTriangles(GetTriangles());
    bare.recalculateNormals();
    TangentSolve(bare);
    EXPECT_TRUE(bare.tangents().empty());

    // Every UV the same: no triangle spans any area, so the solver clamps instead of dividing by zero.
    Mesh flat = bare;
    flat.setUV(std::vector<Vec2>(24, Vec2(0.5f)));
    TangentSolve(flat);
    ASSERT_EQ(flat.tangents().size(), 24u);
    for (size_t i = 0; i < 24; ++i) {
        const Vec4 t = flat.tangents()[i];
        EXPECT_NEAR(glm::length(Vec3(t)), 1, 1e-5) << i;
        EXPECT_NEAR(glm::dot(Vec3(t), flat.normals()[i]), 0, 1e-5) << i;
    }
}

}  // namespace
}  // namespace mg
