/*
 * Condenses touches, keys and the mouse into one contact count, a tap queue and gesture bits. A
 * read sizes the usable screen first, because tap scaling divides by it, then takes keys, touches
 * and the mouse in turn, the later ones overwriting the click position. The resulting count feeds
 * a short history of changes from which the gestures are timed.
 */
#include "framework/tap_input.h"

#include "platform/input.h"

#include <cmath>

namespace mg {

Vec2 TapInput::usablenormal(Vec2 p) const { return {p.x / usable.scrwidth * 2 - 1, p.y / usable.scrheight * 2 - 1}; }

void TapInput::keys(const Input& in, const ScreenMetrics& screen) {
    bool any = false;
    if (in.anyKeyOrButton()) {
        ++fingerCount;
        clickpos = clickposorg = {0, 0};
        any = true;
    }
    if (in.left()) {
        clickpos = clickposorg = {-0.75f, 0};
        any = true;
    }
    // Tested last, so right wins when both directions are held; 0.75 becomes the pixel at 0.875 of
    // the width.
    if (in.right()) {
        clickpos = clickposorg = {0.75f, 0};
        any = true;
    }
    if (any) clickposorg = {screen.width * (clickpos.x + 1) * 0.5f, screen.height * (clickpos.y + 1) * 0.5f};
}

bool TapInput::read(const Input& in, const ScreenMetrics& screen, double now, float bannerheight, float bannermul) {
    fingerCount = 0;
    // Density-independent units to pixels: height 50, factor 1.2 and 320 dpi keep 120 pixels free.
    skiptop = bannerheight * bannermul * screen.dpi / 160;
    skiptopp = skiptop / screen.height;
    usable.scrwidth = screen.width;
    usable.scrheight = std::trunc(screen.height - skiptop);
    usable.gui_hor = usable.scrwidth >= usable.scrheight;

    keys(in, screen);
    for (const Touch& t : in.touches()) {
        dragposscreen = t.position;
        dragposnormal = usablenormal(t.position);
        // Queued at the start of a touch, so a finger held down gives one tap however long it
        // stays.
        if (t.phase == TouchPhase::Began) tapatlist.push_back({t.position, dragposnormal});
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) {
            clickposorg = t.position;
            clickpos = {t.position.x / screen.width * 2 - 1, t.position.y / screen.height * 2 - 1};
            ++fingerCount;
        }
    }
    const bool contact = fingerCount >= 1;

    // The mouse stands in for a finger. Its taps take the banner strip off (without the margin factor), touch
    // taps do not: both as the platforms have always reported them.
    const bool m = in.mouseButton();
    const Vec2 p = in.pointer();
    dragposscreen = p;
    dragposnormal = usablenormal(p);
    // True in the first frame of a press only, by comparison with the button state kept from the
    // previous read.
    mousetap = m && !oclickbut;
    if (m) {
        if (mousetap) {
            const float strip = bannerheight * screen.dpi / 160;
            tapatlist.push_back({p, {p.x / usable.scrwidth * 2 - 1, (p.y - strip) / usable.scrheight * 2 - 1}});
        }
        clickposorg = p;
        ++fingerCount;
        clickpos = {p.x / screen.width * 2 - 1, p.y / screen.height * 2 - 1};
    }
    oclickbut = m;
    ispressing = fingerCount;

    history(float(now));
    // Once a reader clears clicktype, no gesture bit is added until the contact count changes to a
    // value above 0.
    if (clicktype & clickbits::kPress) gestures(float(now));
    return contact;
}

// Records changes, not frames: counts of 0, 1, 1, 0 leave 0, 1, 0, 0 with the newest first.
void TapInput::history(float now) {
    if (fingerCount == fingercount[0]) return;
    for (int i = 3; i > 0; --i) {
        fingercount[size_t(i)] = fingercount[size_t(i - 1)];
        timedown[size_t(i)] = timedown[size_t(i - 1)];
    }
    fingercount[0] = fingerCount;
    timedown[0] = now;
    if (fingercount[0] >= 1) clicktype |= clickbits::kPress;
}

void TapInput::gestures(float now) {
    if (fingercount[0] != 0) {
        if (now - timedown[0] > minclick) clicktype |= clickbits::kHold;
        // Compares the starts of two presses: one at 1.00 and the next at 1.15 are 0.15 apart and
        // count as a double tap.
        if (fingercount[1] == 0 && fingercount[2] != 0 && timedown[0] - timedown[2] < minclick)
            clicktype |= clickbits::kDoubleTap;
    } else if (fingercount[1] != 0 && now - timedown[0] > minclick) {
        clicktype |= clickbits::kReleased;
    }
}

// The tap is read but stays queued, so the caller must see to its removal. A left tap turns binary
// 101 into 1010, a right one into 1011, and bits beyond the eighth fall off.
bool TapInput::shifttapper(int pattern) {
    if (tapatlist.empty()) return false;
    const float x = tapatlist.front().normalpos.x;
    if (x < -0.5f) tapper = uint8_t(tapper << 1);
    if (x > 0.5f) tapper = uint8_t((tapper << 1) | 1);
    return tapper == pattern;
}

void TapInput::trimtaps() {
    if (tapatlist.size() > kMaxQueuedTaps) tapatlist.pop_front();
}

}  // namespace mg
