// The solved layouts of the flip and ring puzzles. The flip layout draws kind weights from the play record, fills
// the board (mirrored or not) and keeps its borders to tiles whose patterns fit there.
#include "assets/r.h"
#include "games/puzzle/puzzle_rules.h"
#include "games/puzzle/tile_tables.h"

#include <array>
#include <vector>

namespace mg::puzzle {

namespace {

/// The order in which a drawn number picks a kind by cumulative weight.
constexpr otypes kPickOrder[] = {ot_oneflip,    ot_vflip,      ot_hflip,     ot_rowvflip,  ot_rowhflip,
                                 ot_twovflip,   ot_twohflip,   ot_nineflip,  ot_eightflip, ot_fourflip,
                                 ot_fourdflip,  ot_fiveflip,   ot_fivedflip, ot_twofflip,  ot_twobflip,
                                 ot_threefflip, ot_threebflip, ot_sixhflip,  ot_sixvflip,  ot_blank};

/// The larger patterns, drawn one weight each from record 8 on, in draw order.
constexpr otypes kLargePatterns[] = {ot_fourflip, ot_threefflip, ot_threebflip, ot_nineflip, ot_eightflip,
                                     ot_fiveflip, ot_fivedflip,  ot_sixhflip,   ot_sixvflip};

// Truncation makes weight(3) give 0, 1 or 2 for draws below 1, so a kind can come out with weight
// 0 and drop out of the layout.
int weight(int scale) { return static_cast<int>(static_cast<float>(scale) * r::randomvalue()); }

/// Weights of the kinds, indexed by kind.
struct Weights {
    std::array<int, ot_count> of{};
    int total = 0;

    /// Draws a pair of weights behind a coin; a failed coin draws nothing.
    void pair(otypes a, otypes b) {
        if (r::randomvalue() > 0.5f) {
            of[a] = weight(3);
            of[b] = weight(3);
        }
    }

    // Higher records add kinds, so they also use more random draws. Up to record 3 the total is at
    // most 6: 1 for ot_oneflip, 2 + 2 for the first pair and 1 for ot_blank.
    void draw(int rec) {
        of.fill(0);
        of[ot_oneflip] = weight(2);
        pair(ot_vflip, ot_hflip);
        if (rec > 3) {
            pair(ot_twohflip, ot_twovflip);
            of[ot_fourdflip] = weight(3);
            pair(ot_twofflip, ot_twobflip);
        }
        if (rec > 7) {
            pair(ot_rowhflip, ot_rowvflip);
            for (otypes k : kLargePatterns) of[k] = weight(3);
        }
        of[ot_blank] = weight(2);
        total = 0;
        for (int v : of) total += v;
    }

    // Walks the running sum of weights. With ot_oneflip 1, ot_vflip 2 and ot_blank 1, q = 0 gives
    // ot_oneflip, 1 and 2 give ot_vflip, and 3 gives ot_blank. A kind of weight 0 leaves the sum
    // unchanged and so cannot be returned from the loop.
    otypes pick(int q) const {
        int sum = 0;
        for (otypes k : kPickOrder) {
            sum += of[k];
            if (sum > q) return k;
        }
        return ot_blank;  // unreachable: q < total
    }
};

bool fitsside(otypes k) {
    return k == ot_vflip || k == ot_rowvflip || k == ot_twovflip || k == ot_blank || k == ot_oneflip;
}
bool fitstoporbottom(otypes k) {
    return k == ot_hflip || k == ot_rowhflip || k == ot_twohflip || k == ot_blank || k == ot_oneflip;
}

}  // namespace

// The board must already have its size, since the layouts read blocksw and blocksh. The two
// differx bounds matter only for the weighted layout below the switch.
void PuzzleRules::populate(int type, int differxmin, int differxmax) {
    switch (type) {
        case kRing:
            populatematch8();
            return;
        case kPipes:
            populate15();
            return;
        case kDigits:
            populatesu();
            return;
        case kMatch:
            populatema();
            return;
        default:
            break;
    }
    const int w = s.blocksw, h = s.blocksh;
    auto cell = [&](int x, int y) -> block& { return s[x + y * w + 1]; };
    while (true) {
        const bool mirrorlr = r::randomvalue() < 0.5f;
        const bool mirrortb = r::randomvalue() < 0.5f;
        std::vector<bool> columnmarked(w), rowmarked(h);
        Weights weights;
        // The lower bound is exclusive and the upper one inclusive: 1 and 3 accept totals of 2 and
        // 3. With a lower bound of 0 or more, the total is also above zero, which pick() relies
        // on.
        do weights.draw(record.rec());
        while (!(differxmin < weights.total && weights.total <= differxmax));
        // Border replacements keep to kinds that were drawn with a weight, and fall back to
        // ot_blank when neither k nor ot_oneflip has one.
        auto fallback = [&](otypes k) {
            return weights.of[k] > 0 ? k : weights.of[ot_oneflip] > 0 ? ot_oneflip : ot_blank;
        };
        const otypes vk = fallback(ot_vflip), hk = fallback(ot_hflip);
        // Corners choose between ck and ck2 by a coin. If both ot_blank and ot_oneflip have weight
        // 1, that is an even choice between them; if ot_blank has 0 and ot_oneflip 1, both are
        // ot_oneflip; if ot_oneflip has 0, both are ot_blank.
        const otypes ck = weights.of[ot_blank] == 0 && weights.of[ot_oneflip] == 1 ? ot_oneflip : ot_blank;
        const otypes ck2 = weights.of[ot_oneflip] > 0 ? ot_oneflip : ot_blank;
        for (int i = 1; i <= s.blockswh; i++) {
            s[i].objtype = ot_null;
            s[i].tcnt = 0;
        }
        bool abandoned = false;
        for (int y = 0; y < h && !abandoned; y++) {
            for (int x = 0; x < w && !abandoned; x++) {
                otypes k = ot_null;
                // The source cell lies earlier in the scan, so it is already filled. On a width of
                // 5, columns 3 and 4 copy columns 1 and 0, while the middle column 2 is still
                // drawn.
                if (mirrorlr && 2 * x >= w) {
                    k = cell(w - 1 - x, y).objtype;
                } else if (mirrortb && 2 * y >= h) {
                    k = cell(x, h - 1 - y).objtype;
                } else {
                    bool drawn = false;
                    // A drawn ot_rowvflip claims its column and a drawn ot_rowhflip its row, and a
                    // second draw there costs a try. After ten failures the whole layout restarts
                    // with new weights, because weights made up of such kinds alone could not fill
                    // the board.
                    for (int tries = 0; tries < 10 && !drawn; tries++) {
                        k = weights.pick(static_cast<int>(static_cast<float>(weights.total) * r::randomvalue()));
                        if (k == ot_rowvflip) {
                            if (columnmarked[x]) continue;
                            columnmarked[x] = true;
                        } else if (k == ot_rowhflip) {
                            if (rowmarked[y]) continue;
                            rowmarked[y] = true;
                        }
                        drawn = true;
                    }
                    if (!drawn) {
                        abandoned = true;
                        break;
                    }
                    // The order counts: a corner passes both border tests, and its own choice then
                    // overrides their result.
                    const bool side = x == 0 || x == w - 1, topbottom = y == 0 || y == h - 1;
                    if (side && !fitsside(k)) k = vk;
                    if (topbottom && !fitstoporbottom(k)) k = hk;
                    if (side && topbottom) {
                        k = ck;
                        if (r::randomvalue() < 0.5f) k = ck2;
                    }
                }
                cell(x, y).objtype = k;
            }
        }
        if (abandoned) continue;
        // At least half the cells must hold something other than ot_blank or ot_oneflip, for
        // example 13 of 25 on a 5 x 5 board. Otherwise the loop starts again from new weights.
        int patterned = 0;
        for (int i = 1; i <= s.blockswh; i++)
            if (s.kind(i) != ot_blank && s.kind(i) != ot_oneflip) patterned++;
        if (2 * patterned >= s.blockswh) return;
    }
}

// Fills the board with shift tiles, then tries ten random places for a ring of eight ot_green
// cells. A place that does not fit uses up its attempt.
void PuzzleRules::populatematch8() {
    for (int i = 1; i <= s.blockswh; i++) {
        s[i].objtype = r::randomvalue() < 0.5f ? ot_vshift : ot_hshift;
        s[i].tcnt = 0;
    }
    for (int attempt = 0; attempt < 10; attempt++) {
        const float a = r::randomvalue(), b = r::randomvalue();
        const int x = static_cast<int>(a * static_cast<float>(s.blocksw));
        const int y = static_cast<int>(b * static_cast<float>(s.blocksh));
        const int centre = x + y * s.blocksw;  // one cell up and left of (x, y)
        const std::array<int, 8> ring = {s.nb(centre, N), s.nb(centre, NE), s.nb(centre, E), s.nb(centre, SE),
                                         s.nb(centre, S), s.nb(centre, SW), s.nb(centre, W), s.nb(centre, NW)};
        // All eight neighbours must exist and still be shift tiles, so a ring stays within the
        // board and shares no cell with an earlier one. A 4 x 4 board therefore has room for one
        // ring.
        bool free = true;
        for (int c : ring) free = free && c != 0 && isshift(s.kind(c));
        if (!free) continue;
        for (int c : ring) s[c].objtype = ot_green;
    }
}

}  // namespace mg::puzzle
