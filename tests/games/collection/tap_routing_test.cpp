// Taps through the HUD: what reaches an item, what stays for the game, and what is dropped in a menu.
#include "app_fixture.h"

#include <deque>

namespace mg::test {
namespace {

/// A tap queue the test fills, so that several taps can wait in one frame.
class QueuedTaps final : public TapQueue {
public:
    bool empty() const override { return taps.empty(); }
    // There must be a tap waiting, since front() on an empty deque is undefined; callers ask
    // empty() first.
    Vec2 firstscreenpos() const override { return taps.front(); }
    void popfirst() override { taps.pop_front(); }
    // Counts and leaves the queue as it is, since removal is popfirst's work. A test can thus tell
    // a tap that was taken by an item from one that was merely dropped.
    void consumed() override { ++consumedcount; }

    std::deque<Vec2> taps;
    int consumedcount = 0;
};

// Taps get in by two routes: through the mouse input with frames run, as a player's would, or
// through a QueuedTaps handed straight to handlegui, which puts several taps into one call.
class TapRoutingTest : public AppFixture {
protected:
    /// The test game at its start screen, settled.
    void starttapgame() {
        start();
        frames(10);
        control->startgamename("tapgame");
        frames(60);
        ASSERT_EQ(control->pbundle(), "tapgame");
    }
    Hud& hud() { return game().hud; }
    /// A point of the screen that no HUD item covers at the start screen.
    Vec2 emptyspace() const { return {float(scene.screenWidth) * 0.9f, float(scene.screenHeight) * 0.8f}; }
};

TEST_F(TapRoutingTest, OutsideAMenuATapOnEmptySpaceStaysForTheGameAndATapOnAButtonIsTaken) {
    starttapgame();
    tapon(hud().button_play, 5);
    ASSERT_EQ(game().state.gameover, gamestate::playing);
    ASSERT_FALSE(hud().inmenu);
    // The test game would otherwise end the level on this tap, and the checks below need play to
    // go on.
    TapGame::endontap = false;
    // Press and release fall into separate frames, so the tap is complete in the second one.
    input.mouseDown(0, emptyspace());
    frames(1);
    input.mouseUp(0, emptyspace());
    frames(1);
    EXPECT_EQ(game().input.tapatlist.size(), 1u) << "a tap that hit nothing stays queued";
    EXPECT_NE(game().input.clicktype, 0) << "and its click stays for the game";

    // The unmatched tap is still queued; without this the emptiness check below would see it and
    // not the one on the button.
    game().input.tapatlist.clear();
    input.mouseDown(0, pixelof(hud().button_pause));
    frames(1);
    input.mouseUp(0, pixelof(hud().button_pause));
    frames(1);
    EXPECT_TRUE(game().input.tapatlist.empty());
    EXPECT_EQ(game().input.clicktype, 0);
    EXPECT_TRUE(hud().menu_paused);
}

TEST_F(TapRoutingTest, InAMenuTheFirstTapIsRoutedAndTheNextOneDiscarded) {
    starttapgame();
    tapon(hud().button_pause);
    ASSERT_TRUE(hud().menu_paused);
    // Set directly, so that the calls to handlegui below follow the menu rules without a frame
    // being run first.
    hud().inmenu = true;

    const HudItemPtr close = hud().button_pausemenu->kids.front().lock();
    QueuedTaps taps;
    // The first tap matches and is consumed, the second is popped without being routed, and the
    // third is routed and consumed again: two consumed out of three, with the queue empty. Had the
    // close glyph received the second tap, the menu would have shut.
    taps.taps = {pixelof(hud().button_gameslist), pixelof(close), pixelof(hud().button_gameslist)};
    game().hudstate.handlegui(taps);
    EXPECT_TRUE(hud().button_gameslist->hit);
    EXPECT_TRUE(hud().menu_paused) << "the tap on the close glyph came right after a matched one and was dropped";
    EXPECT_EQ(taps.consumedcount, 2) << "the third tap was routed again";
    EXPECT_TRUE(taps.taps.empty());

    QueuedTaps missed;
    missed.taps = {emptyspace()};
    game().hudstate.handlegui(missed);
    EXPECT_TRUE(missed.taps.empty()) << "an unmatched tap in a menu is dropped";
    // Zero here with an empty queue means that the tap was removed without an item taking it.
    EXPECT_EQ(missed.consumedcount, 0);
}

TEST_F(TapRoutingTest, ASecondTapOnAnUnpolledButtonNeitherClicksNorWobblesAgain) {
    starttapgame();
    const HudItemPtr play = hud().button_play;
    QueuedTaps taps;
    taps.taps = {pixelof(play)};
    game().hudstate.handlegui(taps);
    // No frame runs between the two calls, so nothing polls the button and hit is still set when
    // the second tap comes.
    ASSERT_TRUE(play->hit);
    const double wobble = play->attentiont;
    EXPECT_DOUBLE_EQ(wobble, control->now + 0.25);
    taps.taps = {pixelof(play)};
    game().hudstate.handlegui(taps);
    EXPECT_DOUBLE_EQ(play->attentiont, wobble);
}

TEST_F(TapRoutingTest, AChildOfAClosedMenuIsNoTarget) {
    starttapgame();
    ASSERT_FALSE(hud().menu_paused);
    const HudItemPtr close = hud().button_pausemenu->kids.front().lock();
    ASSERT_TRUE(close);
    EXPECT_TRUE(close->active) << "a child's own flag is set";
    // The child's own flag is not enough: finditem has to take the closed menu above it into
    // account. Once the menu is open, the same scene object leads to the item.
    EXPECT_FALSE(game().hudstate.finditem(close->o));
    tapon(hud().button_pause);
    EXPECT_EQ(game().hudstate.finditem(close->o), close);
}

TEST_F(TapRoutingTest, CloseShutsTheDeveloperMenuFirstThenThePauseMenu) {
    starttapgame();
    hud().menu_dev = true;
    hud().menu_paused = true;
    // Both menus are open, and each call shuts just one of them, so two calls are needed to get
    // back to the game.
    game().hudstate.closerule();
    EXPECT_FALSE(hud().menu_dev);
    EXPECT_TRUE(hud().menu_paused);
    game().hudstate.closerule();
    EXPECT_FALSE(hud().menu_paused);
}

TEST_F(TapRoutingTest, PauseByTapsFreezesTheGameClockAndItsCloseGlyphResumes) {
    starttapgame();
    tapon(hud().button_play, 5);
    ASSERT_EQ(game().state.gameover, gamestate::playing);
    tapon(hud().button_pause, 5);
    ASSERT_TRUE(hud().menu_paused);
    // Read five frames after the tap, when the pause already holds; the 30 frames after it must
    // not move this clock at all.
    const double frozen = game().clocks.nowg;
    frames(30);
    EXPECT_DOUBLE_EQ(game().clocks.nowg, frozen);
    tapon(hud().button_pausemenu->kids.front().lock(), 90);
    EXPECT_FALSE(hud().menu_paused);
    EXPECT_GT(game().clocks.nowg, frozen);
}

TEST_F(TapRoutingTest, TheEndPanelClosesOnATapOnItsText) {
    starttapgame();
    tapon(hud().button_play, 5);
    // Where the screen is tapped decides how the test game ends: this tap near the left edge loses
    // the level.
    tap({float(scene.screenWidth) * 0.1f, float(scene.screenHeight) * 0.5f});
    frames(60);
    ASSERT_EQ(game().state.gameover, gamestate::lost);
    ASSERT_TRUE(hud().menu_won);
    const HudItemPtr panel = hud().button_won;
    // Positive y is up, so this point lies 15% of the screen height above the panel's own
    // position.
    tap(pixelof(panel) + Vec2{0, float(scene.screenHeight) * 0.15f});  // on the end text, high on the panel
    frames(40);
    EXPECT_FALSE(hud().menu_won);
    EXPECT_FALSE(panel->active);
}

TEST_F(TapRoutingTest, MutingByTapsSwapsTheSoundButtonsAndIsStored) {
    starttapgame();
    Progress& p = control->progress;
    // Starting muted makes the tap below an unmute. The frames let the HUD swap the two buttons
    // before one of them is tapped.
    p.setting_sfxmute = true;
    frames(40);
    EXPECT_TRUE(hud().button_soundoff->active);
    EXPECT_FALSE(hud().button_soundon->active);
    tap(pixelof(hud().button_soundoff));
    EXPECT_FALSE(p.setting_sfxmute);
    // The store already holds the new value right after the tap, with no further frames run by the
    // test.
    EXPECT_EQ(store.getInt("sfxmute"), 0);
    EXPECT_TRUE(hud().button_soundon->active);
    EXPECT_FALSE(hud().button_soundoff->active);
}

}  // namespace
}  // namespace mg::test
