// The worked examples of the rules: taps, the settle pass, the primitives' timing and the move limit.
#include "assets/r.h"
#include "games/puzzle/puzzle_rules.h"
#include "games/puzzle/tile_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace mg::puzzle;

namespace {

/// A board of the given kinds, row by row from the top, at game time 10 with animations on.
PuzzleRules boardOf(int w, int h, std::vector<otypes> kinds, int variant = kFlip) {
    PuzzleRules p;
    p.gametype = variant;
    p.nowg = 10;
    p.reinit(w, h);
    for (int i = 1; i <= w * h; i++) p.s[i].objtype = kinds[i - 1];
    p.freezeit();
    p.doanim = true;
    return p;
}

std::set<int> reversed(const PuzzleRules& p) {
    std::set<int> cells;
    for (int i = 1; i <= p.s.blockswh; i++)
        if (p.s[i].tcnt) cells.insert(i);
    return cells;
}

/// The queued turns (half turns in place) of one cell.
std::vector<anim> turnsOf(const PuzzleRules& p, int cell) {
    std::vector<anim> out;
    for (const anim& a : p.lanim)
        if (a.orgpos == cell && a.destpos == cell && a.rotxend - a.rotxstart == 180) out.push_back(a);
    return out;
}

}  // namespace

TEST(Board, LinksOfA3x3Board) {
    PuzzleRules p;
    p.reinit(3, 3);
    ASSERT_EQ(p.s.rgBlock.size(), 10u);
    for (int slot = 0; slot < block::DIRS; slot++) EXPECT_NE(p.s.nb(5, slot), 0);
    EXPECT_EQ(p.s[1].dir, (std::array<int, 8>{2, 4, 0, 0, 5, 0, 0, 0}));
    EXPECT_EQ(p.s[0].dir, (std::array<int, 8>{}));
    p.s[4].objtype = ot_cbns;
    p.s[4].orgpos = 7;
    p.logicswap(4, 4);
    EXPECT_EQ(p.s[4].objtype, ot_cbns);
    EXPECT_EQ(p.s[4].orgpos, 7);
    p.freezeit();
    for (int i = 1; i <= 9; i++) EXPECT_EQ(p.s[i].orgpos, i);
}

// Each flip tile in the middle of a 5 x 5 board of blanks turns its pattern's cells, once.
TEST(TapRules, FlipTilesTurnTheirPattern) {
    struct Case {
        otypes kind;
        std::set<int> turned;  // cells of the 5 x 5 board; the tile stands on 13
    };
    const Case cases[] = {
        {ot_oneflip, {13}},
        {ot_hflip, {12, 13, 14}},
        {ot_vflip, {8, 13, 18}},
        {ot_nineflip, {7, 8, 9, 12, 13, 14, 17, 18, 19}},
        {ot_eightflip, {7, 8, 9, 12, 14, 17, 18, 19}},
        {ot_fourflip, {8, 12, 14, 18}},
        {ot_fourdflip, {7, 9, 17, 19}},
        {ot_fiveflip, {8, 12, 13, 14, 18}},
        {ot_fivedflip, {7, 9, 13, 17, 19}},
        {ot_sixvflip, {7, 9, 12, 14, 17, 19}},
        {ot_sixhflip, {7, 8, 9, 17, 18, 19}},
        {ot_threefflip, {9, 13, 17}},
        {ot_threebflip, {7, 13, 19}},
        {ot_twofflip, {9, 17}},
        {ot_twobflip, {7, 19}},
        {ot_twohflip, {12, 14}},
        {ot_twovflip, {8, 18}},
        {ot_rowhflip, {11, 12, 13, 14, 15}},
        {ot_rowvflip, {3, 8, 13, 18, 23}},
    };
    for (const Case& c : cases) {
        std::vector<otypes> kinds(25, ot_blank);
        kinds[12] = c.kind;
        PuzzleRules p = boardOf(5, 5, kinds);
        EXPECT_TRUE(p.reallyhit(13)) << c.kind;
        EXPECT_EQ(reversed(p), c.turned) << c.kind;
        p.reallyhit(13);  // tapping again undoes it
        EXPECT_TRUE(reversed(p).empty()) << c.kind;
    }
}

TEST(TapRules, TilesWithoutActionAndEdgeCases) {
    for (otypes k : {ot_blank, ot_green, ot_centerflip}) {
        PuzzleRules p = boardOf(3, 3, std::vector<otypes>(9, k));
        EXPECT_FALSE(p.reallyhit(5)) << k;
        EXPECT_TRUE(reversed(p).empty());
    }
    // A nine-flip in a corner turns the four cells that exist.
    std::vector<otypes> kinds(9, ot_blank);
    kinds[0] = ot_nineflip;
    PuzzleRules corner = boardOf(3, 3, kinds);
    corner.reallyhit(1);
    EXPECT_EQ(reversed(corner), (std::set<int>{1, 2, 4, 5}));
    // A shift tile on the edge is a move that changes nothing; inside, it swaps its neighbours with their sides.
    PuzzleRules ring = boardOf(
        3, 3, {ot_hshift, ot_green, ot_vshift, ot_green, ot_hshift, ot_blank, ot_vshift, ot_blank, ot_blank}, kRing);
    ring.s[4].tcnt = 1;
    EXPECT_TRUE(ring.reallyhit(1));
    EXPECT_EQ(ring.s[2].objtype, ot_green);
    EXPECT_TRUE(ring.reallyhit(5));
    EXPECT_EQ(ring.s[4].objtype, ot_blank);
    EXPECT_EQ(ring.s[6].objtype, ot_green);
    EXPECT_EQ(ring.s[6].tcnt, 1);
}

// The row walks out from the tapped tile, 0.1 s a cell; the tapped tile turns when its press is over.
TEST(TapRules, RowFlipTurnsOutwardCellByCell) {
    std::vector<otypes> kinds(15, ot_blank);
    kinds[6] = ot_rowhflip;  // cell 7, second column of the middle row
    PuzzleRules p = boardOf(5, 3, kinds);
    p.reallyhit(7);
    const double expected[] = {0.1, 0.0, 0.1, 0.2, 0.3};  // columns 0..4, tapped one apart
    for (int x = 0; x < 5; x++) {
        const auto turns = turnsOf(p, 6 + x);
        ASSERT_EQ(turns.size(), 1u) << x;
        if (x == 1)
            EXPECT_DOUBLE_EQ(turns[0].animstart, 10 + PuzzleRules::downtime);
        else
            EXPECT_NEAR(turns[0].animstart, 10 + expected[x], 1e-9) << x;
    }
}

TEST(TapRules, TwoTapsOnOneTileTurnOneAfterTheOther) {
    std::vector<otypes> kinds(9, ot_blank);
    kinds[4] = ot_oneflip;
    PuzzleRules p = boardOf(3, 3, kinds);
    p.reallyhit(5);
    p.reallyhit(5);
    const auto turns = turnsOf(p, 5);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_GE(turns[1].animstart, turns[0].animend);
    EXPECT_EQ(p.s[5].tcnt, 0);
}

TEST(TapRules, DigitSwapsTakeTwoTaps) {
    PuzzleRules p = boardOf(3, 3, {ot_su1, ot_su2, ot_su3, ot_su4, ot_su5, ot_su6, ot_su7, ot_su8, ot_su9}, kDigits);
    EXPECT_FALSE(p.reallyhit(2));
    EXPECT_EQ(p.suhit, 2);
    EXPECT_FALSE(p.reallyhit(2));  // the same digit again: lowered, no move
    EXPECT_EQ(p.suhit, 0);
    EXPECT_EQ(p.s[2].objtype, ot_su2);
    EXPECT_FALSE(p.reallyhit(1));
    EXPECT_TRUE(p.reallyhit(9));  // any two digits, adjacent or not
    EXPECT_EQ(p.s[1].objtype, ot_su9);
    EXPECT_EQ(p.s[9].objtype, ot_su1);
    EXPECT_EQ(p.activatedtile, 0);
}

TEST(TapRules, CubesMoveOnlyToOrthogonalNeighbours) {
    PuzzleRules p =
        boardOf(3, 3, {ot_null, ot_null, ot_null, ot_ma1, ot_null, ot_null, ot_ma2, ot_ma3, ot_ma1}, kMatch);
    EXPECT_FALSE(p.reallyhit(7));
    EXPECT_EQ(p.mahit, 7);
    EXPECT_FALSE(p.reallyhit(9));  // not a neighbour: the selection is dropped
    EXPECT_EQ(p.mahit, 0);
    EXPECT_EQ(p.s[7].objtype, ot_ma2);
    EXPECT_FALSE(p.reallyhit(5));  // an empty cell with nothing selected
    p.reallyhit(4);
    EXPECT_TRUE(p.reallyhit(5));  // into the empty cell beside it
    EXPECT_EQ(p.s[5].objtype, ot_ma1);
    EXPECT_EQ(p.s[4].objtype, ot_null);
}

TEST(PipeRules, TapSlidesEveryPieceBetweenItAndTheHole) {
    PuzzleRules p = boardOf(4, 3,
                            {ot_cbew, ot_cbns, ot_cbne, ot_null, ot_cbse, ot_cbsw, ot_cbnn, ot_cbss, ot_cbee, ot_cbww,
                             ot_cbnw, ot_cbcenter},
                            kPipes);
    p.lastonrow = 2;
    EXPECT_FALSE(p.reallyhit(6));  // neither its row nor its column holds the hole
    EXPECT_EQ(p.lastonrow, -1);
    EXPECT_EQ(p.lastoncol, -1);
    ASSERT_TRUE(p.reallyhit(1));  // three cells from the hole
    EXPECT_EQ(p.lastonrow, 0);
    EXPECT_EQ(p.s[1].objtype, ot_null);
    EXPECT_EQ(p.s[2].objtype, ot_cbew);
    EXPECT_EQ(p.s[4].objtype, ot_cbne);
    // Queued from the hole back to the tapped piece; the hole's cell takes no animation, so all three slide at
    // once, fast and flat.
    ASSERT_EQ(p.lanim.size(), 3u);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(p.lanim[k].destpos, 4 - k);
        EXPECT_NEAR(p.lanim[k].animstart, 10, 1e-9);
        EXPECT_NEAR(p.lanim[k].animend - p.lanim[k].animstart, 0.125, 1e-9);
        EXPECT_EQ(p.lanim[k].height, 0);
    }
}

TEST(PipeRules, EndPiecesAndNetworks) {
    // Row 0: an end piece under nothing; row 1: a closed pair; row 2: an open bend beside a closed pair.
    PuzzleRules p =
        boardOf(3, 3, {ot_cbss, ot_cbee, ot_cbww, ot_cbnn, ot_null, ot_cbse, ot_cbee, ot_cbww, ot_cbnn}, kPipes);
    EXPECT_EQ(p.would15work(1, ot_cbss), 2);  // its S neighbour opens N
    EXPECT_EQ(p.would15work(1, ot_cbnn), 0);  // never 1
    EXPECT_EQ(p.would15work(7, ot_cbee), 2);
    p.matchit();
    EXPECT_EQ(reversed(p), (std::set<int>{6, 9}));  // the bend and the end below it: open to the east
    EXPECT_EQ(p.s[8].tcnt, 0);                      // next to a reversed piece, not connected to it
}

TEST(DigitRules, RepeatsShowTheirBack) {
    // The top-left 6 x 3 part of the solved grid: no digit repeats.
    PuzzleRules p = boardOf(6, 3,
                            {ot_su1, ot_su3, ot_su4, ot_su5, ot_su2, ot_su8, ot_su2, ot_su5, ot_su6, ot_su7, ot_su9,
                             ot_su1, ot_su7, ot_su8, ot_su9, ot_su3, ot_su4, ot_su6},
                            kDigits);
    p.matchit();
    EXPECT_TRUE(reversed(p).empty());
    // Two equal digits in one box, in different rows and columns.
    p.suswap(1, 8);  // 1 and 5: a 5 in cell 1, a 1 in cell 8
    p.matchit();
    EXPECT_EQ(reversed(p), (std::set<int>{1, 4, 8, 12}));  // 5 twice in box and row 0; 1 twice in row 1
    p.suswap(1, 8);                                        // back into their places: all face up in the same pass
    p.matchit();
    EXPECT_TRUE(reversed(p).empty());
}

TEST(MatchRules, InsertPushesTheColumnUp) {
    PuzzleRules p = boardOf(3, 3, std::vector<otypes>(9, ot_null), kMatch);
    EXPECT_TRUE(p.insertat(p.s, ot_ma1, 8));   // an empty bottom cell takes the cube directly
    EXPECT_FALSE(p.insertat(p.s, ot_ma2, 2));  // never into the top row
    EXPECT_FALSE(p.insertat(p.s, ot_ma2, 4));  // nothing to stand on
    EXPECT_TRUE(p.insertat(p.s, ot_ma2, 8));
    EXPECT_EQ(p.s[8].objtype, ot_ma2);
    EXPECT_EQ(p.s[5].objtype, ot_ma1);
    EXPECT_FALSE(p.insertat(p.s, ot_ma3, 8, 8, 8, 0));  // a column of three does not fit above two
    EXPECT_EQ(PuzzleRules::matchcnt(p.s, 0), 0);
}

TEST(MatchRules, CrossingLinesVanishTogetherAndCubesFall) {
    // An L of five red cubes, the corner on cell 21 (column 0 of the bottom row) of a 5 x 5 board, a blue one on top.
    std::vector<otypes> kinds(25, ot_null);
    for (int i : {11, 16, 21, 22, 23}) kinds[i - 1] = ot_ma1;
    kinds[5] = ot_ma4;
    PuzzleRules p = boardOf(5, 5, kinds, kMatch);
    p.s[23].animend = 11;  // one cube of the line is still moving
    p.matchit();
    for (int i : {11, 16, 22, 23}) EXPECT_EQ(p.s[i].objtype, ot_null) << i;
    int flyaways = 0;
    for (const anim& a : p.lanim) {
        if (!a.die) continue;
        flyaways++;
        EXPECT_DOUBLE_EQ(a.animstart, 11);  // the whole group at the latest free time
    }
    EXPECT_EQ(flyaways, 5);
    EXPECT_EQ(p.s[21].objtype, ot_ma4);  // the blue cube fell to the floor
    EXPECT_EQ(PuzzleRules::matchcnt(p.s, 0), 0);
}

TEST(MovePrimitives, WithoutAnimationsNothingIsQueued) {
    PuzzleRules p =
        boardOf(3, 3, {ot_ma1, ot_ma2, ot_null, ot_oneflip, ot_blank, ot_blank, ot_ma3, ot_blank, ot_blank}, kMatch);
    p.doanim = false;
    p.doflip(4, 10, true, 4);
    p.doflipmove(5, 6, 10, true, false);
    p.docubemove(1, 2);
    p.dofallmove(2, 3, 10);
    p.dotouch(5, 10);
    p.fubrick(7, 10);
    EXPECT_TRUE(p.lanim.empty());
    EXPECT_EQ(p.s[4].tcnt, 1);
    EXPECT_EQ(p.s[1].objtype, ot_ma2);
    EXPECT_EQ(p.s[3].objtype, ot_ma1);
    EXPECT_EQ(p.s[7].objtype, ot_ma3);  // a fly-away needs animations
    EXPECT_EQ(p.s[5].animend, 10);
}

TEST(MovePrimitives, CubeRollsAndSwapsTakeTheirTimes) {
    PuzzleRules p =
        boardOf(3, 3, {ot_null, ot_null, ot_null, ot_null, ot_null, ot_null, ot_ma1, ot_ma2, ot_null}, kMatch);
    p.docubemove(8, 9);  // into the empty cell: a quarter roll in 0.25 s
    ASSERT_EQ(p.lanim.size(), 1u);
    EXPECT_DOUBLE_EQ(p.lanim[0].animend - p.lanim[0].animstart, 0.25);
    EXPECT_EQ(p.lanim[0].rotxstart, -90);
    EXPECT_EQ(p.lanim[0].rotxend, 0);
    p.lanim.clear();
    p.s[4].objtype = ot_ma3;
    p.docubemove(7, 4);  // two cubes swap on a low and a high arc in 0.5 s
    ASSERT_EQ(p.lanim.size(), 2u);
    EXPECT_EQ(p.lanim[0].boxflip, 1);
    EXPECT_EQ(p.lanim[1].boxflip, 2);
    EXPECT_DOUBLE_EQ(p.lanim[1].animend - p.lanim[1].animstart, 0.5);
}

// A pipe or digit turns about its own fixed axis, but still draws once; a flip tile picks a direction.
TEST(MovePrimitives, TurnAxes) {
    PuzzleRules p =
        boardOf(3, 3, {ot_cbne, ot_su3, ot_vflip, ot_blank, ot_hflip, ot_blank, ot_blank, ot_blank, ot_blank});
    mg::r::randomseed(5);
    const mg::Vec3 bend = p.axisofi(1, 0);
    EXPECT_EQ(mg::r::rcnt, 1);
    EXPECT_NEAR(bend.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(bend.y, 0.7071f, 1e-4f);
    const mg::Vec3 digit = p.axisofi(2, 0);
    EXPECT_EQ(mg::r::rcnt, 2);
    EXPECT_NEAR(digit.x, 0.7071f, 1e-4f);
    // An h-flip face up turns a neighbour in its row about the x axis, whatever the draw.
    for (int k = 0; k < 4; k++) {
        const mg::Vec3 east = p.axisofi(6, 5);
        EXPECT_NEAR(east.x, -1, 1e-6f);
        EXPECT_NEAR(east.y, 0, 1e-6f);
    }
}

TEST(MovePrimitives, RevealOfAnUnmovedBoardOnlyHolds) {
    PuzzleRules p = boardOf(3, 3, std::vector<otypes>(9, ot_blank));
    p.thawit();
    EXPECT_EQ(p.lanim.size(), 9u);
    for (const anim& a : p.lanim) EXPECT_DOUBLE_EQ(a.animend - a.animstart, 1);
    p.lanim.clear();
    p.logicswap(1, 2);
    p.thawit();
    EXPECT_EQ(p.lanim.size(), 11u);  // the two moved tiles travel after the holds, 2 to 2.8 s from now
    EXPECT_GE(p.lanim[9].animstart, 12);
    EXPECT_LE(p.lanim[9].animstart, 12.8 + 1e-9);
}

TEST(MoveLimits, SpareMovesFollowRecentWins) {
    struct Case {
        int wins10, root, poss, upper, lower, expected;
    };
    const Case cases[] = {
        {0, 5, 0, 0, 0, 60},   {10, 5, 0, 0, 0, 5}, {9, 5, 0, 0, 0, 6},  {3, 40, 16, 0, 0, 24},  // 4x4 ring
        {0, 40, 16, 0, 0, 24}, {0, 2, 0, 4, 0, 4},  {10, 2, 0, 4, 0, 2}, {10, 3, 0, 0, 40, 40},
    };
    for (const Case& c : cases) {
        PuzzleRules p;
        p.record.trackW10 = c.wins10;
        p.moves_maxroot = c.root;
        p.moves_maxposs = c.poss;
        p.moves_upperlimit = c.upper;
        p.moves_lowerlimit = c.lower;
        p.setmaxmoves();
        EXPECT_EQ(p.moves_max, c.expected) << c.wins10 << " " << c.root;
    }
}

TEST(FlipLayout, FirstLevelsUseFourKindsWithFittingBorders) {
    for (int level = 0; level < 40; level++) {
        PuzzleRules p;
        p.gametype = kFlip;
        p.didtutorial = 1;
        p.record = {0, 0, 0, level % 11};
        mg::r::randomseed(level);
        p.reallypopulate2();
        const int w = p.s.blocksw, h = p.s.blocksh;
        for (int i = 1; i <= p.s.blockswh; i++) {
            const otypes k = p.s.kind(i);
            const int x = p.s.xof(i), y = p.s.yof(i);
            EXPECT_TRUE(k == ot_oneflip || k == ot_vflip || k == ot_hflip || k == ot_blank) << k;
            const bool side = x == 0 || x == w - 1, topbottom = y == 0 || y == h - 1;
            EXPECT_FALSE(side && k == ot_hflip);
            EXPECT_FALSE(topbottom && k == ot_vflip);
            EXPECT_FALSE(side && topbottom && k != ot_oneflip && k != ot_blank);
        }
    }
}

TEST(Tutorials, DemonstrationScramblesInFrontOfThePlayer) {
    PuzzleRules flip;
    flip.gametype = kFlip;
    flip.reallypopulate();
    flip.tutmove();
    EXPECT_EQ(reversed(flip), (std::set<int>{2, 4}));  // the h-flip and the v-flip
    PuzzleRules pipes;
    pipes.gametype = kPipes;
    pipes.reallypopulate();
    pipes.tutmove();
    EXPECT_EQ(pipes.s[2].objtype, ot_null);  // the hole went up the middle column
    EXPECT_FALSE(pipes.iswon());
    EXPECT_EQ(pipes.moves, 0);
}
