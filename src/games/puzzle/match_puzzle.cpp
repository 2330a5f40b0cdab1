// Match-three under gravity. The generator plays backwards: it inserts groups that form a line, each pushing the
// cubes above it up, then hides the last line by one or two reverse moves, so that undoing them clears the board.
#include "assets/r.h"
#include "games/puzzle/puzzle_rules.h"
#include "games/puzzle/tile_tables.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace mg::puzzle {

namespace {
constexpr otypes ma_list[8] = {ot_ma0, ot_ma1, ot_ma2, ot_ma3, ot_ma4, ot_ma5, ot_ma6, ot_ma7};

/// Groups to insert at a level: more as the player advances.
int groupsforlevel(int level) {
    if (level <= 2) return 1;
    if (level <= 5) return 2;
    if (level <= 11) return 3;
    if (level <= 14) return 4;
    if (level <= 24) return 5;
    return 6;
}
}  // namespace

bool PuzzleRules::isobj(const Situation& b, int i) { return iscube(b.kind(i)); }

// The bottom row counts as supported. So does index 0, which lets insertat() pass its unused slots
// through this test.
bool PuzzleRules::hasfloor(const Situation& b, int i) {
    if (i <= 0) return true;
    const int below = b.nb(i, S);
    return below == 0 || isobj(b, below);
}

bool PuzzleRules::hasontop(const Situation& b, int i) { return i > 0 && b.nb(i, N) != 0 && isobj(b, b.nb(i, N)); }

// Counts the middle cells of lines, so three in a row give 1 and four give 2, and a cell in the
// middle of both directions counts twice. Counting stops once max is exceeded, so a result above
// max says only that there are more.
int PuzzleRules::matchcnt(const Situation& b, int max) {
    int count = 0;
    for (int c = 1; c <= b.blockswh; c++) {
        const otypes k = b.kind(c);
        if (!iscube(k)) continue;
        if (b.kind(b.nb(c, N)) == k && b.kind(b.nb(c, S)) == k) count++;
        if (b.kind(b.nb(c, E)) == k && b.kind(b.nb(c, W)) == k) count++;
        if (count > max) break;
    }
    return count;
}

// Puts a cube at i and pushes the cubes from there up by one cell. Room is checked before anything
// is written, so a refusal leaves the board unchanged.
bool PuzzleRules::insertat(Situation& b, otypes o, int i) {
    if (i > 0 && b.nb(i, S) != 0 && b.kind(b.nb(i, S)) == ot_null) return false;
    for (int cur = i;;) {  // there must be room above
        const int up = b.nb(cur, N);
        if (up == 0) return false;
        if (!isobj(b, up)) break;
        cur = up;
    }
    otypes carry = ot_null;
    // Each cell takes what the cell below it held: A, B, empty from i upwards becomes empty, A, B,
    // and o then fills the gap at i.
    for (int c = i; c != 0; c = b.nb(c, N)) {
        const otypes previous = b[c].objtype;
        b[c].objtype = carry;
        carry = previous;
        if (previous == ot_null) break;
    }
    b[i].objtype = o;
    return true;
}

// Index 0 marks an unused slot. Passing the same cell three times builds a vertical line, each
// cube pushing the last one up. A failure partway leaves the earlier cubes in place, so the caller
// must restore the board.
bool PuzzleRules::insertat(Situation& b, otypes o, int i0, int i1, int i2, int i3) {
    for (int i : {i0, i1, i2, i3})
        if (i > 0 && !hasfloor(b, i)) return false;
    for (int i : {i0, i1, i2, i3})
        if (i > 0 && !insertat(b, o, i)) return false;
    return true;
}

void PuzzleRules::populatema() {
    moves_enabled = true;
    moves = 0;
    moves_max = 0;
    moves_upperlimit = 4;
    moves_lowerlimit = 0;
    moves_maxroot = 2;
    const int w = s.blocksw, h = s.blocksh;
    const int level = record.trackLevel;
    // Starts over while a line is left on the board, as happens when the tries run out before the
    // last line could be hidden.
    do {
        for (int i = 1; i <= s.blockswh; i++) s[i].objtype = ot_null;
        const int groups = groupsforlevel(level);
        int placed = 0, attempts = 0;
        bool full = false;
        do {
            attempts++;
            const otypes colour = ma_list[r::randomrange(0, 8)];
            const int row = r::randomrange(0, 3);
            bool four = false, vertical = false;
            if (level >= 2) {
                four = r::randomvalue() < 0.5f;
                vertical = r::randomvalue() < 0.5f;
            }
            // Each try works on the live board and can be undone from this copy. stabletest() uses
            // the other save slot, so it does not overwrite this one.
            s.save_0();
            const int base = (h - 1 - row) * w + 1;
            bool inserted;
            if (vertical) {
                const int c = base + r::randomrange(0, w);
                inserted = insertat(s, colour, c, c, c, four ? c : 0);
            } else {
                const int c = base + r::randomrange(0, w - 3 - (four ? 1 : 0));
                inserted = insertat(s, colour, c, c + 1, c + 2, four ? c + 3 : 0);
            }
            // The new group must be the only line: 1 middle cell for three cubes, 2 for four. From
            // the second group on, the insertion therefore has to break up the line before it,
            // which closes again once the new group is cleared.
            bool good = inserted && matchcnt(s, 3) == (four ? 2 : 1);
            // Measured before a possible restore, so even a rejected try that reached the top row
            // ends the insertions.
            full = false;
            for (int x = 1; x <= w; x++) full = full || isobj(s, x);
            // Only the last group's line is still whole, so it alone needs hiding. If a reverse
            // move fails, the group is taken back with it and another is tried.
            if (good && placed == groups - 1) {
                bool ok = makeoneblock(s, false);
                if (level >= 21) ok = makeoneblock(s, true) && ok;
                good = ok;
            }
            if (good)
                placed++;
            else
                s.restore_0();
        } while (attempts < 30 && placed < groups && !full);
    } while (matchcnt(s, 0) > 0);
    moves_max = moves_maxroot;
}

// Makes one reverse move that leaves the board without lines, or returns false with the board
// unchanged. Normally it starts from cells that form lines; with extra set, from every cube.
bool PuzzleRules::makeoneblock(Situation& b, bool extra) {
    std::vector<int> interest;
    for (int c = 1; c <= b.blockswh; c++) {
        if (extra) {
            if (isobj(b, c)) interest.push_back(c);
            continue;
        }
        const otypes k = b.kind(c);  // lines of empty cells qualify too
        for (auto [p, q] : {std::pair{N, S}, std::pair{E, W}}) {
            const int x = b.nb(c, p), y = b.nb(c, q);
            if (x && y && b.kind(x) == k && b.kind(y) == k) interest.insert(interest.end(), {c, x, y});
        }
    }
    // Inner cells of a four are collected twice; without this step their moves would be favoured
    // in the shuffle.
    std::sort(interest.begin(), interest.end());
    interest.erase(std::unique(interest.begin(), interest.end()), interest.end());
    std::vector<swapop> candidates;
    for (int f : interest) {
        if (isobj(b, f))
            for (int dir : {E, W, N, S})
                if (canswapshuffle(b, f, b.nb(f, dir))) candidates.push_back({f, b.nb(f, dir)});
        if (record.trackLevel < 1) continue;
        // The side-column cells from f's row up to the first empty one, for a cube with nothing on top.
        for (int side : {E, W}) {
            // c climbs above f while t climbs the column beside it. A cube on top of f ends the
            // search at once, as taking f away would leave that cube hanging. Candidates from an
            // empty f are possible here, but stabletest() rejects them.
            for (int c = f; c >= 1;) {
                const int up = b.nb(c, N);
                if (up && isobj(b, up)) break;
                const int t = b.nb(c, side);
                if (!t) break;
                const int below = b.nb(t, S);
                if (below && !isobj(b, below)) break;
                candidates.push_back({f, t});
                if (!isobj(b, t)) break;
                c = up;
            }
        }
    }
    r::Shuffle(candidates);
    for (const swapop& op : candidates)
        if (stabletest(b, op.i0, op.i1)) return true;
    return false;
}

// Two cubes can trade places in any direction. A cube and an empty cell trade only sideways, with
// support under both and no cube on top of either, so that nothing would fall afterwards.
bool PuzzleRules::canswapshuffle(const Situation& b, int i0, int i1) {
    if (i0 == 0 || i1 == 0) return false;
    if (isobj(b, i0) && isobj(b, i1)) return true;
    if (b.nb(i0, N) == i1 || b.nb(i1, N) == i0) return false;
    return !hasontop(b, i0) && !hasontop(b, i1) && hasfloor(b, i0) && hasfloor(b, i1);
}

// Keeps the move and returns true only if no line remains; otherwise the board is put back. Equal
// kinds are refused, since swapping them changes nothing.
bool PuzzleRules::stabletest(Situation& b, int i0, int i1) {
    if (i0 == 0 || i1 == 0 || !isobj(b, i0) || b.kind(i0) == b.kind(i1)) return false;
    const int w = b.blocksw;
    const bool adjacent = i0 == i1 + w || i0 == i1 - w || i0 == i1 + 1 || i0 == i1 - 1;
    if (adjacent || !isobj(b, i1)) {
        std::swap(b[i0].objtype, b[i1].objtype);
        if (matchcnt(b, 0) == 0) return true;
        std::swap(b[i0].objtype, b[i1].objtype);
        return false;
    }
    // A cube moved into an occupied cell further off pushes a column up, which a plain swap could
    // not undo, hence the saved copy.
    b.save_1();
    const otypes moving = b.kind(i0);
    b[i0].objtype = ot_null;
    if (insertat(b, moving, i1) && matchcnt(b, 0) == 0) return true;
    b.restore_1();
    return false;
}

// Scans from the top, so a falling cube is met again one row down and drops all the way in one
// pass. A cube resting on it gets its turn in the next pass, hence the outer loop.
bool PuzzleRules::matchitmafall(Situation& b) {
    bool any = false;
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (int c = 1; c <= b.blockswh; c++) {
            const int below = b.nb(c, S);
            if (isobj(b, c) && below && b.kind(below) == ot_null) {
                dofallmove(c, below, delaytor({c, below}));
                dropped = any = true;
            }
        }
    }
    return any;
}

// Settles the board, then marks lines and hands them to fubrick(), repeating as long as cubes
// fall, since a fall can form new lines.
void PuzzleRules::matchitma() {
    matchitmafall(s);
    do {
        for (int i = 1; i <= s.blockswh; i++) {
            s[i].matchmarked = false;
            s[i].matchmarkedt = nowg;
        }
        bool found = false;
        // Repeats until no time rises, so lines sharing a cell all take the latest time among them
        // and vanish together. The marks are acted on only afterwards; emptying cells earlier
        // would break a crossing line before it was found.
        for (bool changed = true; changed;) {
            changed = false;
            for (int c = 1; c <= s.blockswh; c++) {
                const otypes k = s.kind(c);
                if (!iscube(k)) continue;
                for (auto [p, q] : {std::pair{N, S}, std::pair{E, W}}) {
                    const int x = s.nb(c, p), y = s.nb(c, q);
                    if (!x || !y || s.kind(x) != k || s.kind(y) != k) continue;
                    found = true;
                    const double t = delaytor({c, x, y});
                    for (int m : {c, x, y}) {
                        if (s[m].matchmarkedt < t) changed = true;
                        s[m].matchmarked = true;
                        s[m].matchmarkedt = t;
                    }
                }
            }
        }
        if (found)
            for (int c = 1; c <= s.blockswh; c++)
                if (s[c].matchmarked) fubrick(c, s[c].matchmarkedt);
    } while (matchitmafall(s));
}

}  // namespace mg::puzzle
