#include "framework/play_time.h"
#include "platform/store.h"
#include "shell/progress.h"

#include <gtest/gtest.h>

#include <climits>

namespace mg {
namespace {

TEST(PlayTime, GapsUnderAMinuteCountAndWholeSecondsAreStored) {
    Store store = Store::inMemory();
    PlayTime p;
    p.userdidsomething(0, store);
    for (double t = 0.5; t <= 10.5; t += 0.5) p.userdidsomething(t, store);  // 10.5 s: flushed above 10
    EXPECT_EQ(store.getInt("activitys"), 10);
    EXPECT_DOUBLE_EQ(p.unflushedactivity, 0.5);
    p.userdidsomething(100, store);  // a break
    EXPECT_DOUBLE_EQ(p.unflushedactivity, 0.5);
    p.userdidsomething(100.75, store);
    EXPECT_EQ(p.getplaytime(store), 11);
    EXPECT_DOUBLE_EQ(p.unflushedactivity, 0.25);
    EXPECT_EQ(p.playseconds, 11);
}

/// Lives as the tile puzzle uses them: at most 5, one back every 10 minutes.
void usepuzzlelives(Progress& p) {
    p.lives_enabled = true;
    p.lives_max = 5;
    p.lives_regenerate = 600;
}

TEST(LivesKeeper, LivesComeBackByWallClockAndAreSaved) {
    Store store = Store::inMemory();
    Progress p(store);
    usepuzzlelives(p);
    p.lives = 2;
    p.lives_regeneratestart = 10000 - 1300;
    LivesKeeper k;
    EXPECT_TRUE(k.checklives(p, "moxb", 10000));
    EXPECT_EQ(p.lives, 4);
    EXPECT_EQ(p.lives_regeneratestart, 10000 - 100);
    EXPECT_EQ(store.getInt("moxb_lives"), 4);
    EXPECT_EQ(store.getInt("moxb_regeneratestart"), 9900);
    EXPECT_FALSE(k.checklives(p, "moxb", 10001));  // nothing changed, nothing written

    p.lives = 0;
    p.lives_regeneratestart = 10000 - 100;
    k.checklives(p, "moxb", 10000);
    EXPECT_EQ(p.lives_next, 500);

    p.lives = 7;  // above the maximum by other means: kept, no regeneration due
    k.checklives(p, "moxb", 20000);
    EXPECT_EQ(p.lives, 7);
    EXPECT_EQ(p.lives_regeneratestart, 0);
}

// Lives spent while the clock ran ahead, then the clock set right: the base counts as now, and is stored so.
TEST(LivesKeeper, AClockThatWasAheadAndIsSetRightWaitsOneLifeAtMost) {
    constexpr int64_t kRight = 1700000000;
    for (int64_t ahead : {int64_t(3600), int64_t(365) * 86400}) {
        SCOPED_TRACE(ahead);
        Store store = Store::inMemory();
        Progress p(store);
        usepuzzlelives(p);
        p.lives = 5;
        LivesKeeper k;
        k.checklives(p, "moxc1", kRight + ahead);
        for (int started = 0; started < 5; ++started) {
            --p.lives;
            k.checklives(p, "moxc1", kRight + ahead + 20 * started);
        }
        ASSERT_EQ(p.lives, 0);

        k.checklives(p, "moxc1", kRight);
        EXPECT_EQ(p.lives_next, 600);
        EXPECT_EQ(store.getInt("moxc1_regeneratestart"), kRight);
        k.checklives(p, "moxc1", kRight + 600);
        EXPECT_EQ(p.lives, 0);
        k.checklives(p, "moxc1", kRight + 601);
        EXPECT_EQ(p.lives, 1);
    }
}

TEST(LivesKeeper, CoinsAndTheSeedAreSavedWhenTheyChange) {
    Store store = Store::inMemory();
    Progress p(store);
    LivesKeeper k;
    p.coins = 20;
    p.seed_game = 0x1'0000'0005ull;
    EXPECT_TRUE(k.checklives(p, "wedgle", 1));
    EXPECT_EQ(store.getInt("wedgle_coins"), 20);
    EXPECT_EQ(store.getInt("wedgle_seed_game"), 5);  // the low 32 bits
}

TEST(LivesKeeper, BasesAndTotalsAtTheEdgesOfTheIntRangeNeitherOverflowNorGiveLivesAtOnce) {
    Store store = Store::inMemory();
    store.setInt("activitys", INT_MAX);
    Progress p(store);
    usepuzzlelives(p);
    LivesKeeper k;
    // A base far in the future counts as now: no life yet, and one life's wait.
    p.lives = 0;
    p.lives_regeneratestart = INT_MAX;
    k.checklives(p, "moxb", 1700000000);
    EXPECT_EQ(p.lives, 0);
    EXPECT_EQ(p.lives_next, 600);
    // A base far in the past: lives come back up to the maximum, no further.
    p.lives_regeneratestart = INT_MIN + 1;
    k.checklives(p, "moxb", 1700000000);
    EXPECT_EQ(p.lives, 5);
    EXPECT_EQ(p.lives_regeneratestart, 0);
    // Play time added to a stored total at the top of the range stays there.
    PlayTime t;
    t.unflushedactivity = 5;
    t.flushuserdid(store);
    EXPECT_EQ(store.getInt("activitys"), INT_MAX);
    EXPECT_EQ(t.playseconds, INT_MAX);
}

}  // namespace
}  // namespace mg
