// A bot plays the walker through drive: looking at the 9 x 9 tiles around the walker, it taps to switch between
// -x and -y wherever only the other way stays on land, walks 200 tiles, collects gems, taps itself straight after
// bouncing off a tree, and at last walks into the water.
#include "drive/bots/game_bots.h"
#include "games/arcade/rig_fixture.h"

namespace mg::arcade {
namespace {

class WalkerBot : public RigFixture {
protected:
    using Sight = bots::WalkerSight;
    void tap() { tapat(270, 600, 1); }
};

TEST_F(WalkerBot, WalksTwoHundredTilesCollectsAGemBouncesOffATreeAndDrowns) {
    enter("moxd1");
    frames(200);
    for (int round = 0; round < 2; ++round) {
        playagain();
        frames(30);  // the figure lands on its start tile
        ASSERT_EQ(state()["gameover"], 0);
        tap();  // walk toward -x
        int walked = 0, bounces = 0, lastdirection = 2;
        json d = detail();
        Sight::Tile at{10, 10};
        bool steering = true;
        for (int f = 0; f < 60 * 120 && state()["gameover"] == 0; ++f) {
            d = detail();
            const Sight sight(d);
            const Sight::Tile now = sight.at();
            const int direction = d["direction"].get<int>();
            if (direction < 2) {  // bounced back by a tree: a tap turns the walker round again
                if (lastdirection >= 2) ++bounces;
                lastdirection = direction;
                tap();
                continue;
            }
            lastdirection = direction;
            if (now != at) {
                at = now;
                ++walked;
                if (walked >= 200 && state()["score"].get<int>() >= 1 && bounces >= 1) steering = false;
                const int other = direction == 2 ? 3 : 2;
                if (steering && bots::walkerturns(sight, direction)) tap();
                if (!steering && sight.kind(Sight::step(now, direction)) != Sight::water &&
                    sight.kind(Sight::step(now, other)) == Sight::water)
                    tap();
            }
            frames(1);
        }
        EXPECT_GE(walked, 200) << "drowned early at " << d.dump();
        EXPECT_GE(state()["score"].get<int>(), 1);
        EXPECT_GE(bounces, 1);
        for (int f = 0; f < 120 && state()["gameover"] != 2; ++f) frames(1);
        EXPECT_EQ(state()["gameover"], 2);
    }
}

}  // namespace
}  // namespace mg::arcade
