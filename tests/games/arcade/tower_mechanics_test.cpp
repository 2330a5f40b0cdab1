#include "games/arcade/wedgle/tower_mechanics.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace mg::arcade {
namespace {

/// Records what the rules ask of the scene; blocks are bare objects of a real scene.
struct RecordingTower : TowerScene {
    Scene scene;
    std::vector<std::string> calls;  // in order: "tone 3", "fail", "collapse", ...
    std::vector<DebrisPiece> debris;
    int coins = 0;
    std::map<uint32_t, Vec2> grid;  // per block slot, the last grid point it was placed at

    GameObject spawnblock(const TowerMechanics&, int) override { return scene.create("block"); }
    void destroyblock(GameObject o) override { scene.destroy(o); }
    void placeblock(GameObject o, Vec2 g, float) override { grid[o.slot()] = g; }
    void reshapeblock(const TowerMechanics&, mycube&, Vec2, Vec2) override {}
    void dropdebris(const TowerMechanics&, const DebrisPiece& p, Vec2, float) override { debris.push_back(p); }
    void collapse() override { calls.push_back("collapse"); }
    void playtone(int i) override { calls.push_back("tone " + std::to_string(i)); }
    void playfail() override { calls.push_back("fail"); }
    void reportscore() override { calls.push_back("report"); }
    void addcoin() override { ++coins; }
    void missed() override { calls.push_back("missed"); }
    void bake(mycube&) override {}
    void shear(mycube&, float) override {}
    void turn(mycube&, float) override {}
};

/// A tower in play on `tower`, with its first sliding block spawned.
struct TowerFixture : ::testing::Test {
    RecordingTower looks;
    TowerMechanics m{looks};
    double t = 100;

    void start(int tower) {
        m.tower = tower;
        m.gameover = 0;
        m.init(t);
        looks.scene.endFrame();
        looks.calls.clear();
    }
    /// Drops the sliding block with its corner at (lposX + dx, lposY + dy).
    void dropAt(float dx, float dy) {
        m.fposX = float(m.lposX) + dx;
        m.fposY = float(m.lposY) + dy;
        t += 1;
        m.newblock(t);
        looks.scene.endFrame();
    }
};

TEST_F(TowerFixture, PlayStartsWithTheBaseBlockAndOneSlidingBlock) {
    start(5);
    EXPECT_EQ(m.zlevel, 2);
    EXPECT_EQ(m.ylevel, 2);
    EXPECT_EQ(m.rgCube[0].h, 8);  // tower 5's tall base
    EXPECT_EQ(m.rgCube[1].h, 1);
    EXPECT_EQ(m.lposX, 24);
    // The base block stands on the ground; the sliding block rests on it.
    EXPECT_FLOAT_EQ(m.rgCube[0].y, m.heightof(8) / 2);
    EXPECT_FLOAT_EQ(m.ltoppos(), m.heightof(8) + m.heightof(1) / 2);
    EXPECT_TRUE(looks.debris.empty());
}

TEST_F(TowerFixture, OutsidePlayTheTowerIsTheBaseBlockAlone) {
    m.tower = 1;
    m.gameover = 3;
    m.init(t);
    EXPECT_EQ(m.zlevel, 1);
    EXPECT_EQ(m.ylevel, 1);
}

TEST_F(TowerFixture, GridCornerRoundsByAddingAHalfAndTruncatingTowardZero) {
    struct Case {
        float f;
        int rounded;
    };
    for (Case c : {Case{2.5f, 3}, {2.4f, 2}, {-0.7f, 0}, {-1.5f, -1}}) {
        start(1);
        m.fposX = c.f;
        m.fposY = float(m.lposY);
        m.lposX = 0;  // keep the cut small so the drop is no miss
        m.newblock(t);
        // After the cut the corner is the overlap's, so read the rounded drop from the kept width.
        const int expectedW = c.rounded >= 0 ? 32 - c.rounded : 32 + c.rounded;
        EXPECT_EQ(m.blockW, expectedW) << c.f;
    }
}

TEST_F(TowerFixture, ExactDropsFuseExceptOnTowerThree) {
    for (int tower : {1, 2, 3, 4, 5}) {
        start(tower);
        const int hbase = m.rgCube[0].h;
        dropAt(0, 0);
        EXPECT_EQ(m.ylevel, 3) << tower;
        if (tower == 3) {
            EXPECT_EQ(m.zlevel, 3);
            EXPECT_EQ(m.rgCube[0].h, hbase);
        } else {
            EXPECT_EQ(m.zlevel, 2) << tower;  // one taller block and the new sliding one
            EXPECT_EQ(m.rgCube[0].h, hbase + 1) << tower;
            // The fused block reaches from the ground to the top of both.
            EXPECT_FLOAT_EQ(m.rgCube[0].y, m.heightof(hbase + 1) / 2) << tower;
        }
        EXPECT_TRUE(looks.debris.empty());
    }
}

TEST_F(TowerFixture, CutsKeepTheOverlapAndDropTheRest) {
    start(1);
    dropAt(5, 0);  // one axis: one rectangle
    EXPECT_EQ(m.blockW, 27);
    EXPECT_EQ(m.blockH, 32);
    ASSERT_EQ(looks.debris.size(), 1u);
    EXPECT_FALSE(looks.debris[0].isL());
    EXPECT_EQ(looks.debris[0].amin, Vec2(11, -16));  // relative to the drop centre: the 5 units on the right
    EXPECT_EQ(looks.debris[0].amax, Vec2(16, 16));

    dropAt(-3, 4);  // both axes: an L of two rectangles
    EXPECT_EQ(m.blockW, 24);
    EXPECT_EQ(m.blockH, 28);
    ASSERT_EQ(looks.debris.size(), 2u);
    const DebrisPiece& l = looks.debris[1];
    EXPECT_TRUE(l.isL());
    EXPECT_EQ(l.amin, Vec2(-13.5f, -16));  // the 3-unit strip on the left, full depth
    EXPECT_EQ(l.amax, Vec2(-10.5f, 16));
    EXPECT_EQ(l.bmin, Vec2(-13.5f, 12));  // the 4-unit strip at the back, full width
    EXPECT_EQ(l.bmax, Vec2(13.5f, 16));
}

TEST_F(TowerFixture, AnOverlapOfOneKeepsABlockAndNoOverlapIsAMiss) {
    start(1);
    dropAt(31, 0);
    EXPECT_EQ(m.gameover, 0);
    EXPECT_EQ(m.blockW, 1);

    const int zlevel = m.zlevel, ylevel = m.ylevel;
    dropAt(1, 0);  // the 1-wide block moved by 1: nothing overlaps
    EXPECT_EQ(m.gameover, 1);
    EXPECT_EQ(m.zlevel, zlevel);  // no new sliding block
    EXPECT_EQ(m.ylevel, ylevel);
    EXPECT_EQ(m.blockW, 1);  // the footprint before the drop comes back
    EXPECT_EQ(looks.debris.size(), 1u);
    EXPECT_DOUBLE_EQ(m.animto, t + 1);
    EXPECT_DOUBLE_EQ(m.animtomax, t + 3);
    EXPECT_EQ(looks.calls, (std::vector<std::string>{"tone 0", "tone 0", "report", "fail", "collapse", "missed"}));
}

TEST_F(TowerFixture, AMissOnTheFirstDropPlaysTheToneButNotTheFailSound) {
    start(5);
    dropAt(-40, 0);
    EXPECT_EQ(m.gameover, 1);
    EXPECT_EQ(m.ylevel - 1, 1);
    EXPECT_EQ(looks.calls, (std::vector<std::string>{"tone 0", "report", "collapse", "missed"}));
}

TEST_F(TowerFixture, ExactDropsClimbThroughTheTonesAndMutingStopsTheCount) {
    start(1);
    for (int i = 0; i < 8; ++i) dropAt(0, 0);
    dropAt(2, 0);  // cut: the same tone again
    dropAt(0, 0);
    EXPECT_EQ(looks.calls, (std::vector<std::string>{"tone 1", "tone 2", "tone 3", "tone 4", "tone 5", "tone 6",
                                                     "tone 0", "tone 1", "tone 1", "tone 2"}));
    m.soundon = false;
    looks.calls.clear();
    dropAt(0, 0);
    EXPECT_TRUE(looks.calls.empty());
    EXPECT_EQ(m.hitcnt, 9);
}

TEST_F(TowerFixture, TowerTwoSnapsNearDropsLessOverTallerBlocks) {
    EXPECT_EQ(snaptolerance(2, 4, 0), 2);
    EXPECT_EQ(snaptolerance(2, 4, 1), 2);
    EXPECT_EQ(snaptolerance(2, 4, 2), 1);
    EXPECT_EQ(snaptolerance(2, 4, 3), 1);
    EXPECT_EQ(snaptolerance(2, 4, 4), 0);
    EXPECT_EQ(snaptolerance(0, 0, 1), 0);

    start(2);
    dropAt(1, 1);  // 2 off on a block of height 1: snaps, counts as exact and fuses
    EXPECT_EQ(m.blockW, 32);
    EXPECT_EQ(m.rgCube[0].h, 2);
    EXPECT_EQ(looks.calls, std::vector<std::string>{"tone 1"});
    dropAt(0, 0);
    dropAt(0, 0);  // the block below is 4 high now: no help
    EXPECT_EQ(m.rgCube[0].h, 4);
    dropAt(2, 0);
    EXPECT_EQ(m.blockW, 30);

    start(1);  // towers without help never snap
    dropAt(1, 0);
    EXPECT_EQ(m.blockW, 31);
}

TEST_F(TowerFixture, ACoinComesWithEveryTenthLevel) {
    start(1);
    for (int level = 2; level <= 21; ++level) dropAt(0, 0);
    EXPECT_EQ(m.ylevel - 1, 21);
    EXPECT_EQ(looks.coins, 2);
    dropAt(-40, 0);  // the miss at what would be level 22
    EXPECT_EQ(looks.coins, 2);
}

TEST_F(TowerFixture, TheSwingIsATriangleWaveCentredOnTheLastBlock) {
    start(2);
    m.plupp(t);
    EXPECT_FLOAT_EQ(m.fotum, -1);
    m.plupp(t + 2.5);
    EXPECT_NEAR(m.fotum, 1, 1e-4);
    m.plupp(t + 1.25);
    EXPECT_NEAR(m.fotum, 0, 1e-4);
    // Tower 2 swings along one axis, alternating with each level: the first along grid y.
    m.plupp(t + 2.5);
    EXPECT_FLOAT_EQ(m.fposX, float(m.lposX));
    EXPECT_NEAR(m.fposY - float(m.lposY), 5.4977875f / 8 * 64, 1e-3);
    dropAt(0, 0);
    m.plupp(t + 2.5);
    EXPECT_NEAR(m.fposX - float(m.lposX), 5.4977875f / 8 * 64, 1e-3);
    EXPECT_FLOAT_EQ(m.fposY, float(m.lposY));
    // Once ended, the phase runs on but the block stays.
    m.gameover = 1;
    const float x = m.fposX;
    m.plupp(t + 4);
    EXPECT_EQ(m.fposX, x);
}

TEST_F(TowerFixture, TowerThreeTwistsLowerBlocksTowardTheirTargets) {
    start(3);
    for (int i = 0; i < 3; ++i) dropAt(0, 0);
    ASSERT_EQ(m.zlevel, 5);
    EXPECT_EQ(m.rgCube[0].destdeg0, 24);
    EXPECT_EQ(m.rgCube[3].destdeg0, 0);
    m.oldt = t;
    m.xturningtorso(t + 1);
    EXPECT_FLOAT_EQ(m.rgCube[0].currdeg0, 5);
    EXPECT_FLOAT_EQ(m.rgCube[2].currdeg0, 5);
    EXPECT_FLOAT_EQ(m.rgCube[3].currdeg0, 0);
    for (int s = 2; s < 10; ++s) m.xturningtorso(t + s);
    EXPECT_FLOAT_EQ(m.rgCube[0].currdeg0, 24);
    EXPECT_FLOAT_EQ(m.rgCube[1].currdeg0, 16);
    EXPECT_FLOAT_EQ(m.rgCube[2].currdeg0, 8);
    EXPECT_TRUE(m.rgCube[0].fixlevel == 1 && m.rgCube[3].fixlevel == 1);
    // Each block's bottom is sheared to meet the block below.
    EXPECT_FLOAT_EQ(m.rgCube[1].currdeg1, 8);
    EXPECT_FLOAT_EQ(m.rgCube[0].currdeg1, 0);
}

TEST_F(TowerFixture, ThePatternContinuesAcrossACut) {
    start(1);
    const float oldDiff = m.diffx;
    const Vec2 c0{float(m.lposX + 6) + 16, float(m.lposY) + 16};
    dropAt(6, 0);
    // The dropped block keeps its centre c0 and the pre-drop offset; the next block hovers over the kept part
    // centred at c1 with the new offset. One grid point must get one texture coordinate from both.
    const Vec2 c1{float(m.lposX) + float(m.blockW) / 2, float(m.lposY) + float(m.blockH) / 2};
    const Vec3 p{60, 0, 60};  // grid point inside the kept part
    const Rect tile{0, 0, 1, 1};
    const Vec2 fromD = projectuv({{p.x - c0.x, 0, p.z - c0.y}}, tile, 32, oldDiff, 0)[0];
    const Vec2 fromNext = projectuv({{p.x - c1.x, 0, p.z - c1.y}}, tile, 32, m.diffx, m.diffy)[0];
    EXPECT_NEAR(fromD.x, fromNext.x, 1e-5);
    EXPECT_NEAR(fromD.y, fromNext.y, 1e-5);
}

TEST(TowerGeometry, DebrisStripsTakeTheLargerRemainderAndATieTakesTheRight) {
    // Kept part exactly in the middle of x: the two side remainders tie.
    const DebrisPiece p = debrisof(32, 32, {-12, -16}, {12, 16});
    EXPECT_EQ(p.amin, Vec2(12, -16));
    EXPECT_EQ(p.amax, Vec2(16, 16));
    EXPECT_FALSE(p.isL());
}

TEST(TowerGeometry, ShearTurnsTheBottomFaceFullyAndLeavesTheTop) {
    const std::vector<Vec3> v{{1, -1, 0}, {1, 1, 0}};
    const std::vector<Vec3> s = shearvertices(v, 90, 2, 0, 0);
    EXPECT_NEAR(s[0].x, 0, 1e-6);
    EXPECT_NEAR(s[0].z, -1, 1e-6);
    EXPECT_NEAR(s[1].x, 1, 1e-6);
    EXPECT_NEAR(s[1].z, 0, 1e-6);
}

}  // namespace
}  // namespace mg::arcade
