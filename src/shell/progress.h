// What the app remembers of the running game id and of the player: the values loaded from the key-value store at
// each game start (lives, coins, seed, play record, user id, mute), the per-game and global keys, and saving
// them back. Owned by the app controller as `control.progress`; games reach the fields through `ZevController`.
//
// Per-game keys are the game id, "_" and a tag ("moxc1_lives"). Missing keys read as 0 or the empty text.
#pragma once

#include "shell/play_record.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace mg {

class Store;

/// `v` held within the int range, for counts added to stored values: a count that is already huge stops at the
/// bound instead of wrapping.
inline int saturatedint(int64_t v) {
    return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// A stored Unix time stamp as the app takes it at Unix second `unixnow`: one that lies in the future was written
/// while the clock ran ahead, and counts as now, so that a clock set right neither locks the player out nor stalls
/// what the stamp spaces out.
inline int64_t notlaterthan(int64_t stamp, int64_t unixnow) { return std::min(stamp, unixnow); }

/// The running id's stored values and the global keys.
class Progress {
public:
    /// Most lives or coins the app reads from the store; a stored count beyond it, or below 0, reads as the bound.
    static constexpr int kMostCount = 1'000'000'000;

    /// The store must outlive the progress.
    explicit Progress(Store& store) : store_(store) {}

    /// The per-game key of `tag` for the game id `id`.
    static std::string localkey(std::string_view id, std::string_view tag);
    /// The stored int of game `id`'s `tag`; 0 when absent.
    int loadlocalint(std::string_view id, std::string_view tag) const;
    /// The stored text of game `id`'s `tag`; empty when absent.
    std::string loadlocalstring(std::string_view id, std::string_view tag) const;
    /// Stores an int under game `id`'s `tag`.
    void setlocalint(std::string_view id, std::string_view tag, int value);
    /// Stores a text under game `id`'s `tag`.
    void setlocalstring(std::string_view id, std::string_view tag, std::string_view value);

    /// Stores "sfxmute" from `setting_sfxmute`.
    void savesettings();
    /// Stores the lives, their regeneration base, the coins and the low 32 bits of the seed of game `id`.
    void savelifeinfo(std::string_view id);
    /// Stores them only where they differ from what is stored (the end of a game).
    void savelifeinfoifchanged(std::string_view id);
    /// Loads the record of game `id` and its totals.
    void loadrecord(std::string_view id);
    /// Puts `letter` in front of the record of game `id` and stores it with its totals.
    void addtrackrecord(std::string_view id, char letter);
    /// Replaces the newest record of game `id` and stores it with its totals; nothing on an empty record.
    void modtrackrecord(std::string_view id, char letter);

    /// The Unix time stamp stored under the key `key`, taken at Unix second `unixnow`; one in the future is stored
    /// again as now (`notlaterthan`). 0 when absent.
    int loadtimestamp(const std::string& key, int64_t unixnow);

    /// The stored count of game starts.
    int getappstarts() const;
    /// Seconds since the first start, from `unixnow`.
    int installago(int64_t unixnow) const;

    /// The store itself, for global keys.
    Store& store() { return store_; }
    /// The store itself, for global keys.
    const Store& store() const { return store_; }

    int setting_uid = 0;            ///< user id, 1 to 99999999 once made
    bool setting_sfxmute = true;    ///< sound effects muted; replaced at the first load
    int configversion = 0;          ///< 1 once this id has started before
    uint64_t seed_game = 0;         ///< game seed; only its low 32 bits are stored
    int lives = 0;                  ///< lives
    int lives_max = 0;              ///< lives regenerate up to this
    int lives_regenerate = 0;       ///< seconds per regenerated life
    int lives_regeneratestart = 0;  ///< Unix seconds from which the next life regenerates; 0 when none is due
    int lives_next = 0;             ///< seconds until the next life while lives are 0
    bool lives_enabled = false;     ///< the running game uses lives; cleared at every switch
    int coins = 0;                  ///< coins
    bool coins_enabled = false;     ///< coins are shown; cleared at every switch
    PlayRecord record;              ///< the play record and its statistics

private:
    /// Stores the record of game `id` and its totals, which a later load reads back: the letters alone lose count
    /// beyond 1000 plays.
    void storerecord(std::string_view id);

    Store& store_;
};

}  // namespace mg
