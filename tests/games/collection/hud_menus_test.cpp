// The developer menu, the pause menu and the end panel as built.
#include "app_fixture.h"

#include <tuple>

namespace mg::test {
namespace {

using cmd = zvguic::cmd;

TEST(EndText, AWideTextIsLimitedByItsWidthANarrowOneByItsHeight) {
    // (extent x, extent y, factor)
    const std::tuple<float, float, float> cases[] = {
        {3, 1, 0.15f},     // 3 : 1 is wider than 2.25 : 1, so half width 0.45
        {2.25f, 1, 0.2f},  // the turning point: both limits meet
        {1, 1, 0.2f},      // half height 0.2
        {0, 0, 0.2f},      // an empty text: min(0.45, 0.2)
        {0, 2, 0.1f},      // no width: limited by the height
    };
    // Dividing the limits 0.45 and 0.2 by the extents rounds in binary, so the factors are
    // compared within a few float steps rather than bit for bit.
    for (auto [ex, ey, f] : cases) EXPECT_FLOAT_EQ(HudMenus::endtextfactor(ex, ey), f) << ex << " x " << ey;
}

class HudMenusTest : public AppFixture {
protected:
    // The app comes up in "call" and only then switches to the test game. The 30 frames after the
    // switch, half a second on the test's clocks, let the new HUD be built before a test reads it.
    void starttapgame() {
        start();
        frames(10);
        control->startgamename("tapgame");
        frames(30);
    }
    Hud& hud() { return game().hud; }
    /// The end panel's text object.
    GameObject endtext() const { return game().hud.button_won->o.child(0); }
};

TEST_F(HudMenusTest, EachEndBuildsAFreshPanelWithTheWonOrLostTextAndRetiresTheLast) {
    starttapgame();
    // Holding the pointer keeps the item readable after the HUD puts another in its place, so its
    // `die` flag can still be checked.
    const HudItemPtr placeholder = hud().button_won;
    GameState& s = game().state;
    s.gameover = gamestate::playing;
    frames(2);
    s.gameover = gamestate::lost;
    frames(1);
    const HudItemPtr lost = hud().button_won;
    EXPECT_NE(lost, placeholder);
    EXPECT_TRUE(placeholder->die);
    EXPECT_TRUE(hud().menu_won);
    EXPECT_EQ(lost->command, cmd::close);
    EXPECT_FALSE(lost->nonblocking);
    // Taken now because `endtext()` looks through `button_won`, which the win below replaces with
    // a new panel.
    const GameObject lostlabel = endtext();

    s.gameover = gamestate::playing;
    frames(2);
    EXPECT_FALSE(hud().menu_won) << "cleared when play starts";
    s.gameover = gamestate::won;
    frames(1);
    EXPECT_TRUE(lost->die);
    EXPECT_NE(endtext().sharedMesh(), lostlabel.sharedMesh()) << "\"YOU WON\" is another text than \"GAME OVER\"";

    // Its ink sits inside the panel's upper part, centred across.
    const Bounds b = endtext().sharedMesh()->bounds();
    // The mesh bounds are in the text's own units; scale and position carry them into the panel's.
    // A text of extents 3 by 1 gets factor 0.15: its half width is 0.45, and its centre must lie
    // at 0.3 for the top edge to reach 0.45.
    const Vec3 s3 = endtext().localScale(), p = endtext().localPosition();
    EXPECT_NEAR(p.y + s3.y * (b.center.y + b.extents.y), 0.45f, 1e-5f);
    EXPECT_NEAR(p.x + s3.x * b.center.x, 0, 1e-5f);
    EXPECT_LE(s3.x * b.extents.x, 0.45f + 1e-5f);
}

TEST_F(HudMenusTest, TheEndPanelStartsAboveTheScreenAndSlidesIn) {
    starttapgame();
    game().state.gameover = gamestate::won;
    frames(1);
    const HudItemPtr panel = hud().button_won;
    EXPECT_GT(panel->currposition.y, hud().gui_height()) << "first frame: above the top";
    frames(60);
    EXPECT_EQ(panel->currposition, Vec3(0, 0, 0.01f));
    EXPECT_TRUE(panel->o.activeInHierarchy());
}

TEST_F(HudMenusTest, TheDeveloperMenuRowsInOrder) {
    starttapgame();
    std::vector<cmd> commands;
    // The kids are weak pointers, so each has to be locked before its command can be read.
    for (const auto& kid : hud().button_devmenu->kids) commands.push_back(kid.lock()->command);
    const std::vector<cmd> expected{cmd::dev_reset,  cmd::close,        cmd::dev_reset,           cmd::dev_adsoff2,
                                    cmd::dev_adsoff, cmd::dev_adsvideo, cmd::dev_adsinterstitial, cmd::dev_coins7,
                                    cmd::dev_lives,  cmd::dev_prevon,   cmd::dev_adtest,          cmd::dev_togdebug};
    EXPECT_EQ(commands, expected);
    EXPECT_FALSE(hud().button_devmenu->nonblocking);
    EXPECT_FALSE(hud().button_devmenu->parent);
}

TEST_F(HudMenusTest, InDebugModeTheDeferredStartLogsEachStageOfTheHudBuildInOrder) {
    start();
    control->setdebug(true);
    frames(10);
    // Drops what the first game's start logged, so only lines from the switch onward can match.
    logLines.clear();
    game().gotogame("tapgame");
    frames(5);
    const std::vector<std::string> stages{
        "gotogame tapgame", "TC10", "TC12", "TC12a", "TC12b", "TC13", "TC14", "TC1", "TC2", "end pseudostart"};
    // Matches the stages as a subsequence: other lines may come between them, but `next` stops at
    // the first stage missing from its place. Without a TC12 line it stays at 2, whatever follows,
    // and the message names TC12.
    size_t next = 0;
    for (const std::string& line : logLines)
        if (next < stages.size() && line.ends_with(":" + stages[next])) ++next;
    EXPECT_EQ(next, stages.size()) << "missing from its place: " << (next < stages.size() ? stages[next] : "");
}

}  // namespace
}  // namespace mg::test
