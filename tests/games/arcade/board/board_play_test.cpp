// The board game in the app as drive runs it, against the real engine library beside the test program: moves made
// with the mouse, a missing engine, and the piece models as a player sees them.
#include "drive/bots/game_bots.h"
#include "drive/rig.h"
#include "games/arcade/board/moxpela_controller.h"
#include "shell/game_controller.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

namespace mg::arcade {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

/// The board game with no engine library anywhere to be found.
class NoEngineGame final : public MoxPelAController {
public:
    explicit NoEngineGame(const ZevContext& context) : MoxPelAController(context, {"/nonexistent/folder"}) {}
    std::string pbundleroot() const override { return "moxpelanone"; }
    static GameRow row() {
        return {"moxpelanone", [](GameController& control, FrameworkServices& services) -> std::unique_ptr<Game> {
                    return std::make_unique<NoEngineGame>(ZevContext{control, services});
                }};
    }
};

class BoardPlay : public ::testing::Test {
protected:
    static RigOptions options() {
        RigOptions o;
        o.extraGames = {NoEngineGame::row()};
        return o;
    }
    json run(const std::string& line) {
        json answer = rig.execute(line);
        EXPECT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
        return answer;
    }
    json state() { return run("state"); }
    /// Starts a game and runs its staged start.
    void enter(const std::string& id) {
        run("frames 3");
        run("game " + id);
        run("frames 10");
        ASSERT_EQ(state()["game"], id);
    }
    void tap(const json& at) {
        run("down " + at[0].dump() + " " + at[1].dump());
        run("frames 1");
        run("up");
        run("frames 1");
    }
    json button(const std::string& name) {
        const json now = state();
        for (const json& b : now["buttons"])
            if (b["name"] == name) return json::array({b["x"], b["y"]});
        ADD_FAILURE() << "no button " << name;
        return json::array({0, 0});
    }
    /// Runs frames until the engine is idle and no piece moves; the detail then.
    json settle() {
        json last;
        for (int i = 0; i < 200; ++i) {
            run("frames 15");
            json detail = state()["detail"];
            if (!detail["busy"] && detail == last) return detail;
            last = detail;
        }
        ADD_FAILURE() << "the board did not settle";
        return last;
    }
    /// The codes by cell of the shown pieces; fails where a piece is off its cell's centre or two share a cell.
    static std::map<std::pair<int, int>, std::string> cellsof(const json& detail) {
        std::map<std::pair<int, int>, std::string> cells;
        for (size_t i = 0; i < detail["pieces"].size(); ++i) {
            const float x = detail["pieces"][i][0], y = detail["pieces"][i][1];
            const std::pair<int, int> cell{int(std::lround(x)), int(std::lround(y))};
            EXPECT_NEAR(x, cell.first, 1e-4);
            EXPECT_NEAR(y, cell.second, 1e-4);
            EXPECT_TRUE(cell.first >= 0 && cell.first < 9 && cell.second >= 0 && cell.second < 9);
            EXPECT_TRUE(cells.emplace(cell, detail["codes"][i]).second);
        }
        return cells;
    }

    Rig rig{options()};
};

TEST_F(BoardPlay, MouseDragMakesAMoveAndTheBoardSettlesWithEightyOnePieces) {
    enter("moxpela1");
    EXPECT_EQ(state()["gameover"], 3);
    EXPECT_TRUE(state()["detail"]["pieces"].empty());
    tap(button("button_play"));
    EXPECT_EQ(state()["gameover"], 0);
    json detail = settle();
    auto cells = cellsof(detail);
    ASSERT_EQ(cells.size(), 81u);
    ASSERT_EQ(detail["cells"].size(), 81u);

    const auto move = bots::boardmove(cells);
    ASSERT_TRUE(move);
    const auto [a, b] = *move;
    const json from = detail["cells"][a.second * 9 + a.first], to = detail["cells"][b.second * 9 + b.first];
    run("down " + from[0].dump() + " " + from[1].dump());
    run("frames 2");
    run("move " + to[0].dump() + " " + to[1].dump());
    run("frames 2");
    EXPECT_TRUE(state()["detail"]["busy"]);  // the engine took the drag
    run("up");
    const json after = settle();
    const auto cellsAfter = cellsof(after);
    EXPECT_EQ(cellsAfter.size(), 81u);
    EXPECT_NE(after["pieces"], detail["pieces"]);  // pieces went and new ones came
    EXPECT_NE(cellsAfter, cells);
}

TEST_F(BoardPlay, MissingEngineWarnsOnceAndLeavesAnEmptyBoardTheBackKeyLeaves) {
    testing::internal::CaptureStderr();
    enter("moxpelanone");
    tap(button("button_play"));
    run("frames 30");
    const std::string err = testing::internal::GetCapturedStderr();
    size_t count = 0;
    for (size_t at = err.find("board engine"); at != std::string::npos; at = err.find("board engine", at + 1)) ++count;
    EXPECT_EQ(count, 1u) << err;
    EXPECT_NE(err.find("libquorlib.so is in none of: /nonexistent/folder"), std::string::npos) << err;
    EXPECT_TRUE(state()["detail"]["pieces"].empty());
    ASSERT_NE(MoxPelAController::Instance(), nullptr);

    run("back");
    run("frames 5");
    EXPECT_EQ(state()["game"], "call");
    EXPECT_EQ(MoxPelAController::Instance(), nullptr);
    EXPECT_EQ(MoxPelAController::callbackentry("create a"), 0);  // the engine's callback with no game behind it
}

TEST_F(BoardPlay, LeavingTheGameClearsTheInstanceAndTheCallbackAnswersZero) {
    enter("moxpela1");
    MoxPelAController* game = MoxPelAController::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(MoxPelAController::callbackentry("create a"), 1);
    EXPECT_EQ(MoxPelAController::callbackentry(nullptr), 0);
    run("back");
    run("frames 5");
    EXPECT_EQ(MoxPelAController::Instance(), nullptr);
    EXPECT_EQ(MoxPelAController::callbackentry("create a"), 0);
}

TEST_F(BoardPlay, PieceCodesBuildTheirModelsOnceEach) {
    enter("moxpela1");
    MoxPelAController* game = MoxPelAController::Instance();
    ASSERT_NE(game, nullptr);
    auto parts = [](GameObject o) { return o.childCount(); };
    GameObject a = game->createsprite("a"), a2 = game->createsprite("a.");
    ASSERT_TRUE(a.renderer() && a2.renderer());
    EXPECT_EQ(a.sharedMaterial(), game->mbc[0]);  // green, plain
    EXPECT_EQ(a2.sharedMaterial(), game->mbc[0]);
    EXPECT_EQ(parts(a), 0);
    GameObject c = game->createsprite("c|");
    EXPECT_EQ(c.sharedMaterial(), game->mbc[2]);  // red, with three upright rims
    EXPECT_EQ(parts(c), 3);
    EXPECT_EQ(parts(game->createsprite("e+")), 6);
    GameObject g = game->createsprite("g");
    EXPECT_EQ(g.sharedMaterial(), game->bleh[0]);
    EXPECT_EQ(parts(g), 2);  // the cross
    for (const char* empty : {"g|", "a!", "", "z", "hello"}) {
        GameObject o = game->createsprite(empty);
        EXPECT_FALSE(o.renderer() && o.renderer()->enabled && o.sharedMesh()) << '"' << empty << '"';
        EXPECT_EQ(parts(o), 0) << '"' << empty << '"';
    }
    // Two pieces of one code: one cached model, two objects; destroying one leaves the other and the cache.
    const size_t cached = game->services.cache.size();
    GameObject first = game->createsprite("c|"), second = game->createsprite("c|");
    EXPECT_EQ(game->services.cache.size(), cached);
    EXPECT_FALSE(first == second);
    ZevController::hdestroy(first);
    run("frames 1");
    EXPECT_TRUE(second);
    EXPECT_TRUE(game->services.cache.contains("pelspritec|"));
    EXPECT_EQ(parts(game->createsprite("c|")), 3);
}

// ---- Looks

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    explicit Picture(const std::string& path) {
        int n = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &n, 3);
        if (data) rgb.assign(data, data + size_t(width) * size_t(height) * 3);
        stbi_image_free(data);
    }
    /// Pixels that differ by more than 5/255 in some channel.
    size_t differences(const Picture& other) const {
        size_t count = 0;
        for (size_t i = 0; i + 2 < rgb.size() && i + 2 < other.rgb.size(); i += 3)
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(rgb[i + c]) - int(other.rgb[i + c])) > 5) {
                    ++count;
                    break;
                }
        return count;
    }
};

TEST_F(BoardPlay, EveryPieceModelIsLitUnderTheMirroredBoardRootAsItIsUnmirrored) {
    enter("moxpela1");
    MoxPelAController* game = MoxPelAController::Instance();
    ASSERT_NE(game, nullptr);
    const fs::path folder = fs::temp_directory_path() / "board_looks";
    fs::create_directories(folder);
    run("draw on");
    game->control.rig.guicam().enabled = false;  // the scene alone

    // Every model is as high as it is deep and symmetric about its own x-z plane, so turned upside down by the
    // mirror it must look the same: only normals or winding that the mirror got wrong would show.
    const std::vector<std::string> codes = {"a", "b.", "c|", "d-", "e+", "f'", "g", "o", "^", "#", "!", "a!"};
    GameObject gallery = game->boardroot();
    std::vector<GameObject> mirrored;
    for (size_t i = 0; i < codes.size(); ++i) {
        GameObject o = game->createsprite(codes[i]);
        o.setParent(gallery, false);
        o.setLocalPosition({float(i % 4) * 2 + 1, float(i / 4) * 2 + 2, -1});
        o.setLocalScale(Vec3(1.6f));
        mirrored.push_back(o);
    }
    run("frames 1");
    run("shot " + (folder / "mirrored.png").string());
    std::vector<GameObject> plain;
    for (size_t i = 0; i < codes.size(); ++i) {
        GameObject o = game->createsprite(codes[i]);
        o.setPosition(mirrored[i].position());
        o.setLocalScale(Vec3(1.6f));
        ZevController::hdestroy(mirrored[i]);
        plain.push_back(o);
    }
    run("frames 1");
    run("shot " + (folder / "plain.png").string());
    const Picture a((folder / "mirrored.png").string()), b((folder / "plain.png").string());
    ASSERT_FALSE(a.rgb.empty());
    ASSERT_EQ(a.rgb.size(), b.rgb.size());
    EXPECT_LE(a.differences(b), size_t(a.width * a.height) / 1000)
        << "see " << (folder / "mirrored.png") << " and " << (folder / "plain.png");
}

}  // namespace
}  // namespace mg::arcade
