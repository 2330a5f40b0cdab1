// The digit swap: a part of a solved 9 x 9 digit grid with five pairs exchanged. A digit shows its back while it
// repeats in its row, its column or its 3 x 3 box.
#include "assets/r.h"
#include "games/puzzle/puzzle_rules.h"

#include <array>
#include <utility>
#include <vector>

namespace mg::puzzle {

namespace {

/// The solved grid, row by row from the top.
constexpr int kSolvedGrid[9][9] = {
    {1, 3, 4, 5, 2, 8, 6, 9, 7}, {2, 5, 6, 7, 9, 1, 3, 4, 8}, {7, 8, 9, 3, 4, 6, 1, 2, 5},
    {3, 1, 2, 4, 6, 7, 5, 8, 9}, {5, 4, 7, 9, 8, 3, 2, 1, 6}, {9, 6, 8, 1, 5, 2, 7, 3, 4},
    {4, 7, 5, 2, 1, 9, 8, 6, 3}, {8, 9, 1, 6, 3, 5, 4, 7, 2}, {6, 2, 3, 8, 7, 4, 9, 5, 1},
};

/// Digit d's kind, entry 0 the empty kind.
constexpr otypes kDigitKinds[10] = {ot_null, ot_su1, ot_su2, ot_su3, ot_su4, ot_su5, ot_su6, ot_su7, ot_su8, ot_su9};

}  // namespace

void PuzzleRules::populatesu() {
    const int w = s.blocksw, h = s.blocksh;
    std::array<int, 10> relabel{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};  // fresh for every level
    for (int p = 1; p <= 9; p++) std::swap(relabel[p], relabel[r::randomrange(1, 10)]);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) s[x + y * w + 1].objtype = kDigitKinds[relabel[kSolvedGrid[y][x]]];

    // Rows move within their band and bands as a whole (columns likewise), so the grid stays solved.
    for (int swap = 0; swap < 30; swap++) {
        const int a = r::randomrange(0, 3);
        const float v = r::randomvalue();
        const int b = r::randomrange(0, 12);
        const bool u = v < 0.5f;
        const int t = 3 * a;
        const bool rows = (b / 3) % 2 == 0;  // 0..2 rows, 3..5 columns, 6..8 row bands, 9..11 column bands
        auto lines = [&](int x, int y) {
            if (rows)
                sufliprow(x, y);
            else
                suflipcol(x, y);
        };
        const int sub = b % 3;
        if (b < 6) {
            static constexpr int kPartners[3][2] = {{1, 2}, {0, 2}, {0, 1}};
            lines(t + sub, t + kPartners[sub][u ? 0 : 1]);
        } else {
            static constexpr int kBandPartners[3][2] = {{3, 6}, {0, 6}, {0, 3}};
            const int other = kBandPartners[sub][u ? 0 : 1];
            for (int k = 0; k < 3; k++) lines(3 * sub + k, other + k);
        }
    }

    std::vector<int> order(s.blockswh + 1);
    for (int k = 0; k <= s.blockswh; k++) order[k] = k;
    for (int k = 1; k <= s.blockswh; k++) std::swap(order[k], order[r::randomrange(0, s.blockswh) + 1]);
    int p = 1;
    for (int swap = 0; swap < 5; swap++) {
        int q = p;
        do q = q % s.blockswh + 1;
        while (s.kind(order[q]) == s.kind(order[p]));
        suswap(order[p], order[q]);
        p = q;
    }
}

void PuzzleRules::sufliprow(int a, int b) {
    if (a >= s.blocksh || b >= s.blocksh) return;
    for (int x = 0; x < s.blocksw; x++) suswap(x + a * s.blocksw + 1, x + b * s.blocksw + 1);
}

void PuzzleRules::suflipcol(int a, int b) {
    if (a >= s.blocksw || b >= s.blocksw) return;
    for (int y = 0; y < s.blocksh; y++) suswap(a + y * s.blocksw + 1, b + y * s.blocksw + 1);
}

void PuzzleRules::suswap(int a, int b) { std::swap(s[a].objtype, s[b].objtype); }

void PuzzleRules::suflip() {
    if (gametype != kDigits) return;
    const int w = s.blocksw, h = s.blocksh;
    for (int i = 1; i <= s.blockswh; i++)
        if (isdigit(s.kind(i))) s[i].wantflip = 0;
    for (int y = 0; y < h; y++) {
        int n[9] = {};
        for (int x = 0; x < w; x++) n[x] = y * w + x + 1;
        suflip9(n);
    }
    for (int x = 0; x < w; x++) {
        int n[9] = {};
        for (int y = 0; y < h; y++) n[y] = y * w + x + 1;
        suflip9(n);
    }
    for (int x0 = 0; x0 < w; x0 += 3) {
        for (int y0 = 0; y0 < h; y0 += 3) {
            int n[9] = {};
            for (int r = 0; r < 3; r++)
                for (int c = 0; c < 3; c++) n[r * 3 + c] = x0 + (y0 + r) * w + c + 1;
            suflip9(n);
        }
    }
}

void PuzzleRules::suflip9(const int (&n)[9]) {
    int count[10] = {};
    for (int i : n)
        if (i) count[digitof(s.kind(i))]++;
    for (int i : n)
        if (i && count[digitof(s.kind(i))] > 1) s[i].wantflip = 1;
}

}  // namespace mg::puzzle
