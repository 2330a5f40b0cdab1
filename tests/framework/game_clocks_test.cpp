/*
 * Drives GameClocks by hand with engine times and Unix seconds and compares the clocks it keeps.
 * advance takes the engine time and whether a menu is open: nowg stands still during the pause
 * while diffr goes on measuring real steps. countframe groups steps by Unix second.
 */
#include "framework/game_clocks.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

TEST(GameClocks, ANewGameStartsAtEngineTimeWithNoStep) {
    GameClocks c;
    c.advance(3600, false);  // an hour after the app started
    EXPECT_EQ(c.nowg, 3600);
    EXPECT_EQ(c.diffg, 0);
    EXPECT_EQ(c.diffr, 0);
    c.advance(3600.5, false);
    EXPECT_DOUBLE_EQ(c.diffg, 0.5);
    EXPECT_DOUBLE_EQ(c.diffr, 0.5);
}

TEST(GameClocks, AMenuDuringPlayStopsTheGameClockUntilASecondAfterItCloses) {
    GameClocks c;
    c.advance(10, false);
    c.advance(11, true);  // the menu opens
    EXPECT_EQ(c.nowg, 10);
    EXPECT_EQ(c.diffg, 0);
    EXPECT_EQ(c.diffr, 1);
    c.advance(15, true);
    c.advance(15.5, false);  // closed at 15: resumes at 16
    EXPECT_EQ(c.nowg, 10);
    c.advance(16.25, false);
    EXPECT_DOUBLE_EQ(c.nowg, 10.25);
    EXPECT_DOUBLE_EQ(c.diffg, 0.25);
    EXPECT_DOUBLE_EQ(c.nowp, 10.25);
}

TEST(GameClocks, EverySecondIsSetOnTheFirstStepOfEachUnixSecond) {
    GameClocks c;
    int rendcnt = 7;
    std::vector<bool> seen;
    for (int64_t u : {100, 100, 100, 101, 101}) {
        c.countframe(u, rendcnt);
        seen.push_back(c.everysecond);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false, true, false}));
    // The change to 101 turns the 3 steps of second 100 into curfps; the 2 steps since then are
    // still being counted in upcnt.
    EXPECT_EQ(c.curfps, 3);
    EXPECT_EQ(c.upcnt, 2);
    EXPECT_EQ(rendcnt, 0);
}

}  // namespace
}  // namespace mg
