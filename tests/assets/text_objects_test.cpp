#include "assets/text_objects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mg {
namespace {

void expectVertices(const Mesh& m, const std::vector<Vec3>& expected) {
    ASSERT_EQ(m.vertices().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(m.vertices()[i].x, expected[i].x) << "vertex " << i;
        EXPECT_FLOAT_EQ(m.vertices()[i].y, expected[i].y) << "vertex " << i;
        EXPECT_EQ(m.vertices()[i].z, 0) << "vertex " << i;
    }
}

// Twice the signed area of a triangle, positive when it winds clockwise with x right and y up.
float clockwiseArea(const Mesh& m, size_t t) {
    const Vec3 a = m.vertices()[size_t(m.triangles()[t])], b = m.vertices()[size_t(m.triangles()[t + 1])],
               c = m.vertices()[size_t(m.triangles()[t + 2])];
    return -((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

TEST(TextMesh, HalfPixelBesideFullPixelMatchesWorkedExample) {
    const MeshPtr m = bitmapcubes2mesh({"o+"}, 2, 1, 4, 3);
    expectVertices(*m, {{-0.5f, 0, 0}, {0, -0.5f, 0}, {0, 0.5f, 0}, {1, 0.5f, 0}, {1, -0.5f, 0}});
    EXPECT_EQ(m->triangles(), (std::vector<int>{2, 1, 0, 2, 3, 1, 4, 1, 3}));
    EXPECT_TRUE(m->normals().empty());
    EXPECT_TRUE(m->uv().empty());
}

TEST(TextMesh, SingleFullPixelIsTheCentreSquare) {
    const MeshPtr m = bitmapcubes2mesh({"+"}, 1, 1, 3, 3);
    expectVertices(*m, {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}});
    EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2, 3, 2, 1}));
}

TEST(TextMesh, FullPixelsMergeIntoGreedyRectangles) {
    struct Case {
        std::vector<std::string> rows;
        size_t triangles;
    };
    const std::vector<Case> cases = {
        {{"+++", "+++"}, 2},          // a solid block is one rectangle
        {{"+++", "+  ", "+  "}, 4},   // an L: the top row, then the stem below it
        {{" + ", "+o+", " + "}, 12},  // four wedges meeting in the centre, four single rectangles
        {{"oo"}, 0},                  // half pixels without a full neighbour draw nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rows));
        const MeshPtr m = bitmapcubes2mesh(c.rows, int(c.rows[0].size()), int(c.rows.size()), 5, 5);
        EXPECT_EQ(m->triangles().size(), 3 * c.triangles);
        for (size_t t = 0; t < m->triangles().size(); t += 3) EXPECT_GT(clockwiseArea(*m, t), 0) << t;
    }
    // The L's first rectangle spans the whole top row.
    const MeshPtr l = bitmapcubes2mesh({"+++", "+  ", "+  "}, 3, 3, 5, 5);
    EXPECT_FLOAT_EQ(l->vertices()[1].x - l->vertices()[0].x, 3.0f);
}

TEST(TextMesh, WedgesOfACrossMeetInTheCellCentre) {
    const MeshPtr m = bitmapcubes2mesh({" + ", "+o+", " + "}, 3, 3, 5, 5);
    // The first vertex made is the centre of the half pixel; each of the four wedges uses it.
    EXPECT_FLOAT_EQ(m->vertices()[0].x, 0);
    EXPECT_FLOAT_EQ(m->vertices()[0].y, 0);
    int wedges = 0;
    for (size_t t = 0; t < 12; t += 3) wedges += m->triangles()[t + 2] == 0;
    EXPECT_EQ(wedges, 4);
}

TEST(TextMesh, SimplifyingKeepsTheInkedAreaAndTheWinding) {
    Cacher cache;
    font f(cache);
    int w = 0, h = 0;
    const FontRows rows = f.getfont("Ag4%", w, h);
    const MeshPtr plain = bitmapcubes2mesh(*rows, w, h, float(w), float(h));
    const MeshPtr reduced = bitmapcubes2mesh(*rows, w, h, float(w), float(h), true);
    auto area = [](const Mesh& m) {
        float sum = 0;
        for (size_t t = 0; t < m.triangles().size(); t += 3) {
            EXPECT_GE(clockwiseArea(m, t), -1e-4f) << t;
            sum += clockwiseArea(m, t) / 2;
        }
        return sum;
    };
    EXPECT_NEAR(area(*reduced), area(*plain), 1e-2);
    EXPECT_LE(reduced->triangles().size(), plain->triangles().size());
}

class TextObjectsTest : public testing::Test {
protected:
    Scene scene;
    Cacher cache;
    font fontq{cache};
    MaterialPtr gui0 = std::make_shared<Material>(ShaderKind::GuiText);
    TextObjects text{scene, cache, fontq, gui0};
};

TEST_F(TextObjectsTest, TextObjectIsNamedForItsBitmapAndWearsTheGuiMaterial) {
    GameObject o = text.GOstringUC("4");
    EXPECT_EQ(o.name(), "zvbmc2-9x15y");
    ASSERT_NE(o.renderer(), nullptr);
    EXPECT_EQ(o.sharedMaterial(), gui0);
    EXPECT_FALSE(o.renderer()->receiveShadows);
    EXPECT_EQ(o.localPosition(), Vec3(0));
    const Bounds b = o.sharedMesh()->bounds();
    // The grid of 11 by 17 cells (the bitmap and a one-cell margin) spans 0.6 by 1; the digit's ink covers 8
    // columns and 14 rows of it, starting one cell in from the top left.
    EXPECT_NEAR(b.size().x, 8 * 0.6f / 11, 1e-6);
    EXPECT_NEAR(b.size().y, 14.0f / 17, 1e-6);
    EXPECT_NEAR(b.min().x, -0.3f + 0.6f / 11, 1e-6);
    EXPECT_NEAR(b.max().y, 0.5f - 1.0f / 17, 1e-6);
}

TEST_F(TextObjectsTest, FittingOnlyShrinksAndWritesTheSizeBack) {
    struct Case {
        std::string text;
        float xsize, ysize;
        float width, height;
    };
    const std::vector<Case> cases = {
        {"4", 0, 1, 0.6f, 1},          // 1 high, width follows
        {"4", 100, 100, 9, 15},        // larger limits keep 1 unit a pixel
        {"44", 0.9f, 0, 0.9f, 0.75f},  // the width limit alone
        {"44", 0.9f, 1, 0.9f, 0.75f},  // the tighter limit wins
        {"", 1, 1, 0, 0},              // an empty text stays 0 by 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float x = c.xsize, y = c.ysize;
        text.GOstring(c.text, gosymbolflags{}, x, y);
        EXPECT_NEAR(x, c.width, 1e-5);
        EXPECT_NEAR(y, c.height, 1e-5);
    }
    GameObject empty = text.GOstringUC("");
    EXPECT_EQ(empty.name(), "zvbmc2-0x0y");
    EXPECT_TRUE(empty.sharedMesh()->vertices().empty());
}

TEST_F(TextObjectsTest, CachedTextIsHandedOutAsFreshCopiesSharingOneMesh) {
    GameObject a = text.GOstring("Score");
    GameObject b = text.GOstring("Score");
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
    EXPECT_EQ(a.sharedMesh(), b.sharedMesh());
    EXPECT_TRUE(cache.contains("GOstring:Score"));
    a.setLocalPosition({1, 2, 3});
    EXPECT_EQ(b.localPosition(), Vec3(0));
    // The stored template is the only other object, inactive.
    int inactive = 0;
    scene.forEach([&](GameObject o) { inactive += !o.activeSelf(); });
    EXPECT_EQ(inactive, 1);
    EXPECT_EQ(scene.objectCount(), 3);
}

TEST_F(TextObjectsTest, SymbolsCarryABoxCollider) {
    GameObject s = text.GOsymbol1x1(zev::icon(zev::CHAR_PAUSE), true);
    ASSERT_EQ(s.colliders().size(), 1u);
    EXPECT_EQ(s.colliders()[0].shape, ColliderShape::Box);
    float x = 2, y = 2;
    GameObject fitted = text.GOsymbol1x1("ok", gosymbolflags{}, x, y);
    EXPECT_EQ(fitted.colliders().size(), 1u);
}

TEST_F(TextObjectsTest, OneSymbolIsFittedIntoTheUnitSquareAndDressedByTheHud) {
    EXPECT_THROW(text.GOonesymbol("x"), std::logic_error);
    float widthSeen = 0;
    bool flags[6] = {};
    text.setAddRealBack([&](GameObject o, bool round, bool prop, bool center, bool bg, bool strike, bool border) {
        widthSeen = o.sharedMesh()->bounds().size().x;
        bool seen[6] = {round, prop, center, bg, strike, border};
        std::copy(seen, seen + 6, flags);
    });
    GameObject o = text.GOonesymbol("WIDE");
    EXPECT_TRUE(o);
    // Fitted to 1 wide (the ink is slightly narrower than its grid), not 1 high.
    EXPECT_GT(widthSeen, 0.85f);
    EXPECT_LE(widthSeen, 1.0f);
    const bool expected[6] = {false, true, true, true, false, false};
    EXPECT_TRUE(std::equal(flags, flags + 6, expected));
}

TEST_F(TextObjectsTest, Make1ScalesTheObjectsOwnMeshOnly) {
    GameObject a = text.GOstring("AB");
    GameObject b = text.GOstring("AB");
    const Bounds before = b.sharedMesh()->bounds();
    make1(a, 0.5f, true, true);
    const Bounds after = a.sharedMesh()->bounds();
    EXPECT_NE(a.sharedMesh(), b.sharedMesh());  // a private copy was made
    EXPECT_EQ(b.sharedMesh()->bounds().extents, before.extents);
    const float aspect = before.extents.y / before.extents.x;
    EXPECT_NEAR(after.size().x, 0.5f, 1e-5);  // wider than high: x takes the smaller factor
    EXPECT_NEAR(after.size().y, 0.5f * aspect, 1e-5);
    EXPECT_NEAR(after.center.x, 0, 1e-6);
    EXPECT_NEAR(after.center.y, 0, 1e-6);
}

TEST(Make1, ProportionalOnATwoToOneMeshAndAnAxisOfZeroExtent) {
    Scene scene;
    GameObject o = scene.create();
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices({{1, 1, 0}, {5, 1, 0}, {5, 3, 0}});
    mesh->setTriangles({0, 1, 2});
    mesh->recalculateBounds();
    o.setSharedMesh(mesh);
    make1(o, 2, true, false);
    EXPECT_NEAR(o.sharedMesh()->bounds().size().x, 2, 1e-6);
    EXPECT_NEAR(o.sharedMesh()->bounds().size().y, 1, 1e-6);
    make1(o, 2, false, true);
    EXPECT_NEAR(o.sharedMesh()->bounds().size().y, 2, 1e-6);

    // A flat line: y has no extent and is left alone instead of turning into NaN.
    auto line = std::make_shared<Mesh>();
    line->setVertices({{-1, 0.25f, 0}, {3, 0.25f, 0}, {1, 0.25f, 0}});
    line->setTriangles({0, 1, 2});
    line->recalculateBounds();
    o.setSharedMesh(line);
    make1(o, 1, true, false);
    for (Vec3 v : o.sharedMesh()->vertices()) {
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y));
        EXPECT_FLOAT_EQ(v.y, 0.25f);
    }
    EXPECT_NEAR(o.sharedMesh()->bounds().size().x, 1, 1e-6);
}

}  // namespace
}  // namespace mg
