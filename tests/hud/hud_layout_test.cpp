#include "hud_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mg::test {
namespace {

/// A built HUD with every top-level item hidden, as the visibility rules would leave it with nothing to show.
struct Layout : HudFixture {
    explicit Layout(int w = 540, int h = 960) : HudFixture(w, h) {
        hud->buildhud({[&] { menu(hud->button_devmenu); }, [&] { menu(hud->button_pausemenu); }});
        hideall();
    }
    void menu(HudItemPtr& field) {
        field = std::make_shared<zvguic>();
        field->o = myback();
        hud->addtohud(field);
    }
    GameObject myback() { return hud->myback(); }
    void hideall() {
        for (const HudItemPtr& item : hud->zvguilist)
            if (!item->parent) item->active = false;
    }
    float W() const { return hud->gui_width(); }
    float H() const { return hud->gui_height(); }
};

void expectNear(Vec3 a, Vec3 b, const char* what = "") {
    EXPECT_NEAR(glm::distance(a, b), 0, 1e-5f)
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST(HudGeometry, ShorterSideIsHalfAUnitAndTheRootCancelsTheGuiZoom) {
    struct Case {
        int w, h;
        float W, H;
    } cases[] = {{1080, 1920, 0.5f, 0.888889f}, {1920, 1080, 0.888889f, 0.5f}, {540, 540, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        HudFixture f(c.w, c.h);
        f.hud->buildhud({});
        f.frames(2);  // the second frame sees the field of view the first frame's view layout set
        EXPECT_NEAR(f.hud->gui_width(), c.W, 1e-5f);
        EXPECT_NEAR(f.hud->gui_height(), c.H, 1e-5f);
        EXPECT_TRUE(f.hud->hudroot().activeSelf());
        // The GUI camera magnifies by 4, so a HUD half height is a quarter of the view's half height at huddist.
        const float fov = f.rig.mcam().fieldOfView;
        const float k = 0.75f * std::tan(fov * kDegToRad / 2) / c.H / 4;
        EXPECT_NEAR(f.hud->hudroot().localScale().x, k, 1e-6f);
        // The bar takes its band off the inner area: along the bottom in portrait, the left side in landscape.
        const bool landscape = c.w >= c.h;
        EXPECT_NEAR(f.hud->gui_widthinner, c.W - (landscape ? 0.2f : 0), 1e-5f);
        EXPECT_NEAR(f.hud->gui_heightinner, c.H - (landscape ? 0 : 0.2f), 1e-5f);
        EXPECT_NEAR(f.hud->gui_hidetop, c.H, 1e-5f);
    }
}

TEST(HudGeometry, BannerBandWidensTheHiddenMargins) {
    HudFixture f(1080, 1920);
    f.rig.scrheight = 1755;  // 165 px of banner at the bottom
    f.banner.placeatbottom();
    f.hud->sethud();
    const float H = 1755.0f / 1080 / 2;
    const float m = 165.0f / 1755 * 2 * H;
    EXPECT_NEAR(f.hud->gui_height(), H, 1e-5f);
    EXPECT_NEAR(f.hud->gui_hidebottom, -H - m, 1e-5f);
    EXPECT_NEAR(f.hud->gui_hidetop, H + m, 1e-5f);
    const float k = 0.75f * std::tan(f.rig.mcam().fieldOfView * kDegToRad / 2) / H * 1755 / 1920 / 4;
    EXPECT_NEAR(f.hud->hudroot().localScale().x, k, 1e-6f);
}

TEST(HudGeometry, WithoutTheBannerOverTheViewTheHudShowsAtAQuarter) {
    HudFixture f(1080, 1920);
    f.rig.scrheight = 1755;
    f.banner.placeatbottom();
    f.banner.bannerinscreen = false;  // the GUI camera no longer magnifies; the root keeps its quarter
    f.hud->sethud();
    const float H = 1755.0f / 1080 / 2;
    const float k = 0.75f * std::tan(f.rig.mcam().fieldOfView * kDegToRad / 2) / H / 4;
    EXPECT_NEAR(f.hud->hudroot().localScale().x, k, 1e-6f);
}

TEST(HudLayout, LandscapeBarReachesIntoTheBannerBandBesideTheBanner) {
    Layout f(960, 540);
    Hud& hud = *f.hud;
    f.state.gameover = 0;
    f.banner.bannerheight = 50;
    f.banner.placeatbottom();
    f.rig.scrheight = 540 - 55;
    hud.button_pause->active = hud.button_soundon->active = true;
    f.frame();
    const float band = 50.0f / 485;
    const float lo = 0.1f - f.H() - band, hi = f.H() - 0.1f;
    expectNear(hud.button_pause->goalposition, {0.1f - f.W(), lo, 0}, "first slot in the band");
    expectNear(hud.button_soundon->goalposition, {0.1f - f.W(), lo + (hi - lo) / 3, 0}, "second slot");

    // A banner as wide as the bar's room leaves the bar where it was.
    f.banner.bannerwidthnorm = f.W();
    f.banner.padsize = adpos::bottom;  // a new banner position is a global change
    f.frame();
    expectNear(hud.button_pause->goalposition, {0.1f - f.W(), 0.1f - f.H(), 0}, "first slot above the band");
}

TEST(HudLayout, BarSpreadsOneToFourOverFourPlacesAndMoreOverTheWholeBar) {
    for (bool landscape : {false, true}) {
        for (int n : {1, 2, 3, 4, 6}) {
            Layout f(landscape ? 960 : 540, landscape ? 540 : 960);
            Hud& hud = *f.hud;
            f.state.gameover = 0;  // playing: nothing is called to the centre
            const HudItemPtr bar[] = {hud.button_pause,     hud.button_soundon, hud.button_rating,
                                      hud.button_lifevideo, hud.button_restart, hud.button_share};
            for (int i = 0; i < n; ++i) bar[i]->active = true;
            f.frame();
            const float B = 0.1f, lo = B - (landscape ? f.H() : f.W()), hi = -lo;
            for (int i = 0; i < n; ++i) {
                const float t = lo + (hi - lo) * float(i) / float(std::max(n - 1, 3));
                expectNear(bar[i]->goalposition, landscape ? Vec3(B - f.W(), t, 0) : Vec3(t, B - f.H(), 0), "slot");
                EXPECT_EQ(bar[i]->lyno, i);
                EXPECT_EQ(bar[i]->goalscale, Vec3(0.1f, 0.1f, 1));
            }
        }
    }
}

TEST(HudLayout, BarItemsSlideInFromBelowAndOutStraightDown) {
    Layout f;
    Hud& hud = *f.hud;
    hud.button_pause->active = true;
    f.frame();
    const float lo = 0.1f - f.W(), y = 0.1f - f.H(), below = -f.H() - 0.1f;
    // It appeared at the entry point under its slot and glides up at 4 units a second.
    EXPECT_TRUE(hud.button_pause->o.activeSelf());
    expectNear(hud.button_pause->currposition, {lo, below + 4.0f / 60, 0}, "entering");
    EXPECT_EQ(hud.button_pause->goalposition, Vec3(lo, y, 0));
    f.frames(20);
    expectNear(hud.button_pause->currposition, {lo, y, 0}, "arrived");
    EXPECT_FALSE(hud.button_pause->resetpos);

    // Hidden again: it leaves straight down from where it is and disappears once there.
    hud.button_pause->active = false;
    f.frame();
    expectNear(hud.button_pause->goalposition, {lo, below, 0}, "leaving");
    EXPECT_TRUE(hud.button_pause->o.activeSelf());
    f.frames(10);
    EXPECT_FALSE(hud.button_pause->o.activeSelf());
    EXPECT_TRUE(hud.button_pause->invisible);
}

TEST(HudLayout, CounterRowKeepsOuterEdgesOnTheHalfUnits) {
    Layout f(540, 960);
    Hud& hud = *f.hud;
    f.frame();
    const Vec3 before = hud.button_counterscore->goalposition;
    f.frame();
    EXPECT_EQ(hud.button_counterscore->goalposition, before);  // none shown: nothing in the row moves

    hud.button_counterscore->active = true;
    f.frame();
    expectNear(hud.button_counterscore->goalposition, {0, f.H() - 0.05f, 0}, "alone");

    hud.button_countercoins->active = true;  // coins come before score
    f.frame();
    const float ec = hud.button_countercoins->ext().x, es = hud.button_counterscore->ext().x;
    EXPECT_NEAR(hud.button_countercoins->goalposition.x - ec, -0.5f, 1e-5f);
    EXPECT_NEAR(hud.button_counterscore->goalposition.x + es, 0.5f, 1e-5f);
    EXPECT_EQ(hud.button_counterscore->goalscale, Vec3(0.1f, 0.1f, 1));

    hud.button_debug->active = true;  // three: the first is centred
    f.frame();
    EXPECT_NEAR(hud.button_debug->goalposition.x, 0, 1e-6f);
    EXPECT_NEAR(hud.button_counterscore->goalposition.x + es, 0.5f, 1e-5f);
}

TEST(HudLayout, RestartRowReplacesThePlayButtonAfterALoss) {
    Layout f;
    Hud& hud = *f.hud;
    f.state.gameover = -2;
    f.state.is_restartable = true;
    for (const HudItemPtr& item : {hud.button_play, hud.button_restart, hud.button_share, hud.button_nextlevel,
                                   hud.button_lifevideo, hud.button_pause})
        item->active = true;
    f.frame();
    expectNear(hud.button_play->goalposition, {-0.5f, 0.25f, 0}, "play");
    EXPECT_EQ(hud.button_play->goalscale, Vec3(0));
    expectNear(hud.button_restart->goalposition, {-0.25f, -0.25f, 0}, "restart");
    expectNear(hud.button_share->goalposition, {0, -0.25f, 0}, "share");
    expectNear(hud.button_nextlevel->goalposition, {0.25f, -0.25f, 0}, "next level");
    for (const HudItemPtr& item : {hud.button_restart, hud.button_share, hud.button_nextlevel}) {
        EXPECT_EQ(item->guipos, 0);
        EXPECT_EQ(item->goalscale, Vec3(0.25f, 0.25f, 1));
    }
    // The life video stands above the row rather than over the share button in its middle place.
    expectNear(hud.button_lifevideo->goalposition, {0, 0.05f, -0.005f}, "life video above the share button");
    EXPECT_EQ(hud.button_lifevideo->goalscale, Vec3(0.35f, 0.35f, 1));
    hud.button_share->active = false;
    f.frame();
    expectNear(hud.button_lifevideo->goalposition, {0, -0.15f, -0.005f}, "life video");
    hud.button_share->active = true;
    f.frame();
    // The pause button alone is left in the bar, in its first place.
    expectNear(hud.button_pause->goalposition, {0.1f - f.W(), 0.1f - f.H(), 0}, "pause");

    // Before play in a game that is not restartable: play at the centre, share beside it.
    f.state.gameover = 3;
    f.state.is_restartable = false;
    hud.button_restart->active = hud.button_nextlevel->active = hud.button_lifevideo->active = false;
    f.frame();
    expectNear(hud.button_play->goalposition, Vec3(0), "play centred");
    EXPECT_EQ(hud.button_play->goalscale, Vec3(0.5f, 0.5f, 1));
    expectNear(hud.button_share->goalposition, {0.25f, -0.25f, 0}, "share beside");
    EXPECT_EQ(hud.button_share->goalscale, Vec3(0.1f, 0.1f, 1));
}

TEST(HudLayout, TitleKeepsBetweenTheCounterRowAndThePlayButton) {
    for (bool landscape : {false, true}) {
        Layout f(landscape ? 960 : 540, landscape ? 540 : 960);
        Hud& hud = *f.hud;
        hud.button_play->active = hud.button_title->active = hud.button_countercoins->active = true;
        f.frame();
        GameObject label = hud.button_title->o.child(0);
        const Bounds b = label.sharedMesh()->bounds();
        const float k = hud.button_title->goalscale.y * label.localScale().y;
        const float top = hud.button_title->goalposition.y + k * b.max().y;
        const float bottom = hud.button_title->goalposition.y + k * b.min().y;
        EXPECT_LE(top, f.H() - 0.1f + 1e-6f);
        EXPECT_GE(bottom, 0.25f - 1e-6f);  // the play button's plate reaches 0.234
        if (!landscape) {                  // a tall HUD has room: as ever
            EXPECT_EQ(hud.button_title->goalposition, Vec3(0, 0.35f, 0));
            EXPECT_EQ(hud.button_title->goalscale, Vec3(0.1f, 0.1f, 1));
        }
    }
}

TEST(HudLayout, MenusMoveTheTopTextAndWaitWherePagesNeedThem) {
    Layout f;
    Hud& hud = *f.hud;
    hud.button_topcenter->o.setActive(false);
    f.scene.destroy(hud.button_topcenter->o);
    hud.button_topcenter->o = f.text.GOstring("MATCH THREE");
    hud.fixparenthud(*hud.button_topcenter);
    hud.button_topcenter->active = true;
    f.frame();
    // Fitted to the strip under the counter row: its ink's top edge right at H - 0.1, whatever blank rows the
    // text has under its ink.
    const Bounds b = hud.button_topcenter->o.sharedMesh()->bounds();
    const float s = hud.button_topcenter->goalscale.x;
    EXPECT_NEAR(s, std::min(hud.gui_widthinner / b.extents.x, 0.25f * hud.gui_heightinner / b.extents.y), 1e-6f);
    EXPECT_NEAR(hud.button_topcenter->goalposition.y + s * b.max().y, f.H() - 0.1f, 1e-6f);

    hud.menu_paused = true;
    hud.button_pausemenu->active = true;
    f.frame();
    EXPECT_NEAR(hud.button_topcenter->goalposition.y + s * b.min().y, f.H(), 1e-6f);  // just above the top edge
    expectNear(hud.button_pausemenu->goalposition, Vec3(0), "pause menu open");
    EXPECT_EQ(hud.button_pausemenu->goalscale, Vec3(0.8f, 0.8f, 1));

    // Closed: it folds into the pause button, unless a page is open, where it waits above the screen.
    hud.menu_paused = false;
    hud.button_pausemenu->active = false;
    f.frame();
    EXPECT_NEAR(hud.button_topcenter->goalposition.y + s * b.max().y, f.H() - 0.1f, 1e-6f);
    EXPECT_EQ(hud.button_pausemenu->goalscale, Vec3(0));
    expectNear(hud.button_pausemenu->goalposition, {0.0625f - f.W(), hud.gui_hidebottom - 0.0625f, 0.01f}, "fold");

    hud.button_page0 = std::make_shared<zvguic>();
    hud.addtohud(hud.button_page0);
    hud.button_page0->active = true;
    f.frame();
    expectNear(hud.button_pausemenu->goalposition, {0, f.H() + 1, 0}, "waiting");
    EXPECT_EQ(hud.button_pausemenu->goalscale, Vec3(0.8f, 0.8f, 1));
}

TEST(HudLayout, TurningTheScreenLaysEverythingOutAgain) {
    Layout f(540, 960);
    Hud& hud = *f.hud;
    hud.button_pause->active = hud.button_soundon->active = hud.button_play->active = true;
    f.frames(20);
    EXPECT_TRUE(hud.changemore == false);
    const size_t requests = f.actions.drawrequests.size();
    f.frame();  // nothing changed: no layout and no pass
    EXPECT_EQ(f.actions.drawrequests.size(), requests);

    f.resize(960, 540);
    f.frame();
    EXPECT_NEAR(hud.gui_width(), 960.0f / 540 / 2, 1e-5f);
    // The bar is now on the left.
    expectNear(hud.button_pause->goalposition, {0.1f - f.W(), 0.1f - f.H(), 0}, "first slot");
    expectNear(hud.button_soundon->goalposition, {0.1f - f.W(), 0.1f - f.H() + (0.8f / 3), 0}, "second slot");
    EXPECT_FALSE(hud.button_pause->replace);  // the pass cleared every request
    f.frames(20);
    expectNear(hud.button_soundon->currposition, hud.button_soundon->goalposition, "glided there");
    EXPECT_NE(std::find(f.actions.debuglines.begin(), f.actions.debuglines.end(), "global change"),
              f.actions.debuglines.end());
}

}  // namespace
}  // namespace mg::test
