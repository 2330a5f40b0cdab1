/*
 * Plays the platform's part for an Input: reports mouse, key and touch events, calls nextFrame()
 * and then reads the state for that frame. That order matters, as the expected values hold after
 * nextFrame() and not straight after an event. Several events may fall into one frame, and the
 * tests fix how they combine, above all when a press and its release arrive together.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

// Keeps the order of touches(), so each comparison checks the number and order of the touches as
// well as their phases.
std::vector<TouchPhase> phases(const Input& input) {
    std::vector<TouchPhase> p;
    for (const Touch& t : input.touches()) p.push_back(t.phase);
    return p;
}

TEST(Input, PressAndReleaseBetweenFramesIsHeldForOneFrame) {
    Input input;
    input.mouseDown(0, {10, 20});
    input.mouseUp(0, {12, 22});
    input.keyDown(7, KeyRole::Left);
    input.keyUp(7);
    input.touchDown(1, {30, 40});
    input.touchUp(1, {31, 41});

    // All the presses and releases above came before this frame, so the first frame shows them as
    // held and the second as released. Without that delay a tap shorter than a frame would go
    // unseen.
    input.nextFrame();
    EXPECT_TRUE(input.mouseButton());
    EXPECT_TRUE(input.anyKeyOrButton());
    EXPECT_TRUE(input.left());
    EXPECT_FALSE(input.right());
    EXPECT_EQ(phases(input), std::vector<TouchPhase>{TouchPhase::Began});

    input.nextFrame();
    EXPECT_FALSE(input.mouseButton());
    EXPECT_FALSE(input.anyKeyOrButton());
    EXPECT_FALSE(input.left());
    EXPECT_EQ(phases(input), std::vector<TouchPhase>{TouchPhase::Ended});
    // An ended touch stays listed for one frame and carries the position of touchUp, {31, 41}, not
    // that of touchDown.
    EXPECT_EQ(input.touches()[0].position, Vec2(31, 41));

    input.nextFrame();
    EXPECT_TRUE(input.touches().empty());
}

TEST(Input, PointerMovesOnlyWhileTheButtonIsHeld) {
    Input input;
    input.mouseMove({5, 5});  // hovering
    input.nextFrame();
    EXPECT_EQ(input.pointer(), Vec2(0, 0));

    input.mouseDown(0, {10, 20});
    input.nextFrame();
    EXPECT_EQ(input.pointer(), Vec2(10, 20));
    input.mouseMove({15, 25});
    input.nextFrame();
    EXPECT_EQ(input.pointer(), Vec2(15, 25));
    EXPECT_TRUE(input.mouseButton());

    input.mouseUp(0, {16, 26});
    input.mouseMove({100, 100});  // hovering again
    input.nextFrame();
    // The pointer rests where button 0 was released, at {16, 26}, although the hover to {100, 100}
    // came in the same frame.
    EXPECT_EQ(input.pointer(), Vec2(16, 26));
    EXPECT_FALSE(input.mouseButton());

    input.mouseDown(2, {50, 50});  // another button neither moves the pointer nor counts as button 0
    input.mouseMove({60, 60});
    input.nextFrame();
    EXPECT_EQ(input.pointer(), Vec2(16, 26));
    EXPECT_FALSE(input.mouseButton());
    EXPECT_TRUE(input.anyKeyOrButton());
}

TEST(Input, TouchesGoThroughTheirPhasesAndThePointerFollowsTheActiveOne) {
    Input input;
    input.touchDown(1, {10, 10});
    input.nextFrame();
    EXPECT_EQ(phases(input), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_EQ(input.pointer(), Vec2(10, 10));
    EXPECT_FALSE(input.mouseButton());  // a touch is no mouse press

    input.touchDown(2, {90, 90});  // a second finger does not take the pointer
    input.nextFrame();
    EXPECT_EQ(phases(input), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Began}));
    EXPECT_EQ(input.pointer(), Vec2(10, 10));

    input.touchMove(1, {20, 20});
    input.touchMove(2, {80, 80});
    input.nextFrame();
    EXPECT_EQ(phases(input), (std::vector<TouchPhase>{TouchPhase::Moved, TouchPhase::Moved}));
    EXPECT_EQ(input.pointer(), Vec2(20, 20));

    input.touchUp(1, {21, 21});
    input.nextFrame();
    // The lifted finger is still listed in this frame, so finger 2 is second here and alone in the
    // next.
    EXPECT_EQ(phases(input), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Stationary}));
    input.touchMove(2, {70, 70});  // the remaining finger is now the active one
    input.nextFrame();
    EXPECT_EQ(phases(input), std::vector<TouchPhase>{TouchPhase::Moved});
    EXPECT_EQ(input.pointer(), Vec2(70, 70));

    input.releaseAll();  // the window lost the focus
    input.nextFrame();
    // Touches cut off by releaseAll() report Cancelled instead of Ended, so a reader can tell them
    // from a finger that was lifted.
    EXPECT_EQ(phases(input), std::vector<TouchPhase>{TouchPhase::Cancelled});
    input.nextFrame();
    EXPECT_TRUE(input.touches().empty());
}

TEST(Input, BackIsSeenOnceForEachPressAndRepeatsAreIgnored) {
    Input input;
    input.keyDown(41, KeyRole::Back);
    input.nextFrame();
    EXPECT_TRUE(input.backPressed());
    input.keyDown(41, KeyRole::Back);  // the key repeating while held
    input.nextFrame();
    EXPECT_FALSE(input.backPressed());
    EXPECT_TRUE(input.anyKeyOrButton());
    // The key was still held, so the release has to come first for the next keyDown to count as a
    // new press. The second keyUp, in the same frame, must not swallow that press.
    input.keyUp(41);
    input.keyDown(41, KeyRole::Back);
    input.keyUp(41);
    input.nextFrame();
    EXPECT_TRUE(input.backPressed());
    input.nextFrame();
    EXPECT_FALSE(input.backPressed());
    EXPECT_FALSE(input.anyKeyOrButton());
}

TEST(Input, HeldKeysAndButtonsLastUntilReleased) {
    Input input;
    input.keyDown(1, KeyRole::Right);
    input.mouseDown(0, {1, 1});
    // No events arrive between these frames, so the held state has to carry over by itself.
    for (int i = 0; i < 3; ++i) {
        input.nextFrame();
        EXPECT_TRUE(input.right());
        EXPECT_TRUE(input.mouseButton());
    }
    input.releaseAll();
    input.nextFrame();
    EXPECT_FALSE(input.right());
    EXPECT_FALSE(input.mouseButton());
    EXPECT_FALSE(input.anyKeyOrButton());
}

}  // namespace
}  // namespace mg
