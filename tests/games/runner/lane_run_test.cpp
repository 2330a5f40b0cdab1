// The two-lane runner's rules: a bot that reads the rows ahead runs 1,000 rows, a wheel left alone falls, and
// the run clock, taps and restarts behave as a player expects.
#include "games/runner/lane_run.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

constexpr double kFrame = 1.0 / 60;

// Whether a hop can be asked on this frame: the wheel's row is tested, no hop waits and no lane change runs.
bool canhop(const LaneRun& run) {
    return run.gameover == 0 && run.posz > run.jumpend && run.immunez == run.lrz && run.yesclick == 0;
}

// Whether the run survives `rows` more rows from this state, hopping at some of the chances it gets; searched
// depth first, staying on the side first.
bool survives(LaneRun run, double& now, int rows, int goal) {
    const int start = run.F();
    bool chance = false;
    while (run.gameover == 0 && run.F() < goal) {
        if (run.F() >= start + rows) return true;
        if (canhop(run) && chance) {
            LaneRun hop = run;
            double t = now;
            hop.advance(t += kFrame, true);
            LaneRun stay = run;
            double s = now;
            stay.advance(s += kFrame, false);
            // stay until the next row's chance, then decide again
            while (stay.gameover == 0 && stay.F() == run.F()) stay.advance(s += kFrame, false);
            if (stay.gameover == 0 && survives(stay, s, rows - (stay.F() - start), goal)) return true;
            return hop.gameover == 0 && survives(hop, t, rows - 1, goal);
        }
        chance = canhop(run);
        run.advance(now += kFrame, false);
    }
    return run.gameover == 0;
}

// Plays a run to `goal` rows: each frame with a hop chance, the bot hops only when staying cannot survive the
// next rows it reads ahead.
LaneRun playto(int32_t seed, int goal) {
    LaneRun run;
    double now = 0;
    run.startgame(seed, now);
    while (run.gameover == 0 && run.F() < goal) {
        bool tap = false;
        if (canhop(run)) {
            LaneRun stay = run;
            double s = now;
            for (int k = 0; k < 3 && stay.gameover == 0; ++k) stay.advance(s += kFrame, false);
            tap = !(stay.gameover == 0 && survives(stay, s, 10, goal));
        }
        run.advance(now += kFrame, tap);
    }
    return run;
}

TEST(LaneRunBot, ReadingTheRowsAheadRuns1000Rows) {
    for (int32_t seed : {0, 17, 4242, 9999}) {
        const LaneRun run = playto(seed, 1000);
        EXPECT_EQ(run.gameover, 0) << "seed " << seed << " ended at row " << run.F();
        EXPECT_GE(run.F(), 1000);
    }
}

TEST(LaneRunBot, AWheelLeftAloneFalls) {
    LaneRun run;
    double now = 0;
    run.startgame(17, now);
    LaneEvents last;
    while (run.gameover == 0 && now < 60) last = run.advance(now += kFrame, false);
    EXPECT_EQ(run.gameover, -2);
    EXPECT_NE(last.crashed, 0);
    EXPECT_GE(run.F(), 60);
    const int at = run.distance;
    for (int k = 0; k < 60; ++k) run.advance(now += kFrame, false);
    EXPECT_EQ(run.distance, at);  // the run clock froze at the end
}

TEST(LaneRun, RunStandsStillWhileTheGameClockDoes) {
    LaneRun run;
    run.startgame(5, 100.0);
    for (int k = 1; k <= 60; ++k) run.advance(100.0 + k * kFrame, false);
    const float before = run.posz;
    EXPECT_NEAR(before, 8, 1e-3);
    for (int k = 0; k < 600; ++k) run.advance(101.0, false);  // paused: the game clock stands
    EXPECT_EQ(run.posz, before);
    EXPECT_EQ(run.gameover, 0);
    run.advance(101.0 + kFrame, false);
    EXPECT_GT(run.posz, before);
}

TEST(LaneRun, ANewRunForgetsTheLastRunsRow) {
    LaneRun run;
    double now = 0;
    run.startgame(9, now);
    while (run.F() < 200 && run.gameover == 0) run.advance(now += kFrame, false);
    run.startgame(9, now);
    EXPECT_EQ(run.immuned, 0);
    EXPECT_EQ(run.immunez, 0);
    // A tap on the new run's first frame becomes a hop near row 0, not one far up the track.
    run.advance(now += kFrame, true);
    run.advance(now += kFrame, false);
    EXPECT_EQ(run.gameover, 0);
    EXPECT_LT(run.jumpend, 6);
}

TEST(LaneRun, AHopIsImmuneForFourRows) {
    LaneRun run;
    double now = 0;
    run.startgame(3, now);
    while (run.F() < 20) run.advance(now += kFrame, false);
    ASSERT_TRUE(canhop(run));
    const LaneEvents e = run.advance(now += kFrame, true);
    EXPECT_TRUE(e.jump);
    EXPECT_EQ(run.pos & 1, 1);
    EXPECT_NEAR(run.jumpend - run.jumpstart, 4, 1e-5);
    const int lrz = run.lrz;
    while (run.posz <= run.jumpend) {
        run.advance(now += kFrame, false);
        EXPECT_EQ(run.collectside(), run.posz < run.jumpend ? 0 : 1);
    }
    EXPECT_NE(run.lrz, lrz);  // the landing row is the first tested
    EXPECT_FLOAT_EQ(run.wheel(now).x, 1);
}

}  // namespace
}  // namespace mg
