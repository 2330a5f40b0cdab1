// What each game's bot decides, read from drive's `detail` of that game. The play-through tests and the benchmark
// share these decisions; each says what it would do next and leaves the taps to its caller.
#pragma once

#include "engine/math.h"
#include "games/runner/rhythm_run.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mg::bots {

using json = nlohmann::ordered_json;

// ---- The rhythm runner: a finger that follows the guide path ----

/// Rows the ball runs in one frame at the starting pace.
inline constexpr float kRhythmRowsPerFrame = 85.0f * 4 / 60 / 60;

/// The guide path of a run's seed, by the game's own rules.
class RhythmGuide {
public:
    /// The guide's x at `row` of the track of the detail's seed.
    float at(const json& detail, float row);

private:
    RhythmLooks quiet_;
    RhythmRun run_{quiet_};
};

/// The finger's x, in pixels of a screen `width` wide, that steers the ball to lane position `target` (-5 to 5).
float rhythmfinger(float target, float width);
/// The rhythm runner's lane (0 to 4) with the most dropping cells in the rows ahead, the first of equals: a way to
/// fall.
int mostdroppinglane(const json& detail);

// ---- The two-lane runner: hops over what the rows ahead hold ----

/// Whether side 0 (bit 0 of the lane code clear) or side 1 of a row's bits is deadly.
bool lanedeadly(int bits, int side);
/// Whether the wheel is to hop this frame.
bool lanehop(const json& detail);

// ---- The slug: a finger on the side toward the nearest gold ----

enum class SlugHold { none, left, right };

/// The side toward the nearest gold, or none when it lies straight ahead.
SlugHold towardgold(const json& detail);

// ---- The walker: keeps to the land ahead ----

/// The 9 x 9 tiles around the walker, as its detail shows them.
class WalkerSight {
public:
    using Tile = std::pair<int, int>;
    enum Kind { floor = 0, gem = 1, tree = 2, water = 3, unseen = -1 };

    explicit WalkerSight(const json& detail);
    Kind kind(Tile t) const;
    /// The next tile from t walking `direction` (2 = -x, 3 = -y).
    static Tile step(Tile t, int direction);
    /// Dry tiles on the best way on from t, entering by `direction`, `depth` steps deep: the length of land ahead,
    /// tiles out of sight counting as land.
    int reach(Tile t, int direction, int depth) const;
    /// The tile under the walker.
    Tile at() const { return at_; }

private:
    std::map<Tile, int> tiles_;
    Tile at_{0, 0};
};

/// Whether a tap now turns the walker, standing on a new tile, toward the longer way over land.
bool walkerturns(const WalkerSight& sight, int direction);

// ---- The tower stacker: taps when the sliding block is over the tower ----

/// Where the sliding block's corner is, off the last block's corner.
Vec2 swingoffset(const json& detail);
/// Whether a block predicted at `next` off the tower lands exactly enough to keep the tower's width.
inline bool overtower(Vec2 next) { return std::abs(next.x) < 0.4f && std::abs(next.y) < 0.4f; }

// ---- The tile puzzle ----

/// A swap of two cells (1-based) that wins a match-three board, found by trying every cube and neighbour on the
/// game's rules.
std::optional<std::pair<int, int>> matchwin(const std::vector<int>& kinds, int w, int h);

// ---- The board game ----

/// The code of the shown piece on each cell, by (x, y).
using BoardCells = std::map<std::pair<int, int>, std::string>;
/// Whether swapping a and b puts a piece on a line of three of its colour.
bool makesline(BoardCells cells, std::pair<int, int> a, std::pair<int, int> b);
/// The first swap of neighbours, row by row, that makes a line; none when there is none.
std::optional<std::pair<std::pair<int, int>, std::pair<int, int>>> boardmove(const BoardCells& cells);

}  // namespace mg::bots
