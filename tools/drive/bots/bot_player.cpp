/*
 * Plays a game through the rig's text commands. play() sets a frame budget and hands over to one
 * loop, which reads the state, sends finger commands and lets frames pass until the budget is used
 * up. Only frames() advances the game and counts what has passed, so a branch that waits without
 * calling it would loop forever. An answer is a snapshot, so the loops read the state again once
 * frames have run. They also watch for the end of a round and start the next one before they steer
 * again.
 */
#include "drive/bots/bot_player.h"

#include "drive/bots/game_bots.h"
#include "drive/bots/level_model.h"
#include "games/puzzle/puzzle_rules.h"
#include "hud/game_state.h"

#include <stdexcept>

namespace mg::bots {

namespace {

/// Where a finger rests for the games steered by holding: mid height, clear of the HUD's buttons.
constexpr float kHoldY = 600;
/// Empty space below the stacker's tower, away from every button.
constexpr float kTowerTapY = 250;
/// Exact drops the stacker makes on a tower before it misses on purpose, so that rounds end and start again.
constexpr int kTowerLevels = 30;
/// Length at which the slug stops hunting and turns into its own body.
constexpr int kSlugLength = 250;

}  // namespace

BotPlayer::BotPlayer(Rig& rig, int width) : rig_(rig), width_(width) {}

BotPlayer::json BotPlayer::run(const std::string& line) {
    json answer = rig_.execute(line);
    if (answer.contains("error")) throw std::runtime_error(line + ": " + answer["error"].get<std::string>());
    return answer;
}

BotPlayer::json BotPlayer::button(const std::string& name) {
    // Kept in a local so that the loop below walks a list that stays alive; the match is returned
    // as a copy.
    const json now = state();
    for (const json& b : now["buttons"])
        if (b["name"] == name) return b;
    return nullptr;
}

void BotPlayer::frames(int n) {
    for (int i = 0; i < n; ++i) {
        const json answer = run("frames 1");
        ++played_;
        if (onFrame) onFrame(answer);
    }
}

// Leaves one frame between press and release, so that the game runs a frame with the finger down.
// A tap therefore costs 1 + settle frames of the budget.
void BotPlayer::tapat(float x, float y, int settle) {
    run("down " + std::to_string(x) + " " + std::to_string(y));
    frames(1);
    run("up");
    frames(settle);
}

bool BotPlayer::startround() {
    const int over = state()["gameover"].get<int>();
    if (over != gamestate::notstarted && over != gamestate::won && over != gamestate::lost) return false;
    // The order is the preference: an open "close" button goes first, and the next level comes
    // before a restart when both are offered. The 20 frames of settling let the screen change
    // before the state is read again.
    for (const char* name : {"close", "button_play", "button_nextlevel", "button_restart"}) {
        const json b = button(name);
        if (b.is_null()) continue;
        tapat(b["x"].get<float>(), b["y"].get<float>(), 20);
        return true;
    }
    return false;
}

// The budget is checked between steps, not inside frames(), so a play can run some frames past
// `count`. For the puzzles the fifth character is the variant: "moxc3" plays variant 3.
void BotPlayer::play(const std::string& id, int count) {
    played_ = 0;
    budget_ = count;
    if (id == "moxe1") return rhythm();
    if (id == "moxa") return lanes();
    if (id == "moxb") return slug();
    if (id == "moxd1") return walker();
    if (id == "wedgle") return tower();
    if (id == "moxpela1") return board();
    if (id.size() == 5 && id.starts_with("moxc") && id[4] >= '1' && id[4] <= '5') return puzzle(id[4] - '0');
    look();
}

void BotPlayer::rhythm() {
    RhythmGuide guide;
    while (more()) {
        if (!playing()) {
            if (!startround()) frames(10);
            continue;
        }
        run("down " + std::to_string(width_ / 2) + " " + std::to_string(kHoldY));
        for (json d = detail(); more() && playing(); d = detail()) {
            // Aims at the row the ball reaches one frame later, about 0.094 rows on, because a
            // frame runs right after the move.
            const float target = guide.at(d, d["playerpos"][1].get<float>() + kRhythmRowsPerFrame);
            run("move " + std::to_string(rhythmfinger(target, float(width_))) + " " + std::to_string(kHoldY));
            frames(1);
        }
        // Outside the inner loop, so the finger is lifted both when the round ends and when the
        // budget runs out.
        run("up");
    }
}

void BotPlayer::lanes() {
    while (more()) {
        if (!playing()) {
            if (!startround()) frames(10);
            continue;
        }
        const bool hop = lanehop(detail());
        if (hop) run("down " + std::to_string(width_ * 3 / 4) + " " + std::to_string(kHoldY));
        frames(1);
        if (hop) run("up");
    }
}

void BotPlayer::slug() {
    SlugHold held = SlugHold::none;
    // Sends a command only when the hold changes. A change of side while the finger is down must
    // be a "move"; "down" is for a finger that was up.
    auto hold = [&](SlugHold h) {
        if (h == held) return;
        if (h == SlugHold::none) {
            run("up");
        } else {
            const float x = h == SlugHold::left ? 30.0f : float(width_) - 30;
            run((held == SlugHold::none ? "down " : "move ") + std::to_string(x) + " " + std::to_string(kHoldY));
        }
        held = h;
    };
    while (more()) {
        if (!playing()) {
            // The finger has to be up before startround() taps a button with a "down" of its own.
            hold(SlugHold::none);
            if (!startround()) frames(10);
            continue;
        }
        const json d = detail();
        // Long enough: tight circles, so that the head meets the body and the round ends.
        hold(d["dstlen"].get<int>() >= kSlugLength ? SlugHold::right : towardgold(d));
        frames(2);
    }
    hold(SlugHold::none);
}

void BotPlayer::walker() {
    auto tap = [&] { tapat(float(width_) / 2, kHoldY, 1); };
    while (more()) {
        if (!playing()) {
            if (!startround()) frames(10);
            frames(30);            // the figure lands on its start tile
            if (playing()) tap();  // walk toward -x
            continue;
        }
        // The tile judged last, so that a turn is decided once on reaching a tile and not again in
        // each frame spent on it.
        WalkerSight::Tile at{10, 10};
        while (more() && playing()) {
            const json d = detail();
            const WalkerSight sight(d);
            const int direction = d["direction"].get<int>();
            if (direction < 2) {  // bounced back by a tree: a tap turns the walker round again
                tap();
                continue;
            }
            if (sight.at() != at) {
                at = sight.at();
                if (walkerturns(sight, direction)) tap();
            }
            frames(1);
        }
    }
}

void BotPlayer::tower() {
    auto tapwhen = [&](auto wanted) {
        Vec2 last = swingoffset(detail());
        while (more() && playing()) {
            frames(1);
            const json d = detail();
            const Vec2 now = swingoffset(d);
            // Carries the last frame's movement on by one frame, since a tap takes effect while
            // the next frame runs: offsets of 3 and then 2 predict 1.
            const Vec2 next = 2.0f * now - last;  // the swing is straight but for its turning points
            last = now;
            if (wanted(next, d)) {
                tapat(float(width_) / 2, kTowerTapY, 16);
                return;
            }
        }
    };
    while (more()) {
        if (!playing()) {
            if (!startround()) frames(10);
            continue;
        }
        // Up to 30 exact drops, then one tap with the block predicted more than its own size plus
        // 1 off the tower. The 300 frames after it are an upper limit on the wait for the round to
        // end.
        for (int i = 0; i < kTowerLevels && more() && playing(); ++i)
            tapwhen([](Vec2 n, const json&) { return overtower(n); });
        tapwhen([](Vec2 n, const json& d) {
            return std::abs(n.x) > d["blockW"].get<float>() + 1 || std::abs(n.y) > d["blockH"].get<float>() + 1;
        });
        for (int f = 0; f < 300 && more() && playing(); ++f) frames(1);
        frames(30);
    }
}

void BotPlayer::board() {
    while (more()) {
        if (!playing()) {
            if (!startround()) frames(10);
            continue;
        }
        const json d = detail();
        if (d["busy"].get<bool>()) {
            frames(5);
            continue;
        }
        // "pieces" and "codes" run in parallel. Positions are rounded to whole cells to serve as
        // keys, while "cells", indexed y * 9 + x, gives the screen points for the drag.
        BoardCells cells;
        for (size_t i = 0; i < d["pieces"].size(); ++i)
            cells[{int(std::lround(d["pieces"][i][0].get<float>())),
                   int(std::lround(d["pieces"][i][1].get<float>()))}] = d["codes"][i];
        const auto move = boardmove(cells);
        if (!move) {
            frames(15);
            continue;
        }
        const json from = d["cells"][move->first.second * 9 + move->first.first];
        const json to = d["cells"][move->second.second * 9 + move->second.first];
        run("down " + from[0].dump() + " " + from[1].dump());
        frames(2);
        run("move " + to[0].dump() + " " + to[1].dump());
        frames(2);
        run("up");
        frames(15);
    }
}

void BotPlayer::puzzle(int variant) {
    // Takes a 1-based cell number and reads its screen position anew for each tap. One tap costs
    // three frames.
    auto tapcell = [&](int i) {
        const json c = detail()["cells"][i - 1];
        tapat(c[0].get<float>(), c[1].get<float>(), 2);
    };
    auto settle = [&] {
        // Waits in steps of 10 frames, at most 1000, so that an animation that does not end cannot
        // hold the bot.
        for (int k = 0; k < 100 && more() && detail()["animating"] == true; k++) frames(10);
        frames(5);
    };
    while (more()) {
        if (!playing()) {
            if (startround())
                settle();
            else
                frames(10);
            continue;
        }
        const json d = detail();
        const int level = d["trackLevel"].get<int>(), cellcount = d["w"].get<int>() * d["h"].get<int>();
        model::Solution sol;
        // Rebuilds the level from the same numbers the game reports, which also yields its
        // solution. That solution is used only if size and kinds agree with the board shown; the
        // model's lists are 1-based, hence the + 1.
        const model::Level m = model::generate(variant, {level, level, 0, d["trackW10"].get<int>()}, true, &sol);
        std::vector<int> board = d["objtype"].get<std::vector<int>>();
        if (d["w"] != m.w || d["h"] != m.h || board != std::vector<int>(m.kind.begin() + 1, m.kind.end())) {
            // A board the model does not know (a tutorial, a retried level): taps along it.
            if (cellcount > 0) tapcell(played_ % cellcount + 1);
            settle();
            continue;
        }
        if (variant == puzzle::kDigits) {
            for (size_t i = 0; i < board.size() && more() && playing(); i++) {  // won once nothing repeats
                if (board[i] == sol.solved[i + 1]) continue;
                // Looks for a later cell that holds the wanted digit and is not itself in place.
                // One exists because the cells before i are already right and the board is a
                // rearrangement of the solved one. The swap below keeps the local copy in step
                // with the two taps.
                size_t j = i + 1;
                while (board[j] != sol.solved[i + 1] || board[j] == sol.solved[j + 1]) j++;
                tapcell(int(i + 1));
                tapcell(int(j + 1));
                std::swap(board[i], board[j]);
            }
        } else if (variant == puzzle::kMatch) {
            if (const auto move = matchwin(board, m.w, m.h)) {
                tapcell(move->first);
                tapcell(move->second);
            } else {
                tapcell(played_ % cellcount + 1);
            }
        } else {
            // The taps have to be sent in the order stored, since in the ring and pipe variants
            // each one depends on where the earlier ones left the tiles.
            for (int cell : sol.taps) {
                if (!more() || !playing()) break;
                tapcell(cell);
            }
        }
        settle();
    }
}

void BotPlayer::look() {
    // A collection's list dragged up and back, a test scene watched.
    while (more()) {
        frames(60);
        run("down " + std::to_string(width_ / 2) + " 500");
        for (int y = 500; y <= 700 && more(); y += 20) {
            run("move " + std::to_string(width_ / 2) + " " + std::to_string(y));
            frames(1);
        }
        run("up");
        frames(60);
    }
}

}  // namespace mg::bots
