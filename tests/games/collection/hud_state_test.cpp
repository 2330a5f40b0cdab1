// What the standard HUD shows from frame to frame, and what the commands of its items do.
#include "app_fixture.h"

#include "assets/font.h"

namespace mg::test {
namespace {

using cmd = zvguic::cmd;

// Tests here reach the HUD in two ways: they write progress, state or store values and run frames
// so that the HUD picks them up, or they call runcommand, which needs no item on the screen.
class HudStateTest : public AppFixture {
protected:
    // The first 10 frames let the app settle before the switch is asked for, and the next 60 let
    // it complete. A failed ASSERT returns from this helper alone, so the calling test would still
    // go on.
    void starttapgame() {
        start();
        frames(10);
        control->startgamename("tapgame");
        frames(60);
        ASSERT_EQ(control->pbundle(), "tapgame");
    }
    Hud& hud() { return game().hud; }
    /// Runs a command as a tap on an item carrying it would.
    void runcommand(cmd command, int argument = 0) {
        // The item is a bare local with no place in the HUD, so what happens depends on its
        // command and argument and not on a button being visible.
        zvguic item;
        item.command = command;
        item.argument = argument;
        game().hudstate.runcommand(item);
    }
};

TEST(LivesCounter, ShowsTheHeartAndCountOrTheTimeToTheNextLife) {
    // The second argument is the wait in seconds and matters once no life is left. 125 is 2 * 60 +
    // 5 and gives "2:05" with the seconds padded to two digits; 3600 stays "60:00", as minutes are
    // not carried into hours.
    EXPECT_EQ(HudState::livestext(3, 0), zev::icon(zev::CHAR_LIVES) + "3");
    EXPECT_EQ(HudState::livestext(0, 125), zev::icon(zev::CHAR_TIME) + "2:05");
    EXPECT_EQ(HudState::livestext(0, 59), zev::icon(zev::CHAR_TIME) + "0:59");
    EXPECT_EQ(HudState::livestext(0, 3600), zev::icon(zev::CHAR_TIME) + "60:00");
}

TEST_F(HudStateTest, DuringPlayTheLivesCounterCountsTheLifeBeingPlayed) {
    starttapgame();
    Progress& p = control->progress;
    p.lives_enabled = true;
    p.lives = 2;
    frames(2);
    EXPECT_EQ(game().hudstate.disp_last_lives, 2);
    EXPECT_TRUE(hud().button_counterlives->active);
    tapon(hud().button_play, 2);
    ASSERT_EQ(game().state.gameover, gamestate::playing);
    // The display goes from 2 to 3 as play starts, because the life in play is counted on top of
    // those left.
    EXPECT_EQ(game().hudstate.disp_last_lives, 3);
}

TEST_F(HudStateTest, TheMovesCounterWobblesOnEveryChangeOnceFourOrFewerAreLeft) {
    starttapgame();
    GameState& s = game().state;
    s.moves_enabled = true;
    s.moves_max = 10;
    const HudItemPtr counter = hud().button_countermoves;
    // The new value runs from 1 to 9, so 9 down to 1 moves are left. The edge is at 5 left (new
    // value 5, no wobble) and 4 left (new value 6, wobble); comparing the two conditions with
    // EXPECT_EQ checks both sides of it.
    for (int moves = 0; moves <= 8; ++moves) {
        s.moves = moves;
        frames(40);  // long enough for a wobble to end
        // The HUD item stays the same while its scene object is replaced, so the object is read
        // again in each round.
        const GameObject before = counter->o;
        s.moves = moves + 1;
        frames(1);
        EXPECT_NE(counter->o, before) << "rebuilt when the value changed";
        EXPECT_EQ(counter->attentiont > control->now, 10 - (moves + 1) <= 4) << "left " << 10 - (moves + 1);
    }
}

TEST_F(HudStateTest, TheRatingButtonWaitsForAMinuteOfPlayAndGoesForGoodOnceRated) {
    starttapgame();
    // The 3 s check reads the play seconds from the store and the online flag from the device (offline here, with
    // no service host); each frame below comes right after a check.
    store.setInt("activitys", 30);
    // Zero makes the check due in the next frame. That check also overwrites the online flag,
    // which is why the flag is set by hand after the frame and a second frame is run before the
    // button is looked at.
    game().ads.nextcheck = 0;
    frames(1);
    control->ads.is_online = true;
    frames(1);
    // Online with 30 s played, so the play time is what holds the button back; further down 61 s
    // are played and the missing network does.
    EXPECT_FALSE(hud().button_rating->active);
    store.setInt("activitys", 61);
    game().ads.nextcheck = 0;
    frames(1);
    ASSERT_EQ(game().playseconds(), 61);
    EXPECT_FALSE(hud().button_rating->active) << "offline";
    control->ads.is_online = true;
    frames(1);
    EXPECT_TRUE(hud().button_rating->active);
    game().pages.dorate();
    frames(1);
    EXPECT_FALSE(hud().button_rating->active);
    // The link names "call" although "tapgame" is the running game.
    EXPECT_EQ(links.urls().back(), "market://details?id=org.example.minigames.call");
}

TEST_F(HudStateTest, TheLockMarkFollowsTheWorldBothWays) {
    starttapgame();
    GameState& s = game().state;
    s.is_worlds = true;
    s.tower = 3;
    frames(2);
    EXPECT_TRUE(hud().button_mapislocked->active);
    // The number is the one given to tower above, so the world being unlocked is the one the mark
    // stands for.
    game().unlockword(3);
    frames(2);
    EXPECT_FALSE(hud().button_mapislocked->active);
}

TEST_F(HudStateTest, TheDeveloperButtonShowsExactlyInDebugMode) {
    starttapgame();
    frames(1);
    EXPECT_FALSE(hud().button_dev->active);
    EXPECT_FALSE(hud().button_debug->active);
    runcommand(cmd::dev_togdebug);
    frames(1);
    EXPECT_TRUE(hud().button_dev->active);
    EXPECT_TRUE(hud().button_debug->active);
    EXPECT_EQ(store.getInt("debug"), 1);
}

TEST_F(HudStateTest, DeveloperCommandsChangeCoinsLivesBannerAndPreviews) {
    starttapgame();
    Progress& p = control->progress;
    const int coins = p.coins, lives = p.lives;
    runcommand(cmd::dev_coins7);
    runcommand(cmd::dev_lives);
    EXPECT_EQ(p.coins, coins + 7);
    EXPECT_EQ(p.lives, lives + 1);

    BannerGeometry& b = control->banner;
    // Each run of dev_adsoff takes one step round a cycle: bottom, off, top and back to bottom.
    // The steps below depend on starting at the bottom.
    ASSERT_TRUE(b.adsonbottom);
    runcommand(cmd::dev_adsoff);
    EXPECT_FALSE(b.adsonbottom || b.adsontop);
    runcommand(cmd::dev_adsoff);
    EXPECT_TRUE(b.adsontop);
    runcommand(cmd::dev_adsoff);
    EXPECT_TRUE(b.adsonbottom && !b.adsontop);

    const bool inscreen = b.bannerinscreen;
    runcommand(cmd::dev_adsoff2);
    EXPECT_NE(b.bannerinscreen, inscreen);

    EXPECT_FALSE(game().pages.defaultwithpreview);
    runcommand(cmd::dev_prevon);
    EXPECT_TRUE(game().pages.defaultwithpreview);
}

TEST_F(HudStateTest, TheDeveloperResetKeepsOnlyDebugAndStartsTheCollectionAnew) {
    starttapgame();
    control->setdebug(true);
    store.setInt("activitys", 500);
    store.setString("configjson", "{}");
    // Kept to compare with the id after the reset: a different one shows that progress was made
    // anew and not carried over.
    const int uid = control->progress.setting_uid;
    frames(2);
    // The version row carries the reset, as the "Reset" row does.
    const HudItemPtr versionrow = hud().button_devmenu->kids.front().lock();
    ASSERT_EQ(versionrow->command, cmd::dev_reset);
    EXPECT_EQ(hud().button_devmenu->kids[2].lock()->command, cmd::dev_reset);

    runcommand(cmd::dev_reset);
    // No frame has run since the command, so the switch must have happened inside it.
    EXPECT_EQ(control->pbundle(), "call") << "the switch ran at once";
    EXPECT_FALSE(store.hasKey("activitys"));
    EXPECT_FALSE(store.hasKey("configjson"));
    EXPECT_EQ(store.getInt("debug"), 1);
    frames(5);
    EXPECT_NE(control->progress.setting_uid, uid);
}

TEST_F(HudStateTest, APlayCommandOutsideTheCatalogueDoesNothing) {
    starttapgame();
    // The argument is an index into the catalogue, so one value past its end and one below zero
    // are tried.
    runcommand(cmd::playnow, 5000);
    runcommand(cmd::playnow, -1);
    runcommand(cmd::download, 5000);
    EXPECT_FALSE(game().quitting());
    EXPECT_TRUE(links.urls().empty());
}

}  // namespace
}  // namespace mg::test
