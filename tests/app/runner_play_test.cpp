// Bots play the two runners through real input in drive's rig: a finger that follows the guide path through the
// rhythm runner, taps that hop the two-lane runner's wheel over what the rows ahead hold.
#include "drive/bots/game_bots.h"
#include "drive/rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace mg {
namespace {

using json = nlohmann::ordered_json;

class RunnerPlay : public ::testing::Test {
protected:
    json run(const std::string& line) {
        json answer = rig.execute(line);
        EXPECT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
        return answer;
    }
    json state() { return run("state"); }
    json detail() { return state()["detail"]; }
    json button(const std::string& name) {
        const json now = state();
        for (const json& b : now["buttons"])
            if (b["name"] == name) return b;
        return nullptr;
    }
    void tap(const std::string& name, int settle = 2) {
        const json b = button(name);
        ASSERT_FALSE(b.is_null()) << "no " << name << " in " << state().dump();
        run("down " + std::to_string(b["x"].get<float>()) + " " + std::to_string(b["y"].get<float>()));
        run("frames 1");
        run("up");
        run("frames " + std::to_string(settle));
    }
    void enter(const std::string& id) {
        run("frames 5");
        run("game " + id);
        run("frames 10");
        ASSERT_EQ(state()["game"], id);
    }

    // ---- The rhythm runner ----

    /// Steers the ball along the guide path of the track's seed (or, with `toward`, at what `toward` picks) until
    /// `rows` are run or the run ends. The finger stays down at mid height.
    template <class Aim>
    void steer(float rows, Aim aim) {
        json d = detail();
        run("down 270 600");
        while (state()["gameover"] == 0 && d["xtime"].get<float>() < rows) {
            const float target = aim(d, d["playerpos"][1].get<float>() + bots::kRhythmRowsPerFrame);
            run("move " + std::to_string(bots::rhythmfinger(target, 540)) + " 600");
            run("frames 1");
            d = detail();
        }
        run("up");
    }
    float guide(const json& d, float row) { return guidepath.at(d, row); }
    static std::vector<std::pair<float, float>> obstacles(const json& d) {
        std::vector<std::pair<float, float>> out;
        for (const json& o : d["obstacles"]) out.emplace_back(o[0].get<float>(), o[1].get<float>());
        return out;
    }

    bots::RhythmGuide guidepath;
    Rig rig{RigOptions{}};
};

TEST_F(RunnerPlay, RhythmBotFollowsTheGuideFor400RowsThenHitFallRestartAndNextLevel) {
    enter("moxe1");
    EXPECT_EQ(state()["gameover"], 3);
    tap("button_play");
    ASSERT_EQ(state()["gameover"], 0);
    const json start = detail();
    const int64_t seed = start["seed_game"];
    const auto track = obstacles(start);

    steer(400, [&](const json& d, float row) { return guide(d, row); });
    ASSERT_EQ(state()["gameover"], 0) << "lost at row " << detail()["xtime"];
    EXPECT_GE(state()["score"].get<int>(), 399);

    // Along the guide until an obstacle is about to pass, then into it: a hit. A fall on the way there restarts
    // the same track and aims at a later obstacle.
    float after = 0;
    for (int attempt = 0; attempt < 8 && detail()["gameovertype"] != 1; ++attempt) {
        if (attempt > 0) {
            run("frames 120");
            tap("button_restart");
            ASSERT_EQ(detail()["seed_game"], seed);
        }
        steer(100000, [&](const json& d, float row) {
            const json& places = d["obstacleplaces"];
            for (const json& o : places) {
                const float at = o[1].get<float>();
                if (at > after && at > row && at < row + 1.5f && o[2].get<float>() < 0.3f) return o[0].get<float>();
            }
            return guide(d, row);
        });
        after = detail()["playerpos"][1].get<float>() + 2;
    }
    EXPECT_EQ(state()["gameover"], -1);
    EXPECT_EQ(detail()["gameovertype"], 1);
    run("frames 120");  // ten rows of run clock later the end panel opens
    EXPECT_EQ(state()["gameover"], -2);

    tap("button_restart");  // the same track again
    ASSERT_EQ(state()["gameover"], 0);
    EXPECT_EQ(detail()["seed_game"], seed);
    EXPECT_EQ(obstacles(detail()), track);

    // Onto the lane with the most dropping cells ahead: a fall.
    steer(10000, [](const json& d, float) { return float(bots::mostdroppinglane(d) - 2); });
    EXPECT_EQ(state()["gameover"], -1);
    EXPECT_EQ(detail()["gameovertype"], -1);
    run("frames 120");
    tap("button_nextlevel");  // a new track
    ASSERT_EQ(state()["gameover"], 0);
    EXPECT_NE(detail()["seed_game"], seed);
    EXPECT_NE(obstacles(detail()), track);
}

TEST_F(RunnerPlay, RhythmBallLeftAloneDies) {
    enter("moxe1");
    tap("button_play");
    for (int k = 0; k < 100 && state()["gameover"] == 0; ++k) run("frames 60");
    EXPECT_NE(state()["gameover"], 0);
}

TEST_F(RunnerPlay, RhythmRunnerStartsAtRowZeroAfterADayOpen) {
    run("frames 5");
    run("age 86400");
    enter("moxe1");
    const json d = detail();
    EXPECT_LT(d["xtime"].get<float>(), 1);
    EXPECT_EQ(d["lwhen"], 65);
    tap("button_play");
    EXPECT_LT(detail()["xtime"].get<float>(), 1);
}

// ---- The two-lane runner ----

TEST_F(RunnerPlay, LaneBotReadsTheRowsAheadFor1000Rows) {
    enter("moxa");
    tap("button_play", 0);
    ASSERT_EQ(state()["gameover"], 0);
    int hops = 0;
    json d = detail();
    while (state()["gameover"] == 0 && d["posz"].get<float>() < 1000) {
        const bool hop = bots::lanehop(d);
        if (hop) {
            run("down 400 600");
            ++hops;
        }
        run("frames 1");
        if (hop) run("up");
        d = detail();
    }
    EXPECT_EQ(state()["gameover"], 0) << "ended at row " << d["posz"];
    EXPECT_GT(hops, 20);
    EXPECT_GT(state()["score"].get<int>(), 0);
}

TEST_F(RunnerPlay, LaneWheelLeftAloneFalls) {
    enter("moxa");
    tap("button_play", 0);
    for (int k = 0; k < 60 && state()["gameover"] == 0; ++k) run("frames 30");
    EXPECT_EQ(state()["gameover"], -2);
}

// ---- The test scene ----

TEST_F(RunnerPlay, TestSceneLogsItsCacheTestWhoseRepeatedTagsGetTheStoredValues) {
    run("set debug 1");  // the engine log's debug lines show in debug mode
    ::testing::internal::CaptureStderr();
    enter("moxf1");
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> lines;  // the engine log's lines of the test
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("debug: test")) lines.push_back(line.substr(7));
    EXPECT_EQ(lines, (std::vector<std::string>{"test1:1101", "test2:1102", "test1:1101", "test2:1102"}));
}

}  // namespace
}  // namespace mg
