// A bot plays the slug game through drive: it holds a finger on the side toward the nearest gold until the slug is
// long, then holds one side so that the slug circles into its own body; the next round starts from the end panel.
#include "drive/bots/game_bots.h"
#include "games/arcade/rig_fixture.h"

namespace mg::arcade {
namespace {

class SlugBot : public RigFixture {
protected:
    static constexpr float kLeftX = 30, kRightX = 510, kHoldY = 600;  // the screen's side thirds, clear of buttons

    using Hold = bots::SlugHold;

    void hold(Hold h) {
        if (h == held_) return;
        if (h == Hold::none) {
            run("up");
        } else {
            const std::string at = std::to_string(h == Hold::left ? kLeftX : kRightX) + " " + std::to_string(kHoldY);
            run((held_ == Hold::none ? "down " : "move ") + at);
        }
        held_ = h;
    }

    Hold held_ = Hold::none;
};

TEST_F(SlugBot, EatsGoldsUntilLongThenRunsIntoItselfAndPlaysAgain) {
    enter("moxb");
    for (int round = 0; round < 2; ++round) {
        frames(200);  // the play button shows once the start page has faded
        playagain();
        ASSERT_EQ(state()["gameover"], 0) << "round " << round;
        int eaten = 0, last = detail()["dstlen"].get<int>();
        for (int f = 0; f < 60 * 120 && detail()["dstlen"].get<int>() < 250; f += 2) {
            hold(bots::towardgold(detail()));
            frames(2);
            const int now = detail()["dstlen"].get<int>();
            if (now > last) ++eaten, last = now;
            ASSERT_EQ(state()["gameover"], 0) << "the bot ran into itself while still hunting";
        }
        ASSERT_GE(detail()["dstlen"].get<int>(), 250);
        EXPECT_GE(eaten, 5);
        hold(Hold::right);  // tight circles: the head meets the body within a turn
        for (int f = 0; f < 600 && state()["gameover"] == 0; ++f) frames(1);
        hold(Hold::none);
        EXPECT_EQ(state()["gameover"], 2);
        EXPECT_EQ(state()["score"], last);
        frames(30);
        EXPECT_EQ(state()["inmenu"], true);  // the end panel
    }
}

TEST_F(SlugBot, TheDemoSlugStartsFreshHoweverLongTheAppHasBeenOpen) {
    // The demo's course is a function of its steps alone: an hour in the collection first must not add 432,000.
    enter("moxb");
    const json fresh = detail();
    run("game call");
    frames(20);
    run("age 3600");
    frames(2);
    enter("moxb");
    const json later = detail();
    EXPECT_NEAR(later["xp"].get<float>(), fresh["xp"].get<float>(), 0.5f);
    EXPECT_NEAR(later["yp"].get<float>(), fresh["yp"].get<float>(), 0.5f);
}

}  // namespace
}  // namespace mg::arcade
