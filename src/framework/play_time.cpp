/*
 * Turns activity frames into stored play seconds, and wall-clock time into regenerated lives. Both
 * parts keep what they last stored, so the store is written when something changed rather than
 * once a frame.
 */
#include "framework/play_time.h"

#include "platform/store.h"
#include "shell/progress.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {
constexpr const char* kActivityKey = "activitys";
}  // namespace

void PlayTime::userdidsomething(double now, Store& store) {
    const double gap = now - lastuserdidsomething;
    if (gap < kBreakSeconds) {
        unflushedactivity += gap;
        if (unflushedactivity > kFlushAbove) flushuserdid(store);
    }
    lastuserdidsomething = now;
}

void PlayTime::flushuserdid(Store& store) {
    const int a = store.getInt(kActivityKey);
    // Whole seconds move to the store and the fraction stays behind: 10.4 unflushed adds 10 and
    // leaves 0.4 for the next flush.
    const int b = int(std::trunc(unflushedactivity));
    unflushedactivity -= b;
    playseconds = saturatedint(int64_t(a) + b);
    if (b > 0) store.setInt(kActivityKey, playseconds);
}

int PlayTime::getplaytime(Store& store) {
    flushuserdid(store);
    return store.getInt(kActivityKey);
}

bool LivesKeeper::checklives(Progress& p, std::string_view id, int64_t unixnow) {
    // In 64 bits: a stored base far from now must not overflow the differences.
    const int64_t t = unixnow;
    bool changed = false;
    if (p.lives_enabled) {
        p.lives_next = 0;
        if (p.lives >= p.lives_max) {
            p.lives_regeneratestart = 0;
        } else if (p.lives_regeneratestart == 0) {
            p.lives_regeneratestart = saturatedint(t);
        } else if (p.lives_regeneratestart > t) {
            // Set while the clock ran ahead: the wait starts now and is stored so, rather than lasting until the
            // clock passes the base again.
            p.lives_regeneratestart = saturatedint(t);
            changed = true;
        }
        // Catches up on time spent away, one life a turn. With 2 lives of 5, a wait of 600, base
        // 1000 and t 2300, the base moves to 1600 and then 2200, giving 4 lives with 100 seconds
        // already waited.
        while (p.lives_regeneratestart != 0 && t - p.lives_regeneratestart > int64_t(p.lives_regenerate)) {
            changed = true;
            if (p.lives >= p.lives_max) {
                p.lives_regeneratestart = 0;
                break;
            }
            ++p.lives;
            p.lives_regeneratestart += p.lives_regenerate;
        }
        // The countdown is filled in at zero lives only: base 2200, wait 600 and t 2300 give 500.
        // The clamp matters when lives_max is 0, since the base is then 0.
        if (p.lives == 0)
            p.lives_next =
                saturatedint(std::max<int64_t>(0, int64_t(p.lives_regenerate) + p.lives_regeneratestart - t));
    }
    if (p.lives != lastlives) {
        lastlives = p.lives;
        changed = true;
    }
    if (p.coins != lastcoins) {
        lastcoins = p.coins;
        changed = true;
    }
    if (p.seed_game != lastseed_game) {
        lastseed_game = p.seed_game;
        changed = true;
    }
    if (changed) p.savelifeinfo(id);
    return changed;
}

}  // namespace mg
