// The sliding pipes: a board of pipe networks and one hole. A tap slides the pieces between the tapped one and the
// hole; a piece shows its face while its network is closed.
#include "assets/r.h"
#include "games/puzzle/puzzle_rules.h"
#include "games/puzzle/tile_tables.h"

namespace mg::puzzle {

// Looks from cell i in direction dir for the hole and, once found, slides the whole run, cell i
// included, one cell toward it. Meeting the edge first returns false with the board untouched.
// Until then start rises to the latest animation end on the way, so the slide waits for pieces
// still travelling there.
bool PuzzleRules::tryfornull(int i, int dir) {
    double start = nowg;
    int k = i;
    while (true) {
        const int n = s.nb(k, dir);
        if (n == 0) return false;
        start = std::max(start, s[n].animend);
        k = n;
        if (s.kind(k) == ot_null) break;
    }
    // The piece next to the hole moves first; each next one when the previous has arrived.
    while (k != i) {
        const int b = s.nb(k, block::opposite(dir));
        if (b == 0) break;
        doflipmove(b, k, start, false, true);
        k = b;
    }
    return true;
}

int PuzzleRules::would15work(int i, otypes q) const {
    // A closed piece scores 2 whatever q is, so it never counts as a failure, and the closing loop
    // of populate15 must come to an end.
    if (s.kind(i) == ot_cbcenter) return 2;
    auto meets = [&](int slot, bool (*opens)(otypes)) {
        // At the edge nb gives 0, so cell 0 is read as the neighbour and must hold a kind without
        // openings. A neighbour with wantflip set does not count, which lets matchit15 spread a
        // break along a network.
        const block& c = s[s.nb(i, slot)];
        return opens(c.objtype) && c.wantflip == 0 ? 1 : 0;
    };
    const int n = meets(N, hassouth), so = meets(S, hasnorth), e = meets(E, haswest), w = meets(W, haseast);
    switch (q) {
        case ot_cbns:
            return n + so;
        case ot_cbew:
            return e + w;
        case ot_cbne:
            return n + e;
        case ot_cbnw:
            return n + w;
        case ot_cbse:
            return so + e;
        case ot_cbsw:
            return so + w;
        case ot_cbnn:
            return 2 * n;  // an end piece counts its one opening twice
        case ot_cbss:
            return 2 * so;
        case ot_cbee:
            return 2 * e;
        case ot_cbww:
            return 2 * w;
        default:
            return 0;
    }
}

void PuzzleRules::populate15() {
    constexpr int kMaxPasses = 201;
    for (int run = 1;; run++) {
        for (block& c : s.rgBlock) c.objtype = ot_blank;
        s[static_cast<int>(r::randomvalue() * static_cast<float>(s.blockswh)) + 1].objtype = ot_null;
        int pass = 0, fails = 0;
        do {
            pass++;
            // The draw covers the first 6 table entries up to pass 50, 10 up to pass 100, then 11.
            const int m = pass <= 50 ? 6 : pass <= 100 ? 10 : 11;
            for (int j = 1; j <= s.blockswh; j++) {
                if (s.kind(j) == ot_null) continue;
                const otypes f = kPipeGeneratorKinds[static_cast<int>(static_cast<float>(m) * r::randomvalue())];
                // Equal scores are accepted too, so the layout can drift out of a dead end. f is
                // drawn before the test, so a rejected kind uses up a random number as well.
                if (pass == 1 || would15work(j, f) >= would15work(j, s.kind(j))) s[j].objtype = f;
            }
            fails = 0;
            for (int j = 1; j <= s.blockswh; j++)
                if (s.kind(j) != ot_null && would15work(j, s.kind(j)) != 2) fails++;
        } while (fails > 0 && pass < kMaxPasses);
        // Reaching pass 201 starts over with a new hole; after run 11 the layout is kept with its
        // loose ends.
        if (pass < kMaxPasses || run > 10) break;
    }
    // Pieces left unconnected become closed pieces, which may in turn leave their neighbours unconnected.
    for (bool changed = true; changed;) {
        changed = false;
        for (int j = 1; j <= s.blockswh; j++) {
            if (s.kind(j) != ot_null && would15work(j, s.kind(j)) < 2) {
                s[j].objtype = ot_cbcenter;
                changed = true;
            }
        }
    }
}

void PuzzleRules::save0() { s.keep(kSnapshot0); }

void PuzzleRules::save1() { s.keep(kSnapshot1); }

void PuzzleRules::restore1() { s.takeback(kSnapshot1); }

int PuzzleRules::diff0() const {
    int d = 0;
    for (int i = 1; i <= s.blockswh; i++)
        if (s[i].objtype != s[i].objtype_t0) d++;
    return d;
}

void PuzzleRules::permutate15() {
    const int w = s.blocksw;
    if (w < 3 || s.blocksh < 3) return;
    lastonrow = lastoncol = -1;
    // trackW10 is at most 10, so this gives 3 to 13 slides.
    const int n = record.trackW10 + 3;
    save0();
    int d = diff0();
    int cnt = 0;
    for (int step = 0; step < n; step++) {
        save1();
        const int row = lastonrow, col = lastoncol;
        for (int tries = 0; tries < 11; tries++) {
            int b;
            // b counts from 0, hence the tap on b + 1. Cells in the column or row of the last
            // slide are drawn again, so that line is not slid twice running; -1 matches nothing.
            do b = static_cast<int>(r::randomvalue() * static_cast<float>(s.blockswh));
            while (b % w == lastoncol || b / w == lastonrow);
            if (reallyhit(b + 1)) break;
        }
        const int e = diff0();
        if (e < d) {  // closer to the solved layout: undone, and not counted
            // With d at 4, a slide that gives 3 is taken back and d stays 4. The two last-slide
            // fields are put back separately.
            restore1();
            lastonrow = row;
            lastoncol = col;
        } else {
            d = e;
            cnt++;
        }
    }
    moves_enabled = true;
    moves_maxroot = cnt;
    setmaxmoves();
}

void PuzzleRules::makesoup(int type) {
    if (type != kPipes || intutorial) return;
    // Swapping pieces of equal kind leaves the visible layout alone but exchanges their solved
    // places, so the reveal sends them along other paths.
    for (int a = 1; a <= s.blockswh; a++)
        for (int j = a + 1; j <= s.blockswh; j++)
            if (s.kind(a) == s.kind(j)) logicswap(a, j);
}

void PuzzleRules::matchit15() {
    for (int i = 1; i <= s.blockswh; i++) {
        // Every pipe must start as closed: would15work ignores neighbours with wantflip set, so an
        // old mark would break a sound network.
        if (ispipe(s.kind(i))) s[i].wantflip = 0;
        s[i].donedelay = false;
    }
    for (int i = 1; i <= s.blockswh; i++)
        if (ispipe(s.kind(i))) matchit15(i);
    for (int j = 1; j <= s.blockswh; j++)
        if (s[j].lmodify == moves - 1) match15delay(j, nowg, true);
}

void PuzzleRules::matchit15(int i) {
    while (i != 0) {
        // The wantflip test also ends the walk on loops. A piece with one unmet opening is marked,
        // which costs its neighbours a connection, so they are checked in turn.
        if (s[i].wantflip == 1 || would15work(i, s.kind(i)) == 2) return;
        s[i].wantflip = 1;
        matchit15(s.nb(i, E));
        matchit15(s.nb(i, S));
        matchit15(s.nb(i, N));
        i = s.nb(i, W);
    }
}

void PuzzleRules::match15delay(int i, double delay, bool whatever) {
    while (i != 0) {
        block& c = s[i];
        if (c.donedelay || c.wantflip == c.tcnt) return;
        c.donedelay = true;
        // Each step outward adds 0.1 s: the moved piece turns at nowg + 0.1, its neighbour at +
        // 0.2. A later time already set is kept.
        delay += 0.1;
        c.wantflipwhen = std::max(delay, c.wantflipwhen);
        const otypes k = c.objtype;
        const int n = s.nb(i, N), e = s.nb(i, E), w = s.nb(i, W), so = s.nb(i, S);
        // The moved piece spreads to each neighbour opening toward it, even without an opening of
        // its own there, because it may have just left that network. Further on both openings must
        // meet.
        if ((whatever || hasnorth(k)) && hassouth(s.kind(n))) match15delay(n, delay, false);
        if ((whatever || haseast(k)) && haswest(s.kind(e))) match15delay(e, delay, false);
        if ((whatever || haswest(k)) && haseast(s.kind(w))) match15delay(w, delay, false);
        if (!((whatever || hassouth(k)) && hasnorth(s.kind(so)))) return;
        i = so;
        whatever = false;
    }
}

}  // namespace mg::puzzle
