#include "games/arcade/moxb/slug_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mg::arcade {
namespace {

struct RecordingSlug : SlugScene {
    Scene scene;
    int made = 0, destroyed = 0, eaten = 0;
    std::vector<std::string> beacons;

    GameObject makegold(const gold&) override {
        ++made;
        return scene.create("gold");
    }
    void destroygold(GameObject o) override {
        ++destroyed;
        scene.destroy(o);
    }
    void goldeaten() override { ++eaten; }
    void died(const std::string& beacon) override { beacons.push_back(beacon); }
};

struct SlugFixture : ::testing::Test {
    RecordingSlug looks;
    EngineRandom random{7};
    SlugRules slug{looks, random};
    double nowg = 1000, now = 1000;

    /// Runs `frames` frames of 1/60 s with one steering choice.
    void run(int frames, int k) {
        for (int f = 0; f < frames; ++f) {
            nowg += 1.0 / 60;
            now += 1.0 / 60;
            slug.simulate(nowg, now, k);
            looks.scene.endFrame();
        }
    }
    /// Puts every gold far off the head's path, so that nothing is eaten by chance.
    void parkgolds() {
        for (gold& g : slug.golds) g.realpos = {1000, 1000};
    }
    /// Puts gold slot i of value `value` right ahead of the head.
    void goldahead(int i, int value) {
        gold& g = slug.golds[i];
        g.score = value;
        g.size = 1;
        g.realpos = Vec2(slug.xp, slug.yp) + 0.5f * glm::normalize(slug.slugbuffer[0] - slug.slugbuffer[1]);
    }
};

TEST_F(SlugFixture, TheStepClockStartsAtTheGameClockAndKeepsTimeAfterDays) {
    nowg = 4 * 86400.0 + 0.3;  // an app that has been open four days
    slug.start(nowg, now);
    ASSERT_EQ(slug.slugbuffer.size(), 160u);
    run(10, 1);  // 10 frames of 1/60 s are 20 steps, not days of them
    EXPECT_EQ(slug.slugbuffer.size(), 180u);
    EXPECT_NEAR(slug.lastx, nowg, SlugRules::mydiff);
}

TEST_F(SlugFixture, WithoutATouchTheSlugRunsStraightThenTurnsBackAtTheRim) {
    slug.start(nowg, now);
    slug.restartgame();
    run(1, 1);
    parkgolds();
    run(2, 1);
    EXPECT_FLOAT_EQ(slug.dir, 0);  // straight ahead, toward +y
    EXPECT_FALSE(slug.forced);
    float farthest = 0;
    for (int f = 0; f < 600; ++f) {
        parkgolds();
        run(1, 1);
        farthest = std::max(farthest, glm::length(Vec2(slug.xp, slug.yp)));
    }
    // Past the rim it turns inward at full rate: a turning circle of radius 0.25 / (2 pi 0.7 / 120) = 6.8, some 7
    // beyond the rim at most, well inside the dish's raised edge at 85.
    EXPECT_GT(farthest, 75);
    EXPECT_LT(farthest, 75 + 7.2f);
    EXPECT_NE(slug.dir, 0);
}

TEST_F(SlugFixture, PressesPickTheTurningSide) {
    struct Case {
        float x;     // where the press lands, -1..1
        int before;  // toggle before the press
        int choice;  // the frame's choice while held
    };
    for (Case c : {Case{-0.8f, 1, 0}, {-0.8f, 0, 0}, {0.8f, 0, 2}, {0.8f, 1, 2}, {0.1f, 0, 2}, {0.1f, 1, 0}}) {
        slug.toggle = c.before;
        slug.lasttouch = 0;
        EXPECT_EQ(slug.steer(1, {c.x, 0}), c.choice) << c.x << " " << c.before;
        EXPECT_EQ(slug.steer(1, {c.x, 0}), c.choice) << "a held press keeps its side";
        EXPECT_EQ(slug.steer(0, {c.x, 0}), 1) << "released runs straight";
    }
}

TEST_F(SlugFixture, GoldValuesRiseOnlyWithTheValueEatenAndLevelUpOnlyOverTheBest) {
    slug.start(nowg, now);
    slug.restartgame();
    run(1, 1);
    parkgolds();
    goldahead(0, 1);
    run(1, 1);
    EXPECT_EQ(looks.eaten, 1);
    EXPECT_EQ(slug.addscore, 2);
    EXPECT_EQ(slug.dstlen, 18);
    EXPECT_EQ(slug.strcenter, "LVL UP:2");
    EXPECT_EQ(slug.golds[0].type, 1) << "the slot is refilled with the new value";
    EXPECT_EQ(slug.golds[0].score, 2);

    parkgolds();
    goldahead(1, 1);  // an older gold of value 1
    run(1, 1);
    EXPECT_EQ(slug.addscore, 2);
    EXPECT_EQ(slug.strcenter, "score:26");

    parkgolds();
    goldahead(2, 2);
    run(1, 1);
    EXPECT_EQ(slug.addscore, 3);
    EXPECT_EQ(slug.strcenter, "LVL UP:3");

    slug.restartgame();  // a new round: value 2 is no new best
    EXPECT_EQ(looks.made - looks.destroyed, 0);
    run(1, 1);
    parkgolds();
    goldahead(0, 1);
    run(1, 1);
    goldahead(0, 2);
    run(1, 1);
    EXPECT_EQ(slug.strcenter, "score:34");
}

TEST_F(SlugFixture, CirclingIntoItselfEndsTheRoundOnlyWhenLongEnough) {
    slug.start(nowg, now);
    slug.restartgame();
    run(1, 1);
    for (int f = 0; f < 300; ++f) {
        parkgolds();
        run(1, 0);  // one full turn takes about 171 steps; the body is 10 long
    }
    EXPECT_EQ(slug.gameover, 0);

    slug.dstlen = 42;
    slug.curlen = 42;
    slug.addscore = 3;
    for (int f = 0; f < 300; ++f) run(1, 0);
    EXPECT_EQ(slug.gameover, 0) << "42 points never reach index 160";

    slug.dstlen = 400;
    for (int f = 0; f < 400 && slug.gameover == 0; ++f) {
        parkgolds();
        slug.dstlen = 400;
        run(1, 0);
    }
    ASSERT_EQ(slug.gameover, 2);
    EXPECT_GE(slug.tailat, 160);
    EXPECT_EQ(slug.strcenter, "GAME OVER400");
    ASSERT_EQ(looks.beacons.size(), 1u);
    EXPECT_EQ(looks.beacons[0], "&f=gameover&score=400&level=3");
}

TEST_F(SlugFixture, TheMeshHasEightHundredPointsAndFollowsTheHeadOneToOne) {
    slug.start(nowg, now);
    slug.restartgame();
    slug.dstlen = 1000;
    for (int f = 0; f < 600; ++f) {
        parkgolds();
        run(1, 1);
    }
    ASSERT_GT(slug.curlen, 900);
    const SlugShape s = slug.shape();
    ASSERT_EQ(s.points.size(), 800u);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(s.points[i], slug.slugbuffer[i]);
    EXPECT_EQ(s.points[799], slug.slugbuffer[slug.curlen - 1]);
    EXPECT_LT(s.fat[799], s.fat[200]);  // tapering toward the tail
}

TEST_F(SlugFixture, TheHeadBanksTowardItsTurn) {
    slug.start(nowg, now);
    slug.restartgame();
    run(1, 1);
    parkgolds();
    slug.toggle = 0;
    slug.simulate(nowg += 1.0 / 60, now, 0);  // turning left
    SlugShape s = slug.shape();
    EXPECT_LT(s.hl[5], s.hr[5]);
    slug.toggle = 1;
    parkgolds();
    slug.simulate(nowg += 1.0 / 60, now, 2);  // turning right
    s = slug.shape();
    EXPECT_LT(s.hr[5], s.hl[5]);
}

TEST_F(SlugFixture, TheChaseCameraLooksAheadFromBehindAndAbove) {
    slug.start(nowg, now);
    const SlugView v = slug.view();  // the straight start along +y, head at the centre
    EXPECT_NEAR(v.look.z, 30, 1e-3);
    EXPECT_NEAR(v.look.x, 0, 1e-3);
    EXPECT_NEAR(glm::length(v.eye - v.look), 100, 1e-3);
    EXPECT_LT(v.eye.z, 0);
    EXPECT_GT(v.eye.y, 0);
}

}  // namespace
}  // namespace mg::arcade
