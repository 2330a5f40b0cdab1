// A bot plays the walker through drive: looking at the 9 x 9 tiles around the walker, it taps to switch between
// -x and -y wherever only the other way stays on land, walks 200 tiles, collects gems, taps itself straight after
// bouncing off a tree, and at last walks into the water.
#include "games/arcade/rig_fixture.h"

#include <map>
#include <utility>

namespace mg::arcade {
namespace {

class WalkerBot : public RigFixture {
protected:
    using Tile = std::pair<int, int>;
    enum Kind { floor = 0, gem = 1, tree = 2, water = 3 };

    void readtiles(const json& d) {
        tiles_.clear();
        for (const json& t : d["tiles"]) tiles_[{t[0].get<int>(), t[1].get<int>()}] = t[2].get<int>();
    }
    int kind(Tile t) const {
        auto it = tiles_.find(t);
        return it == tiles_.end() ? -1 : it->second;  // -1: out of sight
    }
    static Tile step(Tile t, int direction) {
        return direction == 2 ? Tile{t.first - 1, t.second} : Tile{t.first, t.second - 1};
    }
    /// Dry tiles on the best way on from t, entering by `direction` (2 = -x, 3 = -y), `depth` steps deep: the
    /// length of land ahead, tiles out of sight counting as land.
    int reach(Tile t, int direction, int depth) const {
        const Tile n = step(t, direction);
        const int k = kind(n);
        if (k == water) return 0;
        if (k == -1 || depth == 0) return 1;
        return 1 + std::max(reach(n, 2, depth - 1), reach(n, 3, depth - 1));
    }
    void tap() { tapat(270, 600, 1); }

    std::map<Tile, int> tiles_;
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
        Tile at{10, 10};
        bool steering = true;
        for (int f = 0; f < 60 * 120 && state()["gameover"] == 0; ++f) {
            d = detail();
            readtiles(d);
            const Tile now{int(std::floor(d["playpos"][0].get<float>() + 0.5f)),
                           int(std::floor(d["playpos"][1].get<float>() + 0.5f))};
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
                const int straight = reach(now, direction, 4), turn = reach(now, other, 4);
                if (steering && turn > straight) tap();
                if (!steering && kind(step(now, direction)) != water && kind(step(now, other)) == water) tap();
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
