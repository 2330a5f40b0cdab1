#include "assets/mesh_edits.h"
#include "assets/shape_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace mg {
namespace {

TEST(ShapeBuilder, ObjectsCarryTheirNamesMaterialsAndShadows) {
    ShapeFixture f;
    const std::vector<Vec2> profile = {{1, 0}, {1, 1}};
    const Vec3 fan[] = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
    struct Case {
        const char* name;
        std::function<GameObject()> build;
        MaterialPtr material;  // null: a new material of the object's own
        bool casts, receives;
    };
    const Case cases[] = {
        {"cubecut", [&] { return f.build.MakeCubeCut(1, 1, 1, 0.1f); }, f.gui0, true, false},
        {"zvplus",
         [&] {
             return f.build.MakePlus({-1, -2}, {1, 2}, {-2, -1}, {2, 1}, -1, 1);
         },
         nullptr, true, true},
        {"sponge3",
         [&] {
             return f.build.MakeSponge({0, 0, 0}, {1, 1, 1}, 3, true);
         },
         f.textblack, true, false},
        {"fence", [&] { return f.build.MakeFence(0.05f, 0.25f, 2, 1); }, f.gui0, true, false},
        {"zvlathe", [&] { return f.build.MakeLathe(profile, 8, false, false); }, f.gold, false, false},
        {"zvslug", [&] { return f.build.MakeSlug(3); }, f.gold, true, false},
        {"rounded", [&] { return f.build.MakeRoundBorder(1, 1, 0.05f, 0.2f, 5); }, f.gui0, true, false},
        {"roundedfill", [&] { return f.build.MakeRoundBorderFilled(1, 1, 0.2f, 0); }, f.gui0, true, false},
        {"lathe2d", [&] { return f.build.Make2dLathe(fan, 1); }, f.gui0, true, false},
        {"zvcube", [&] { return f.build.MakeZVCube(1, 2, 3, 0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0); }, nullptr, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject o = c.build();
        EXPECT_EQ(o.name(), c.name);
        EXPECT_TRUE(o.activeSelf());
        EXPECT_EQ(o.localPosition(), Vec3(0));
        EXPECT_EQ(o.localScale(), Vec3(1));
        ASSERT_TRUE(o.renderer());
        ASSERT_TRUE(o.sharedMesh());
        if (c.material)
            EXPECT_EQ(o.sharedMaterial(), c.material);
        else
            EXPECT_TRUE(o.sharedMaterial() && o.renderer()->ownsMaterial);
        EXPECT_EQ(o.renderer()->castShadows, c.casts);
        EXPECT_EQ(o.renderer()->receiveShadows, c.receives);
    }
}

TEST(ShapeBuilder, BoxObjectsWearTheAtlasAndTheStandardCubesAreShared) {
    ShapeFixture f;
    GameObject box = f.build.MakeZVCube(2, 0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(box.sharedMaterial()->shader, ShaderKind::BumpedDiffuse);
    EXPECT_EQ(box.sharedMaterial()->mainTexture, f.atlas.atlas);
    EXPECT_EQ(box.sharedMaterial()->bumpMap, f.atlas.natlas);
    EXPECT_EQ(box.sharedMesh()->bounds().size(), Vec3(2));
    const std::vector<Vec2> outline = {{0.5f, 0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    GameObject slab = f.build.MakeZVCube(outline, 0.1f, 0);
    EXPECT_EQ(slab.sharedMaterial()->shader, ShaderKind::MobileDiffuse);
    EXPECT_NEAR(glm::distance(slab.sharedMesh()->bounds().size(), Vec3(1, 1, 0.2f)), 0, 1e-6);
    // A larger +z face: the front corners pushed out along the corner bisectors.
    GameObject wedge = f.build.MakeZVCube(outline, 0.1f, 0.2f);
    const float out = 0.5f + 0.2f / std::sqrt(2.0f);
    const Vec3 front = wedge.sharedMesh()->vertices()[16];  // face 4 starts at corner 5, from the point (-0.5, 0.5)
    EXPECT_NEAR(glm::distance(front, Vec3(-out, out, 0.1f)), 0, 1e-6);
    const std::vector<Vec3> seven(7);
    EXPECT_THROW(f.build.MakeZVCube(seven), std::invalid_argument);
    EXPECT_THROW(f.build.MakeZVCube(std::span(outline).first(3), 0.1f, 0), std::invalid_argument);
    EXPECT_THROW(f.build.MakeZVCube(1, 1, 1, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0), std::out_of_range);

    EXPECT_THROW(f.build.xcubegray(), std::logic_error);  // before the cube meshes exist
    f.build.makecubemeshes();
    GameObject a = f.build.xcubegray(), b = f.build.xcubegray();
    EXPECT_EQ(a.name(), "zvcube");
    EXPECT_EQ(a.sharedMesh(), f.build.cubes.graycubemesh);
    EXPECT_EQ(b.sharedMesh(), a.sharedMesh());
    EXPECT_EQ(a.sharedMaterial(), f.gui1);
    EXPECT_EQ(f.build.xcubered().sharedMaterial(), f.material);
    // The red cube shows its raised tile on face 0 and plain red elsewhere.
    const auto& uv = f.build.cubes.redcubemesh->uv();
    const Rect redb1 = f.rects[4], red = f.rects[3];
    EXPECT_EQ(uv[2], Vec2(redb1.x, redb1.y));
    EXPECT_EQ(uv[4], Vec2(red.x, red.y));
}

TEST(MeshEdits, TurnsMirrorsAndMoves) {
    ShapeFixture f;
    GameObject o = f.build.MakeZVCube(1, 2, 3, 0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0);
    const std::vector<Vec3> original = o.sharedMesh()->vertices();
    turn90mesh(o);
    turn90mesh(o);
    for (size_t i = 0; i < original.size(); ++i) {
        const Vec3 p = original[i];
        EXPECT_EQ(o.sharedMesh()->vertices()[i], Vec3(p.x, -p.y, -p.z));
    }
    turn90mesh(o);
    turn90mesh(o);
    EXPECT_EQ(o.sharedMesh()->vertices(), original);

    translatemesh(o, {1, 2, 3});
    EXPECT_EQ(o.sharedMesh()->bounds().center, Vec3(1, 2, 3));

    // Mirroring swaps y and z and turns every triangle round: the normals still point out.
    GameObject m = f.build.MakeZVCube(1, 2, 3, 0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0);
    mirror90mesh(m);
    EXPECT_EQ(m.sharedMesh()->bounds().size(), Vec3(1, 3, 2));
    EXPECT_EQ(m.sharedMesh()->normals()[0], Vec3(0, -1, 0));  // face 0 lay at -z, now at -y
    EXPECT_EQ(m.sharedMesh()->triangles()[0], 3);
    EXPECT_EQ(m.sharedMesh()->triangles()[1], 0);

    GameObject bare = f.scene.create("bare");
    EXPECT_THROW(turn90mesh(bare), std::invalid_argument);
}

TEST(MeshEdits, EditsCopySharedMeshesFirst) {
    ShapeFixture f;
    f.build.makecubemeshes();
    GameObject a = f.build.xcube();
    const std::vector<Vec3> before = f.build.cubes.defaultcubemesh->vertices();
    translatemesh(a, {5, 0, 0});
    EXPECT_EQ(f.build.cubes.defaultcubemesh->vertices(), before);
    EXPECT_NE(a.sharedMesh(), f.build.cubes.defaultcubemesh);
}

TEST(ShapeBuilder, ShapesOfTheSameNumbersShareAMeshThatEditsLeaveAlone) {
    ShapeFixture f;
    GameObject a = f.build.MakeCubeCut(1, 2, 3, 0.1f), b = f.build.MakeCubeCut(1, 2, 3, 0.1f);
    EXPECT_EQ(a.sharedMesh(), b.sharedMesh());
    EXPECT_NE(f.build.MakeCubeCut(1, 2, 3, 0.2f).sharedMesh(), a.sharedMesh());
    EXPECT_NE(f.build.MakeFence(1, 2, 3, 0.1f).sharedMesh(), a.sharedMesh());  // another shape of the same numbers
    EXPECT_EQ(f.build.MakeFence(0.05f, 0.25f, 2, 1).sharedMesh(), f.build.MakeFence(0.05f, 0.25f, 2, 1).sharedMesh());

    const std::vector<Vec3> before = a.sharedMesh()->vertices();
    translatemesh(a, {5, 0, 0});
    f.build.repaint(b, 4, 0, 0);
    GameObject kept = f.build.MakeCubeCut(1, 2, 3, 0.1f);
    EXPECT_EQ(kept.sharedMesh()->vertices(), before);
    EXPECT_NE(a.sharedMesh(), kept.sharedMesh());
    EXPECT_NE(b.sharedMesh(), kept.sharedMesh());
    EXPECT_EQ(a.sharedMesh()->bounds().center, Vec3(5, 0, 0));

    // The builder holds none: once no object does, the next object of those numbers gets a mesh made anew.
    f.scene.destroy(kept);
    f.scene.endFrame();
    GameObject c = f.build.MakeCubeCut(1, 2, 3, 0.1f);
    EXPECT_EQ(c.sharedMesh().use_count(), 2);  // the object's and this expression's
    EXPECT_EQ(c.sharedMesh()->vertices(), before);
}

TEST(MeshEdits, RepaintMapsFromAboveOrInThePlane) {
    ShapeFixture f;
    // A unit square centred on the origin in the x-z plane spans exactly the tile's rectangle.
    GameObject sq = f.scene.create("square");
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    sq.setSharedMesh(mesh);
    f.build.repaint(sq, 5, 0, 0);
    const Rect r = f.rects[5];
    EXPECT_EQ(
        sq.sharedMesh()->uv(),
        (std::vector<Vec2>{{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}}));
    EXPECT_EQ(sq.sharedMaterial(), f.material);
    EXPECT_EQ(sq.sharedMesh()->tangents().size(), 4u);
    EXPECT_EQ(mesh->uv().size(), 0u);  // the object took a private copy
    EXPECT_THROW(f.build.repaint(sq, 9, 0, 0), std::out_of_range);

    // In the x-y plane, with the tiling set on the shared material for all its users.
    GameObject panel = f.build.MakeRoundBorderFilled(0.5f, 0.5f, 0.1f, 5);
    GameObject other = f.build.MakeRoundBorderFilled(0.5f, 0.5f, 0.1f, 5);
    repaint(panel, 4);
    EXPECT_EQ(f.gui0->mainTextureScale, Vec2(4, 4));
    EXPECT_EQ(other.sharedMaterial()->mainTextureScale, Vec2(4, 4));
    const auto& v = panel.sharedMesh()->vertices();
    const auto& uv = panel.sharedMesh()->uv();
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(uv[i], Vec2(v[i].x + 0.5f, v[i].y + 0.5f));
}

}  // namespace
}  // namespace mg

namespace mg {
namespace {

TEST(ShapeBuilder, BuildsOnTheRealStandardLook) {
    // A game start with a tile of its own; the cube meshes and a rounded tile are made in the prefab hook.
    Scene scene;
    EngineRandom random{5};
    TextureAtlas atlas;
    StdMaterials materials{random};
    ShapeBuilder build{scene, atlas, materials};
    int own = -1;
    MeshPtr tile;
    materials.remakematerials(
        atlas, ThemeColors{},
        [&] {
            own = atlas.addatlas(std::vector<Color32>(16 * 16, {9, 9, 9, 0}), 16, 16);
        },
        [&] {
            build.makecubemeshes();
            tile = build.tilemesh(1, 1, 0.45f, materials.tid_std, own, materials.tid_gray, 0, 0, 7, 0, 0.25f, 0.1f);
        });
    ASSERT_EQ(own, 9);

    // The red cube's face 0 shows the raised red tile, its other faces plain red, all inside their rectangles.
    const auto& uv = build.cubes.redcubemesh->uv();
    const Rect redb1 = atlas.rect(materials.tid_redb1), red = atlas.rect(materials.tid_red);
    EXPECT_EQ(uv[2], Vec2(redb1.x, redb1.y));
    EXPECT_EQ(uv[4], Vec2(red.x, red.y));
    // The tile's top cap maps into the game's own tile.
    const Rect mine = atlas.rect(own);
    EXPECT_NEAR(glm::distance(tile->uv()[1], Vec2(mine.x + mine.width / 2, mine.y + mine.height / 2)), 0, 1e-6);

    GameObject gray = build.xcubegray();
    EXPECT_EQ(gray.sharedMaterial(), materials.material_gui1);
    GameObject box = build.MakeZVCube(1, 1, 1, 0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(box.sharedMaterial()->mainTexture, atlas.atlas);
    EXPECT_EQ(box.sharedMaterial()->bumpMap, atlas.natlas);
    EXPECT_NE(box.sharedMaterial(), atlas.material);
    EXPECT_EQ(build.xcube().sharedMaterial(), atlas.material);
    EXPECT_EQ(build.MakeSponge({0, 0, 0}, {1, 1, 1}, 1, false).sharedMaterial(), materials.material_textblack);
    EXPECT_THROW(build.MakeZVCube(1, 1, 1, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0), std::out_of_range);

    // A second game start rebuilds the atlas in place; the builder sees the new rectangles.
    materials.remakematerials(atlas, ThemeColors{}, nullptr, nullptr);
    EXPECT_THROW(build.MakeZVCube(1, 1, 1, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0), std::out_of_range);
}

}  // namespace
}  // namespace mg
