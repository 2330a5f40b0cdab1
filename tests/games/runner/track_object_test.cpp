// The motion laws of the rhythm runner's track objects and their sound detectors, on hand-made objects.
#include "games/runner/track_object.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

TEST(TrackObject, SteppedSpinAddsAnEighthOnlyForTwoAndFourSteps) {
    struct Case {
        int tock;
        float rot;  // degrees at when = 0 with no phase
    };
    for (Case c : {Case{0, 0}, Case{1, 90}, Case{2, 0}, Case{4, 45}}) {
        gg o;
        o.tock = c.tock;
        o.reposition(0, 0, false);
        EXPECT_NEAR(o.rot, c.rot, 1e-3) << "tock " << c.tock;
    }
}

TEST(TrackObject, HelicopterStandsHalfItsCycleFliesThreeHighAndClicksAtTouchDownOnly) {
    gg o;
    o.heli = true;
    o.helioff = 0;
    o.reposition(-4, -4, true);  // a quarter into its cycle: standing
    EXPECT_EQ(o.heliposz, 0);
    EXPECT_EQ(o.zbot, -0.5f);
    EXPECT_EQ(o.ztop, 0.5f);
    o.reposition(-12, -12, true);  // three quarters: at the top of its arc
    EXPECT_NEAR(o.heliposz, 3, 1e-5);
    EXPECT_NEAR(o.zbot, 2.5f, 1e-5);
    EXPECT_NEAR(o.ztop, 3.5f, 1e-5);
    EXPECT_FALSE(o.playsound1);
    o.reposition(-17, -17, false);  // a trial placement past the touch-down hears nothing
    EXPECT_FALSE(o.playsound1);
    o.reposition(-17, -17, true);
    EXPECT_TRUE(o.playsound1);
}

TEST(TrackObject, LogsAndGatesRaiseTheirSoundsWhenTheySayTheyDo) {
    gg rolling, smooth;
    for (gg* log : {&rolling, &smooth}) {
        log->doublesin = true;
        log->rnd2 = 0.05f;
    }
    smooth.hodor = true;
    for (float when : {0.0f, 10.0f, 19.0f}) rolling.reposition(when, when, false);
    EXPECT_FALSE(rolling.playsound1);   // the slide has not passed a whole number yet
    rolling.reposition(21, 21, false);  // trial placements count for the log
    EXPECT_TRUE(rolling.playsound1);
    EXPECT_EQ(rolling.barrelroll, 15 * 21.0f);
    for (float when : {0.0f, 21.0f, 45.0f, 70.0f}) smooth.reposition(when, when, true);
    EXPECT_FALSE(smooth.playsound1);
    EXPECT_EQ(smooth.barrelroll, 0);

    gg gate;
    gate.rice = true;
    gate.reposition(10, 10, true);
    EXPECT_FALSE(gate.playsound1);
    gate.reposition(7.5f, 7.5f, true);  // within 8 rows
    EXPECT_TRUE(gate.playsound1);
    gate.playsound1 = false;
    gate.reposition(5, 5, true);  // only once
    EXPECT_FALSE(gate.playsound1);
}

TEST(TrackObject, FloorEatingCubeWalksItsPathBackwardsAndTipsOverEachEdge) {
    gg_ghost cube;
    cube.ttl = 100;
    for (int i = 0; i < 20; ++i) cube.v[size_t(i)] = iVector2(1, i);
    cube.reposition(-5, -5, true);  // rests on its first cell
    EXPECT_EQ(cube.p, Vec2(1, 100));
    EXPECT_EQ(cube.barrelroll, 0);
    EXPECT_EQ(cube.barrelrollz, 0);
    EXPECT_TRUE(cube.playsound1);  // a new cell
    cube.playsound1 = false;
    cube.reposition(0.5f, 0.5f, true);  // half way between cells 0 and 1
    EXPECT_EQ(cube.p, Vec2(1, 100.5f));
    EXPECT_EQ(cube.barrelroll, 45);
    EXPECT_FALSE(cube.playsound1);  // still on cell 0
    cube.reposition(25, 25, true);  // far ahead: waits on the last cell
    EXPECT_EQ(cube.p, Vec2(1, 119));
    EXPECT_TRUE(cube.playsound1);
}

TEST(TrackObject, AHitOrFixedObjectDoesNotMove) {
    gg hit, fixed;
    hit.gothit = true;
    fixed.dontposition = true;
    for (gg* o : {&hit, &fixed}) {
        o->xpos = 2;
        o->tock = 1;
        o->reposition(3, 3, true);
        EXPECT_FALSE(o->active);
        EXPECT_EQ(o->p, Vec2(0));
        EXPECT_EQ(o->rot, 0);
    }
}

}  // namespace
}  // namespace mg
