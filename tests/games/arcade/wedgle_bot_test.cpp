// A bot plays the tower-stacking game through drive: it watches the sliding block and taps the frame before the
// block passes exactly over the tower, thirty times on each tower, then taps at the far end of a swing to miss.
#include "app/app_host.h"
#include "drive/bots/game_bots.h"
#include "games/arcade/rig_fixture.h"

#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

namespace mg::arcade {
namespace {

class WedgleBot : public RigFixture {
protected:
    static constexpr float kTapX = 270, kTapY = 250;  // empty space below the tower, away from every button

    /// Runs frames until the next frame's swing is predicted to satisfy `wanted`; false when it never comes in 30 s.
    template <class Wanted>
    bool waitfor(Wanted wanted) {
        json d = detail();
        Vec2 last = bots::swingoffset(d);
        for (int f = 0; f < 1800; ++f) {
            frames(1);
            d = detail();
            const Vec2 now = bots::swingoffset(d);
            const Vec2 next = 2.0f * now - last;  // the swing is straight but for its turning points
            last = now;
            if (wanted(next, d)) return true;
        }
        return false;
    }
    /// Taps once the next frame's swing is predicted to satisfy `wanted`.
    template <class Wanted>
    bool tapwhen(Wanted wanted) {
        if (!waitfor(wanted)) return false;
        tapat(kTapX, kTapY, 16);  // held one frame; the release is recorded 0.1 s later, a new press 0.1 s after that
        return true;
    }
    static bool exact(Vec2 n, const json&) { return bots::overtower(n); }

    /// Stacks `levels` exact drops, watching that nothing sinks into the ground; then misses and waits for the
    /// end panel.
    void stackandmiss(int levels) {
        ASSERT_EQ(state()["gameover"], 0);
        const int start = detail()["ylevel"].get<int>();
        for (int i = 0; i < levels; ++i) {
            ASSERT_TRUE(tapwhen(exact));
            ASSERT_EQ(state()["gameover"], 0) << "level " << i;
        }
        const json d = detail();
        EXPECT_EQ(d["ylevel"].get<int>(), start + levels);
        EXPECT_EQ(state()["score"].get<int>(), start + levels - 1);
        ASSERT_TRUE(tapwhen([](Vec2 n, const json& dd) {
            return std::abs(n.x) > dd["blockW"].get<float>() + 1 || std::abs(n.y) > dd["blockH"].get<float>() + 1;
        }));
        float lowest = 0;
        for (int f = 0; f < 300 && state()["gameover"] != 2; ++f) {
            frames(1);
            lowest = std::min(lowest, detail()["lowest"].get<float>());
        }
        EXPECT_EQ(state()["gameover"], 2);
        EXPECT_GT(lowest, -0.05f) << "a block sank into the ground";
    }
};

TEST_F(WedgleBot, StacksThirtyOnEveryTowerBuysTheLockedOnesAndKeepsThemAfterARelaunch) {
    frames(20);
    run("set wedgle_coins 800");  // enough for the four locked towers
    enter("wedgle");
    EXPECT_EQ(state()["coins"], 800);
    EXPECT_EQ(detail()["tower"], 5);
    tap("button_play");
    stackandmiss(30);
    EXPECT_EQ(state()["coins"], 803);  // a coin at levels 10, 20 and 30

    for (int tower = 1; tower <= 4; ++tower) {
        for (int i = 0; i < 3 && !button("close").is_null(); ++i) tap("close");  // the end panel
        tap("button_nextmap");
        ASSERT_EQ(detail()["tower"], tower);
        const int coins = state()["coins"].get<int>();
        tap("button_play");  // locked: buys it
        ASSERT_EQ(state()["gameover"], 0) << "tower " << tower;
        EXPECT_EQ(state()["coins"].get<int>(), coins - 200);
        stackandmiss(30);
    }

    relaunch();
    enter("wedgle");
    for (int tower = 1; tower <= 4; ++tower) EXPECT_EQ(run("get wedgle_unlocked_" + std::to_string(tower))["value"], 1);
    tap("button_nextmap");
    ASSERT_EQ(detail()["tower"], 1);
    const int coins = state()["coins"].get<int>();
    tap("button_play");
    EXPECT_EQ(state()["gameover"], 0);
    EXPECT_EQ(state()["coins"].get<int>(), coins);  // already open: nothing to pay
}

TEST_F(WedgleBot, APressHeldDownAndASecondPressWithinATenthOfASecondDropOneBlockEach) {
    enter("wedgle");
    tap("button_play");
    const int start = detail()["ylevel"].get<int>();
    // Held through a whole swing: one drop, though the block passes over the tower again meanwhile.
    ASSERT_TRUE(waitfor(exact));
    run("down 270 250");
    frames(240);
    run("up");
    frames(16);
    EXPECT_EQ(state()["gameover"], 0);
    EXPECT_EQ(detail()["ylevel"].get<int>(), start + 1);
    // Two presses 0.05 s apart: the second is lost, not queued (it would land at the far end of the swing).
    ASSERT_TRUE(waitfor(exact));
    tapat(kTapX, kTapY, 2);
    tapat(kTapX, kTapY, 30);
    EXPECT_EQ(state()["gameover"], 0);
    EXPECT_EQ(detail()["ylevel"].get<int>(), start + 2);
}

/// A round of drops on one tower: each drop lands off the block below by a distance drawn from 0 to `maxoff` units
/// (0 is exact), until the tower misses by itself or `levels` drops stand; then a miss.
struct Round {
    int tower;
    int levels;
    float maxoff;
    unsigned seed;
};

class TowerCollapse : public WedgleBot {
protected:
    /// A fresh install with every tower open.
    void freshinstall(bool ratingstar) {
        rig_.reset();
        std::filesystem::remove_all(dataDir_);
        relaunch();
        frames(20);
        for (int t = 1; t <= 5; ++t) run("set wedgle_unlocked_" + std::to_string(t) + " 1");
        run("set activitys 100");  // the rating star shows once a minute of play is counted, until rated
        run(std::string("set trated ") + (ratingstar ? "0" : "1"));
        enter("wedgle");
    }
    void play(const Round& r) {
        for (int i = 0; i < 3 && !button("close").is_null(); ++i) tap("close");  // the last round's end panel
        for (int i = 0; i < 5 && detail()["tower"] != r.tower; ++i) tap("button_nextmap");
        ASSERT_EQ(detail()["tower"], r.tower);
        tap("button_play");
        std::mt19937 random(r.seed);
        std::uniform_real_distribution<float> offs(0, r.maxoff);
        for (int i = 0; i < r.levels && state()["gameover"] == 0; ++i) {
            const float off = offs(random);
            ASSERT_TRUE(tapwhen([&](Vec2 n, const json&) {
                return std::abs(std::max(std::abs(n.x), std::abs(n.y)) - off) < 0.45f;  // it moves up to 0.85 a frame
            })) << "tower "
                << r.tower << " level " << i;
        }
        if (state()["gameover"] == 0) {
            ASSERT_TRUE(tapwhen([](Vec2 n, const json& d) {
                return std::abs(n.x) > d["blockW"].get<float>() + 1 || std::abs(n.y) > d["blockH"].get<float>() + 1;
            }));
        }
        ASSERT_NE(state()["gameover"], 0);
    }
    /// The height of the lowest block or piece, frame by frame.
    std::vector<float> lowestfor(int frameCount) {
        std::vector<float> heights;
        for (int f = 0; f < frameCount; ++f) {
            frames(1);
            heights.push_back(detail()["lowest"].get<float>());
        }
        return heights;
    }
};

// The star, like every HUD item, hangs before the camera with a collider; none of them enters the physics world.
TEST_F(TowerCollapse, IsTheSameWithTheRatingStarShownAndHidden) {
    std::vector<float> fell[2];
    int bodies[2] = {};
    for (bool star : {true, false}) {
        freshinstall(star);
        ASSERT_NO_FATAL_FAILURE(play({.tower = 1, .levels = 12, .maxoff = 1.5f, .seed = 1}));
        EXPECT_EQ(button("button_rating").is_null(), !star);  // in the bar while the tower falls, or not at all
        fell[star] = lowestfor(300);
        bodies[star] = rig_->host().physics.bodyCount();
    }
    EXPECT_EQ(bodies[true], bodies[false]);
    EXPECT_EQ(fell[true], fell[false]);
}

// However high the tower and whatever was cut from it, each block and each piece lands on the ground and stays on
// it. Tower 2's stands over 150 units high; tower 3's falls as thin twisted blocks. Blocks that spun about the tower's
// axis rather than their own middles went through the ground in the rounds of towers 2, 3 and 4 here.
TEST_F(TowerCollapse, EveryBlockAndPieceOfEveryTowerComesToRestOnTheGround) {
    for (const Round& r :
         {Round{1, 80, 1.0f, 1}, Round{2, 120, 1.5f, 9}, Round{2, 120, 1.5f, 12}, Round{3, 120, 0.8f, 5},
          Round{3, 120, 0.8f, 7}, Round{4, 40, 0.8f, 4}, Round{5, 40, 1.0f, 1}}) {
        freshinstall(false);  // each round as its own, whatever the rounds before it left
        ASSERT_NO_FATAL_FAILURE(play(r));
        lowestfor(1800);  // the last pieces of the tallest tower land some 25 s after the miss
        // On the ground, within what resting contacts give: a tenth of a unit, where a block is 0.6 to 1.6 high. The
        // piles of towers 1 and 5 turn with the tower and press in the most.
        for (float lowest : lowestfor(60)) ASSERT_NEAR(lowest, 0, 0.1f) << "tower " << r.tower;
    }
}

}  // namespace
}  // namespace mg::arcade

namespace mg::arcade {
namespace {

using TowerUnlocks = RigFixture;

TEST_F(TowerUnlocks, AFreshInstallOpensTowerFiveAloneAndAnUpdateOpensAllFive) {
    enter("wedgle");
    EXPECT_EQ(run("get wedgle_unlocked_5")["value"], 1);
    for (int t = 1; t <= 4; ++t) EXPECT_TRUE(run("get wedgle_unlocked_" + std::to_string(t))["value"].is_null());

    // An update: the game has started on this device before, but tower 5 was never opened.
    run("set wedgle_unlocked_5 0");
    run("game call");
    frames(20);
    enter("wedgle");
    for (int t = 1; t <= 5; ++t) EXPECT_EQ(run("get wedgle_unlocked_" + std::to_string(t))["value"], 1) << t;
}

}  // namespace
}  // namespace mg::arcade
