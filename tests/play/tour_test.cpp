// One run of the app, as a player makes it: from the all-games collection into every game it lists, through play
// to that game's end and back by the back key; then the other collections by their own game lists, and the ids
// that no menu lists through the way the command line reaches them. After the first frames every step is a tap, a
// drag or the back key. Each game is played by a simple strategy that reads what the rig shows of it.
#include "drive/bots/game_bots.h"
#include "games/puzzle/puzzle_rules.h"
#include "games/runner/lane_track.h"
#include "games/runner/rhythm_run.h"
#include "player.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <vector>

namespace mg::play {
namespace {

// ---- Tile puzzles

/// The board on screen as rules that can be tried without a scene.
puzzle::PuzzleRules boardof(const json& d, int variant) {
    puzzle::PuzzleRules p;
    p.gametype = variant;
    p.doanim = true;  // the game's own setting: the match-three settle pass clears lines only with it
    p.reinit(d["w"].get<int>(), d["h"].get<int>());
    for (int i = 1; i <= p.s.blockswh; ++i) {
        p.s[i].objtype = puzzle::otypes(d["objtype"][i - 1].get<int>());
        p.s[i].tcnt = d["tcnt"][i - 1].get<int>();
    }
    return p;
}

/// The board after tapping `cells` in turn, as the game applies each tap.
puzzle::PuzzleRules after(puzzle::PuzzleRules p, std::initializer_list<int> cells) {
    for (int c : cells) {
        p.reallyhit(c);
        p.matchit();
    }
    return p;
}

/// The shortest run of single taps, up to `depth` long, that wins the board (flip, ring and pipes).
bool singletaps(puzzle::PuzzleRules p, int depth, std::vector<int>& taps) {
    if (p.iswon()) return true;
    if (depth == 0) return false;
    for (int i = 1; i <= p.s.blockswh; ++i) {
        puzzle::PuzzleRules q = p;
        if (!q.reallyhit(i)) continue;
        q.matchit();
        taps.push_back(i);
        if (singletaps(q, depth - 1, taps)) return true;
        taps.pop_back();
    }
    return false;
}

/// What is left to do on a board: cubes still there and tiles still reversed.
int unfinished(puzzle::PuzzleRules p) { return p.countends() + p.flipunfinished; }

/// Moves of two taps each (digit swaps, cube moves), each the one that leaves least unfinished, until won.
std::vector<int> greedypairs(puzzle::PuzzleRules p, bool neighboursonly) {
    std::vector<int> taps;
    for (int move = 0; move < 40 && !p.iswon(); ++move) {
        std::optional<std::pair<int, int>> best;
        int least = unfinished(p);
        for (int a = 1; a <= p.s.blockswh; ++a)
            for (int b = a + 1; b <= p.s.blockswh; ++b) {
                const bool adjacent = (b == a + 1 && p.s.yof(a) == p.s.yof(b)) || b == a + p.s.blocksw;
                if (neighboursonly && !adjacent) continue;
                for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
                    const int left = unfinished(after(p, {x, y}));
                    if (left < least) least = left, best = std::pair{x, y};
                }
            }
        if (!best) break;
        p = after(p, {best->first, best->second});
        taps.insert(taps.end(), {best->first, best->second});
    }
    return taps;
}

/// Frames until no tile animation is queued.
void settle(Player& p) {
    p.waitfor([&] { return p.detail()["animating"] == false; }, 1200, 10);
    p.frames(5);
}

/// Starts a level and wins it with taps on its cells, the taps found by trying them on the rules first.
void playpuzzle(Player& p, int variant) {
    ASSERT_EQ(p.gameover(), 3);
    ASSERT_TRUE(p.tap("button_play"));
    settle(p);
    ASSERT_EQ(p.gameover(), 0);
    EXPECT_TRUE(p.shows("button_pause"));
    const json d = p.detail();
    const puzzle::PuzzleRules board = boardof(d, variant);
    ASSERT_FALSE(puzzle::PuzzleRules(board).iswon());
    std::vector<int> taps;
    if (variant == puzzle::kDigits || variant == puzzle::kMatch) {
        taps = greedypairs(board, variant == puzzle::kMatch);
    } else {
        for (int depth = 1; depth <= 6 && taps.empty(); ++depth) singletaps(board, depth, taps);
    }
    ASSERT_FALSE(taps.empty()) << "no way to win found on " << d.dump();
    for (int cell : taps) {
        p.tapat(d["cells"][cell - 1]);
        if (variant == puzzle::kPipes || variant == puzzle::kMatch) settle(p);  // taps wait for the slide
    }
    settle(p);
    EXPECT_EQ(p.gameover(), 2) << p.detail().dump();
    EXPECT_EQ(p.state()["inmenu"], true);  // the end panel
    EXPECT_TRUE(p.shows("button_nextlevel") || p.shows("button_restart") || p.shows("button_play"));
}

// ---- Tower stacker

/// Where the sliding block's corner is, off the last block's corner.
Vec2 swing(const json& d) {
    return {d["fposX"].get<float>() - d["lposX"].get<float>(), d["fposY"].get<float>() - d["lposY"].get<float>()};
}

/// Taps empty space once the next frame's swing is predicted to satisfy `wanted`.
template <class Wanted>
bool dropwhen(Player& p, Wanted wanted) {
    Vec2 last = swing(p.detail());
    for (int f = 0; f < 1800; ++f) {
        p.frames(1);
        const json d = p.detail();
        const Vec2 now = swing(d), next = 2.0f * now - last;
        last = now;
        if (wanted(next, d)) {
            p.tapat(270, 250, 16);  // below the tower, clear of every button
            return true;
        }
    }
    return false;
}

void playwedgle(Player& p) {
    ASSERT_TRUE(p.tap("button_play"));
    ASSERT_EQ(p.gameover(), 0);
    for (int level = 0; level < 3; ++level) {
        const int before = p.score();
        ASSERT_TRUE(dropwhen(p, [](Vec2 n, const json&) { return std::abs(n.x) < 0.4f && std::abs(n.y) < 0.4f; }));
        ASSERT_EQ(p.gameover(), 0);
        EXPECT_EQ(p.score(), before + 1);
    }
    ASSERT_TRUE(dropwhen(p, [](Vec2 n, const json& d) {
        return std::abs(n.x) > d["blockW"].get<float>() + 1 || std::abs(n.y) > d["blockH"].get<float>() + 1;
    }));
    EXPECT_TRUE(p.waitfor([&] { return p.gameover() == 2; }, 300));  // the tower is done
    EXPECT_TRUE(p.waitfor([&] { return p.shows("close"); }, 120));
}

// ---- Slug

void playslug(Player& p) {
    p.frames(200);  // the play button takes taps once the start page has faded
    ASSERT_TRUE(p.tap("button_play"));
    ASSERT_EQ(p.gameover(), 0);
    constexpr float kLeftX = 30, kRightX = 510, kHoldY = 600;  // the side thirds, clear of buttons
    int held = 0;                                              // -1 left, 1 right, 0 no finger
    auto hold = [&](int side) {
        if (side == held) return;
        if (side == 0)
            p.run("up");
        else
            p.run(std::string(held == 0 ? "down " : "move ") + std::to_string(side < 0 ? kLeftX : kRightX) + " " +
                  std::to_string(kHoldY));
        held = side;
    };
    // Toward the nearest gold until the slug is long enough to meet itself.
    const int start = p.detail()["dstlen"].get<int>();
    json d = p.detail();
    for (int f = 0; f < 60 * 120 && d["dstlen"].get<int>() < 250 && p.gameover() == 0; f += 2) {
        const bots::SlugHold h = bots::towardgold(d);
        hold(h == bots::SlugHold::none ? 0 : h == bots::SlugHold::right ? 1 : -1);
        p.frames(2);
        d = p.detail();
    }
    ASSERT_EQ(p.gameover(), 0) << "ran into itself while still hunting";
    EXPECT_GT(d["dstlen"].get<int>(), start);  // gold eaten
    EXPECT_GT(p.score(), 0);
    hold(1);  // tight circles: the head meets the body within a turn
    EXPECT_TRUE(p.waitfor([&] { return p.gameover() == 2; }, 600));
    hold(0);
    EXPECT_TRUE(p.waitfor([&] { return p.state()["inmenu"] == true; }, 60));
}

// ---- Walker

void playwalker(Player& p) {
    p.frames(200);
    ASSERT_TRUE(p.tap("button_play"));
    ASSERT_EQ(p.gameover(), 0);
    const json start = p.detail()["playpos"];
    p.tapat(270, 600, 1);  // walk
    // Straight on until the water.
    EXPECT_TRUE(p.waitfor([&] { return p.gameover() == 2; }, 60 * 60, 10));
    EXPECT_NE(p.detail()["playpos"], start);
    EXPECT_TRUE(p.waitfor([&] { return p.state()["inmenu"] == true; }, 120));
}

// ---- Rhythm runner

/// Steers the ball with a finger held at mid height, at the lane `aim` picks for the row ahead, while `go` holds.
template <class Aim, class Go>
void steer(Player& p, Aim aim, Go go) {
    constexpr float kWidth = 540, kRowsPerFrame = RhythmRun::BPM * 4 / 60 / 60;
    p.run("down 270 600");
    for (json d = p.detail(); p.gameover() == 0 && go(d); d = p.detail()) {
        const float target = aim(d, d["playerpos"][1].get<float>() + kRowsPerFrame);
        p.run("move " + std::to_string((std::clamp(target / 5, -1.0f, 1.0f) + 1) / 2 * kWidth) + " 600");
        p.frames(1);
    }
    p.run("up");
}

void playrhythm(Player& p) {
    ASSERT_TRUE(p.tap("button_play", {}, 2));
    ASSERT_EQ(p.gameover(), 0);
    RhythmLooks quiet;
    RhythmRun guidepath(quiet);
    // Along the guide path for 40 rows: the score counts them.
    steer(
        p,
        [&](const json& d, float row) {
            guidepath.seed_game = uint64_t(d["seed_game"].get<int64_t>());
            return guidepath.guidepositionat(row).x;
        },
        [](const json& d) { return d["xtime"].get<float>() < 40; });
    ASSERT_EQ(p.gameover(), 0);
    EXPECT_GE(p.score(), 39);
    // Then onto the lane with the most dropping cells ahead, until the ball falls.
    int frames = 0;
    steer(
        p, [](const json& d, float) { return float(bots::mostdroppinglane(d) - 2); },
        [&](const json&) { return ++frames < 60 * 60; });
    EXPECT_EQ(p.gameover(), -1);
    EXPECT_TRUE(p.waitfor([&] { return p.gameover() == -2; }, 240));  // the end panel, ten rows later
    EXPECT_TRUE(p.shows("button_restart"));
}

// ---- Two-lane runner

void playlanes(Player& p) {
    ASSERT_TRUE(p.tap("button_play", {}, 0));
    ASSERT_EQ(p.gameover(), 0);
    // Hops over what the rows ahead hold for 60 rows (see the runner's own bot for the reasoning), then no more.
    auto deadly = [](int bits, int side) {
        const int floorbit = side ? rowbits::floor1 : rowbits::floor0, wall = side ? rowbits::wall1 : rowbits::wall0;
        return !(bits & floorbit) || (bits & wall);
    };
    json d = p.detail();
    while (p.gameover() == 0 && d["posz"].get<float>() < 60) {
        const float posz = d["posz"], frac = posz - std::floor(posz);
        const int side = d["pos"].get<int>() & 1;
        auto row = [&](int k) { return d["rows"][k].get<int>(); };
        const bool chance = posz > d["jumpend"].get<float>() && d["yesclick"] == 0;
        const bool hop = chance && (deadly(row(2), side) || (deadly(row(3), side) && frac < 0.45f &&
                                                             !deadly(row(5), 1 - side) && !deadly(row(6), 1 - side)));
        if (hop) p.run("down 400 600");
        p.frames(1);
        if (hop) p.run("up");
        d = p.detail();
    }
    ASSERT_EQ(p.gameover(), 0) << "fell at row " << d["posz"];
    EXPECT_GT(p.score(), 0);
    EXPECT_TRUE(p.waitfor([&] { return p.gameover() == -2; }, 60 * 30, 10));  // left alone, the wheel falls
}

// ---- Board client

/// Frames until the engine is idle and no piece moves; the detail then.
json settleboard(Player& p) {
    json last;
    for (int i = 0; i < 200; ++i) {
        p.frames(15);
        json d = p.detail();
        if (!d["busy"] && d == last) return d;
        last = std::move(d);
    }
    ADD_FAILURE() << "the board did not settle";
    return last;
}

/// A drag between two neighbouring cells that puts a piece on a line of three of its colour, as (from, to) cells.
std::optional<std::pair<int, int>> linemove(const json& d) {
    std::map<std::pair<int, int>, char> colour;
    for (size_t i = 0; i < d["pieces"].size(); ++i)
        colour[{int(std::lround(d["pieces"][i][0].get<float>())), int(std::lround(d["pieces"][i][1].get<float>()))}] =
            d["codes"][i].get<std::string>()[0];
    auto at = [&](std::map<std::pair<int, int>, char>& c, int x, int y) { return c.count({x, y}) ? c[{x, y}] : '?'; };
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            for (auto [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                if (nx > 8 || ny > 8) continue;
                auto c = colour;
                std::swap(c[{x, y}], c[{nx, ny}]);
                for (auto [px, py] : {std::pair{x, y}, std::pair{nx, ny}}) {
                    auto run = [&](int dx, int dy) {
                        int n = 0;
                        while (at(c, px + dx * (n + 1), py + dy * (n + 1)) == at(c, px, py)) ++n;
                        return n;
                    };
                    if (run(1, 0) + run(-1, 0) >= 2 || run(0, 1) + run(0, -1) >= 2)
                        return std::pair{y * 9 + x, ny * 9 + nx};
                }
            }
    return std::nullopt;
}

/// Plays, makes two moves by dragging, and gives the game up (it has no end of its own).
void playboard(Player& p) {
    ASSERT_EQ(p.gameover(), 3);
    ASSERT_TRUE(p.tap("button_play", {}, 1));
    ASSERT_EQ(p.gameover(), 0);
    json d = settleboard(p);
    ASSERT_EQ(d["pieces"].size(), 81u);
    for (int move = 0; move < 2; ++move) {
        const auto m = linemove(d);
        ASSERT_TRUE(m) << "no move on " << d.dump();
        p.drag(d["cells"][m->first], d["cells"][m->second], 4);
        const json next = settleboard(p);
        EXPECT_NE(next["pieces"], d["pieces"]);
        EXPECT_EQ(next["pieces"].size(), 81u);
        d = next;
    }
    EXPECT_EQ(p.gameover(), 0);
}

// ---- The test scene

void playtestscene(Player& p) {
    EXPECT_EQ(p.gameover(), 0);  // it plays from its first frame and never ends
    p.frames(60);
    EXPECT_EQ(p.gameover(), 0);
}

/// Plays the running game `id` to its end.
void play(Player& p, const std::string& id) {
    if (id.rfind("moxc", 0) == 0) return playpuzzle(p, id[4] - '0');
    if (id == "wedgle") return playwedgle(p);
    if (id == "moxb") return playslug(p);
    if (id == "moxd1") return playwalker(p);
    if (id == "moxe1") return playrhythm(p);
    if (id == "moxa") return playlanes(p);
    if (id == "moxpela1") return playboard(p);
    if (id == "moxf1") return playtestscene(p);
    FAIL() << "no way to play " << id;
}

/// The game ids on the open game-choice page, in its order.
std::vector<std::string> choices(Player& p) {
    std::vector<std::string> ids;
    const json now = p.state();
    for (const json& b : now["buttons"])
        if (b["name"] == "playnow" && (ids.empty() || ids.back() != b["game"]))  // a row and its icon
            ids.push_back(b["game"]);
    return ids;
}

/// The back key, then frames until the all-games collection shows its game-choice page again.
void backtocollection(Player& p) {
    p.run("back");
    p.frames(5);
    EXPECT_EQ(p.state()["game"], "call");
    EXPECT_TRUE(p.waitfor([&] { return !choices(p).empty(); }, 120, 10));
}

/// Enters the game from a row of the open game-choice page.
void enterfrompage(Player& p, const std::string& id) {
    ASSERT_TRUE(p.tap("playnow", id, 40));
    ASSERT_EQ(p.state()["game"], id);
    ASSERT_EQ(p.state()["loading"], false);
}

TEST(Tour, EveryGameFromTheCollectionThroughPlayToItsEndAndBack) {
    Player p;
    p.frames(60);
    ASSERT_EQ(p.state()["game"], "call");
    ASSERT_EQ(p.state()["loading"], false);
    std::set<std::string> visited{"call"};

    // Every game the all-games collection lists, from its page.
    const std::vector<std::string> listed = choices(p);
    EXPECT_EQ(listed, (std::vector<std::string>{"moxc3", "moxc1", "wedgle", "moxe1", "moxc4", "moxc5", "moxa", "moxb",
                                                "moxd1"}));
    for (const std::string& id : listed) {
        SCOPED_TRACE(id);
        ASSERT_EQ(choices(p), listed);
        ASSERT_NO_FATAL_FAILURE(enterfrompage(p, id));
        ASSERT_NO_FATAL_FAILURE(play(p, id));
        visited.insert(id);
        backtocollection(p);
    }

    // The arcade collection, as the command line opens it; from its game list the puzzle collection, and from
    // there one of its own games.
    p.run("game carcade");
    p.frames(40);
    ASSERT_EQ(p.state()["game"], "carcade");
    visited.insert("carcade");
    ASSERT_TRUE(p.tap("button_pause"));
    ASSERT_TRUE(p.tap("button_gameslist", {}, 40));
    EXPECT_EQ(choices(p), (std::vector<std::string>{"call", "cpuzzle", "moxa", "moxb", "moxe1", "moxd1", "wedgle"}));
    ASSERT_NO_FATAL_FAILURE(enterfrompage(p, "cpuzzle"));
    visited.insert("cpuzzle");
    ASSERT_TRUE(p.tap("button_pause"));
    ASSERT_TRUE(p.tap("button_gameslist", {}, 40));
    EXPECT_EQ(choices(p), (std::vector<std::string>{"moxc1", "moxc3", "moxc4", "moxc5"}));
    ASSERT_NO_FATAL_FAILURE(enterfrompage(p, "moxc4"));  // its second level now
    ASSERT_NO_FATAL_FAILURE(play(p, "moxc4"));
    backtocollection(p);

    // The ids no menu lists.
    for (const std::string id : {"moxc2", "moxpela1", "moxf1"}) {
        SCOPED_TRACE(id);
        p.run("game " + id);
        p.frames(40);
        ASSERT_EQ(p.state()["game"], id);
        ASSERT_NO_FATAL_FAILURE(play(p, id));
        visited.insert(id);
        backtocollection(p);
    }
    EXPECT_EQ(visited.size(), 15u);

    p.run("back");  // in the collection the back key ends the app
    p.frames(2);
    EXPECT_EQ(p.state()["quit"], true);
}

}  // namespace
}  // namespace mg::play
