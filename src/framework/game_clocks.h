// The running game's clocks: the game clock that stands still while a menu is open during play, its frame steps,
// and the once-a-second frame counters. One set per game object, so every game starts its clocks afresh.
#pragma once

#include <cstdint>

namespace mg {

class GameClocks {
public:
    /// Seconds the game clock waits after a menu closes before it runs again.
    static constexpr double kResumeDelay = 1;

    /// Counts one frame step; on the first step of a new Unix second the counters of the last second are taken
    /// (`curfps`, `realfps` from `rendcnt`, which is then cleared) and `everysecond` is set for this step.
    void countframe(int64_t unixnow, int& rendcnt);

    /// Moves the clocks to the engine time `now`. `pausing` is true while a menu is open during play: the game
    /// clock stands still then and until kResumeDelay after the menu closed. On a game's first step both frame
    /// steps are 0, and the game clock starts at engine time.
    void advance(double now, bool pausing);

    double nowg = 0;           ///< game clock, seconds: engine time less the paused spans
    double nowp = 0;           ///< second game clock, advanced with nowg; games may reset it
    double nowr = 0;           ///< engine time of the step
    double diffg = 0;          ///< game clock's advance in this step
    double diffr = 0;          ///< engine time's advance in this step
    double lastg = 0;          ///< game clock of the previous step
    double lastr = 0;          ///< engine time of the previous step
    double lastnotpaused = 0;  ///< engine time up to which the game clock has been carried
    bool everysecond = false;  ///< this is the first step of a new Unix second
    int upcnt = 0;             ///< steps counted in this second
    int64_t lastupcnt = 0;     ///< the Unix second being counted
    int curfps = 0;            ///< steps in the previous second
    int realfps = 0;           ///< frames drawn through the render texture in the previous second
    double ptwt = 0;           ///< real seconds of the previous frame, for the frame-gap watchdog

private:
    bool started_ = false;  ///< a step has run
};

}  // namespace mg
