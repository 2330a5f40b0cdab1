/*
 * Checks how Clocks turns a time source into engine, real and Unix time. Time is moved first, by
 * advanceFrame() or age() on the source, and beginFrame() then takes it over as one step.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

TEST(Clocks, AFrameOfTheVirtualClockIsASixtiethOnAllThree) {
    VirtualTime time(1700000000);
    Clocks clocks(time);
    for (int frame = 0; frame < 600; ++frame) {
        time.advanceFrame();
        clocks.beginFrame();
    }
    // 600 steps of 1/60 s add up to 10 s, with a tolerance for the rounding summed on the way.
    EXPECT_NEAR(clocks.engineTime(), 10.0, 1e-9);
    EXPECT_NEAR(clocks.deltaTime(), 1.0 / 60, 1e-12);
    EXPECT_DOUBLE_EQ(clocks.realTime(), 10.0);
    EXPECT_DOUBLE_EQ(clocks.unixTime(), 1700000010.0);
}

TEST(Clocks, EngineTimeStepsAtMostATenthAndStandsStillWhileMinimised) {
    VirtualTime time;
    Clocks clocks(time);
    time.age(5);  // as the system clock does across a stall, without the rig's bookkeeping
    clocks.beginFrame();
    EXPECT_DOUBLE_EQ(clocks.deltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(clocks.engineTime(), 0.1);
    EXPECT_DOUBLE_EQ(clocks.realTime(), 5.0);

    time.advanceFrame();
    clocks.beginFrame(true);
    EXPECT_EQ(clocks.deltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(clocks.engineTime(), 0.1);
    time.advanceFrame();
    clocks.beginFrame();
    // The minimised frame's sixtieth is lost for good: only the frame after it adds to the 0.1 s.
    EXPECT_NEAR(clocks.engineTime(), 0.1 + 1.0 / 60, 1e-12);
}

TEST(Clocks, AgeMovesAllThreeAtOnceAndTheNextFrameStepsAsUsual) {
    VirtualTime time(1700000000);
    Clocks clocks(time);
    time.advanceFrame();
    clocks.beginFrame();
    clocks.age(3600);
    EXPECT_NEAR(clocks.engineTime(), 3600 + 1.0 / 60, 1e-9);
    EXPECT_NEAR(clocks.realTime(), 3600 + 1.0 / 60, 1e-9);
    EXPECT_NEAR(clocks.unixTime(), 1700003600 + 1.0 / 60, 1e-6);
    time.advanceFrame();
    clocks.beginFrame();
    EXPECT_NEAR(clocks.deltaTime(), 1.0 / 60, 1e-9);

    SystemTime system;
    Clocks live(system);
    double before = live.unixTime();
    live.age(86400);
    // At least, not exactly, a day: the system clock runs on between the two readings.
    EXPECT_GE(live.unixTime() - before, 86400);
    EXPECT_GE(live.realTime(), 86400);
    EXPECT_GE(live.engineTime(), 86400);
}

}  // namespace
}  // namespace mg
