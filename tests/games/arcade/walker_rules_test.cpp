#include "games/arcade/moxd/walker_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace mg::arcade {
namespace {

struct RecordingWalker : WalkerScene {
    Scene scene;
    int made = 0, splashes = 0, bumps = 0, gems = 0, collected = 0;
    std::map<uint32_t, Vec3> placed;  // per object slot, where it was put

    GameObject maketile(ttype, int, Vec3 p) override {
        ++made;
        GameObject o = scene.create("tile");
        placed[o.slot()] = p;
        return o;
    }
    void destroytile(GameObject o) override { scene.destroy(o); }
    void settileheight(const cpos& c) override { placed[c.go.slot()].y = c.z; }
    void collectgem(cpos&) override { ++collected; }
    void splashed() override { ++splashes; }
    void bumped() override { ++bumps; }
    void gemmed() override { ++gems; }
};

struct WalkerFixture : ::testing::Test {
    RecordingWalker looks;
    EngineRandom random{3};
    WalkerRules w{looks, random};

    void begin(int seed) {
        w.newgame();
        w.gameseed = seed;
        w.fixpos();
        looks.scene.endFrame();
        w.gameover = 0;
    }
    /// Puts a tile of `kind` at world tile (x, y), as generation would.
    void settile(int x, int y, ttype kind) {
        cpos& c = w.cell(x, y);
        c.type = kind;
        c.activated = false;
        c.z = kind == ttype::tree ? -1.0f : kind == ttype::yellow ? -0.25f : -2.5f;
        c.dz = kind == ttype::tree ? -2.5f : kind == ttype::yellow ? -0.75f : -2.5f;
    }
    /// Runs frames of 1/60 s: walk, then what the tile does.
    void walkframes(int n) {
        for (int i = 0; i < n; ++i) {
            w.setdirs();
            w.walk(1.0f / 60);
            w.entertile(0);
            w.handlefall(1.0f / 60);
        }
    }
};

TEST(WalkerHash, BlockHashIsUnsignedWithWrapAround) {
    EXPECT_EQ(calchodorhash(0, 0, 0), 0u);
    EXPECT_EQ(calchodorhash(0, 1, 0), 1664406u);
    EXPECT_EQ(calchodorhash(12345, 3, 7), 1681851u);
    EXPECT_EQ(calchodorhash(12345, 1073741823, 1073741823), 2605463u);
}

TEST(WalkerHash, LandAndWaterFollowTheBlocksAcrossZero) {
    // Seed 12345 around the origin, x = -8 .. 4 left to right: '#' land, '~' water. Negative tiles form blocks
    // through the 32-bit wrap (x = -3 .. 0 is one block, its line at x = 0); an arithmetic shift would give a
    // different picture.
    const std::vector<std::string> expected{
        "#~~~#########",  // y = 0
        "#~~~#~~~~~~~#",  // y = -1
        "#~~~#~~~~~~~#",  // y = -2
        "#~~~#~~~~~~~#",  // y = -3
        "#~~~#~~~#####",  // y = -4
        "~~~~#~~~#~~~~",  // y = -5
        "~~~~#~~~#~~~~",  // y = -6
        "~~~~#~~~#~~~~",  // y = -7
        "#~~~#####~~~#",  // y = -8
    };
    for (int row = 0; row < int(expected.size()); ++row) {
        std::string got;
        for (int x = -8; x <= 4; ++x) got += iswater(12345, x, -row) ? '~' : '#';
        EXPECT_EQ(got, expected[row]) << "y = " << -row;
    }
    // The start square is land and the bands beside it water, for any seed.
    for (uint32_t seed : {0u, 12345u, 65534u}) {
        EXPECT_FALSE(iswater(seed, 0, 0));
        EXPECT_FALSE(iswater(seed, 10, 10));
        EXPECT_TRUE(iswater(seed, 5, -1));
        EXPECT_TRUE(iswater(seed, -1, 5));
    }
    bool someland = false;  // beyond the band the hash rule holds again
    for (uint32_t seed = 0; seed < 20; ++seed) someland |= !iswater(seed, 401, -1);
    EXPECT_TRUE(someland);
}

TEST_F(WalkerFixture, ANewRoundGeneratesTheWholeWindowTwiceAndAStepOneColumn) {
    begin(12345);
    EXPECT_EQ(looks.made, 8192);
    EXPECT_EQ(w.viewposx, 10);
    EXPECT_EQ(w.viewposy, 10);
    looks.made = 0;
    w.playpos.x = 8.9f;  // two tiles toward -x
    w.fixpos();
    EXPECT_EQ(looks.made, 128);
    EXPECT_EQ(looks.scene.objectCount(), 4096 + 128);  // the replaced ones go at the end of the frame
    looks.scene.endFrame();
    EXPECT_EQ(looks.scene.objectCount(), 4096);
}

TEST_F(WalkerFixture, TilesHaveTheirKindsHeightsAndRarities) {
    begin(777);
    int gems = 0, trees = 0, land = 0;
    for (int y = w.viewposy - 32; y < w.viewposy + 32; ++y) {
        for (int x = w.viewposx - 32; x < w.viewposx + 32; ++x) {
            const cpos& c = w.cell(x, y);
            const float y0 = looks.placed[c.go.slot()].y;
            switch (c.type) {
                case ttype::floor:
                    EXPECT_FLOAT_EQ(y0, -2.5f);
                    break;
                case ttype::oops:
                    EXPECT_FLOAT_EQ(y0, -3);
                    EXPECT_FLOAT_EQ(c.tz, -2.5f);
                    break;
                case ttype::yellow:
                    EXPECT_FLOAT_EQ(y0, -0.25f);
                    EXPECT_FLOAT_EQ(c.dz, -0.75f);
                    ++gems;
                    break;
                case ttype::tree:
                    EXPECT_FLOAT_EQ(y0, -1);
                    EXPECT_FLOAT_EQ(c.dz, -2.5f);
                    ++trees;
                    break;
            }
            if (c.type != ttype::oops) ++land;
            if (x >= 0 && x <= 10 && y >= 0 && y <= 10) {
                EXPECT_EQ(c.type, ttype::floor);
            }
        }
    }
    ASSERT_GT(land, 300);
    EXPECT_NEAR(double(gems) / land, 0.05, 0.03);
    EXPECT_NEAR(double(trees) / land, 0.01, 0.01);
}

TEST_F(WalkerFixture, AScrolledOutTileComesBackWithTheSameLandAndWater) {
    begin(4242);
    std::vector<ttype> before;
    for (int y = -21; y < 42; ++y) before.push_back(w.cell(-21, y).type == ttype::oops ? ttype::oops : ttype::floor);
    w.playpos.x = 60;  // far to +x: column -21 leaves the window
    w.fixpos();
    w.playpos.x = 10;
    w.fixpos();
    int i = 0;
    for (int y = -21; y < 42; ++y, ++i) {
        EXPECT_EQ(w.cell(-21, y).type == ttype::oops, before[i] == ttype::oops) << y;
    }
}

TEST_F(WalkerFixture, TapsSwitchBetweenMinusXAndMinusY) {
    w.newgame();
    w.turnontap();
    EXPECT_EQ(w.direction, 2);
    EXPECT_EQ(w.speed, 1);
    w.turnontap();
    EXPECT_EQ(w.direction, 3);
    w.turnontap();
    EXPECT_EQ(w.direction, 2);
    w.direction = 0;  // after a bounce toward +x
    w.turnontap();
    EXPECT_EQ(w.direction, 2);
    w.direction = 1;
    w.turnontap();
    EXPECT_EQ(w.direction, 3);
}

TEST_F(WalkerFixture, WalkingPullsTheCrossAxisOntoTheTileLine) {
    begin(12345);
    w.playpos = {10, 10.3f};
    w.turnontap();  // toward -x
    w.setdirs();
    w.walk(0.1f);
    EXPECT_FLOAT_EQ(w.playpos.x, 9.4f);
    EXPECT_FLOAT_EQ(w.playpos.y, 10.15f);
    w.walk(0.2f);
    EXPECT_FLOAT_EQ(w.playpos.y, 10);  // no overshoot
}

TEST_F(WalkerFixture, ATreeBouncesOnceAndSinks) {
    begin(12345);
    settile(8, 10, ttype::tree);
    w.turnontap();
    int frames = 0;
    while (looks.bumps == 0 && frames < 30) walkframes(1), ++frames;
    ASSERT_EQ(looks.bumps, 1);
    EXPECT_NEAR(frames, 16, 1);  // tile 8 is reached as soon as x < 8.5, at 0.1 a frame
    EXPECT_EQ(w.direction, 0);   // reversed to +x
    EXPECT_EQ(w.turndirection, 1);
    EXPECT_TRUE(w.cell(8, 10).activated);
    // It sinks 1.5 at 2 a second, in 0.75 s, and leaves the falling list one frame after it arrived.
    w.speed = 0;
    int sinking = 1;  // the bump's own frame sank it once
    while (w.cell(8, 10).dosomething && sinking < 100) walkframes(1), ++sinking;
    EXPECT_NEAR(sinking, 45, 1);
    EXPECT_FLOAT_EQ(w.cell(8, 10).z, -2.5f);
    EXPECT_FALSE(w.falling.empty());
    walkframes(1);
    EXPECT_TRUE(w.falling.empty());
    // Back onto the sunk tree: no second bounce.
    w.direction = 2;
    w.speed = 1;
    w.playpos = {8.2f, 10};
    walkframes(3);
    EXPECT_EQ(looks.bumps, 1);
}

TEST_F(WalkerFixture, AGemScoresOnceAndSinksTwiceAsFastAsATree) {
    begin(12345);
    settile(9, 10, ttype::yellow);
    w.turnontap();
    walkframes(6);
    EXPECT_EQ(w.score, 1);
    EXPECT_EQ(looks.gems, 1);
    EXPECT_EQ(looks.collected, 1);
    EXPECT_EQ(w.falling.size(), 2u);  // listed twice: it sinks 4 units a second
    w.speed = 0;
    const float before = w.cell(9, 10).z;
    walkframes(1);
    EXPECT_NEAR(before - w.cell(9, 10).z, 4.0f / 60, 1e-5f);
    walkframes(8);  // 0.5 in an eighth of a second, and a frame each to drop the two entries
    EXPECT_FLOAT_EQ(w.cell(9, 10).z, -0.75f);
    EXPECT_TRUE(w.falling.empty());
    w.speed = 1;
    walkframes(3);
    EXPECT_EQ(w.score, 1);
}

TEST_F(WalkerFixture, WaterStopsTheWalkerAndEndsTheRoundOnce) {
    begin(12345);
    w.playpos = {0.6f, 10};  // the start square ends at x = 0
    w.turnontap();
    walkframes(12);
    EXPECT_EQ(w.gameover, 1);
    EXPECT_EQ(w.speed, 0);
    EXPECT_EQ(looks.splashes, 1);
    EXPECT_NEAR(w.playpos.x, -0.5f, 0.11f);  // stopped as soon as it came within half a tile of the water
    walkframes(5);
    EXPECT_EQ(looks.splashes, 1);
}

TEST_F(WalkerFixture, TheFacingTurnsFastWhenFarOffAndTheEyesGlanceIntoTheTurn) {
    w.direction = 2;  // 180 degrees away from a facing of 0
    w.showdirection = 0;
    w.face(0.1f);
    EXPECT_FLOAT_EQ(w.showdirection, 24);  // 240 degrees a second while over 45 off
    EXPECT_FLOAT_EQ(w.eyedir, -30);        // 300 a second toward -60
    w.showdirection = 150;
    w.face(0.1f);
    EXPECT_FLOAT_EQ(w.showdirection, 162);  // 30 off: 120 degrees a second
    w.showdirection = 175;
    w.face(0.1f);
    EXPECT_FLOAT_EQ(w.showdirection, 180);  // within 10: settles
    // A forced turn after a bounce runs its own way at 120.
    w.direction = 0;
    w.showdirection = 180;
    w.turndirection = 1;
    w.face(0.1f);
    EXPECT_FLOAT_EQ(w.showdirection, 192);
}

}  // namespace
}  // namespace mg::arcade

#include "games/arcade/moxd/moxd_controller.h"

namespace mg::arcade {
namespace {

TEST(WalkerSounds, TheStepIsAShortClickFromSilenceAndTheGemRisesWhereTheWaterFalls) {
    std::vector<float> step(250);
    MoxDController::mksoundstep(0, 250, step);
    EXPECT_EQ(step[0], 0);
    EXPECT_TRUE(std::any_of(step.begin(), step.end(), [](float v) { return v > 0.1f; }));
    // Filled in blocks or at once, a clip is the same.
    std::vector<float> whole(10000), parts(10000);
    MoxDController::mksoundgem(0, 10000, whole);
    MoxDController::mksoundgem(0, 10000, std::span(parts).first(4000));
    std::vector<std::string> lines;
    MoxDController::mksoundgem(4000, 10000, std::span(parts).subspan(4000),
                               [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(whole, parts);
    ASSERT_EQ(lines.size(), 2u);  // the block, then its last sample
    EXPECT_EQ(lines[0], "pos:4000 len:6000 10000/10000");
    EXPECT_EQ(lines[1].rfind("lpos:9999 lpart:0.999900 lvol:0.000", 0), 0u) << lines[1];
    // The tree's noise is coarse: it is silent or sounding for whole blocks of 8 samples.
    std::vector<float> tree(10000);
    MoxDController::mksoundtree(0, 10000, tree);
    int silent = 0;
    for (int i = 8; i < 10000; i += 8) {
        for (int k = 1; k < 8; ++k) ASSERT_EQ(tree[i] == 0, tree[i + k] == 0) << i + k;
        silent += tree[i] == 0;
    }
    EXPECT_GT(silent, 100);
    EXPECT_LT(silent, 1200);
}

}  // namespace
}  // namespace mg::arcade
