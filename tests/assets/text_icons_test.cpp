/*
 * Checks the objects that TextIcons makes: some symbol codes become solid gold pieces, other codes
 * a squashed glyph mesh, and bitmaps a group of cubes. The fixture wires up the scene, font, atlas
 * and shapes, and SetUp builds materials and cube meshes before an icon is requested. The tests
 * then read the resulting object tree.
 */
#include "assets/text_icons.h"

#include "engine/random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mg {
namespace {

class TextIconsTest : public testing::Test {
protected:
    void SetUp() override {
        // The cube meshes are made in the second hook, which runs once the atlas is packed. Gold
        // is fetched after the call, because the call makes new materials.
        materials.remakematerials(
            atlas, ThemeColors{}, [] {}, [&] { shapes.makecubemeshes(); });
        gold = materials.material_gold;
    }
    Scene scene;
    Cacher cache;
    font fontq{cache};
    EngineRandom random{5};
    TextureAtlas atlas;
    StdMaterials materials{random};
    ShapeBuilder shapes{scene, atlas, materials};
    TextObjects text{scene, cache, fontq, materials.material_gui0};
    TextIcons icons{scene, text, shapes, materials};
    MaterialPtr gold;
};

void expectSoundMesh(const Mesh& m) {
    // The cast turns a negative index into a huge one, so one comparison covers both ends. A
    // failed ASSERT_LT leaves only this helper; the calling test goes on.
    for (int i : m.triangles()) ASSERT_LT(size_t(i), m.vertices().size());
    for (Vec3 v : m.vertices()) EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
}

TEST_F(TextIconsTest, SolidIconsAreGoldPiecesAboutAUnitAcross) {
    struct Case {
        char16_t code;
        int pieces;
    };
    const Case cases[] = {{zev::CHAR_SOUNDON, 2}, {zev::CHAR_SOUNDOFF, 2}, {zev::CHAR_TOPLIST, 3},
                          {zev::CHAR_PAUSE, 3},   {zev::CHAR_PLAY, 2},     {zev::CHAR_NEXTLEVEL, 4},
                          {zev::CHAR_RESTART, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        GameObject icon = icons.GOsymbol1x1(c.code, gosymbolflags{});
        ASSERT_EQ(icon.childCount(), c.pieces);
        for (int i = 0; i < icon.childCount(); ++i) {
            GameObject piece = icon.child(i);
            EXPECT_EQ(piece.sharedMaterial(), gold);
            expectSoundMesh(*piece.sharedMesh());
            const Bounds b = piece.sharedMesh()->bounds();
            // Extents are half sizes, so 0.6 allows a mesh 1.2 across, measured before the piece's
            // own transform.
            EXPECT_LE(std::max(b.extents.x, b.extents.y), 0.6f);
        }
    }
}

TEST_F(TextIconsTest, OtherCodesAreTheirGlyphSquashedIntoEightByEight) {
    for (char16_t code : {zev::CHAR_LOCK, char16_t(u'A')}) {
        SCOPED_TRACE(int(code));
        GameObject flat = icons.GOsymbol1x1(code, gosymbolflags{});
        EXPECT_EQ(flat.name(), "zvbmc2-8x8y");
        EXPECT_EQ(flat.localScale(), Vec3(0.8f, 0.8f, 1));
        EXPECT_FALSE(flat.sharedMesh()->triangles().empty());
    }
}

TEST_F(TextIconsTest, BitmapCubesPutOneRedCubeOnEveryInkedCell) {
    GameObject o = icons.bitmapcubes({"+ o", " + "}, 3, 2);
    EXPECT_EQ(o.name(), "zvbitmapcube");
    ASSERT_EQ(o.childCount(), 3);
    EXPECT_EQ(o.child(0).sharedMesh(), shapes.cubes.redcubemesh);
    // Cells are 0.1 apart and centred on the object: column 0 of 3 lies at (0 - 1) * 0.1 = -0.1,
    // row 0 of 2 at 0.5 * 0.1 = 0.05. Children follow row by row, so child 2 is the cell in the
    // lower row.
    EXPECT_FLOAT_EQ(o.child(0).localPosition().x, -0.1f);
    EXPECT_FLOAT_EQ(o.child(0).localPosition().y, 0.05f);
    EXPECT_FLOAT_EQ(o.child(2).localPosition().x, 0);
    EXPECT_FLOAT_EQ(o.child(2).localPosition().y, -0.05f);
    EXPECT_FALSE(o.child(1).renderer()->castShadows);
    EXPECT_FALSE(o.child(1).renderer()->receiveShadows);
}

TEST_F(TextIconsTest, MeshObjectWearsGoldWithNormalsRecomputed) {
    auto m = std::make_shared<Mesh>();
    // No normals are set here, so those read below come from meshobject: (0, 1, 0) x (1, 0, 0) =
    // (0, 0, -1).
    m->setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m->setTriangles({0, 1, 2});
    GameObject o = icons.meshobject(m);
    EXPECT_EQ(o.name(), "meshobject");
    EXPECT_EQ(o.sharedMaterial(), gold);
    ASSERT_EQ(o.sharedMesh()->normals().size(), 3u);
    EXPECT_FLOAT_EQ(o.sharedMesh()->normals()[0].z, -1);  // clockwise from -z faces -z
}

}  // namespace
}  // namespace mg
