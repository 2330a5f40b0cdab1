// Touches, the mouse and the keys, as the app reads them once a frame.
//
// Two sides: the feeding calls (SDL events in the app, commands in drive) record what happened between two frames;
// nextFrame() turns that into the state of the coming frame, which stays fixed while the frame runs. Positions are
// pixels from the bottom left of the drawable. A press and release that both fall between two frames are still seen
// as held for one frame. The mouse stands in for a finger: its pointer moves only while button 0 is held, or with
// the active touch.
#pragma once

#include "engine/math.h"

#include <cstdint>
#include <vector>

namespace mg {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// One finger on the screen in this frame.
struct Touch {
    int64_t id = 0;    ///< the same for the whole life of the finger
    Vec2 position{0};  ///< pixels from the bottom left
    TouchPhase phase = TouchPhase::Began;
};

/// What a key means to the app; every key, whatever its role, counts as "any key".
enum class KeyRole { Other, Left, Right, Back };

class Input {
public:
    // --- The frame's state, fixed from one nextFrame() to the next.

    /// Fingers of this frame in the order they touched down; an ended one is reported once, then dropped.
    const std::vector<Touch>& touches() const { return frame_.touches; }
    /// Mouse button 0 is held in this frame (or was pressed and released since the last frame).
    bool mouseButton() const { return frame_.mouseButton0; }
    /// The pointer in pixels from the bottom left; it follows the mouse only while button 0 is held, and the
    /// active touch.
    Vec2 pointer() const { return frame_.pointer; }
    /// Any key or any mouse button is held in this frame.
    bool anyKeyOrButton() const { return frame_.anyKeyOrButton; }
    /// The key "left" (the left arrow) is held in this frame.
    bool left() const { return frame_.left; }
    /// The key "right" (the right arrow) is held in this frame.
    bool right() const { return frame_.right; }
    /// The back key (Escape) went down since the last frame.
    bool backPressed() const { return frame_.back; }

    // --- Feeding, between frames. Positions in pixels from the bottom left.

    void touchDown(int64_t id, Vec2 position);
    void touchMove(int64_t id, Vec2 position);
    /// The finger lifted (or the system took it away: cancelled).
    void touchUp(int64_t id, Vec2 position, bool cancelled = false);
    /// Button 0 is the left button, the one that stands in for a finger.
    void mouseDown(int button, Vec2 position);
    void mouseMove(Vec2 position);
    void mouseUp(int button, Vec2 position);
    /// A key by a code unique to it (a scancode) and its role; repeats of a held key are ignored.
    void keyDown(uint32_t code, KeyRole role);
    void keyUp(uint32_t code);
    /// Lets go of every key, button and finger, as when the window loses the focus and would miss the releases.
    void releaseAll();

    /// Makes the state of the coming frame out of everything fed since the last call.
    void nextFrame();

private:
    struct LiveTouch {
        int64_t id;
        Vec2 position;
        bool down = true;  ///< not lifted yet
        bool reportedBegan = false;
        bool moved = false;  ///< moved since the last frame
        bool cancelled = false;
        bool reportedEnd = false;  ///< its end was reported in the frame just made
    };
    struct HeldKey {
        uint32_t code;
        KeyRole role;
    };
    struct FrameState {
        std::vector<Touch> touches;
        bool mouseButton0 = false;
        Vec2 pointer{0};
        bool anyKeyOrButton = false;
        bool left = false, right = false, back = false;
    };

    LiveTouch* findTouch(int64_t id);
    bool roleHeld(KeyRole role) const;
    bool activeTouchIs(int64_t id) const;

    // Live state, changed by the feeding calls.
    std::vector<LiveTouch> liveTouches_;
    std::vector<HeldKey> heldKeys_;
    uint32_t heldButtons_ = 0;     ///< bit n: mouse button n is down
    uint32_t pressedButtons_ = 0;  ///< bit n: button n went down since the last frame
    bool pressedKey_[4] = {};      ///< by role: a key of that role went down since the last frame
    Vec2 livePointer_{0};

    FrameState frame_;
};

}  // namespace mg
