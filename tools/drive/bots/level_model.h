// An independent model of the tile puzzle's level generator, written from the description of the rules in grid
// coordinates (x to the right, y down from the top row) with its own random generator. The tests compare the game's
// levels with it cell by cell; the bots play by its solutions.
#pragma once

#include "games/puzzle/board.h"

#include <cstdint>
#include <vector>

namespace model {

/// The seeded generator, reimplemented: two 64-bit words, a linear step and the SplitMix64 finaliser.
struct Rng {
    uint64_t s0 = 0, s1 = 0;
    void seed(int v) {
        s0 = static_cast<uint32_t>(v);
        s1 = 0;
    }
    int range(int a, int b) {
        s1 = s1 * 93881771ull + 584377217ull;
        uint64_t z = s0 * 1337ull + s1;
        z ^= z >> 30;
        z *= 0xBF58476D1CE4E5B9ull;
        z ^= z >> 27;
        z *= 0x94D049BB133111EBull;
        z ^= z >> 31;
        s0 = z;
        return a + static_cast<int>(static_cast<uint32_t>(s0) % static_cast<uint32_t>(b - a));
    }
    float value() { return static_cast<float>(range(0, 10000)) / 10000.0f; }
};

/// What the generator reads of the play record.
struct Record {
    int level = 0, wins = 0, skips = 0, wins10 = 0;
};

/// A generated level: kinds, sides and solved places by cell index 1..w*h (entry 0 unused).
struct Level {
    int w = 0, h = 0;
    std::vector<int> kind, tcnt, orgpos;
    bool intutorial = false;
    bool moves_enabled = false;
    int moves_max = 0;  ///< after the limit has been computed
};

/// How a player undoes the scramble: cells to tap in order (flip, ring, pipes), or the solved kinds by cell
/// (digits); nothing for match-three.
struct Solution {
    std::vector<int> taps;
    std::vector<int> solved;
};

/// The level that the game builds for this variant (1..5), record and tutorial state.
Level generate(int variant, const Record& record, bool didtutorial, Solution* solution = nullptr);

/// Whether the settle pass of the level start alone would leave the level won.
bool wonatstart(int variant, const Level& level);

}  // namespace model
