// A bot that steers by the guide path survives the rhythm runner's rules; a ball left alone does not.
#include "games/runner/rhythm_run.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Quiet : RhythmLooks {};

// Plays one run of the seed at 60 frames a second until `rows` are run or the run ends; returns the rows run.
// `lead` is how far ahead on the guide the bot aims, in rows; a negative lead leaves the finger where it is.
int playrun(uint64_t seed, int rows, float lead, RhythmRun* keep = nullptr) {
    Quiet looks;
    RhythmRun local(looks);
    RhythmRun& run = keep ? *keep : local;
    run.start(1);
    run.seed_game = seed;
    run.restartgame(false, 1);
    float dragx = 0;
    while (run.gameover == 0 && run.xtime < float(rows)) {
        run.beginframe(kFrame);
        if (lead >= 0) dragx = run.guidepositionat(run.ytime + lead).x / 5;
        run.play(dragx, kFrame);
    }
    return run.score;
}

// 200 seeds in groups of 25, so that the groups can run beside one another.
class RhythmBotSeeds : public ::testing::TestWithParam<int> {};

TEST_P(RhythmBotSeeds, SteeringByTheGuideSurvives400Rows) {
    int survived = 0;
    std::string lost;
    for (uint64_t seed = 1 + uint64_t(GetParam()) * 25; seed <= uint64_t(GetParam() + 1) * 25; ++seed) {
        const uint64_t s = seed * 2654435761u;
        if (playrun(s, 400, 0) >= 399)
            ++survived;
        else
            lost.append(" ").append(std::to_string(s));
    }
    EXPECT_EQ(survived, 25) << "lost on" << lost;
}

INSTANTIATE_TEST_SUITE_P(Groups, RhythmBotSeeds, ::testing::Range(0, 8));

TEST(RhythmBot, ABallLeftAloneDies) {
    for (uint64_t seed : {uint64_t{1}, uint64_t{2}, uint64_t{3}}) {
        Quiet looks;
        RhythmRun run(looks);
        EXPECT_LT(playrun(seed, 400, -1, &run), 399) << seed;
        EXPECT_EQ(run.gameover, -1);
        EXPECT_NE(run.gameovertype, 0);
    }
}

}  // namespace
}  // namespace mg
