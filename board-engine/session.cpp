/*
 * Runs the game as a chain of stages: each changes the grid at once, sends the steps that show the
 * change, then waits. Command lines are split into words and handed to a handler chosen by the
 * verb; a touch may start a swap, and "happen" runs the pending stage. A valid swap leads to
 * clearing and falling by turns until no line is left, after which the board is announced ready or
 * dealt anew. The pending stage doubles as a lock, since touches that press or move are refused
 * while there is one.
 */
#include "session.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>

namespace quor {
namespace {

// Pacing of each stage, in ticks.
constexpr double kSwapTicks = 1.5;
constexpr double kFailTicks = 2.0;
constexpr double kClearTicks = 1.4;
// The change of mark ends at 0.4 + 0.3 = 0.7 ticks, inside the 1.4 of the clearing, so it is over
// before the fall begins.
constexpr double kTransformAt = 0.4;
constexpr double kTransformTicks = 0.3;
constexpr double kAwayTicks = 1.5;
constexpr double kDealStagger = 0.12;  ///< per column of a new deal
constexpr double kAwayStagger = 0.03;  ///< per cell of a board that goes away

/// Time for a fall of n cells: like a body falling, sqrt(n).
double fallTicks(int cells) { return 0.8 * std::sqrt(double(std::max(cells, 1))); }

// The words are views into the line, not copies, so they must not outlive it; runs of blanks give
// no empty words.
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        if (end > i) words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

/// A finite decimal number with '.' as its point, whatever the locale; false for anything else.
bool parseNumber(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so ptr == end rejects "1.5x". It also
    // reads "inf" and "nan", which isfinite turns away.
    return error == std::errc{} && ptr == end && std::isfinite(value);
}

bool parseInteger(std::string_view text, long long& value) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && ptr == end;
}

/// A number as the protocol writes it: '.' as the point, at most three decimals, no trailing zeros.
std::string text(double value) {
    value = std::round(value * 1000) / 1000;
    if (value == 0) value = 0;  // no "-0"
    char buffer[32];
    auto [ptr, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ptr);
}

std::string point(double x, double y) { return text(x) + " " + text(y); }

}  // namespace

Session::Session(Send send) : send_(std::move(send)) {}

// Each handler checks its words before it changes anything, so a malformed line leaves the game as
// it was. A "gload" also works without an "init", on the default 9 by 9 grid.
Outcome Session::command(std::string_view line) {
    const std::vector<std::string_view> words = split(line);
    if (words.empty()) return Outcome::malformed;
    const std::string_view verb = words[0];
    if (verb == "init") return init(words);
    if (verb == "gload") return load(words);
    if (verb == "gsetup") return setup(words);
    if (verb == "setting" || verb == "time" || verb == "chaos") return tune(words);
    if (verb == "user") return touch(words);
    if (verb == "happen" && words.size() == 1) return happen();
    return Outcome::malformed;
}

Outcome Session::init(const std::vector<std::string_view>& words) {
    long long width = 0, height = 0, mark = 0;
    if (words.size() != 4 || !parseInteger(words[1], width) || !parseInteger(words[2], height) ||
        !parseInteger(words[3], mark))
        return Outcome::malformed;
    if (width < 3 || width > 32 || height < 3 || height > 32 || mark < 3) return Outcome::malformed;
    // The new grid stays empty until "gload" or "gsetup" fills it. Resetting the stage drops a
    // wait left from the old board, so a late "happen" finds nothing to do.
    grid_ = Grid(int(width), int(height));
    markLength_ = int(mark);
    stage_ = Stage::none;
    contact_ = Contact::none;
    moved_.clear();
    send_("killsprites");
    return Outcome::done;
}

Outcome Session::load(const std::vector<std::string_view>& words) {
    long long seed = 0;
    if (words.size() != 2 || !parseInteger(words[1], seed)) return Outcome::malformed;
    // The same seed, chaos and size give the same board, and the same moves then give the same
    // refills. A later chaos value counts only from the next "gload" or "gsetup".
    random_ = Random(uint64_t(seed) * 0x9E3779B97F4A7C15ull ^ uint64_t(chaos_));
    grid_.deal(random_);
    dropIn();
    return Outcome::done;
}

Outcome Session::setup(const std::vector<std::string_view>& words) {
    const size_t cells = size_t(grid_.width()) * size_t(grid_.height());
    if (words.size() != 2 || words[1].size() != cells) return Outcome::malformed;
    // All letters are checked before the first cell is written. The given board may already hold
    // lines; they are cleared once it has dropped in.
    if (!std::all_of(words[1].begin(), words[1].end(), [](char c) { return c >= 'a' && c < 'a' + kColours; }))
        return Outcome::malformed;
    for (int y = 0; y < grid_.height(); ++y)
        for (int x = 0; x < grid_.width(); ++x)
            grid_.at({x, y}) = Piece{.colour = words[1][size_t(y) * size_t(grid_.width()) + size_t(x)]};
    random_ = Random(uint64_t(chaos_));  // the refills of a given board are the same every time
    dropIn();
    return Outcome::done;
}

Outcome Session::tune(const std::vector<std::string_view>& words) {
    if (words[0] == "chaos") {
        long long chaos = 0;
        if (words.size() != 2 || !parseInteger(words[1], chaos)) return Outcome::malformed;
        chaos_ = int(chaos);
        return Outcome::done;
    }
    double value = 0;
    if (words.size() != 3 || !parseNumber(words[2], value)) return Outcome::malformed;
    tuning_[std::string(words[0]) + " " + std::string(words[1])] = value;
    return Outcome::done;
}

Outcome Session::touch(const std::vector<std::string_view>& words) {
    if (words.size() < 2 || words[1].size() != 1) return Outcome::malformed;
    const char kind = words[1][0];
    if (kind == 'e' && words.size() == 2) {
        contact_ = Contact::none;
        return Outcome::done;
    }
    double x = 0, y = 0;
    if ((kind != 'b' && kind != 'm') || words.size() != 4 || !parseNumber(words[2], x) || !parseNumber(words[3], y))
        return Outcome::malformed;
    // This comes after the argument checks, so a bad touch is malformed even while the board
    // moves. The end of a touch, handled above, is accepted at any stage.
    if (stage_ != Stage::none) return Outcome::nothingToDo;
    // floor matters left of and above the board: -0.5 must become -1, which is outside, where a
    // plain cast would give 0.
    const Cell cell{int(std::floor(x)), int(std::floor(y))};
    // A touch may begin off the board, or while the board was moving, and so reach us first as a move.
    if (kind == 'b' || contact_ == Contact::none) {
        contact_ = grid_.inside(cell) ? Contact::onCell : Contact::none;
        touched_ = cell;
        return Outcome::done;
    }
    if (contact_ != Contact::onCell || cell == touched_) return Outcome::done;
    // The finger has left its cell: toward the neighbour along the axis it moved most.
    const double dx = x - (touched_.x + 0.5), dy = y - (touched_.y + 0.5);
    const Cell target = std::abs(dx) >= std::abs(dy) ? Cell{touched_.x + (dx > 0 ? 1 : -1), touched_.y}
                                                     : Cell{touched_.x, touched_.y + (dy > 0 ? 1 : -1)};
    // One touch tries at most one swap, and it is used up even when the target lies off the board.
    contact_ = Contact::spent;
    if (grid_.inside(target)) trySwap(touched_, target);
    return Outcome::done;
}

Outcome Session::happen() {
    // The stage is taken out before it runs because the handler sets the next one through wait;
    // resetting it afterwards would erase that. When settle reports ready it stays none, which
    // lets touches in.
    const Stage stage = std::exchange(stage_, Stage::none);
    switch (stage) {
        case Stage::none:
            return Outcome::nothingToDo;
        case Stage::clear:
            clearLines();
            break;
        case Stage::fall:
            fall();
            break;
        case Stage::dealAway:
            dealAway();
            break;
        case Stage::deal:
            dropIn();
            break;
        case Stage::ready:
            settle();
            break;
    }
    return Outcome::done;
}

void Session::trySwap(Cell a, Cell b) {
    const bool valid = grid_.swapMakesLine(a, b);
    // The two pieces pass each other on either side of the straight path.
    const double sideX = (b.y - a.y) * 0.35, sideY = (a.x - b.x) * 0.35;
    const std::string kind = valid ? "usermove" : "userfail";
    const double ticks = valid ? kSwapTicks : kFailTicks;
    for (auto [from, to, side] : {std::tuple{a, b, 1.0}, std::tuple{b, a, -1.0}}) {
        const double cx = sideX * side, cy = sideY * side;
        step(0, ticks, kind, grid_.at(from).id,
             "0 " + point(from.x, from.y) + " " + point(to.x, to.y) + " " + point(from.x + cx, from.y + cy) + " " +
                 point(to.x + cx, to.y + cy));
    }
    // A failed swap leaves the grid alone and goes through settle. A valid one is made only below,
    // after the steps have read the ids by cell.
    if (!valid) return wait(ticks, Stage::ready);
    std::swap(grid_.at(a), grid_.at(b));
    moved_ = {a, b};
    wait(ticks, Stage::clear);
}

void Session::clearLines() {
    const std::vector<Line> lines = grid_.lines();
    if (lines.empty()) return settle();
    // A long line keeps one piece, marked: the one the player moved there, else its second.
    std::vector<std::pair<Cell, char>> keepers;
    auto isKeeper = [&](Cell c) {
        return std::any_of(keepers.begin(), keepers.end(), [&](auto& k) { return k.first == c; });
    };
    auto inTwoLines = [&](Cell c) {
        return std::count_if(lines.begin(), lines.end(), [&](const Line& l) {
                   return std::find(l.cells.begin(), l.cells.end(), c) != l.cells.end();
               }) > 1;
    };
    std::vector<Cell> targets(lines.size());
    // Keepers are chosen for all lines before any piece is removed, so that a keeper which also
    // lies in another line is not cleared with that one.
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        targets[i] = line.cells[line.cells.size() / 2];
        if (int(line.cells.size()) < markLength_) continue;
        Cell keeper = line.cells[1];
        for (Cell c : moved_)
            if (std::find(line.cells.begin(), line.cells.end(), c) != line.cells.end()) keeper = c;
        if (isKeeper(keeper)) continue;
        // With markLength_ at 4, a line of four leaves '-' or '|' and a line of five '+', as does
        // a four whose keeper also lies in a second line. Two crossing threes keep nothing.
        const bool long_ = int(line.cells.size()) > markLength_ || inTwoLines(keeper);
        keepers.emplace_back(keeper, long_ ? '+' : line.horizontal ? '-' : '|');
        targets[i] = keeper;
    }
    // Lines that form after a later fall do not come from the swap, so they use their second
    // piece.
    moved_.clear();
    std::set<std::pair<int, int>> gone;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Cell target = targets[i];
        for (Cell c : lines[i].cells) {
            // A cell where two lines cross comes up twice, but may fly off only once: by the
            // second time its piece is already empty and its id 0.
            if (isKeeper(c) || !gone.insert({c.x, c.y}).second) continue;
            // Each piece drifts halfway toward the middle of its line as it flies off.
            const double tx = (c.x + target.x) * 0.5, ty = (c.y + target.y) * 0.5;
            step(0, kClearTicks, "hocus", grid_.at(c).id, "0 " + point(c.x, c.y) + " " + point(tx, ty));
            grid_.at(c) = Piece{};
        }
    }
    for (auto [cell, mark] : keepers) {
        Piece& piece = grid_.at(cell);
        piece.mark = mark;
        step(kTransformAt, kTransformTicks, "transform", piece.id, piece.code());
    }
    wait(kClearTicks, Stage::fall);
}

void Session::fall() {
    double longest = 0;
    for (int x = 0; x < grid_.width(); ++x) {
        // The lowest row not yet settled in this column. If rows 4 to 6 of nine were cleared, rows
        // 8 and 7 stay, row 3 drops to 6 and row 0 to 3, and to ends at 2, leaving three missing.
        // Working upward from the bottom keeps a piece from being overwritten before it has moved.
        int to = grid_.height() - 1;
        for (int y = grid_.height() - 1; y >= 0; --y) {
            if (grid_.at({x, y}).empty()) continue;
            if (y != to) {
                // Both control points at the start: the piece speeds up as it falls.
                const double ticks = fallTicks(to - y);
                step(0, ticks, "move", grid_.at({x, y}).id,
                     point(x, y) + " " + point(x, to) + " " + point(x, y) + " " + point(x, y));
                grid_.at({x, to}) = grid_.at({x, y});
                grid_.at({x, y}) = Piece{};
                longest = std::max(longest, ticks);
            }
            --to;
        }
        const int missing = to + 1;
        for (int y = 0; y < missing; ++y) {
            Piece& piece = grid_.at({x, y});
            // Refill colours are not checked against their neighbours, so they may form lines;
            // that is why the wait below leads back to clearing.
            piece = Piece{.colour = char('a' + random_.below(kColours))};
            create(piece);
            const double ticks = fallTicks(missing);
            // New pieces start stacked above the board: with three missing, rows 0 to 2 start at
            // -3 to -1 and fall three cells together.
            const int from = y - missing;
            step(0, ticks, "pocus", piece.id,
                 "0 " + point(x, from) + " " + point(x, y) + " 0 0 " + point(x, from) + " " + point(x, from));
            longest = std::max(longest, ticks);
        }
    }
    wait(longest, Stage::clear);
}

void Session::settle() {
    if (grid_.hasMove()) {
        send_("ready");
        return;
    }
    dealAway();
}

void Session::dealAway() {
    double longest = 0;
    for (int y = 0; y < grid_.height(); ++y) {
        for (int x = 0; x < grid_.width(); ++x) {
            const double start = kAwayStagger * (x + y);
            step(start, kAwayTicks, "away", grid_.at({x, y}).id, "");
            longest = std::max(longest, start + kAwayTicks);
        }
    }
    wait(longest, Stage::deal);
    // This must follow the steps above, which need the ids of the old pieces. The grid holds the
    // new board while the old one is still leaving; dropIn shows it at the next "happen".
    grid_.deal(random_);
}

void Session::dropIn() {
    send_("killsprites");
    const int height = grid_.height();
    double longest = 0;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < grid_.width(); ++x) {
            Piece& piece = grid_.at({x, y});
            piece.id = 0;
            create(piece);
            const double start = kDealStagger * x, ticks = fallTicks(height + 1);
            // Every piece falls height + 1 cells, so even the bottom row starts out of sight: on a
            // board nine high, 8 - 9 - 1 = -2.
            const int from = y - height - 1;
            step(start, ticks, "move", piece.id,
                 point(x, from) + " " + point(x, y) + " " + point(x, from) + " " + point(x, from));
            longest = std::max(longest, start + ticks);
        }
    }
    // A "gload" can arrive in the middle of a move, so a held touch and the cells of the last swap
    // must not carry over to the new board.
    contact_ = Contact::none;
    moved_.clear();
    wait(longest, Stage::clear);
}

void Session::create(Piece& piece) { piece.id = send_("create " + piece.code()); }

void Session::step(double start, double duration, std::string_view kind, int id, const std::string& fields) {
    // The count rises before use, so steps are numbered from 1, and it runs on through "init" and
    // new deals.
    std::string message = "at " + std::to_string(++steps_) + " " + text(start) + " " + text(duration) + " ";
    message.append(kind).append(" ").append(std::to_string(id));
    if (!fields.empty()) message += " " + fields;
    send_(message);
}

void Session::wait(double ticks, Stage then) {
    stage_ = then;
    send_("happ " + text(ticks));
}

}  // namespace quor
