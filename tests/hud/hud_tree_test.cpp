#include "hud_fixture.h"

#include <gtest/gtest.h>

namespace mg::test {
namespace {

TEST(HudTree, RegistrationHangsItemsUnderTheRootOnTheGuiLayer) {
    HudFixture f;
    Hud& hud = *f.hud;
    GameObject root = hud.hudroot();
    EXPECT_EQ(root.name(), "zvhud");
    EXPECT_EQ(root.parent(), f.rig.mcamo);
    EXPECT_EQ(root.localPosition(), Vec3(0, 0, 0.75f));
    EXPECT_FALSE(root.activeSelf());

    // An item without an object gets one; an object with a subtree moves onto layer 5 whole.
    auto bare = std::make_shared<zvguic>();
    hud.addtohud(bare);
    ASSERT_TRUE(bare->o);
    EXPECT_EQ(bare->o.parent(), root);
    EXPECT_FALSE(bare->o.activeSelf());

    auto panel = std::make_shared<zvguic>();
    panel->o = f.scene.create();
    GameObject deep = f.scene.create();
    deep.setParent(panel->o, false);
    panel->o.setLocalPosition({0.1f, 0.2f, 0});
    hud.addtohud(panel);
    EXPECT_EQ(panel->o.layer(), Hud::kLayer);
    EXPECT_EQ(deep.layer(), Hud::kLayer);
    EXPECT_EQ(panel->o.localPosition(), Vec3(0.1f, 0.2f, 0));  // local values kept

    // A child is active whatever its builder said, and its object rides on the parent's.
    auto child = std::make_shared<zvguic>();
    child->active = false;
    child->nowobble = false;
    hud.addtohud(panel, child);
    EXPECT_TRUE(child->active);
    EXPECT_TRUE(child->nowobble);
    EXPECT_EQ(child->parent, panel);
    ASSERT_EQ(panel->kids.size(), 1u);
    EXPECT_EQ(panel->kids[0].lock(), child);
    EXPECT_EQ(child->o.parent(), panel->o);
    ASSERT_EQ(hud.zvguilist.size(), 3u);
    EXPECT_EQ(hud.zvguilist[2], child);  // registration order
}

TEST(HudTree, ClearingEmptiesTheListAndKeepsTheRoot) {
    HudFixture f;
    f.hud->buildhud({});
    GameObject root = f.hud->hudroot();
    GameObject play = f.hud->button_play->o;
    f.hud->clearhud();
    EXPECT_TRUE(f.hud->zvguilist.empty());
    f.scene.endFrame();
    EXPECT_FALSE(play);
    EXPECT_TRUE(root);
    EXPECT_EQ(root.childCount(), 0);

    // The next game's HUD reuses the same root and builds a new set of items.
    HudItemPtr oldplay = f.hud->button_play;
    Hud next{HudContext{f.scene, f.rig, f.banner, f.text, f.shapes, f.materials, f.state, f.actions}};
    next.preparehudroot();
    EXPECT_EQ(next.hudroot(), root);
    next.buildhud({});
    EXPECT_NE(next.button_play, oldplay);
    for (const HudItemPtr& item : next.zvguilist) EXPECT_TRUE(item->o.isChildOf(root));
}

TEST(HudTree, DressedButtonsShareOnePlateAndTargetWhateverTheirGlyph) {
    HudFixture f;
    GameObject wide = f.text.GOstring("A WIDE LABEL", 1, 1);
    GameObject glyph = f.text.GOstring(zev::icon(zev::CHAR_PAUSE), 1, 1);
    f.hud->addrealback(wide, false, true, true, true, true, true);
    f.hud->addrealback(glyph, false, true, true, true, true, true);
    for (GameObject o : {wide, glyph}) {
        ASSERT_EQ(o.colliders().size(), 1u);
        EXPECT_EQ(o.colliders()[0].size, Vec3(0.9375f, 0.9375f, 0));
        EXPECT_EQ(o.sharedMaterial(), f.materials.material_guibutfg);
        EXPECT_EQ(o.sharedMesh()->bounds().extents, Vec3(0.5f));
        // Plate behind, then the outline and the bar in the glyph's plane.
        ASSERT_EQ(o.childCount(), 3);
        GameObject plate = o.child(0), outline = o.child(1), bar = o.child(2);
        EXPECT_EQ(plate.localPosition(), Vec3(0, 0, 0.005f));
        EXPECT_EQ(plate.sharedMaterial(), f.materials.material_guibutbg);
        EXPECT_NEAR(plate.sharedMesh()->bounds().extents.x, 0.46875f, 1e-6f);
        EXPECT_EQ(outline.sharedMaterial(), f.materials.material_gui0);
        EXPECT_EQ(bar.sharedMaterial(), f.materials.material_guibutfg);
    }
    // Only the glyph's own vertices were rescaled: the larger side spans 0.5.
    auto span = [](GameObject o) {
        Bounds b;
        b.center = o.sharedMesh()->vertices()[0];
        for (Vec3 v : o.sharedMesh()->vertices()) b.encapsulate(v);
        return b.extents * 2.0f;
    };
    EXPECT_NEAR(span(wide).x, 0.5f, 1e-5f);
    EXPECT_LT(span(wide).y, 0.5f);
    EXPECT_NEAR(std::max(span(glyph).x, span(glyph).y), 0.5f, 1e-5f);
    EXPECT_EQ(f.materials.material_gui0->mainTextureScale, Vec2(4, 4));  // the plate was tiled while it wore gui0
}

TEST(HudTree, BackPanelAndFits) {
    HudFixture f;
    GameObject panel = f.hud->myback();
    ASSERT_EQ(panel.childCount(), 1);
    GameObject plate = panel.child(0);
    EXPECT_EQ(plate.localPosition(), Vec3(0, 0, 0.035f));
    EXPECT_EQ(plate.sharedMaterial(), f.materials.material_gui1);
    EXPECT_EQ(f.materials.material_gui1->mainTextureScale, Vec2(4, 4));
    EXPECT_NEAR(plate.sharedMesh()->bounds().extents.x, 0.5f, 1e-6f);

    GameObject label = f.text.GOstring("PAUSED");  // 1 unit high
    const Vec3 e = label.sharedMesh()->bounds().extents;
    Hud::odoscale(label, 4, 1);
    const float k = std::min(4 / e.x, 1 / e.y);
    EXPECT_EQ(label.localScale(), Vec3(k, k, 1));
}

TEST(HudBuild, StandardItemsAsBuilt) {
    HudFixture f;
    f.state.towerprice = 350;
    int devmenus = 0, pausemenus = 0;
    f.hud->buildhud({[&] { ++devmenus; }, [&] { ++pausemenus; }});
    Hud& hud = *f.hud;
    EXPECT_EQ(devmenus, 1);
    EXPECT_EQ(pausemenus, 1);
    EXPECT_EQ(hud.zvguilist.size(), 29u);  // 28 items, the lock mark among them, and the back label

    // The lock mark shows the price the game had set when the HUD was built; later changes are not shown.
    auto verts = [](GameObject o) { return o.sharedMesh()->vertices().size(); };
    const std::string lock350 =
        zev::icon(zev::CHAR_LOCK) + " 350" + zev::icon(zev::CHAR_TIMES) + zev::icon(zev::CHAR_COIN);
    EXPECT_EQ(verts(hud.button_mapislocked->o), verts(f.text.GOstring(lock350)));
    EXPECT_EQ(hud.button_mapislocked->parent, hud.button_play);
    EXPECT_TRUE(hud.button_mapislocked->active);
    EXPECT_EQ(hud.button_mapislocked->o.parent(), hud.button_play->o);
    // A game that never sets its video reward offers 0 coins.
    const std::string coins0 = zev::icon(zev::CHAR_VIDEO) + zev::icon(zev::CHAR_ARROWRIGHT) +
                               zev::icon(zev::CHAR_PLUS) + "0" + zev::icon(zev::CHAR_TIMES) + zev::icon(zev::CHAR_COIN);
    EXPECT_EQ(verts(hud.button_coinsvideo->o), verts(f.text.GOstring(coins0)));

    // World arrows and play put the game in menu state when shown; the bar buttons do not.
    for (const HudItemPtr& blocking : {hud.button_play, hud.button_nextmap, hud.button_prevmap, hud.button_back})
        EXPECT_FALSE(blocking->nonblocking);
    for (const HudItemPtr& bar : {hud.button_pause, hud.button_rating, hud.button_lifevideo, hud.button_coinsvideo,
                                  hud.button_toplist, hud.button_soundon, hud.button_soundoff})
        EXPECT_TRUE(bar->nonblocking);

    // Build-time transforms, before the first pass applies the items' own values.
    EXPECT_EQ(hud.button_play->o.localScale(), Vec3(0.5f, 0.5f, 0.1f));
    EXPECT_EQ(hud.button_play->goalposition, Vec3(0, 0.25f, 0));
    EXPECT_EQ(hud.button_pause->goalposition, Vec3(-0.25f, -0.65f, 0));
    EXPECT_EQ(hud.button_restart->goalscale, Vec3(0.1f, 0.1f, 1));
    EXPECT_EQ(hud.button_toplist->o.localScale(), Vec3(1));
    EXPECT_EQ(hud.button_back->o.parent(), hud.button_background->o);
    EXPECT_EQ(hud.zvguilist.back(), hud.button_back);
    // The title carries the game's name, fitted into 4 by 1.
    ASSERT_EQ(hud.button_title->o.childCount(), 1);
    const Vec3 s = hud.button_title->o.child(0).localScale();
    EXPECT_NEAR(std::max(s.x * hud.button_title->o.child(0).sharedMesh()->bounds().extents.x,
                         s.y * hud.button_title->o.child(0).sharedMesh()->bounds().extents.y * 4),
                4, 1e-4f);
    // Every item starts inactive in the scene, and only the play button and arrows start unwanted.
    for (const HudItemPtr& item : hud.zvguilist) EXPECT_FALSE(item->o.activeSelf());
    EXPECT_TRUE(hud.button_won->active);
    EXPECT_FALSE(hud.button_play->active);
}

}  // namespace
}  // namespace mg::test
