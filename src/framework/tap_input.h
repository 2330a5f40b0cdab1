// The game's view of touches, the mouse and the keys: the contact count, the queue of taps, the click gestures,
// the contact and drag positions, and the usable screen beside the banner strip. Read once a frame from the
// platform's input, before the game's frame; games poll the fields and clear what they have used.
//
// Positions are pixels from the bottom left; "normalised" positions run -1..1 across the usable screen (or the
// whole screen where said) and fall outside that range over the banner strip.
#pragma once

#include "engine/math.h"

#include <array>
#include <cstdint>
#include <deque>

namespace mg {

class Input;

/// One queued tap.
struct ctapat {
    Vec2 screenpos{0};  ///< pixels from the bottom left
    Vec2 normalpos{0};  ///< scaled to -1..1 by the usable screen
};

/// The screen as the input step sees it this frame.
struct ScreenMetrics {
    float width = 1, height = 1;  ///< pixels
    float dpi = 160;              ///< dots per inch
};

/// The screen left to the game beside the banner strip, written to the app controller each frame.
struct UsableScreen {
    float scrwidth = 1;    ///< pixels
    float scrheight = 1;   ///< pixels, the banner strip taken off, whole
    bool gui_hor = false;  ///< landscape-shaped: the HUD bar goes on the left
};

/// Click gesture bits of `clicktype`.
namespace clickbits {
constexpr int kPress = 1;      ///< the number of contacts changed to a value above 0
constexpr int kReleased = 2;   ///< no contact for over `minclick` after contacts
constexpr int kDoubleTap = 4;  ///< a press began within `minclick` of the previous one
constexpr int kHold = 8;       ///< a contact held for over `minclick`
}  // namespace clickbits

class TapInput {
public:
    /// Click-timing threshold, seconds.
    static constexpr float minclick = 0.2f;
    /// Taps kept in the queue; the frame step drops the oldest one a frame beyond this.
    static constexpr size_t kMaxQueuedTaps = 10;

    /// Reads the frame's input (steps 1 to 9 of the input step). `bannerheight` is in density-independent units,
    /// `bannermul` the margin factor on it. Returns whether a key, button or touch was
    /// down before the mouse was read (the activity test of the input step).
    bool read(const Input& in, const ScreenMetrics& screen, double now, float bannerheight, float bannermul);

    /// The hidden debug switch: shifts the oldest queued tap into `tapper` (0 for the left quarter, 1 for the right
    /// quarter, nothing in between). Returns whether `tapper` now equals `pattern`.
    bool shifttapper(int pattern);
    /// Drops the oldest tap when more than kMaxQueuedTaps are queued.
    void trimtaps();

    int fingerCount = 0;               ///< contacts this frame: keys held, touches down, mouse button 0
    int ispressing = 0;                ///< copy of fingerCount
    std::deque<ctapat> tapatlist;      ///< taps not yet consumed, oldest first
    int clicktype = 0;                 ///< click gesture bits (clickbits), OR-ed here, cleared by the HUD and games
    Vec2 clickpos{0};                  ///< current contact scaled to -1..1 by the whole screen
    Vec2 clickposorg{0};               ///< current contact, pixels
    Vec2 dragposscreen{0};             ///< drag position, pixels
    Vec2 dragposnormal{0};             ///< drag position scaled to -1..1 by the usable screen
    bool oclickbut = false;            ///< mouse button 0 was held in the previous frame
    bool mousetap = false;             ///< this frame's mouse press queued a tap
    std::array<int, 4> fingercount{};  ///< the last four distinct contact counts, newest first
    std::array<float, 4> timedown{};   ///< engine seconds at which those began, newest first
    uint8_t tapper = 0;                ///< shift register of the taps made while the pause menu is open
    float skiptop = 0;                 ///< pixels kept free for the banner
    float skiptopp = 0;                ///< skiptop as a share of the screen height
    UsableScreen usable;               ///< the usable screen of this frame

private:
    Vec2 usablenormal(Vec2 p) const;
    void keys(const Input& in, const ScreenMetrics& screen);
    void history(float now);
    void gestures(float now);
};

}  // namespace mg
