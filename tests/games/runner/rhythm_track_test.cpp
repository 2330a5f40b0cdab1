// The rhythm runner's track against an independent model, row by row and draw by draw, and the rules that a
// player meets: the guide, the jump rows, the holes, the pads, the hit and fall tests.
#include "games/runner/rhythm_model.h"
#include "games/runner/rhythm_run.h"

#include <gtest/gtest.h>

#include <numeric>

namespace mg {
namespace {

// Records what the rules hand to the scene.
struct Recorder : RhythmLooks {
    struct Floor {
        bool heli, jump;
    };
    struct Slab {
        int slab, quarters;
    };
    std::vector<Floor> floors;
    std::vector<Slab> decos;
    std::vector<BallSound> sounds;
    std::vector<int> dressed;
    void dressDeco(gg&, int slab, int quarters) override { decos.push_back({slab, quarters}); }
    void dressFloor(gg&, bool, bool heli, bool jump) override { floors.push_back({heli, jump}); }
    void dressObstacle(int kind, gg&, gg*) override { dressed.push_back(kind); }
    void ballSound(BallSound s) override { sounds.push_back(s); }
};

struct Draws {
    uint64_t a, b;
    int n;
    bool operator==(const Draws&) const = default;
};
Draws draws() { return {r::random0, r::random1, r::rcnt}; }

// Generates rows 1..rows of the seed one at a time in the game and in the model, comparing the generator's state
// after every row and every piece, tile and slab at the end.
void compareWithModel(uint64_t seed, int rows) {
    Recorder looks;
    RhythmRun run(looks);
    run.start(1);
    run.seed_game = seed;
    run.restartgame(false, 1);
    model::Track track(seed);
    std::vector<int> plain(400), plainpairs(256);
    std::iota(plain.begin(), plain.end(), 0);  // the model's sample order differs from the game's on purpose
    std::iota(plainpairs.begin(), plainpairs.end(), 0);
    for (int R = 1; R <= rows; ++R) {
        run.ytime = float(R - 65);  // the front then reaches exactly row R
        run.fixit();
        ASSERT_EQ(run.lwhen, R);
        const Draws game = draws();
        track.ytime = run.ytime;
        track.row(R, plain, plainpairs);
        ASSERT_EQ(game, draws()) << "seed " << seed << " row " << R;
    }

    ASSERT_EQ(run.g.size(), track.pieces.size()) << "seed " << seed;
    for (size_t i = 0; i < run.g.size(); ++i) {
        const gg& o = *run.g[i];
        const model::Piece& m = track.pieces[i];
        SCOPED_TRACE("seed " + std::to_string(seed) + " obstacle " + std::to_string(i) + " row " +
                     std::to_string(m.ttl));
        EXPECT_EQ(o.ttl, m.ttl);
        EXPECT_EQ(o.xpos, m.xpos);
        EXPECT_EQ(o.xradius, m.xradius);
        EXPECT_EQ(o.rnd, m.rnd);
        EXPECT_EQ(o.rnd2, m.rnd2);
        EXPECT_EQ(o.rnd3, m.rnd3);
        EXPECT_EQ(o.rnd3b, m.rnd3b);
        EXPECT_EQ(o.rnd4, m.rnd4);
        EXPECT_EQ(o.tock, m.tock);
        EXPECT_EQ(o.heli, m.heli);
        EXPECT_EQ(o.helioff, m.helioff);
        EXPECT_EQ(o.doublesin, m.cubed || m.roll);
        EXPECT_EQ(o.hodor, m.cubed && !m.roll);
        EXPECT_EQ(o.rice, m.kind == 4);
        EXPECT_EQ(o.maxcare(), m.reach());
        EXPECT_EQ(o.tri, m.pts);
        if (m.kind == 1) {
            EXPECT_EQ(o.hammerlen, m.hammerlen);
        }
        if (m.heli) {
            EXPECT_EQ(o.i0, m.i0);
        }
        if (m.kind == 4 && !m.bar) {
            EXPECT_EQ(std::pair(o.i0, o.i1), std::pair(m.i0, m.i1));
        }
        if (m.kind == 6) {
            const auto& walk = static_cast<const gg_ghost&>(o).v;
            for (int s = 0; s < 20; ++s) EXPECT_EQ(std::pair(walk[s].x, walk[s].y), m.walk[s]);
        }
    }

    std::vector<const gg*> tiles, slabs;
    for (const auto& o : run.gp) (o->ztop == 0 ? tiles : slabs).push_back(o.get());
    ASSERT_EQ(tiles.size(), track.tiles.size());
    ASSERT_EQ(looks.floors.size(), track.tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        const model::Tile& m = track.tiles[i];
        SCOPED_TRACE("seed " + std::to_string(seed) + " tile row " + std::to_string(m.row) + " lane " +
                     std::to_string(m.lane));
        EXPECT_EQ(tiles[i]->ttl, float(m.row));
        EXPECT_EQ(tiles[i]->xpos, float(m.lane));
        EXPECT_EQ(tiles[i]->drop, m.drop);
        EXPECT_EQ(tiles[i]->dropwhen, m.dropwhen);
        EXPECT_EQ(looks.floors[i].heli, m.heli);
        EXPECT_EQ(looks.floors[i].jump, m.jump);
    }
    ASSERT_EQ(slabs.size(), track.decos.size());
    for (size_t i = 0; i < slabs.size(); ++i) {
        EXPECT_EQ(slabs[i]->xpos, float(track.decos[i].xpos));
        EXPECT_EQ(looks.decos[i].slab, track.decos[i].slab);
        EXPECT_EQ(looks.decos[i].quarters, track.decos[i].quarters);
    }
}

TEST(RhythmTrack, MatchesTheIndependentModelRowByRow) {
    for (uint64_t seed : {uint64_t{1}, uint64_t{0xFFFFFFFFFFFFFFFFull}, uint64_t{123456789}, uint64_t{0x80000000ull},
                          uint64_t(int64_t(-7)), uint64_t{987654321987ull}})
        compareWithModel(seed, 420);
}

// Runs the attract state's first frame: rows 1 to 65.
struct FreshRun {
    Recorder looks;
    RhythmRun run{looks};
    explicit FreshRun(uint64_t seed) {
        run.start(1);
        run.seed_game = seed;
        run.restartgame(false, 1);
    }
};

TEST(RhythmTrack, TheSameSeedBuildsTheSameTrackAfterARestart) {
    FreshRun a(4242);
    a.run.ytime = 300;
    a.run.fixit();
    std::vector<std::tuple<float, float, float, int>> first;
    for (auto& o : a.run.g) first.emplace_back(o->ttl, o->xpos, o->rnd, o->tock);
    std::vector<std::pair<int, int>> firstgrid;
    for (auto& row : a.run.blocker)
        for (auto& c : row) firstgrid.emplace_back(c.flag, c.lasttouch);

    a.run.restartgame(false, 999);  // same seed: the clock seed is ignored
    EXPECT_EQ(a.run.seed_game, 4242u);
    EXPECT_TRUE(a.run.g.empty());
    a.run.ytime = 300;
    a.run.fixit();
    std::vector<std::tuple<float, float, float, int>> second;
    for (auto& o : a.run.g) second.emplace_back(o->ttl, o->xpos, o->rnd, o->tock);
    std::vector<std::pair<int, int>> secondgrid;
    for (auto& row : a.run.blocker)
        for (auto& c : row) secondgrid.emplace_back(c.flag, c.lasttouch);
    EXPECT_EQ(first, second);
    EXPECT_EQ(firstgrid, secondgrid);

    a.run.restartgame(true, -12345);  // next level: a new seed, sign-extended
    EXPECT_EQ(a.run.seed_game, uint64_t(int64_t(-12345)));
}

TEST(RhythmTrack, OpeningRowsAreFreeAndTheGuideStaysCentred) {
    for (uint64_t seed : {uint64_t{3}, uint64_t{77}, uint64_t{1u << 31}}) {
        FreshRun f(seed);
        f.run.fixit();
        EXPECT_EQ(f.run.lwhen, 65);
        for (auto& o : f.run.g) EXPECT_GE(o->ttl, 20);
        for (int row = 1; row <= 19; ++row)
            for (int x = -2; x <= 2; ++x) EXPECT_EQ(f.run.cell(row, x).lasttouch, 0) << row;
        for (float t = 0; t < 18; t += 0.25f) EXPECT_EQ(f.run.guidepositionat(t).x, 0) << t;
    }
}

TEST(RhythmTrack, JumpRowsAndTheGuidesHop) {
    std::vector<int> rows;
    for (int r = 0; r <= 104; ++r)
        if (RhythmRun::isjumprow(r)) rows.push_back(r);
    EXPECT_EQ(rows, (std::vector<int>{16, 20, 24, 32, 40, 48, 56, 64, 68, 72, 80, 84, 88, 96, 104}));
    FreshRun f(5);
    EXPECT_EQ(f.run.jumpbase(16), 16);
    EXPECT_EQ(f.run.jumpbase(19), 16);
    EXPECT_EQ(f.run.jumpbase(20), 20);
    EXPECT_EQ(f.run.jumpbase(30), -10);
    EXPECT_EQ(f.run.jumpbase(-3), -10);
    // Row 16's memo slot, holding row 16's answer, must not give it for row 1353, whose take-off is the jump row
    // before it; then row 16 is worked out afresh.
    EXPECT_EQ(f.run.jumpbase(16 + 1337), 16 + 1336);
    EXPECT_EQ(f.run.jumpbase(16), 16);
    EXPECT_NEAR(f.run.guidepositionat(18).z, 2, 1e-5);     // the top of the hop, two rows after take-off
    EXPECT_NEAR(f.run.guidepositionat(28.5f).z, 0, 1e-6);  // landed: row 28 is four past take-off
}

TEST(RhythmTrack, LanesUnderAHopAreHolesUnlessNeeded) {
    for (uint64_t seed : {uint64_t{11}, uint64_t{12}, uint64_t{13}}) {
        FreshRun f(seed);
        f.run.ytime = 40;  // the front at row 105: no row below it has been cleared for reuse yet
        f.run.fixit();
        for (int j : {24, 32, 40, 48}) {
            for (int row = j + 1; row <= j + 3; ++row) {
                for (int x = -2; x <= 2; ++x) {
                    const blockinfo& c = f.run.cell(row, x);
                    if (c.flag & (blockinfo::f_musthave | blockinfo::f_jump)) continue;
                    EXPECT_EQ(c.flag, blockinfo::f_drop) << seed << " row " << row << " lane " << x;
                }
            }
        }
        for (int row = 17; row <= 19; ++row)  // under the first hop nothing drops
            for (int x = -2; x <= 2; ++x) EXPECT_EQ(f.run.cell(row, x).lasttouch, 0);
    }
}

TEST(RhythmTrack, GridKeepsDropsOnlyOnLoneDropCellsAndWrapsNegativeRows) {
    FreshRun f(1);
    f.run.blockor(0, 40, blockinfo::f_drop, 30);
    EXPECT_EQ(f.run.cell(40, 0).lasttouch, 30);
    f.run.blockor(0, 40, 0, 35);  // a later drop row counts
    EXPECT_EQ(f.run.cell(40, 0).lasttouch, 35);
    f.run.blockor(0, 40, blockinfo::f_jump, 0);  // any other bit cancels the drop
    EXPECT_EQ(f.run.cell(40, 0).flag, blockinfo::f_jump);
    EXPECT_EQ(f.run.cell(40, 0).lasttouch, 0);
    f.run.blockor(9, -300, blockinfo::f_heli, 0);  // far behind and off the track: clamped and wrapped
    EXPECT_EQ(f.run.blockget(2, -300 + 512), blockinfo::f_heli);
}

TEST(RhythmTrack, FloorTiltOfNegativePositionsUsesZero) {
    const Vec3 left = RhythmRun::floortilt(77, 40, -1.5f, 2, 30);
    const Vec3 centre = RhythmRun::floortilt(77, 40, 0, 2, 30);
    EXPECT_EQ(left, centre);
    EXPECT_EQ(left.y, 30);
    EXPECT_LE(std::fabs(left.x), 2 * 45.0f);
    EXPECT_EQ(RhythmRun::toword(-3), 0u);
    EXPECT_EQ(RhythmRun::toword(std::nanf("")), 0u);
    EXPECT_EQ(RhythmRun::toword(1e30f), ~uint64_t{0});
    EXPECT_EQ(RhythmRun::toword(7.9f), 7u);
}

}  // namespace
}  // namespace mg
