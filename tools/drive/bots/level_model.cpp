/*
 * Rebuilds puzzle levels from a level number and a player's record, together with a way to solve
 * them. generate() seeds one random source and passes it to once(), which draws the board size,
 * lays out a board, scrambles it while noting the solution, and hands it to finish() for the
 * 1-based result. Boards that are already won are thrown away and drawn again from the same
 * source. The number and order of the draws decide everything that follows, so even a draw whose
 * value is dropped must stay where it is.
 */
#include "drive/bots/level_model.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

using namespace mg::puzzle;

namespace model {

namespace {

// Works with 0-based indices, while solutions and finished levels count cells from 1. at() does
// not check its coordinates; get() does, and its -1 matches no kind, so neighbour tests need no
// edge case.
struct Board {
    int w = 0, h = 0;
    std::vector<int> k, t, o;  // kind, side, solved place; index y * w + x
    Board(int w_, int h_) : w(w_), h(h_), k(w * h, ot_null), t(w * h, 0), o(w * h, 0) {
        for (int i = 0; i < w * h; i++) o[i] = i + 1;
    }
    bool in(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    int& at(int x, int y) { return k[y * w + x]; }
    int get(int x, int y) const { return in(x, y) ? k[y * w + x] : -1; }  // -1 off the board
    // Kind, side and solved place travel together, so o still tells where a tile belongs after it
    // has moved.
    void swapcells(int a, int b) {
        std::swap(k[a], k[b]);
        std::swap(t[a], t[b]);
        std::swap(o[a], o[b]);
    }
};

// Extra moves that shrink as wins10 grows: 55 at 0, 3 at 8, 1 at 9 and none from 10 on.
int tri(int wins10) { return wins10 <= 9 ? (10 - wins10) * (11 - wins10) / 2 : 0; }

struct Limits {
    int root = 0, lower = 0, poss = 0, upper = 0;
    bool enabled = true;
    // A poss or upper of 0 sets no cap, and lower is applied last, so it beats both caps. With
    // root 3, wins10 0, poss 9 and lower 40, 3 + 55 = 58 is cut to 13 and then raised to 40.
    int finalmax(int wins10) const {
        int m = root + tri(wins10);
        if (poss >= 1 && 2 * m > 3 * poss) m = 3 * poss / 2;
        if (upper >= 1 && m > upper) m = upper;
        return std::max(m, lower);
    }
};

// ---- Flip ----

// Cells turned by a flip kind, as (dx, dy) with dy < 0 north.
const std::map<int, std::vector<std::pair<int, int>>>& patterns() {
    // Patterns without {0, 0} leave the tapped tile itself as it is. A kind missing here, such as
    // the blank, makes a tap that does not count.
    static const std::map<int, std::vector<std::pair<int, int>>> p = {
        {ot_hflip, {{0, 0}, {1, 0}, {-1, 0}}},
        {ot_vflip, {{0, 0}, {0, 1}, {0, -1}}},
        {ot_nineflip, {{0, 0}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}},
        {ot_eightflip, {{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}},
        {ot_fourflip, {{1, 0}, {-1, 0}, {0, -1}, {0, 1}}},
        {ot_fourdflip, {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}}},
        {ot_fiveflip, {{0, 0}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}}},
        {ot_fivedflip, {{0, 0}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}},
        {ot_sixvflip, {{1, 0}, {-1, 0}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}},
        {ot_sixhflip, {{0, -1}, {0, 1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}},
        {ot_threefflip, {{0, 0}, {1, -1}, {-1, 1}}},
        {ot_threebflip, {{0, 0}, {1, 1}, {-1, -1}}},
        {ot_twofflip, {{1, -1}, {-1, 1}}},
        {ot_twobflip, {{1, 1}, {-1, -1}}},
        {ot_twohflip, {{1, 0}, {-1, 0}}},
        {ot_twovflip, {{0, 1}, {0, -1}}},
        {ot_oneflip, {{0, 0}}},
    };
    return p;
}

// A tap of a flip-puzzle tile; true when it counts.
bool flipTap(Board& b, int x, int y) {
    const int kind = b.at(x, y);
    auto turn = [&](int cx, int cy) {
        // Cells off the board are passed over. Turning is an exclusive or and moves no tile, so a
        // second tap undoes the first and the order of taps does not matter; the scrambling taps
        // are thus their own solution.
        if (b.in(cx, cy) && b.get(cx, cy) != ot_hshift && b.get(cx, cy) != ot_vshift) b.t[cy * b.w + cx] ^= 1;
    };
    if (kind == ot_rowhflip) {
        for (int cx = 0; cx < b.w; cx++) turn(cx, y);
        return true;
    }
    if (kind == ot_rowvflip) {
        for (int cy = 0; cy < b.h; cy++) turn(x, cy);
        return true;
    }
    auto it = patterns().find(kind);
    if (it == patterns().end()) return false;
    for (auto [dx, dy] : it->second) turn(x + dx, y + dy);
    return true;
}

// Draws a weight for each kind, then fills the board cell by cell by those weights. It starts
// over, mirrors and weights included, when a cell finds no allowed kind or when too few cells
// carry a pattern.
void flipLayout(Rng& g, Board& b, int rec, int lo, int hi) {
    const int w = b.w, h = b.h;
    for (;;) {
        const bool lr = g.value() < 0.5f, tb = g.value() < 0.5f;
        std::map<int, int> wt;
        int total;
        do {
            wt.clear();
            auto two = [&] { return static_cast<int>(2.0f * g.value()); };
            auto three = [&] { return static_cast<int>(3.0f * g.value()); };
            auto coinpair = [&](int a, int c) {
                // Takes one draw or three, depending on the coin, so the rest of the level depends
                // on this branch as well.
                if (g.value() > 0.5f) {
                    wt[a] = three();
                    wt[c] = three();
                }
            };
            wt[ot_oneflip] = two();
            coinpair(ot_vflip, ot_hflip);
            if (rec > 3) {
                coinpair(ot_twohflip, ot_twovflip);
                wt[ot_fourdflip] = three();
                coinpair(ot_twofflip, ot_twobflip);
            }
            if (rec > 7) {
                coinpair(ot_rowhflip, ot_rowvflip);
                for (int k : {ot_fourflip, ot_threefflip, ot_threebflip, ot_nineflip, ot_eightflip, ot_fiveflip,
                              ot_fivedflip, ot_sixhflip, ot_sixvflip})
                    wt[k] = three();
            }
            wt[ot_blank] = two();
            total = 0;
            for (auto& [k, v] : wt) total += v;
        } while (!(lo < total && total <= hi));
        const int order[] = {ot_oneflip,    ot_vflip,      ot_hflip,     ot_rowvflip,  ot_rowhflip,
                             ot_twovflip,   ot_twohflip,   ot_nineflip,  ot_eightflip, ot_fourflip,
                             ot_fourdflip,  ot_fiveflip,   ot_fivedflip, ot_twofflip,  ot_twobflip,
                             ot_threefflip, ot_threebflip, ot_sixhflip,  ot_sixvflip,  ot_blank};
        auto w_ = [&](int k) { return wt.count(k) ? wt[k] : 0; };
        // A kind that got no weight is replaced by the single flip if that has one, and by the
        // blank otherwise.
        auto fb = [&](int k) { return w_(k) > 0 ? k : w_(ot_oneflip) > 0 ? ot_oneflip : ot_blank; };
        const int vk = fb(ot_vflip), hk = fb(ot_hflip);
        const int ck = (w_(ot_blank) == 0 && w_(ot_oneflip) == 1) ? ot_oneflip : ot_blank;
        const int ck2 = w_(ot_oneflip) > 0 ? ot_oneflip : ot_blank;
        std::vector<int> colused(w, 0), rowused(h, 0);
        std::fill(b.k.begin(), b.k.end(), ot_null);
        std::fill(b.t.begin(), b.t.end(), 0);
        bool restart = false;
        for (int y = 0; y < h && !restart; y++) {
            for (int x = 0; x < w; x++) {
                // The mirrored half copies cells already filled and draws nothing. At width 5,
                // columns 3 and 4 copy 1 and 0 while the middle column is drawn; at width 4,
                // columns 2 and 3 are copies.
                if (lr && 2 * x >= w) {
                    b.at(x, y) = b.at(w - 1 - x, y);
                    continue;
                }
                if (tb && 2 * y >= h) {
                    b.at(x, y) = b.at(x, h - 1 - y);
                    continue;
                }
                int pick = -1;
                for (int d = 0; d < 10; d++) {
                    // Picks in proportion to weight by walking the running sum in the fixed order.
                    // With weights 1 for the single flip and 2 for the vertical one, q = 0 gives
                    // the first and q = 1 or 2 the second. Reordering the list would change the
                    // levels.
                    const int q = static_cast<int>(static_cast<float>(total) * g.value());
                    int acc = 0, k = ot_blank;
                    for (int kind : order) {
                        acc += w_(kind);
                        if (acc > q) {
                            k = kind;
                            break;
                        }
                    }
                    // The counter is zero only for the first such pick in a column, so later ones
                    // are drawn again, up to ten times. The mark stays even if the border rules
                    // below replace the pick.
                    if (k == ot_rowvflip && colused[x]++) continue;
                    if (k == ot_rowhflip && rowused[y]++) continue;
                    pick = k;
                    break;
                }
                if (pick < 0) {
                    restart = true;
                    break;
                }
                const bool sidecol = x == 0 || x == w - 1, siderow = y == 0 || y == h - 1;
                auto oneof = [&](std::initializer_list<int> ks) {
                    return std::find(ks.begin(), ks.end(), pick) != ks.end();
                };
                // On the left and right edges the kinds that reach sideways give way to vk, on the
                // top and bottom edges those that reach up or down give way to hk. Corners
                // override both.
                if (sidecol && !oneof({ot_vflip, ot_rowvflip, ot_twovflip, ot_blank, ot_oneflip})) pick = vk;
                if (siderow && !oneof({ot_hflip, ot_rowhflip, ot_twohflip, ot_blank, ot_oneflip})) pick = hk;
                if (sidecol && siderow) {
                    pick = ck;
                    // The draw is made for each corner that is not a copy, even when ck and ck2
                    // are the same kind.
                    if (g.value() < 0.5f) pick = ck2;
                }
                b.at(x, y) = pick;
            }
        }
        if (restart) continue;
        int patterned = 0;
        for (int k : b.k) patterned += (k != ot_blank && k != ot_oneflip);
        // At least half the cells must be neither blank nor a single flip: five on a 3 x 3 board.
        // The scrambling in once() relies on this to find enough cells for its first taps.
        if (2 * patterned >= w * h) return;
    }
}

// ---- Ring ----

bool shiftTap(Board& b, int x, int y) {
    const int kind = b.at(x, y);
    if (kind != ot_hshift && kind != ot_vshift) return false;
    const int dx = kind == ot_hshift, dy = kind == ot_vshift;
    // Swaps the two tiles on either side of the tapped one, which stays in place, so the same tap
    // undoes it. At the edge nothing moves, yet the tap still counts.
    if (b.in(x + dx, y + dy) && b.in(x - dx, y - dy)) b.swapcells((y + dy) * b.w + x + dx, (y - dy) * b.w + x - dx);
    return true;
}

void ringLayout(Rng& g, Board& b) {
    for (int& k : b.k) k = g.value() < 0.5f ? ot_vshift : ot_hshift;
    for (int a = 0; a < 10; a++) {
        const float u = g.value(), v = g.value();
        // Because the index is 1-based, a drawn column of 0 means the last cell of the row above:
        // at width 4, index 4 is column 3 of row 0. Index 0 names no cell and is skipped.
        const int idx = static_cast<int>(u * b.w) + static_cast<int>(v * b.h) * b.w;  // a 1-based index
        if (idx < 1) continue;
        const int cx = (idx - 1) % b.w, cy = (idx - 1) / b.w;
        bool ok = true;
        // All eight cells around the centre must still be shifters. This keeps a ring wholly on
        // the board, since get() gives -1 outside, and keeps it from overlapping an earlier ring.
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (dx || dy) ok = ok && (b.get(cx + dx, cy + dy) == ot_hshift || b.get(cx + dx, cy + dy) == ot_vshift);
        if (!ok) continue;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (dx || dy) b.at(cx + dx, cy + dy) = ot_green;
    }
}

// ---- Pipes ----

// Openings as N, S, E, W flags.
std::array<bool, 4> opens(int k) {
    switch (k) {
        case ot_cbns:
            return {true, true, false, false};
        case ot_cbew:
            return {false, false, true, true};
        case ot_cbne:
            return {true, false, true, false};
        case ot_cbnw:
            return {true, false, false, true};
        case ot_cbse:
            return {false, true, true, false};
        case ot_cbsw:
            return {false, true, false, true};
        case ot_cbnn:
            return {true, false, false, false};
        case ot_cbss:
            return {false, true, false, false};
        case ot_cbee:
            return {false, false, true, false};
        case ot_cbww:
            return {false, false, false, true};
        default:
            return {false, false, false, false};
    }
}

// How many openings of kind q at (x, y) meet a neighbour's opening (end pieces count twice); `open` marks
// neighbours that do not count.
int connects(const Board& b, int x, int y, int q, const std::vector<int>* open = nullptr) {
    // Looks at the piece on the board, not at q, so a cell that holds this kind scores 2 whatever
    // is tried there.
    if (b.get(x, y) == ot_cbcenter) return 2;
    auto meets = [&](int nx, int ny, int side) {
        if (!b.in(nx, ny)) return 0;
        if (open && (*open)[ny * b.w + nx]) return 0;
        return opens(b.get(nx, ny))[side] ? 1 : 0;
    };
    const auto o = opens(q);
    // The third argument is the neighbour's side that faces this cell: the northern neighbour must
    // open to the south, which is flag 1.
    int n = meets(x, y - 1, 1), s = meets(x, y + 1, 0), e = meets(x + 1, y, 3), w = meets(x - 1, y, 2);
    int count = o[0] * n + o[1] * s + o[2] * e + o[3] * w;
    const int openings = o[0] + o[1] + o[2] + o[3];
    // Doubling makes 2 the score of a fully joined piece whether it has one opening or two.
    if (openings == 1) count *= 2;
    if (openings == 0) count = 0;
    return count;
}

// Starts from random pieces around one hole and improves them pass by pass until each scores 2. A
// run gives up at pass 201, and after 11 runs the last board is used as it stands.
void pipeLayout(Rng& g, Board& b) {
    // The order matters because a pass draws from the first m entries: the six with two openings
    // at first, the end pieces from pass 51 and the last entry from pass 101.
    const int table[] = {ot_cbne, ot_cbnw, ot_cbse, ot_cbsw, ot_cbns,    ot_cbew,
                         ot_cbss, ot_cbnn, ot_cbee, ot_cbww, ot_cbcenter};
    const int n = b.w * b.h;
    for (int run = 1; run <= 11; run++) {
        std::fill(b.k.begin(), b.k.end(), ot_blank);
        b.k[static_cast<int>(g.value() * static_cast<float>(n))] = ot_null;
        int pass = 0, fails;
        do {
            pass++;
            const int m = pass <= 50 ? 6 : pass <= 100 ? 10 : 11;
            for (int j = 0; j < n; j++) {
                if (b.k[j] == ot_null) continue;
                const int f = table[static_cast<int>(static_cast<float>(m) * g.value())];
                const int x = j % b.w, y = j / b.w;
                // A draw that fits equally well is also taken, so the board keeps changing instead
                // of sticking where no single piece can do better.
                if (pass == 1 || connects(b, x, y, f) >= connects(b, x, y, b.k[j])) b.k[j] = f;
            }
            fails = 0;
            for (int j = 0; j < n; j++) fails += b.k[j] != ot_null && connects(b, j % b.w, j / b.w, b.k[j]) != 2;
        } while (fails > 0 && pass < 201);
        if (pass < 201) break;
    }
    bool changed;
    // Replaces the pieces that are still loose. One replacement can loosen a neighbour, hence the
    // repetition; it ends because a replaced cell scores 2 from then on.
    do {
        changed = false;
        for (int j = 0; j < n; j++)
            if (b.k[j] != ot_null && connects(b, j % b.w, j / b.w, b.k[j]) < 2) {
                b.k[j] = ot_cbcenter;
                changed = true;
            }
    } while (changed);
}

// The line of the last slide, with -1 for none. After a slide at most one of the two is set.
struct PipeTapState {
    int row = -1, col = -1;
};

bool pipeTap(Board& b, int x, int y, PipeTapState& st) {
    const int kind = b.at(x, y);
    if (kind < ot_cbns || kind > ot_cbnone) return false;  // the hole: nothing
    st.row = st.col = -1;
    const int dirs[4][2] = {{0, -1}, {1, 0}, {-1, 0}, {0, 1}};  // N, E, W, S
    for (auto [dx, dy] : dirs) {
        int hx = x, hy = y;
        bool found = false;
        // Walks from the tapped cell to the edge in search of the hole. Only a tap in the hole's
        // row or column slides anything.
        while (b.in(hx + dx, hy + dy)) {
            hx += dx;
            hy += dy;
            if (b.at(hx, hy) == ot_null) {
                found = true;
                break;
            }
        }
        if (!found) continue;
        // Brings the hole back to the tapped cell one swap at a time, which moves each piece
        // between them one step. With the hole in column 3 and a tap in column 0, the pieces of
        // columns 0, 1 and 2 end in 1, 2 and 3.
        while (hx != x || hy != y) {
            b.swapcells(hy * b.w + hx, (hy - dy) * b.w + hx - dx);
            hx -= dx;
            hy -= dy;
        }
        if (dx == 0)
            st.col = x;
        else
            st.row = y;
        return true;
    }
    return false;
}

int holeof(const Board& b) { return static_cast<int>(std::find(b.k.begin(), b.k.end(), ot_null) - b.k.begin()); }

int pipeScramble(Rng& g, Board& b, int wins10, std::vector<int>& undo) {
    // Smaller boards are left alone. On a single column the redraw loop below could find no cell
    // outside the last slide's line and would not end.
    if (b.w < 3 || b.h < 3) return 0;
    const std::vector<int> solved = b.k;
    PipeTapState st;
    int d = 0, cnt = 0;
    const int n = b.w * b.h;
    for (int step = 0; step < wins10 + 3; step++) {
        const Board before = b;
        const PipeTapState stbefore = st;
        const int hole = holeof(b);
        for (int tries = 0; tries < 11; tries++) {
            int c;
            // Skips the row or column of the last slide, since another slide along it would only
            // move the hole within the same line.
            do c = static_cast<int>(g.value() * static_cast<float>(n));
            while (c % b.w == st.col || c / b.w == st.row);
            if (pipeTap(b, c % b.w, c / b.w, st)) break;
        }
        int e = 0;
        for (int j = 0; j < n; j++) e += b.k[j] != solved[j];
        // A step that leaves fewer pieces out of place than before is taken back, so the scramble
        // does not drift toward the solution. The tap state goes back with the board.
        if (e < d) {
            b = before;
            st = stbefore;
        } else {
            d = e;
            cnt++;
            // A tap on the hole's former cell reverses the slide. The cells are noted in
            // scrambling order, so the caller has to turn the list round. If no tap hit the hole's
            // line nothing is noted, though cnt still rises.
            if (holeof(b) != hole) undo.push_back(hole + 1);
        }
    }
    return cnt;
}

// ---- Digits ----

void digitLayout(Rng& g, Board& b, std::vector<int>& solved) {
    static const int grid[9][9] = {
        {1, 3, 4, 5, 2, 8, 6, 9, 7}, {2, 5, 6, 7, 9, 1, 3, 4, 8}, {7, 8, 9, 3, 4, 6, 1, 2, 5},
        {3, 1, 2, 4, 6, 7, 5, 8, 9}, {5, 4, 7, 9, 8, 3, 2, 1, 6}, {9, 6, 8, 1, 5, 2, 7, 3, 4},
        {4, 7, 5, 2, 1, 9, 8, 6, 3}, {8, 9, 1, 6, 3, 5, 4, 7, 2}, {6, 2, 3, 8, 7, 4, 9, 5, 1}};
    int label[10];
    for (int i = 0; i < 10; i++) label[i] = i;
    // Renames the digits at random. Entry 0 takes no part, and range() leaves out its upper bound,
    // so the partner is 1 to 9.
    for (int p = 1; p <= 9; p++) std::swap(label[p], label[g.range(1, 10)]);
    for (int y = 0; y < b.h; y++)
        for (int x = 0; x < b.w; x++) b.at(x, y) = ot_su1 - 1 + label[grid[y][x]];
    auto rows = [&](int a, int c) {
        // Lines beyond a smaller board are ignored without changing the draws. Sides of 3, 6 or 9
        // mean that a swap of whole bands is done completely or not at all.
        if (a < b.h && c < b.h)
            for (int x = 0; x < b.w; x++) std::swap(b.at(x, a), b.at(x, c));
    };
    auto cols = [&](int a, int c) {
        if (a < b.w && c < b.w)
            for (int y = 0; y < b.h; y++) std::swap(b.at(a, y), b.at(c, y));
    };
    // Each round swaps two lines of one band of three, or two whole bands, which brings no repeats
    // into a row, column or box. With a = 1, which = 1 and u false, rows 4 and 5 change places.
    for (int i = 0; i < 30; i++) {
        const int a = g.range(0, 3);
        const bool u = g.value() < 0.5f;
        const int which = g.range(0, 12), t = 3 * a;
        const bool byrow = which < 3 || (which >= 6 && which < 9);
        auto line = [&](int p, int q) { byrow ? rows(p, q) : cols(p, q); };
        switch (which) {
            case 0:
            case 3:
                line(t, u ? t + 1 : t + 2);
                break;
            case 1:
            case 4:
                line(t + 1, u ? t : t + 2);
                break;
            case 2:
            case 5:
                line(t + 2, u ? t : t + 1);
                break;
            case 6:
            case 9:
                for (int k = 0; k < 3; k++) line(k, (u ? 3 : 6) + k);
                break;
            case 7:
            case 10:
                for (int k = 0; k < 3; k++) line(3 + k, (u ? 0 : 6) + k);
                break;
            default:
                for (int k = 0; k < 3; k++) line(6 + k, (u ? 0 : 3) + k);
                break;
        }
    }
    const int n = b.w * b.h;
    // Taken before the swaps below, with a filler in slot 0 so that cells count from 1.
    solved.assign(1, 0);
    solved.insert(solved.end(), b.k.begin(), b.k.end());
    std::vector<int> order(n + 1);
    for (int i = 0; i <= n; i++) order[i] = i;
    // A random visiting order of the 1-based cells; slot 0 stays out of it.
    for (int i = 1; i <= n; i++) std::swap(order[i], order[g.range(0, n) + 1]);
    int p = 1;
    for (int s = 0; s < 5; s++) {
        int q = p;
        // Moves on until the digit differs, since swapping two equal digits would change nothing.
        // The five swaps form a chain: each starts at the cell where the last one ended.
        do q = q == n ? 1 : q + 1;
        while (b.k[order[q] - 1] == b.k[order[p] - 1]);
        std::swap(b.k[order[p] - 1], b.k[order[q] - 1]);
        p = q;
    }
}

// ---- Match-three ----

struct Match {
    Board& b;
    int level;
    bool cube(int x, int y) const { return b.in(x, y) && b.get(x, y) >= ot_ma0; }
    bool empty(int x, int y) const { return b.in(x, y) && b.get(x, y) == ot_null; }
    // On the floor, or on a cube.
    bool floor(int x, int y) const { return !b.in(x, y + 1) || cube(x, y + 1); }

    // Counts the middles of lines, so three in a row give 1 and four give 2. It stops as soon as
    // the count exceeds max, so lines(0) is a quick test for having none, and a result above max
    // only means "more".
    int lines(int max) const {
        int c = 0;
        for (int y = 0; y < b.h; y++)
            for (int x = 0; x < b.w; x++) {
                const int k = b.get(x, y);
                if (k < ot_ma0) continue;
                c += b.get(x, y - 1) == k && b.get(x, y + 1) == k;
                c += b.get(x + 1, y) == k && b.get(x - 1, y) == k;
                if (c > max) return c;
            }
        return c;
    }
    bool insert(int colour, int x, int y) {
        if (empty(x, y + 1)) return false;
        int top = y;
        while (cube(x, top - 1)) top--;
        if (top - 1 < 0) return false;
        // Lifts the stack from y upward by one cell to make room. With cubes in rows 5 to 8 and an
        // insert at row 6, rows 5 and 6 move to 4 and 5. A stack that already touches the top is
        // refused above.
        for (int cy = top - 1; cy < y; cy++) b.at(x, cy) = b.at(x, cy + 1);
        b.at(x, y) = colour;
        return true;
    }
    // Checks the support of all cells before the first insert. An insert that fails later leaves
    // the earlier ones on the board, so the caller must restore its copy.
    bool insertgroup(int colour, std::vector<std::pair<int, int>> cells) {
        for (auto [x, y] : cells)
            if (!floor(x, y)) return false;
        for (auto [x, y] : cells)
            if (!insert(colour, x, y)) return false;
        return true;
    }
    // Two cubes may always trade places. A cube and an empty cell may do so only side by side,
    // with support below both and no cube above either, so that nothing would have to fall.
    bool mayswap(int a, int c) const {
        const int ax = a % b.w, ay = a / b.w, cx = c % b.w, cy = c / b.w;
        if (cube(ax, ay) && cube(cx, cy)) return true;
        if (ax == cx && (ay == cy + 1 || cy == ay + 1)) return false;
        return !cube(ax, ay - 1) && !cube(cx, cy - 1) && floor(ax, ay) && floor(cx, cy);
    }
    // Keeps the move only if no line is left on the board, and otherwise restores it. Neighbours
    // and empty targets are swapped; a farther cube is displaced by taking the first one out and
    // inserting it into that stack.
    bool trymove(int a, int c) {
        if (b.k[a] < ot_ma0 || b.k[a] == b.k[c]) return false;
        const int d = a - c;
        if (d == b.w || d == -b.w || d == 1 || d == -1 || b.k[c] == ot_null) {
            std::swap(b.k[a], b.k[c]);
            if (lines(0) == 0) return true;
            std::swap(b.k[a], b.k[c]);
            return false;
        }
        const std::vector<int> keep = b.k;
        const int colour = b.k[a];
        b.k[a] = ot_null;
        if (insert(colour, c % b.w, c / b.w) && lines(0) == 0) return true;
        b.k = keep;
        return false;
    }
    bool hide(Rng& g, bool extra) {
        std::vector<int> cells;
        for (int i = 0; i < b.w * b.h; i++) {
            const int x = i % b.w, y = i / b.w, k = b.k[i];
            if (extra) {
                if (k >= ot_ma0) cells.push_back(i);
                continue;
            }
            // Three empty cells in a row are collected too. trymove() refuses their moves, but
            // from level 1 on they lengthen the list and so change the number of shuffle draws.
            if (b.get(x, y - 1) == k && b.get(x, y + 1) == k) cells.insert(cells.end(), {i, i - b.w, i + b.w});
            if (b.get(x + 1, y) == k && b.get(x - 1, y) == k) cells.insert(cells.end(), {i, i + 1, i - 1});
        }
        // A cell shared by several lines is collected more than once; sorting also fixes the order
        // before the shuffle.
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        std::vector<std::pair<int, int>> moves;
        for (int f : cells) {
            const int fx = f % b.w, fy = f / b.w;
            if (b.k[f] >= ot_ma0) {
                const int nbs[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
                for (auto [dx, dy] : nbs)
                    if (b.in(fx + dx, fy + dy) && mayswap(f, (fy + dy) * b.w + fx + dx))
                        moves.push_back({f, (fy + dy) * b.w + fx + dx});
            }
            if (level < 1) continue;
            for (int dx : {1, -1}) {
                // Lists the places in the next column from the cube's own height up to the first
                // free cell on its stack. A cube alone at row 8 beside cubes in rows 7 and 8 gets
                // rows 8, 7 and 6. A cube that has another on top of it gets none.
                for (int y = fy; y >= 0; y--) {
                    if (cube(fx, y - 1)) break;
                    if (!b.in(fx + dx, y)) break;
                    if (empty(fx + dx, y + 1)) break;
                    moves.push_back({f, y * b.w + fx + dx});
                    if (!cube(fx + dx, y)) break;
                }
            }
        }
        // Shuffles from the back with one draw fewer than there are moves, after which the first
        // move that leaves no line wins.
        for (int n = static_cast<int>(moves.size()); n > 1;) {
            const int k = g.range(0, n);
            n--;
            std::swap(moves[k], moves[n]);
        }
        for (auto [a, c] : moves)
            if (trymove(a, c)) return true;
        return false;
    }
    void layout(Rng& g) {
        const int groups = level <= 2 ? 1 : level <= 5 ? 2 : level <= 11 ? 3 : level <= 14 ? 4 : level <= 24 ? 5 : 6;
        do {
            std::fill(b.k.begin(), b.k.end(), ot_null);
            int placed = 0;
            for (int attempt = 0; attempt < 30 && placed < groups; attempt++) {
                const int colour = ot_ma0 + g.range(0, 8);
                const int y = b.h - 1 - g.range(0, 3);
                bool four = false, vertical = false;
                if (level >= 2) {
                    four = g.value() < 0.5f;
                    vertical = g.value() < 0.5f;
                }
                const std::vector<int> keep = b.k;
                bool done;
                if (vertical) {
                    const int x = g.range(0, b.w);
                    // Names the same cell three or four times: each insert pushes the earlier
                    // cubes up, which builds the vertical line.
                    std::vector<std::pair<int, int>> cells(four ? 4 : 3, {x, y});
                    done = insertgroup(colour, cells);
                } else {
                    const int x = g.range(0, b.w - 3 - four);
                    std::vector<std::pair<int, int>> cells;
                    for (int i = 0; i < (four ? 4 : 3); i++) cells.push_back({x + i, y});
                    done = insertgroup(colour, cells);
                }
                // The count covers the whole board, so the new group has to be the only line: an
                // earlier group must have been broken up by the insert.
                bool good = done && lines(3) == (four ? 2 : 1);
                bool full = false;
                for (int x = 0; x < b.w; x++) full = full || cube(x, 0);
                if (good && placed == groups - 1) {
                    // Only the last group is followed by a move that hides the line. From level 21
                    // on a second move is always tried, even if the first failed, so its draws
                    // happen either way.
                    const bool first = hide(g, false);
                    good = level >= 21 ? hide(g, true) && first : first;
                }
                if (good)
                    placed++;
                else
                    b.k = keep;
                // A cube in the top row ends the attempts, even if that group was just taken back.
                // The outer loop then starts over if a line is left; a board that stayed empty
                // gets through and is rejected by wonatstart().
                if (full) break;
            }
        } while (lines(0) > 0);
    }
};

Level finish(const Board& b, bool tutorial, bool enabled, int movesmax) {
    Level l;
    l.w = b.w;
    l.h = b.h;
    // Slot 0 of the three lists is a filler, so that cell i of the level is entry i - 1 of the
    // board.
    l.kind.assign(1, 0);
    l.tcnt.assign(1, 0);
    l.orgpos.assign(1, 0);
    l.kind.insert(l.kind.end(), b.k.begin(), b.k.end());
    l.tcnt.insert(l.tcnt.end(), b.t.begin(), b.t.end());
    l.orgpos.insert(l.orgpos.end(), b.o.begin(), b.o.end());
    l.intutorial = tutorial;
    l.moves_enabled = enabled;
    l.moves_max = movesmax;
    return l;
}

Level once(Rng& g, int variant, const Record& rc, Solution& sol) {
    sol = {};
    for (int i = 0; i < 3; i++) g.value();
    const int rec = rc.wins + rc.skips;
    int w = 9, h = 9, lo = 0, hi = 0;
    if (variant == 1 || variant == 3) {
        g.value();
        g.value();
        // Together with the next two lines this gives sides of 3 to 5 below 4 wins and skips, 3 to
        // 6 below 6, and 3 to 7 after that. Both sides share the same boost.
        const int boost = g.range(0, rec < 4 ? 2 : rec < 6 ? 3 : 4);
        w = static_cast<int>(2 * g.value()) + boost + 3;
        h = static_cast<int>(2 * g.value()) + boost + 3;
        lo = rec < 4 ? 1 : rec < 6 ? 2 : 3;
        hi = lo + (w >= 4 && h >= 4 ? 2 : 100);
    } else if (variant == 2) {
        w = 4 + 2 * static_cast<int>(3 * g.value());
        h = 4 + 2 * static_cast<int>(3 * g.value());
    } else if (variant == 4) {
        const bool a = g.value() < 0.5f;
        w = rc.wins10 < 3 ? (a ? 6 : 3) : 6;
        h = rc.wins10 < 3 ? (a ? 3 : 6) : 6;
        // One side, chosen by a draw, grows to 9. From 7 on both are 9, but the draw has still
        // been made.
        if (rc.wins10 >= 5) (g.value() < 0.5f ? w : h) = 9;
        if (rc.wins10 >= 7) w = h = 9;
    } else {
        g.value();
        g.value();
    }
    Board b(w, h);
    Limits lim;
    if (variant == 1) {
        flipLayout(g, b, rec, lo, hi);
        for (int attempt = 0; attempt < 11; attempt++) {
            std::fill(b.t.begin(), b.t.end(), 0);
            sol.taps.clear();
            lim.poss = 0;
            for (int k : b.k) lim.poss += k != ot_blank;
            // Uses at most half of the tiles that can be tapped: with 9 such tiles and wins10 0,
            // min(4, 3) = 3 taps.
            const int n = std::min(lim.poss / 2, rc.wins10 + 3);
            std::vector<int> tapped(w * h, 0);
            for (int j = 0; j < n; j++) {
                for (;;) {
                    const int c = g.range(0, w * h);
                    const int k = b.k[c];
                    // A cell is tapped once at most, because a second tap would cancel the first.
                    // While 2 * j < n single flips are refused too, so with n = 5 the first three
                    // taps fall on patterned tiles.
                    if (k == ot_blank || tapped[c] || (2 * j < n && k == ot_oneflip)) continue;
                    if (flipTap(b, c % w, c / w)) {
                        tapped[c] = 1;
                        sol.taps.push_back(c + 1);
                        break;
                    }
                }
            }
            lim.root = n;
            lim.enabled = rec >= 15;
            lim.lower = rec < 30 ? 40 : 0;
            // The taps can cancel out and leave no tile turned; then the same layout is scrambled
            // again.
            if (std::count(b.t.begin(), b.t.end(), 1) > 0) break;
        }
    } else if (variant == 2) {
        ringLayout(g, b);
        lim.poss = w * h;
        for (int j = 0; j < 40; j++) {
            for (;;) {
                const int c = g.range(0, w * h);
                const std::vector<int> before = b.k;
                if (shiftTap(b, c % w, c / w)) {
                    // Shifts that changed no kind are left out of the solution, although they
                    // count toward the 40.
                    if (b.k != before) sol.taps.insert(sol.taps.begin(), c + 1);  // undone in reverse order
                    break;
                }
            }
        }
        lim.root = 40;
    } else if (variant == 3) {
        pipeLayout(g, b);
        lim.root = pipeScramble(g, b, rc.wins10, sol.taps);
        std::reverse(sol.taps.begin(), sol.taps.end());
        // Identical pieces trade their solved places.
        for (int a = 0; a < w * h; a++)
            for (int j = a + 1; j < w * h; j++)
                if (b.k[a] == b.k[j]) std::swap(b.o[a], b.o[j]);
    } else if (variant == 4) {
        digitLayout(g, b, sol.solved);
        lim.root = 10;
    } else {
        Match m{b, rc.level};
        m.layout(g);
        lim.root = 2;
        // Caps the moves at 4: wins10 8 would give 2 + 3 = 5, while 9 gives 3 and 10 gives 2.
        lim.upper = 4;
    }
    return finish(b, false, lim.enabled, lim.finalmax(rc.wins10));
}

}  // namespace

Level generate(int variant, const Record& rc, bool didtutorial, Solution* solution) {
    Solution scratch;
    Solution& sol = solution ? *solution : scratch;
    Rng g;
    g.seed(rc.level);
    // The first level of these two variants is a fixed 3 x 3 board with no move limit. This path
    // returns before once() runs and leaves `solution` untouched.
    if (!didtutorial && (variant == 1 || variant == 3)) {
        Board b(3, 3);
        const int flip[9] = {ot_blank, ot_hflip,   ot_oneflip, ot_vflip, ot_blank,
                             ot_blank, ot_oneflip, ot_blank,   ot_blank};
        const int pipe[9] = {ot_cbse, ot_cbew, ot_cbww, ot_cbns, ot_cbee, ot_cbsw, ot_cbnn, ot_null, ot_cbnn};
        for (int i = 0; i < 9; i++) b.k[i] = variant == 1 ? flip[i] : pipe[i];
        return finish(b, true, false, 0);
    }
    // A retry goes on with the same random source. Seeding again here would draw the same rejected
    // board forever.
    for (;;) {
        Level l = once(g, variant, rc, sol);
        if (!wonatstart(variant, l)) return l;
    }
}

// Tests each variant's own goal on the finished, 1-based level; a cube left on the board means not
// won in any variant.
bool wonatstart(int variant, const Level& l) {
    const int w = l.w, h = l.h;
    auto kind = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h ? l.kind[y * w + x + 1] : -1; };
    for (int i = 1; i <= w * h; i++)
        if (l.kind[i] >= ot_ma0) return false;  // a cube left
    if (variant == 1 || variant == 4 || variant == 5) {
        for (int i = 1; i <= w * h; i++)
            if (l.tcnt[i]) return false;
    }
    if (variant == 2) {
        // Marks the cells of each complete ring of eight. A green tile outside all of them means
        // the board is not solved yet.
        std::vector<int> inring(w * h + 1, 0);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                bool ring = true;
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++)
                        if (dx || dy) ring = ring && kind(x + dx, y + dy) == ot_green;
                if (!ring) continue;
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++)
                        if (dx || dy) inring[(y + dy) * w + x + dx + 1] = 1;
            }
        for (int i = 1; i <= w * h; i++)
            if (l.kind[i] == ot_green && !inring[i]) return false;
    }
    if (variant == 3) {
        Board b(w, h);
        for (int i = 0; i < w * h; i++) b.k[i] = l.kind[i + 1];
        std::vector<int> open(w * h, 0);
        for (int i = 0; i < w * h; i++) open[i] = !(b.k[i] >= ot_cbns && b.k[i] <= ot_cbnone);
        // Looseness spreads: a piece that does not score 2 is marked open and no longer counts for
        // its neighbours, which may then fall short themselves. The loop runs until nothing
        // changes, so only closed networks stay unmarked.
        for (bool changed = true; changed;) {
            changed = false;
            for (int i = 0; i < w * h; i++)
                if (!open[i] && connects(b, i % w, i / w, b.k[i], &open) != 2) open[i] = changed = true;
        }
        for (int i = 0; i < w * h; i++)
            if (b.k[i] >= ot_cbns && b.k[i] <= ot_cbnone && open[i]) return false;
    }
    if (variant == 4) {
        auto repeats = [&](std::vector<int> cells) {
            std::map<int, int> c;
            for (int i : cells) c[l.kind[i]]++;
            for (auto& [k, n] : c)
                if (n > 1) return true;
            return false;
        };
        for (int y = 0; y < h; y++) {
            std::vector<int> row;
            for (int x = 0; x < w; x++) row.push_back(y * w + x + 1);
            if (repeats(row)) return false;
        }
        for (int x = 0; x < w; x++) {
            std::vector<int> col;
            for (int y = 0; y < h; y++) col.push_back(y * w + x + 1);
            if (repeats(col)) return false;
        }
        // Steps through 3 x 3 boxes without an edge check, which relies on the sides of 3, 6 or 9
        // that once() gives this variant.
        for (int by = 0; by < h; by += 3)
            for (int bx = 0; bx < w; bx += 3) {
                std::vector<int> box;
                for (int y = by; y < by + 3; y++)
                    for (int x = bx; x < bx + 3; x++) box.push_back(y * w + x + 1);
                if (repeats(box)) return false;
            }
    }
    return true;
}

}  // namespace model
