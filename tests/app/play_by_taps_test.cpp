// The app as drive runs it, with the test game in its id table: every step after entering the game is a tap on a
// HUD item that the rig's `state` reports, or on empty space.
#include "drive/rig.h"
#include "tap_game.h"

#include <gtest/gtest.h>

#include <string>

namespace mg {
namespace {

using json = nlohmann::ordered_json;

class PlayByTaps : public ::testing::Test {
protected:
    static RigOptions options() {
        RigOptions o;
        o.extraGames = {test::TapGame::row()};
        return o;
    }

    json run(const std::string& line) {
        json answer = rig.execute(line);
        EXPECT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
        return answer;
    }
    json state() { return run("state"); }

    /// The button of that name a tap can reach now, or null.
    json button(const std::string& name, const std::string& game = {}) {
        const json now = state();
        for (const json& b : now["buttons"])
            if (b["name"] == name && (game.empty() || b.value("game", "") == game)) return b;
        return nullptr;
    }
    bool shows(const std::string& name) { return !button(name).is_null(); }

    /// A press and release at a pixel, then frames for the HUD to settle.
    void tapat(float x, float y, int settle = 40) {
        run("down " + std::to_string(x) + " " + std::to_string(y));
        run("frames 1");
        run("up");
        run("frames " + std::to_string(settle));
    }
    void tap(const std::string& name, const std::string& game = {}) {
        json b = button(name, game);
        ASSERT_FALSE(b.is_null()) << "no " << name << " to tap in " << state().dump();
        tapat(b["x"].get<float>(), b["y"].get<float>());
    }

    /// Into the test game, past its staged start.
    void enter() {
        run("frames 30");
        run("game " + std::string(test::TapGame::kId));
        run("frames 30");
        ASSERT_EQ(state()["game"], test::TapGame::kId);
    }

    Rig rig{options()};
};

TEST_F(PlayByTaps, PlayPauseEndAndRestart) {
    enter();
    EXPECT_EQ(state()["gameover"], 3);
    tap("button_play");
    EXPECT_EQ(state()["gameover"], 0);
    EXPECT_FALSE(shows("button_play"));

    tap("button_pause");
    EXPECT_EQ(state()["inmenu"], true);
    tapat(405, 480);  // a tap in the pause menu does not reach the game
    EXPECT_EQ(state()["gameover"], 0);
    tap("close");
    EXPECT_EQ(state()["inmenu"], false);

    tapat(405, 480);  // empty space, right half: won
    EXPECT_EQ(state()["gameover"], 2);
    EXPECT_EQ(state()["score"], 1);
    EXPECT_EQ(state()["inmenu"], true);  // the end panel
    EXPECT_TRUE(shows("close"));

    // Restart straight from the end panel: the panel is left behind with its round, so the pause menu's close
    // button closes the pause menu at the first tap.
    tap("button_restart");
    EXPECT_EQ(state()["gameover"], 0);
    EXPECT_EQ(state()["inmenu"], false);
    tap("button_pause");
    tap("close");
    EXPECT_EQ(state()["inmenu"], false);
    tapat(135, 480);  // left half: lost
    EXPECT_EQ(state()["gameover"], -2);
}

TEST_F(PlayByTaps, MuteAndUnmute) {
    enter();
    EXPECT_TRUE(shows("button_soundon"));
    tap("button_soundon");
    EXPECT_EQ(run("get sfxmute")["value"], 1);
    EXPECT_FALSE(shows("button_soundon"));
    tap("button_soundoff");
    EXPECT_EQ(run("get sfxmute")["value"], 0);
    EXPECT_TRUE(shows("button_soundon"));
}

TEST_F(PlayByTaps, SwitchThroughThePauseMenusGameList) {
    run("frames 30");
    run("game carcade");  // its list, the game list of the games after it, starts with the collections
    run("frames 30");
    enter();
    tap("button_pause");
    tap("button_gameslist");
    tap("playnow", "call");
    run("frames 5");
    EXPECT_EQ(state()["game"], "call");
    EXPECT_EQ(state()["loading"], false);
}

TEST_F(PlayByTaps, ANewGameBeginsAtRestOnItsFirstFrame) {
    run("frames 600");  // ten seconds in the collection
    run("game " + std::string(test::TapGame::kId));
    run("frames 5");
    EXPECT_EQ(run("get tapgame_firstdiffg_us")["value"], 0);
    EXPECT_EQ(run("get tapgame_firstdiffr_us")["value"], 0);
    EXPECT_GT(run("get tapgame_firstnowg_ms")["value"].get<int>(), 10000);  // the game clock starts at engine time
}

TEST_F(PlayByTaps, AGamesHiddenObjectsGoWithItWhileTheBuildCacheKeepsItsMasters) {
    enter();
    const int objects = state()["objects"];
    for (int i = 0; i < 3; ++i) {
        run("game carcade");
        run("frames 30");
        run("game " + std::string(test::TapGame::kId));
        run("frames 30");
        EXPECT_EQ(state()["objects"], objects) << "after switch " << i;
    }
}

}  // namespace
}  // namespace mg
