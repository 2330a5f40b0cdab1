/*
 * Feeds made-up touches, mouse presses and keys to Input and checks what TapInput.read makes of
 * them: a queue of taps, a finger count, the click position and a set of gesture bits. An event is
 * entered first, then nextFrame opens the frame and read evaluates it at the given time. Taps stay
 * queued between frames, so the last two tests fill the queue themselves to check shifttapper and
 * trimtaps.
 */
#include "framework/tap_input.h"
#include "platform/input.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

/// An input step over a 1080 x 1920 screen at 160 dpi without a banner, one frame per call.
struct InputRig {
    Input in;
    TapInput taps;
    ScreenMetrics screen{1080, 1920, 160};
    double now = 0;
    bool step(double seconds = 1.0 / 60) {
        now += seconds;
        in.nextFrame();
        return taps.read(in, screen, now, 0, 1.1f);
    }
};

TEST(TapInput, ATouchQueuesOneTapOnItsFirstFrameAndCountsWhileDown) {
    InputRig r;
    r.in.touchDown(7, {270, 480});
    EXPECT_TRUE(r.step());
    ASSERT_EQ(r.taps.tapatlist.size(), 1u);
    EXPECT_EQ(r.taps.tapatlist[0].screenpos, Vec2(270, 480));
    // Normal positions run from -1 to 1: 270 / 1080 x 2 - 1 = -0.5, and 480 / 1920 x 2 - 1 = -0.5.
    EXPECT_EQ(r.taps.tapatlist[0].normalpos, Vec2(-0.5f, -0.5f));
    EXPECT_EQ(r.taps.fingerCount, 1);
    r.step();
    EXPECT_EQ(r.taps.tapatlist.size(), 1u);  // held: no second tap
    r.in.touchUp(7, {270, 480});
    r.step();
    EXPECT_EQ(r.taps.fingerCount, 0);
    EXPECT_EQ(r.taps.tapatlist.size(), 1u);
}

TEST(TapInput, AMousePressQueuesOneTapWithTheBannerStripTakenOff) {
    InputRig r;
    r.in.mouseDown(0, {540, 1000});
    r.step();
    r.step();
    ASSERT_EQ(r.taps.tapatlist.size(), 1u);
    EXPECT_EQ(r.taps.dragposscreen, Vec2(540, 1000));
    EXPECT_EQ(r.taps.clickposorg, Vec2(540, 1000));

    // With a banner of 50 units at 320 dpi the usable height loses 50 x 1.1 x 2 = 110 pixels; the mouse tap's
    // height loses the strip without the margin factor.
    InputRig b;
    b.screen.dpi = 320;
    b.in.mouseDown(0, {540, 1000});
    // step passes a banner height of 0, so this frame is run by hand.
    b.now = 1;
    b.in.nextFrame();
    b.taps.read(b.in, b.screen, b.now, 50, 1.1f);
    EXPECT_FLOAT_EQ(b.taps.skiptop, 110);
    EXPECT_FLOAT_EQ(b.taps.usable.scrheight, 1810);
    EXPECT_FALSE(b.taps.usable.gui_hor);
    EXPECT_FLOAT_EQ(b.taps.tapatlist[0].normalpos.y, (1000 - 100) / 1810.0f * 2 - 1);
}

TEST(TapInput, ClickGesturesFollowTheContactHistory) {
    struct Case {
        const char* what;
        std::vector<std::pair<bool, double>> frames;  // finger down?, seconds the frame takes
        int bits;
    };
    // The bits add up over one gesture. In the last row the second press comes 0.016 s after the
    // release but 0.316 s after the first press and is no double tap, so the time since the
    // release is not what counts.
    const Case cases[] = {
        {"a press", {{true, 0.016}}, clickbits::kPress},
        {"a hold over 0.2 s", {{true, 0.016}, {true, 0.3}}, clickbits::kPress | clickbits::kHold},
        {"held, then released for 0.3 s",
         {{true, 0.016}, {true, 0.3}, {false, 0.016}, {false, 0.3}},
         clickbits::kPress | clickbits::kHold | clickbits::kReleased},
        {"a second press within 0.2 s",
         {{true, 0.016}, {false, 0.05}, {true, 0.05}},
         clickbits::kPress | clickbits::kDoubleTap},
        {"a second press after 0.2 s", {{true, 0.016}, {false, 0.3}, {true, 0.016}}, clickbits::kPress},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputRig r;
        bool down = false;
        for (auto [finger, seconds] : c.frames) {
            // Input gets changes only; a finger stays down until touchUp.
            if (finger && !down) r.in.touchDown(1, {10, 10});
            if (!finger && down) r.in.touchUp(1, {10, 10});
            down = finger;
            r.step(seconds);
        }
        EXPECT_EQ(r.taps.clicktype, c.bits);
    }
}

TEST(TapInput, TheRightKeyPointsToTheRightOfTheScreen) {
    InputRig r;
    r.in.keyDown(79, KeyRole::Right);
    EXPECT_TRUE(r.step());
    EXPECT_EQ(r.taps.clickpos, Vec2(0.75f, 0));
    // (0.75 + 1) / 2 = 0.875 of the width; y = 0 is half the height.
    EXPECT_EQ(r.taps.clickposorg, Vec2(0.875f * 1080, 0.5f * 1920));
    EXPECT_EQ(r.taps.fingerCount, 1);
    EXPECT_TRUE(r.taps.tapatlist.empty());
}

TEST(TapInput, HiddenPatternShiftsQuarterTapsOnly) {
    TapInput t;
    // 178 is 10110010: right, left, right, right, left, left, right, left.
    const float taps[] = {0.9f, 0.0f, -0.9f, 0.9f, 0.9f, -0.6f, -0.9f, 0.7f, -0.8f};
    bool matched = false;
    for (float x : taps) {
        // One fresh tap per call. A right tap shifts in a 1 and a left tap a 0, so tapper goes 1,
        // 1, 2, 5, 11, 22, 44, 89, 178.
        t.tapatlist.assign(1, ctapat{{0, 0}, {x, 0}});
        matched = t.shifttapper(178);
    }
    EXPECT_TRUE(matched);  // the middle tap changed nothing
    EXPECT_EQ(t.tapper, 178);
    t.tapatlist.clear();
    EXPECT_FALSE(t.shifttapper(178));  // no tap, no shift
}

TEST(TapInput, TheQueueShrinksByOneTapAFrameBeyondTen) {
    TapInput t;
    t.tapatlist.resize(12);
    // Marks the front tap, so that its removal can be seen.
    t.tapatlist.front().screenpos = {1, 1};
    t.trimtaps();
    EXPECT_EQ(t.tapatlist.size(), 11u);
    EXPECT_NE(t.tapatlist.front().screenpos, Vec2(1, 1));
    t.trimtaps();
    t.trimtaps();
    EXPECT_EQ(t.tapatlist.size(), 10u);
}

}  // namespace
}  // namespace mg
