// The standard HUD drawn by the real renderer in an offscreen window at the three screen shapes the app must look
// right on, written to render_pictures/ for a person to look at, with checks of what a player would notice.
#include "engine/png.h"
#include "engine/raycast.h"
#include "engine/renderer.h"
#include "hud_fixture.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace mg::test {
namespace {

struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};
// Kept to the end of the process: closing the context at exit unloads the driver under the leak checker.
Gl& gl() {
    static Gl& g = *new Gl;
    if (!g.window) {
        // Large enough for every picture: each draws into the lower-left corner of its own size.
        g.window = Window::open({.title = "hud pictures", .width = 1080, .height = 2400, .resizable = false});
        g.renderer = std::make_unique<Renderer>();
    }
    return g;
}

/// A HUD on screen: the fixture, the texts a game would show and the visibility the framework would give.
struct Screen : HudFixture {
    Screen(int w, int h, const std::function<void(GameState&)>& setup = {}) : HudFixture(w, h) {
        if (setup) setup(state);
        rig.mcam().backgroundColor = {0.16f, 0.3f, 0.36f, 1};
        rig.mcam().cullingMask = CameraRig::kWorldMask;  // as drawing on demand sets it
        hud->buildhud({});
        for (const HudItemPtr& item : hud->zvguilist)
            if (!item->parent) item->active = false;
        hud->button_mapislocked->active = false;  // the world is open unless a test locks it
    }
    /// What the counters refresh does when a shown value changes: a new text object in place of the old one.
    void settext(const HudItemPtr& item, const std::string& text) {
        item->o.setActive(false);
        scene.destroy(item->o);
        item->o = this->text.GOstring(text);
        item->o.setActive(false);
        item->replace = true;
        hud->fixparenthud(*item);
    }
    /// A stand-in for the end panel the end of a game builds: a text over the back panel, above the screen.
    void endpanel(const std::string& words) {
        hud->button_won->die = true;
        auto panel = std::make_shared<zvguic>();
        panel->o = scene.create();
        GameObject label = text.GOsymbol1x1(words, true);
        const Vec3 e = label.sharedMesh()->bounds().extents;
        const float k = fitfactor(e.x, e.y, 0.45f, 0.2f);
        label.setLocalScale({k, k, 1});
        label.setLocalPosition({0, 0.45f - k * e.y, 0.005f});
        label.setSharedMaterial(materials.material_guifg2);
        label.setParent(panel->o, false);
        hud->myback().setParent(panel->o, false);
        panel->goalposition = {0, hud->gui_hidetop + hud->gui_height(), 0};
        panel->starthere();
        panel->goalscale = {hud->squaresafe, hud->squaresafe, 1};
        hud->addtohud(panel);
        hud->button_won = panel;
        panel->active = true;
    }
    void show(std::initializer_list<HudItemPtr> items) {
        for (const HudItemPtr& item : items) item->active = true;
    }
    /// Lets everything arrive, then draws.
    std::vector<Color32> draw(const std::string& name) {
        frames(40);
        Gl& g = gl();
        g.renderer->render(scene);
        std::vector<Color32> px = g.renderer->readPixels(scene.screenWidth, scene.screenHeight);
        std::filesystem::create_directories("render_pictures");
        writePng("render_pictures/" + name + ".png", scene.screenWidth, scene.screenHeight, px);
        return px;
    }
    /// The pixel at the centre of an item's object on screen, seen through the GUI camera.
    Vec2 onscreen(const HudItemPtr& item) const {
        return Vec2(scene.worldToScreenPoint(rig.guicamo, item->o.position()));
    }
    /// Whether a tap at the item's centre reaches the item's object (or a part of it).
    bool tappable(const HudItemPtr& item) const {
        auto hit = raycastFromCamera(scene, rig.guicamo, onscreen(item), 1000, CameraRig::kHudMask);
        return hit && (hit->object == item->o || hit->object.isChildOf(item->o));
    }
};

struct Size {
    int w, h;
    const char* name;
};
constexpr Size kSizes[] = {{540, 960, "540x960"}, {960, 540, "960x540"}, {1080, 2400, "1080x2400"}};

class HudPictures : public ::testing::TestWithParam<Size> {};

TEST_P(HudPictures, StartScreen) {
    const Size s = GetParam();
    Screen f(s.w, s.h);
    Hud& hud = *f.hud;
    f.settext(hud.button_countercoins, "120" + zev::icon(zev::CHAR_COIN));
    f.settext(hud.button_counterlives, zev::icon(zev::CHAR_LIVES) + "3");
    f.show({hud.button_countercoins, hud.button_counterlives, hud.button_play, hud.button_title, hud.button_pause,
            hud.button_soundon, hud.button_share, hud.button_rating, hud.button_toplist});
    f.draw(std::string("hud_start_") + s.name);

    // Everything a player can tap lies on screen and answers a tap at its centre.
    for (const HudItemPtr& item : {hud.button_play, hud.button_pause, hud.button_soundon, hud.button_share,
                                   hud.button_rating, hud.button_toplist}) {
        const Vec2 p = f.onscreen(item);
        EXPECT_GT(p.x, 0);
        EXPECT_LT(p.x, float(s.w));
        EXPECT_GT(p.y, 0);
        EXPECT_LT(p.y, float(s.h));
        EXPECT_TRUE(f.tappable(item)) << s.name;
    }
    // Bar buttons are a tenth of the shorter side less the plate's margin, spaced a third of the bar apart.
    const float shorter = float(std::min(s.w, s.h));
    GameObject pause = hud.button_pause->o;
    const Vec3 left = f.scene.worldToScreenPoint(f.rig.guicamo, pause.transformPoint({-0.46875f, 0, 0}));
    const Vec3 right = f.scene.worldToScreenPoint(f.rig.guicamo, pause.transformPoint({0.46875f, 0, 0}));
    EXPECT_NEAR(right.x - left.x, shorter * 0.09375f, 1.5f);
    const Vec2 a = f.onscreen(hud.button_pause), b = f.onscreen(hud.button_soundon);
    EXPECT_NEAR(glm::distance(a, b), shorter * 0.8f / 3, shorter * 0.01f);
    // The counters stay inside the top edge.
    const Vec3 top = f.scene.worldToScreenPoint(
        f.rig.guicamo,
        hud.button_counterlives->o.transformPoint({0, hud.button_counterlives->o.sharedMesh()->bounds().max().y, 0}));
    EXPECT_LT(top.y, float(s.h));
}

TEST_P(HudPictures, PlayingWithTextsAndCounters) {
    const Size s = GetParam();
    Screen f(s.w, s.h);
    Hud& hud = *f.hud;
    f.state.gameover = 0;
    f.settext(hud.button_counterscore, "1250");
    f.settext(hud.button_countermoves, zev::icon(zev::CHAR_MOVES) + "7");
    f.settext(hud.button_topleft, "LEVEL 3");
    f.settext(hud.button_topright, "BEST 4000");
    f.settext(hud.button_center, "GO!");
    f.show({hud.button_counterscore, hud.button_countermoves, hud.button_topleft, hud.button_topright,
            hud.button_center, hud.button_pause, hud.button_soundoff, hud.button_restart, hud.button_nextlevel});
    f.draw(std::string("hud_playing_") + s.name);
    for (const HudItemPtr& item : {hud.button_pause, hud.button_soundoff, hud.button_restart, hud.button_nextlevel})
        EXPECT_TRUE(f.tappable(item)) << s.name;

    // A hint along the top instead: fitted to the strip under the counters.
    f.settext(hud.button_topcenter, "MATCH THREE IN A ROW");
    hud.button_topleft->active = hud.button_topright->active = hud.button_center->active = false;
    hud.button_topcenter->active = true;
    f.draw(std::string("hud_hint_") + s.name);
}

TEST_P(HudPictures, LostWithRestartRowAndWorlds) {
    const Size s = GetParam();
    Screen f(s.w, s.h);
    Hud& hud = *f.hud;
    f.state.gameover = -2;
    f.state.is_restartable = true;
    f.settext(hud.button_counterlives, zev::icon(zev::CHAR_LIVES) + "2");
    f.show({hud.button_counterlives, hud.button_restart, hud.button_share, hud.button_nextlevel, hud.button_pause,
            hud.button_soundon, hud.button_nextmap, hud.button_prevmap});
    f.draw(std::string("hud_lost_") + s.name);
    for (const HudItemPtr& item :
         {hud.button_restart, hud.button_share, hud.button_nextlevel, hud.button_nextmap, hud.button_prevmap})
        EXPECT_TRUE(f.tappable(item)) << s.name;
}

TEST_P(HudPictures, OutOfLivesOffersAVideo) {
    const Size s = GetParam();
    Screen f(s.w, s.h);
    Hud& hud = *f.hud;
    f.state.gameover = -2;
    f.state.is_restartable = true;
    f.settext(hud.button_counterlives, zev::icon(zev::CHAR_TIME) + "2:05");
    // No lives: play, restart and next level stay hidden.
    f.show({hud.button_counterlives, hud.button_share, hud.button_lifevideo, hud.button_pause, hud.button_soundon});
    f.draw(std::string("hud_nolives_") + s.name);
    for (const HudItemPtr& item : {hud.button_share, hud.button_lifevideo}) EXPECT_TRUE(f.tappable(item)) << s.name;
}

TEST_P(HudPictures, LockedWorldAndCoinsOffer) {
    const Size s = GetParam();
    Screen f(s.w, s.h, [](GameState& state) { state.numcoinsvideo = 50; });
    Hud& hud = *f.hud;
    f.state.gameover = 2;
    hud.menu_won = true;
    f.endpanel("WELL DONE!");
    f.state.tower = 2;
    f.show({hud.button_play, hud.button_share, hud.button_coinsvideo, hud.button_nextmap, hud.button_prevmap,
            hud.button_pause});
    hud.button_mapislocked->active = true;
    f.draw(std::string("hud_won_") + s.name);
    EXPECT_TRUE(f.tappable(hud.button_play)) << s.name;
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudPictures, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mg::test
