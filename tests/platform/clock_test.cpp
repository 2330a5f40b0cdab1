#include "platform/clock.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

TEST(FrameClocks, EngineTimeFollowsRealTimeButStepsAtMostATenthOfASecond) {
    ManualClock source(1700000000);
    FrameClocks clocks(source);
    EXPECT_EQ(clocks.engineTime(), 0);

    struct Case {
        double wall, step;
    } cases[] = {{1.0 / 60, 1.0 / 60}, {0.05, 0.05}, {0.1, 0.1}, {0.25, 0.1}, {3600, 0.1}, {0, 0}};
    double engine = 0, unix = 1700000000, real = 0;
    for (const Case& c : cases) {
        source.advance(c.wall);
        clocks.beginFrame();
        engine += c.step;
        unix += c.wall;
        real += c.wall;
        EXPECT_DOUBLE_EQ(clocks.deltaTime(), c.step) << "after " << c.wall << " s";
        EXPECT_DOUBLE_EQ(clocks.engineTime(), engine);
        EXPECT_DOUBLE_EQ(clocks.unixTime(), unix);
        EXPECT_DOUBLE_EQ(clocks.realTime(), real);
    }
    EXPECT_EQ(clocks.frameCount(), 6);
}

TEST(FrameClocks, EngineTimeStandsStillOverAPause) {
    ManualClock source(0);
    FrameClocks clocks(source);
    source.advance(0.02);
    clocks.beginFrame();
    double before = clocks.engineTime();

    source.advance(30);  // minimised: no frames run
    clocks.resume();
    source.advance(0.01);
    clocks.beginFrame();
    EXPECT_NEAR(clocks.deltaTime(), 0.01, 1e-9);
    EXPECT_NEAR(clocks.engineTime(), before + 0.01, 1e-9);
    EXPECT_NEAR(clocks.realTime(), 30.03, 1e-9);  // the wall clocks went on
}

TEST(FrameClocks, AgeingMovesEngineTimeOnWithoutAStep) {
    ManualClock source(100);
    FrameClocks clocks(source);
    source.advance(0.5);
    clocks.age(0.5);  // what the rig does: all three clocks at once
    EXPECT_DOUBLE_EQ(clocks.engineTime(), 0.5);
    source.advance(0.02);
    clocks.beginFrame();
    EXPECT_NEAR(clocks.deltaTime(), 0.02, 1e-9);
    EXPECT_NEAR(clocks.engineTime(), 0.52, 1e-9);
    EXPECT_NEAR(clocks.unixTime(), 100.52, 1e-9);
}

}  // namespace
}  // namespace mg
