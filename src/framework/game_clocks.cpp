#include "framework/game_clocks.h"

#include <algorithm>

namespace mg {

void GameClocks::countframe(int64_t unixnow, int& rendcnt) {
    everysecond = false;
    if (unixnow != lastupcnt) {
        curfps = upcnt;
        realfps = rendcnt;
        rendcnt = 0;
        upcnt = 0;
        lastupcnt = unixnow;
        everysecond = true;
    }
    ++upcnt;
}

void GameClocks::advance(double now, bool pausing) {
    if (pausing) lastnotpaused = std::max(lastnotpaused, now + kResumeDelay);
    if (now > lastnotpaused) {
        const double d = now - lastnotpaused;
        nowg += d;
        nowp += d;
        lastnotpaused = now;
    }
    if (!started_) {
        // A new game starts its frame steps from here, not from the app's start: a first step of the whole uptime
        // would throw a game that moves by diffg thousands of steps ahead at once.
        started_ = true;
        lastr = now;
        lastg = nowg;
    }
    nowr = now;
    diffr = now - lastr;
    lastr = now;
    diffg = nowg - lastg;
    lastg = nowg;
}

}  // namespace mg
