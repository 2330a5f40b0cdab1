// A bot plays the walker through drive: looking at the 9 x 9 tiles around the walker, it taps to switch between
// -x and -y wherever only the other way stays on land, walks 200 tiles, collects gems, taps itself straight after
// bouncing off a tree, and at last walks into the water.
#include "app/app_host.h"
#include "drive/bots/game_bots.h"
#include "games/arcade/moxd/moxd_controller.h"
#include "games/arcade/rig_fixture.h"

#include <map>
#include <set>

namespace mg::arcade {
namespace {

class WalkerBot : public RigFixture {
protected:
    using Sight = bots::WalkerSight;
    void tap() { tapat(270, 600, 1); }

    /// Every cell of the window shows its own active object at its tile and height, the objects of one kind share
    /// their kind's materials and no other kind's, and no other tile is active. Tiles leaving the window are kept for
    /// reuse, so this is what the reuse must keep true.
    void expecttilesmatchcells() {
        const auto* walker = dynamic_cast<const MoxDController*>(rig_->host().app.game());
        ASSERT_NE(walker, nullptr);
        const WalkerRules& w = walker->rules();
        constexpr int half = WalkerRules::gridsize / 2;
        std::set<uint32_t> shown;
        std::map<const Material*, int> kindof;
        int wrong = 0;
        for (int y = w.viewposy - half; y < w.viewposy + half; ++y) {
            for (int x = w.viewposx - half; x < w.viewposx + half; ++x) {
                const cpos& c = w.cell(x, y);
                bool ok = c.go && c.go.activeInHierarchy() && !c.go.destroyed() &&
                          c.go.localPosition() == Vec3(float(x), c.z, float(y)) && shown.insert(c.go.slot()).second;
                if (ok) ok = kindof.try_emplace(c.go.sharedMaterial().get(), int(c.type)).first->second == int(c.type);
                if (!ok && ++wrong <= 3) ADD_FAILURE() << "tile " << x << ", " << y << " kind " << int(c.type);
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_LE(kindof.size(), 7u) << "a floor, two gems, a tree and three waters";
        int strays = 0;
        rig_->host().scene.forEach([&](GameObject o) {
            if (o.activeSelf() && !o.parent() && o.name() == "cubecut" && !shown.contains(o.slot())) ++strays;
        });
        EXPECT_EQ(strays, 0) << "active tiles outside the window";
    }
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
        expecttilesmatchcells();
        for (int f = 0; f < 120 && state()["gameover"] != 2; ++f) frames(1);
        EXPECT_EQ(state()["gameover"], 2);
    }
}

}  // namespace
}  // namespace mg::arcade
