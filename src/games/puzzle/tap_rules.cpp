// What a tap does for every tile kind, the settle pass that turns tiles whose side no longer fits their variant's
// rule, and the scramble that turns a solved layout into a level.
#include "assets/r.h"
#include "games/puzzle/puzzle_rules.h"
#include "games/puzzle/tile_tables.h"

#include <cstdlib>

namespace mg::puzzle {

// Sends a tap to the action of the tile's kind and returns whether it counts as a hit; permutate
// draws another tile after a false. An empty cell goes to tapcube because it can be the second
// cell of a cube move.
bool PuzzleRules::reallyhit(int i) {
    const otypes k = s.kind(i);
    if (isdigit(k)) return tapdigit(i);
    if (iscube(k) || k == ot_null) return tapcube(i);
    if (ispipe(k)) return tappipe(i);
    if (isshift(k)) {
        const int a = s.nb(i, k == ot_hshift ? E : N), b = s.nb(i, k == ot_hshift ? W : S);
        if (a && b) doflipmove(a, b, delaytor({i, a, b}), false, false);
        return true;
    }
    const double now = nowg;
    if (k == ot_oneflip) {
        dotouch(i, now);
        doflip(i, now + 0.1, true, i);
        return true;
    }
    if (k == ot_rowhflip || k == ot_rowvflip) {
        dotouch(i, now);
        doflip(i, now, true, i);
        const bool row = k == ot_rowhflip;
        // Each direction restarts at now + 0.1, so the turn spreads outward evenly: cells one, two
        // and three steps away turn at now + 0.1, 0.2 and 0.3 on both sides.
        for (int dir : {row ? E : S, row ? W : N}) {
            double t = now + 0.1;
            for (int c = s.nb(i, dir); c; c = s.nb(c, dir), t += 0.1) doflip(c, t, true, i);
        }
        return true;
    }
    if (const FlipPattern* p = flippattern(k)) {
        dotouch(i, now);
        double t = delaytor({i});
        // The cells share one start, the latest time delaytor gives for any of them, so t must be
        // final before the first doflip. Only ot_threefflip turns its own cell at once.
        for (int slot : p->turned())
            if (slot != kSelf) t = std::max(t, delaytor({s.nb(i, slot)}));
        for (int slot : p->turned()) {
            if (slot == kSelf)
                doflip(i, k == ot_threefflip ? now : t, true, i);
            else
                doflip(s.nb(i, slot), t, true, i);
        }
        return true;
    }
    return false;  // blank, green and centre tiles have no action of their own
}

// Takes two taps: the first stores the cell in suhit and returns false, the second hands both
// cells to doflipmove. A second tap on the same cell returns false.
bool PuzzleRules::tapdigit(int i) {
    if (suhit == 0) {
        suhit = i;
        activatetile(i, true);
        return false;
    }
    activatetile(0, true);
    doflipmove(suhit, i, delaytor({suhit, i}), false, false);
    STOPhammertime();
    const bool moved = i != suhit;
    suhit = mahit = 0;
    return moved;
}

bool PuzzleRules::tapcube(int i) {
    if (mahit < 1) {
        if (iscube(s.kind(i))) {
            mahit = i;
            activatetile(i, false);
        } else {
            suhit = mahit = 0;
        }
        return false;
    }
    activatetile(0, false);
    const int dx = std::abs(s.xof(i) - s.xof(mahit)), dy = std::abs(s.yof(i) - s.yof(mahit));
    // Exactly one step along one axis: (2,3) to (3,3) passes, (2,3) to (3,4) does not. Any other
    // second tap just drops the selection, including one on the selected cube itself.
    const bool neighbour = (dx == 0 && dy == 1) || (dx == 1 && dy == 0);
    if (neighbour) docubemove(mahit, i);
    suhit = mahit = 0;
    return neighbour;
}

bool PuzzleRules::tappipe(int i) {
    lastonrow = lastoncol = -1;  // also when nothing slides
    // The first direction that succeeds wins, so this order decides when several would.
    for (int dir : {N, E, W, S}) {
        if (!tryfornull(i, dir)) continue;
        if (dir == N || dir == S)
            lastoncol = s.xof(i);
        else
            lastonrow = s.yof(i);
        return true;
    }
    return false;
}

bool PuzzleRules::isgreen(const Situation& b, std::initializer_list<int> cells) {
    for (int c : cells)
        if (c == 0 || b.kind(c) != ot_green) return false;
    return true;
}

// True only if each listed cell exists and holds a shift tile; other kinds that are not green fail
// too.
bool PuzzleRules::isnongreen(const Situation& b, std::initializer_list<int> cells) {
    for (int c : cells)
        if (c == 0 || !isshift(b.kind(c))) return false;
    return true;
}

// Recomputes the wanted side of every cell from scratch, then turns those whose tcnt differs.
// Green tiles want 0 while they ring some cell completely and 1 otherwise, so a broken ring turns
// back.
void PuzzleRules::matchit() {
    for (block& c : s.rgBlock) {
        c.wantflip = 1;
        c.wantflipwhen = 0;
    }
    for (int c = 1; c <= s.blockswh; c++) {
        const int n = s.nb(c, N), ne = s.nb(c, NE), e = s.nb(c, E), se = s.nb(c, SE), so = s.nb(c, S), sw = s.nb(c, SW),
                  w = s.nb(c, W), nw = s.nb(c, NW);
        // A missing neighbour is cell 0 and fails, so a cell on the border is never the centre of
        // a ring.
        if (!isgreen(s, {n, ne, e, se, so, sw, w, nw})) continue;
        const double t = delaytor({n, ne, e, se, so, sw, w, nw});
        for (int g : {n, ne, e, se, so, sw, w, nw}) {
            s[g].wantflip = 0;
            s[g].wantflipwhen = t;
        }
    }
    matchit15();
    matchitma();
    suflip();
    for (int c = 1; c <= s.blockswh; c++) {
        const otypes k = s.kind(c);
        if (!(k == ot_green || (k >= ot_cbns && k <= ot_su9))) continue;
        if (s[c].wantflip != s[c].tcnt) doflip(c, std::max(s[c].wantflipwhen, delaytor({c})), true, 0);
    }
}

void PuzzleRules::permutate(int type) {
    if (intutorial) return;
    for (int i = 1; i <= s.blockswh; i++) {
        s[i].tcnt = 0;
        s[i].permhit = 0;
    }
    if (type == kMatch) return;
    if (type == kDigits) {
        moves_enabled = true;
        moves_maxroot = moves_max = 10;
        moves = 0;
        return;
    }
    moves_maxposs = 0;
    doanim = false;
    if (type == kPipes) {
        permutate15();
        return;
    }
    for (int i = 1; i <= s.blockswh; i++)
        if (s.kind(i) != ot_blank) moves_maxposs++;
    // With 30 tiles that are not blank and trackW10 at 4, a flip level gets min(15, 7) = 7 hits.
    const int n = type == kFlip ? std::min(moves_maxposs / 2, record.trackW10 + 3) : 40;
    for (int j = 0; j < n; j++) {
        while (true) {
            const int c = r::randomrange(0, s.blockswh) + 1;
            const otypes k = s.kind(c);
            bool acceptable = k != ot_blank;
            // Flip levels hit a tile at most once and refuse ot_oneflip early on: with n = 7, hits
            // j = 0 to 3 refuse it. This must precede reallyhit, which already changes the board.
            if (type == kFlip) acceptable = acceptable && s[c].permhit < 1 && !(2 * j < n && k == ot_oneflip);
            if (acceptable && reallyhit(c)) {
                s[c].permhit++;
                break;
            }
        }
    }
    moves_enabled = true;
    moves_max = moves_maxroot = n;
    if (type == kFlip) {
        // A rec of 12 sets the lower limit and switches moves off, 20 sets only the limit, and 30
        // does neither.
        const int rec = record.rec();
        if (rec < 30) moves_lowerlimit = 40;
        if (rec < 15) moves_enabled = false;
    }
    moves = 0;
}

}  // namespace mg::puzzle
