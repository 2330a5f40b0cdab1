// Active play time and the lives, coins and seed of the running game as the framework keeps them: the seconds the
// player was actually touching the game (summed gaps under a minute between activity frames, stored as "activitys"),
// and the per-frame regeneration and saving of lives. One of each per game object.
#pragma once

#include <cstdint>
#include <string_view>

namespace mg {

class Progress;
class Store;

/// Counts active seconds and stores them in whole seconds.
class PlayTime {
public:
    /// A gap between two activity frames this long or longer is a break, not play.
    static constexpr double kBreakSeconds = 60;
    /// Unstored seconds beyond which a flush happens at once.
    static constexpr double kFlushAbove = 10;

    /// An activity frame at engine time `now`: the gap since the last one counts when it is under a minute.
    void userdidsomething(double now, Store& store);
    /// Moves the whole seconds counted so far into the stored "activitys"; `playseconds` becomes the stored total.
    void flushuserdid(Store& store);
    /// Flushes, then the stored total.
    int getplaytime(Store& store);

    double lastuserdidsomething = 0;  ///< engine seconds of the last activity frame
    double unflushedactivity = 0;     ///< active seconds not yet stored
    int playseconds = 0;              ///< the stored "activitys" after the last flush
};

/// Regenerates lives by wall-clock time and saves lives, coins and seed when they change.
class LivesKeeper {
public:
    /// One frame step (`checklives`) for the game `id` at Unix second `unixnow`; returns whether it saved.
    bool checklives(Progress& progress, std::string_view id, int64_t unixnow);

    int lastlives = 0;           ///< lives saved last
    int lastcoins = 0;           ///< coins saved last
    uint64_t lastseed_game = 0;  ///< seed saved last
};

}  // namespace mg
