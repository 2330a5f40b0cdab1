/*
 * Turns a game's `detail` into the next decision without sending a command or advancing a frame.
 * Most functions are plain geometry or counting on that snapshot, while the rhythm guide and
 * matchwin ask the game's own rule classes. Callers pass a fresh detail for each decision and
 * carry out the result themselves. Directions, lane numbers and cell numbering follow the games,
 * so a change there must be matched here.
 */
#include "drive/bots/game_bots.h"

#include "games/puzzle/puzzle_rules.h"
#include "games/runner/lane_track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mg::bots {

float RhythmGuide::at(const json& detail, float row) {
    // Set on each call, so one guide can serve runs with different seeds. The cast keeps the bits
    // of a negative number.
    run_.seed_game = uint64_t(detail["seed_game"].get<int64_t>());
    return run_.guidepositionat(row).x;
}

// Maps -5 to 5 onto 0 to `width` and holds targets beyond that at the edge: target 2.5 on a width
// of 400 gives (0.5 + 1) / 2 * 400 = 300.
float rhythmfinger(float target, float width) { return (std::clamp(target / 5, -1.0f, 1.0f) + 1) / 2 * width; }

bool lanedeadly(int bits, int side) {
    const int floorbit = side ? rowbits::floor1 : rowbits::floor0, wall = side ? rowbits::wall1 : rowbits::wall0;
    return !(bits & floorbit) || (bits & wall);
}

bool lanehop(const json& d) {
    // A tap becomes a hop once no lane change runs; the next row has then been tested. A deadly row after it must
    // be hopped over now; a deadly row one further is hopped over early in the row, when the landing rows on the
    // other side hold, so that a half-row settle after the landing cannot trap the wheel.
    const float posz = d["posz"], frac = posz - std::floor(posz);
    const int side = d["pos"].get<int>() & 1;
    auto row = [&](int k) { return d["rows"][k].get<int>(); };
    const bool chance = posz > d["jumpend"].get<float>() && d["yesclick"] == 0;
    // The near row forces a hop whatever the landing looks like. The row after it does so only
    // early in the row: a posz of 12.3 qualifies, 12.5 does not. The landing is tested on side 1 -
    // side because a hop changes sides.
    return chance && (lanedeadly(row(2), side) || (lanedeadly(row(3), side) && frac < 0.45f &&
                                                   !lanedeadly(row(5), 1 - side) && !lanedeadly(row(6), 1 - side)));
}

int mostdroppinglane(const json& d) {
    int best = 2, most = -1;
    for (int lane = 0; lane < 5; ++lane) {
        int drops = 0;
        for (const json& row : d["blocker"]) drops += row[lane + 1] == 2;
        // Strictly more, so the first of equal lanes stays: counts 1, 3, 3, 0, 2 give lane 1.
        if (drops > most) most = drops, best = lane;
    }
    return best;
}

SlugHold towardgold(const json& d) {
    const Vec2 head{d["xp"].get<float>(), d["yp"].get<float>()};
    // "dir" counts whole turns: 0 heads toward +y with +x on the right, 0.25 heads toward +x with
    // -y on the right.
    const float a = 2 * std::numbers::pi_v<float> * d["dir"].get<float>();
    const Vec2 heading{std::sin(a), std::cos(a)}, right{std::cos(a), -std::sin(a)};
    float best = 1e9f;
    Vec2 to{0};
    for (const json& g : d["golds"]) {
        const Vec2 t = Vec2(g[0].get<float>(), g[1].get<float>()) - head;
        if (glm::length(t) < best) best = glm::length(t), to = t;
    }
    if (best > 1e8f) return SlugHold::none;
    const float side = glm::dot(to, right), ahead = glm::dot(to, heading);
    // Straight ahead means within a tenth of the forward distance: 10 ahead and 0.5 aside needs no
    // turn, 2 aside does. Gold behind the head fails the first test, so it always asks for a turn.
    if (ahead > 0 && std::abs(side) < 0.1f * ahead) return SlugHold::none;
    return side > 0 ? SlugHold::right : SlugHold::left;
}

WalkerSight::WalkerSight(const json& d) {
    for (const json& t : d["tiles"]) tiles_[{t[0].get<int>(), t[1].get<int>()}] = t[2].get<int>();
    // Rounds to the nearest tile with floor, because a plain cast would pull negative positions
    // toward zero.
    at_ = {int(std::floor(d["playpos"][0].get<float>() + 0.5f)), int(std::floor(d["playpos"][1].get<float>() + 0.5f))};
}

WalkerSight::Kind WalkerSight::kind(Tile t) const {
    auto it = tiles_.find(t);
    return it == tiles_.end() ? unseen : Kind(it->second);
}

WalkerSight::Tile WalkerSight::step(Tile t, int direction) {
    return direction == 2 ? Tile{t.first - 1, t.second} : Tile{t.first, t.second - 1};
}

int WalkerSight::reach(Tile t, int direction, int depth) const {
    const Tile n = step(t, direction);
    const Kind k = kind(n);
    if (k == water) return 0;
    // An unseen tile counts as one and ends the way. With depth 4 the result is therefore at most
    // 5; trees and gems count like floor.
    if (k == unseen || depth == 0) return 1;
    return 1 + std::max(reach(n, 2, depth - 1), reach(n, 3, depth - 1));
}

bool walkerturns(const WalkerSight& sight, int direction) {
    const int other = direction == 2 ? 3 : 2;
    // Equal ways keep the walker going straight, which saves a tap.
    return sight.reach(sight.at(), other, 4) > sight.reach(sight.at(), direction, 4);
}

Vec2 swingoffset(const json& d) {
    return {d["fposX"].get<float>() - d["lposX"].get<float>(), d["fposY"].get<float>() - d["lposY"].get<float>()};
}

std::optional<std::pair<int, int>> matchwin(const std::vector<int>& kinds, int w, int h) {
    using namespace puzzle;
    for (int a = 1; a <= w * h; a++) {
        if (!iscube(static_cast<otypes>(kinds[a - 1]))) continue;
        for (int b : {a - 1, a + 1, a - w, a + w}) {
            // Neighbours by number can lie on different rows: at width 9, cells 9 and 10 are
            // rejected as a pair.
            if (b < 1 || b > w * h || (std::abs(b - a) == 1 && (a - 1) / w != (b - 1) / w)) continue;
            // A fresh set of rules for each trial, so that one swap leaves nothing behind for the
            // next. The two hits are the same two taps the caller will make.
            PuzzleRules p;
            p.gametype = kMatch;
            p.reinit(w, h);
            for (int i = 1; i <= w * h; i++) p.s[i].objtype = static_cast<otypes>(kinds[i - 1]);
            p.doanim = true;
            p.reallyhit(a);
            p.reallyhit(b);
            p.matchit();
            if (p.iswon()) return std::pair{a, b};
        }
    }
    return std::nullopt;
}

bool makesline(BoardCells cells, std::pair<int, int> a, std::pair<int, int> b) {
    // Works on the by-value copy. Indexing also adds a missing cell with an empty code, so neither
    // end reads as '?'; otherwise the run below would go on past the edge, where every cell gives
    // '?'.
    std::swap(cells[a], cells[b]);
    auto colour = [&](int x, int y) {
        auto it = cells.find({x, y});
        return it != cells.end() ? it->second[0] : '?';
    };
    for (auto [x, y] : {a, b}) {
        auto run = [&](int dx, int dy) {
            int n = 0;
            while (colour(x + dx * (n + 1), y + dy * (n + 1)) == colour(x, y)) ++n;
            return n;
        };
        if (run(1, 0) + run(-1, 0) >= 2 || run(0, 1) + run(0, -1) >= 2) return true;
    }
    return false;
}

std::optional<std::pair<std::pair<int, int>, std::pair<int, int>>> boardmove(const BoardCells& cells) {
    // Right and lower neighbours suffice, since the other two directions would test the same pairs
    // again.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            for (auto n : {std::pair{x + 1, y}, std::pair{x, y + 1}})
                if (n.first < 9 && n.second < 9 && makesline(cells, {x, y}, n)) return std::pair{std::pair{x, y}, n};
    return std::nullopt;
}

}  // namespace mg::bots
