// The rhythm runner's run loop without a scene: the two clocks around the end of a run, the beat, and the grid
// test under the ball (falls, pads, and a hit and a fall on one frame).
#include "games/runner/rhythm_run.h"

#include <gtest/gtest.h>

#include <set>

namespace mg {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Heard : RhythmLooks {
    std::vector<BallSound> sounds;
    void ballSound(BallSound s) override { sounds.push_back(s); }
};

TEST(RhythmRun, TheTrackStartsFromStandstillStopsOverTenRowsAfterAnEndAndCatchesUpOverThirty) {
    Heard looks;
    RhythmRun run(looks);
    run.start(1);
    run.stepclocks(kFrame);
    EXPECT_LT(run.ytime, run.xtime / 10);  // the attract state starts from standstill
    while (run.xtime < 30) run.stepclocks(kFrame);
    EXPECT_FLOAT_EQ(run.ytime, run.xtime);  // and runs at full speed after 30 rows

    run.restartgame(false, 1);
    while (run.xtime < 50) run.stepclocks(kFrame);
    EXPECT_EQ(run.ytime, run.xtime);
    run.gameover = -1;  // a run ends as the object update ends it
    run.gameoveratp = run.ytime;
    int panels = 0;
    while (run.gameover == -1) panels += run.stepclocks(kFrame);
    EXPECT_EQ(panels, 1);
    EXPECT_GT(run.xtime - run.gameoveratp, RhythmRun::restartdemo);
    EXPECT_NEAR(run.ytime - run.gameoveratp, 5, 0.1);  // the display covered half the run clock's 10 rows
    EXPECT_EQ(run.gameover, -2);
    while (run.xtime < run.gameoveratp + 39) run.stepclocks(kFrame);
    EXPECT_LT(run.ytime, run.xtime);
    while (run.xtime < run.gameoveratp + 40) run.stepclocks(kFrame);
    EXPECT_FLOAT_EQ(run.ytime, run.xtime);
}

TEST(RhythmRun, BeatOfEachRowAndOnlyOfTheRowReached) {
    Heard looks;
    RhythmRun run(looks);
    const std::set<int> bonk = {0, 7, 10, 16, 23, 24, 26}, klirr = {4, 12, 20, 28, 31};
    for (int n = 1; n <= 64; ++n) {
        run.lytime = float(n) - 0.1f;
        run.ytime = float(n) + 0.2f;
        const std::optional<BallSound> beat = run.beat();
        if (bonk.count(n % 32))
            EXPECT_EQ(beat, BallSound::bonk) << n;
        else if (klirr.count(n % 32))
            EXPECT_EQ(beat, BallSound::klirr) << n;
        else
            EXPECT_EQ(beat, std::nullopt) << n;
    }
    run.lytime = 3.5f;  // row 4's rattle is passed over within the frame
    run.ytime = 5.2f;
    EXPECT_EQ(run.beat(), std::nullopt);
    run.ytime = 3.9f;  // no new row
    EXPECT_EQ(run.beat(), std::nullopt);
}

TEST(RhythmRun, GridUnderTheBall) {
    struct Case {
        const char* what;
        float x;                // the ball's lateral position
        std::vector<int> gone;  // lanes of the ball's row whose tiles have dropped
        bool nextgone;          // the next row's tile under the ball has dropped too
        int droprow = 40;       // when the dropped tiles began to sink
        int jumppos = RhythmRun::voidjump;
        bool pad = false;       // a jump pad under the ball
        bool obstacle = false;  // an obstacle at the ball
        int ended = 0;          // the run's end: 1 hit, -1 fell
    };
    const Case cases[] = {
        {"a hole under the ball and ahead", 0, {0}, true, 40, RhythmRun::voidjump, false, false, -1},
        {"straddling a hole and a tile", 0.4f, {0}, true, 40, RhythmRun::voidjump, false, false, 0},
        {"straddling two holes", 0.4f, {0, 1}, true, 40, RhythmRun::voidjump, false, false, -1},
        {"the next row still there", 0, {0}, false, 40, RhythmRun::voidjump, false, false, 0},
        {"a tile that sinks only from this row on", 0, {0}, true, 50, RhythmRun::voidjump, false, false, 0},
        {"in the first four rows of a hop", 0, {0}, true, 40, 47, false, false, 0},
        {"four rows after the pad", 0, {0}, true, 40, 46, false, false, -1},
        {"an obstacle", 0, {}, false, 40, RhythmRun::voidjump, false, true, 1},
        {"an obstacle over a hole: a fall", 0, {0}, true, 40, RhythmRun::voidjump, false, true, -1},
        {"a pad", 0, {}, false, 40, RhythmRun::voidjump, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Heard looks;
        RhythmRun run(looks);
        run.restartgame(false, 1);
        run.xtime = run.ytime = 50.2f;  // the ball's row is 50, the next 51
        run.playerpos = {c.x, run.ytime, 0};
        run.jumppos = c.jumppos;
        for (int lane : c.gone) run.cell(50, lane).lasttouch = c.droprow;
        if (c.nextgone) run.cell(51, 0).lasttouch = c.droprow;
        if (c.pad) run.cell(50, 0).flag = blockinfo::f_jump;
        if (c.obstacle) {
            auto o = std::make_unique<gg>();
            o->ttl = 50;
            o->addrect(-0.5f, -0.5f, 0.5f, 0.5f);
            o->makecenter();
            run.g.push_back(std::move(o));
        }
        run.updateobjects();
        EXPECT_EQ(run.gameovertype, c.ended);
        EXPECT_EQ(run.gameover, c.ended ? -1 : 0);
        if (c.obstacle) {
            EXPECT_TRUE(run.g.front()->gothit);
        }
        std::vector<BallSound> want;
        if (c.pad) want.push_back(BallSound::jump);
        if (c.ended) want.push_back(c.ended == 1 ? BallSound::crash : BallSound::fall);
        EXPECT_EQ(looks.sounds, want);
        EXPECT_EQ(run.jumppos, c.pad ? 50 : c.jumppos);
    }
}

}  // namespace
}  // namespace mg
