/*
 * Collects touch, mouse and key events in live state and turns it into one frame's snapshot.
 * Feeding calls change only the live side; nextFrame() copies it to frame_ and then clears what
 * lasts a single frame. Held state and "pressed since the last frame" are kept apart, so a quick
 * tap survives until a frame has seen it. Fingers and mouse share one live pointer.
 */
#include "platform/input.h"

#include <algorithm>

namespace mg {

namespace {
constexpr uint32_t kButton0 = 1u;

// A number outside 0 to 31 gives no bit, since shifting by it would be undefined.
uint32_t buttonBit(int button) { return button >= 0 && button < 32 ? 1u << button : 0u; }
}  // namespace

// Skips lifted fingers, so an id used again before its end is reported gets a new entry. The
// pointer holds only until liveTouches_ changes size.
Input::LiveTouch* Input::findTouch(int64_t id) {
    for (LiveTouch& t : liveTouches_)
        if (t.id == id && t.down) return &t;
    return nullptr;
}

// The active touch is the earliest one still down; when it lifts, the next in order takes over.
bool Input::activeTouchIs(int64_t id) const {
    for (const LiveTouch& t : liveTouches_)
        if (t.down) return t.id == id;
    return false;
}

void Input::touchDown(int64_t id, Vec2 position) {
    if (findTouch(id)) return;  // a second down for a finger already down: keep the first
    liveTouches_.push_back({.id = id, .position = position});
    if (activeTouchIs(id)) livePointer_ = position;
}

void Input::touchMove(int64_t id, Vec2 position) {
    LiveTouch* t = findTouch(id);
    if (!t) return;
    t->position = position;
    t->moved = true;
    if (activeTouchIs(id)) livePointer_ = position;
}

void Input::touchUp(int64_t id, Vec2 position, bool cancelled) {
    LiveTouch* t = findTouch(id);
    if (!t) return;
    // Must run before down is cleared, or this finger would no longer count as active.
    if (activeTouchIs(id)) livePointer_ = position;
    t->position = position;
    t->down = false;
    t->cancelled = cancelled;
}

void Input::mouseDown(int button, Vec2 position) {
    heldButtons_ |= buttonBit(button);
    pressedButtons_ |= buttonBit(button);
    if (button == 0) livePointer_ = position;
}

void Input::mouseMove(Vec2 position) {
    if (heldButtons_ & kButton0) livePointer_ = position;
}

void Input::mouseUp(int button, Vec2 position) {
    if (button == 0 && (heldButtons_ & kButton0)) livePointer_ = position;
    heldButtons_ &= ~buttonBit(button);
}

void Input::keyDown(uint32_t code, KeyRole role) {
    // Returning here keeps pressedKey_ unset, so a held back key reports one press.
    for (const HeldKey& k : heldKeys_)
        if (k.code == code) return;  // a repeat
    heldKeys_.push_back({code, role});
    pressedKey_[int(role)] = true;
}

void Input::keyUp(uint32_t code) {
    std::erase_if(heldKeys_, [code](const HeldKey& k) { return k.code == code; });
}

// Lifted fingers stay listed so that nextFrame() can report them as cancelled; presses not yet
// seen are kept too.
void Input::releaseAll() {
    heldKeys_.clear();
    heldButtons_ = 0;
    for (LiveTouch& t : liveTouches_) {
        if (!t.down) continue;
        t.down = false;
        t.cancelled = true;
    }
}

bool Input::roleHeld(KeyRole role) const {
    return pressedKey_[int(role)] ||
           std::any_of(heldKeys_.begin(), heldKeys_.end(), [role](const HeldKey& k) { return k.role == role; });
}

void Input::nextFrame() {
    // A click between frames leaves held 0 and pressed 1, which still gives true.
    frame_.mouseButton0 = ((heldButtons_ | pressedButtons_) & kButton0) != 0;
    frame_.pointer = livePointer_;
    bool anyKeyPressed = std::any_of(std::begin(pressedKey_), std::end(pressedKey_), [](bool b) { return b; });
    frame_.anyKeyOrButton = !heldKeys_.empty() || anyKeyPressed || (heldButtons_ | pressedButtons_) != 0;
    frame_.left = roleHeld(KeyRole::Left);
    frame_.right = roleHeld(KeyRole::Right);
    frame_.back = pressedKey_[int(KeyRole::Back)];

    // A finger is reported as begun on the first frame that sees it, even when it has already lifted; its end is
    // reported on the next frame.
    frame_.touches.clear();
    for (LiveTouch& t : liveTouches_) {
        TouchPhase phase;
        if (!t.reportedBegan)
            phase = TouchPhase::Began;
        else if (!t.down)
            phase = t.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
        else
            phase = t.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        frame_.touches.push_back({t.id, t.position, phase});
        t.reportedBegan = true;
        // A move before the first report is dropped, as Began already carries the latest position.
        t.moved = false;
        t.reportedEnd = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    }
    std::erase_if(liveTouches_, [](const LiveTouch& t) { return t.reportedEnd; });

    pressedButtons_ = 0;
    std::fill(std::begin(pressedKey_), std::end(pressedKey_), false);
}

}  // namespace mg
