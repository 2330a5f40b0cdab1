// The animation pass: every item glides toward its goal at a constant speed in real time, wobbles while its
// attention lasts, shows while active, hides once an inactive item has arrived, and leaves the HUD once it was
// marked to die and has arrived.
#include "hud/hud.h"
#include "hud/steering.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kMoveSpeed = 4;        ///< HUD units a second
constexpr float kTurnSpeed = 432;      ///< degrees a second, the three Euler angles as one vector
constexpr float kScaleSpeed = 4;       ///< scale units a second
constexpr float kArrived = 0.01f;      ///< closer than this to the goal is there
constexpr float kWobble = 0.25f;       ///< the wobble's swing, plus or minus
constexpr double kKeepDrawing = 0.05;  ///< seconds of drawing each pass asks for

/// Moves `current` toward `goal` at `speed` for `seconds`; snaps and returns true once within kArrived.
bool glide(Vec3& current, Vec3 goal, float speed, float seconds) {
    advancel(seconds, current, goal, speed);
    if (glm::length(goal - current) < kArrived) {
        current = goal;
        return true;
    }
    return false;
}

void show(zvguic& item, bool on) {
    if (item.o) item.o.setActive(on);
}

}  // namespace

void Hud::animate(double now, double diffr) {
    const float step = float(diffr);
    for (size_t n = zvguilist.size(); n-- > 0;) {
        zvguic& it = *zvguilist[n];
        if (!it.inited) it.doinit();
        if (it.lastmove == 0) it.lastmove = now;
        it.progress = std::max(0.0f, it.progress - float(now - it.lastmove));
        if (it.finished) {
            it.ismoving = false;
            if (it.goalposition != it.toposition || it.goalrotation != it.torotation || it.goalscale != it.toscale) {
                it.fromposition = it.currposition;
                it.fromrotation = it.currrotation;
                it.fromscale = it.currscale;
                it.fromactive = it.active;
                it.toposition = it.goalposition;
                it.torotation = it.goalrotation;
                it.toscale = it.goalscale;
                it.progmax = it.progress = zvguic::kTransitionSeconds;
                it.ismoving = true;
                if (it.active) show(it, true);
            }
        }
        it.progresss = it.progmax > 0 ? 0.5f - 0.5f * std::cos(kPi * it.progress / it.progmax) : 0;
        if (dbg_blinkgui && it.progress > 0) show(it, int(std::floor(it.progress * 10)) % 2 == 1);

        it.finished = true;
        float wobble = 1;
        if (it.attentiont > now) {
            wobble = 1 + kWobble * std::sin(-4 * kPi * float(it.attentiont - now));
            it.finished = false;
        }
        if (!glide(it.currposition, it.goalposition, kMoveSpeed, step)) it.finished = false;
        if (!glide(it.currrotation, it.goalrotation, kTurnSpeed, step)) it.finished = false;
        if (!glide(it.currscale, it.goalscale, kScaleSpeed, step)) it.finished = false;
        it.ismoving = !it.finished;
        if (!it.nowobble) changemore = true;

        if (it.o) {
            it.o.setLocalPosition(it.currposition);
            it.o.setLocalEulerAngles(it.currrotation);
            it.o.setLocalScale(it.currscale * wobble);
        }
        it.lastmove = now;
        if (it.active) {
            it.invisible = false;
            show(it, true);
        }
        if (it.finished) {
            it.resetpos = false;
            if (!it.active) {
                it.invisible = true;
                show(it, false);
            }
        } else {
            changemore = true;
        }
    }
    removedead();
    for (const HudItemPtr& item : zvguilist) item->replace = false;
    actions_.happenmore(kKeepDrawing);
}

void Hud::removedead() {
    for (bool removed = true; removed;) {
        removed = false;
        for (size_t n = zvguilist.size(); n-- > 0;) {
            const HudItemPtr item = zvguilist[n];
            if (!item->finished || !item->die) continue;
            if (item == button_page0) button_page0 = nullptr;
            item->goodbye();
            zvguilist.erase(zvguilist.begin() + std::ptrdiff_t(n));
            removed = true;
        }
    }
}

}  // namespace mg
