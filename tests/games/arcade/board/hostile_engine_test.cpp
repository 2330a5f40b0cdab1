// The board game in the app as drive runs it, against an engine library that misbehaves on purpose (see
// hostile_engine.c): one that answers nothing, rubbish, messages of megabytes, floods of pieces, a board that is
// never ready, and numbers at the edge of the float range. The app must play on, draw, and leave by the back key.
#include "drive/rig.h"
#include "games/arcade/board/moxpela_controller.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace mg::arcade {
namespace {

using json = nlohmann::ordered_json;

/// The board game, finding its engine library in the hostile engine's folder only.
class HostileEngineGame final : public MoxPelAController {
public:
    explicit HostileEngineGame(const ZevContext& context) : MoxPelAController(context, {HOSTILE_ENGINE_FOLDER}) {}
    std::string pbundleroot() const override { return "moxpelahostile"; }
    static GameRow row() {
        return {"moxpelahostile", [](GameController& control, FrameworkServices& services) -> std::unique_ptr<Game> {
                    return std::make_unique<HostileEngineGame>(ZevContext{control, services});
                }};
    }
};

class HostileEngine : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { setenv("HOSTILE_ENGINE", GetParam(), 1); }
    void TearDown() override { unsetenv("HOSTILE_ENGINE"); }

    json run(const std::string& line) {
        json answer = rig.execute(line);
        EXPECT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
        return answer;
    }
    json state() { return run("state"); }
    json button(const std::string& name) {
        const json now = state();
        for (const json& b : now["buttons"])
            if (b["name"] == name) return b;
        return nullptr;
    }

    Rig rig{[] {
        RigOptions o;
        o.extraGames = {HostileEngineGame::row()};
        return o;
    }()};
};

TEST_P(HostileEngine, TheGamePlaysOnDrawsAndLeavesByTheBackKey) {
    run("frames 30");
    const int objects = state()["objects"];
    run("game moxpelahostile");
    run("frames 10");
    ASSERT_EQ(state()["game"], "moxpelahostile");
    const json play = button("button_play");
    ASSERT_FALSE(play.is_null());
    run("down " + play["x"].dump() + " " + play["y"].dump());
    run("frames 1");
    run("up");
    run("frames 20");
    // Drags over the board, each a turn for the engine, with frames drawn among them.
    run("draw on");
    const json cells = state()["detail"]["cells"];
    ASSERT_EQ(cells.size(), 81u);
    for (int drag = 0; drag < 4; ++drag) {
        const json& from = cells[size_t(drag * 20)];
        const json& to = cells[size_t(drag * 20 + 1)];
        run("down " + from[0].dump() + " " + from[1].dump());
        run("frames 2");
        run("move " + to[0].dump() + " " + to[1].dump());
        run("frames 2");
        run("up");
        run("frames 10");
        const json now = state();
        EXPECT_FALSE(now.dump(-1, ' ', false, json::error_handler_t::replace).empty());
        EXPECT_EQ(now["game"], "moxpelahostile");
    }
    run("draw off");
    run("frames 60");
    run("back");
    run("frames 5");
    EXPECT_EQ(state()["game"], "call");
    EXPECT_EQ(MoxPelAController::Instance(), nullptr);
    run("frames 30");
    // What the engine made goes with the game; the build cache may keep a few of its models.
    std::printf("%s: %d objects before, %d after\n", GetParam(), objects, state()["objects"].get<int>());
    EXPECT_LE(state()["objects"].get<int>(), objects + 50);
}

INSTANTIATE_TEST_SUITE_P(Engines, HostileEngine,
                         ::testing::Values("silent", "garbage", "huge", "flood", "neverready", "farfuture"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace mg::arcade
