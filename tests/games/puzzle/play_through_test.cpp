// The five variants played through drive's rig by real taps on the screen: tutorials, generated levels won by
// undoing their scramble (the moves come from the independent model), and the loss, retry, skip, out-of-lives and
// relaunch paths.
#include "app/app_host.h"
#include "drive/bots/game_bots.h"
#include "drive/bots/level_model.h"
#include "drive/rig.h"
#include "games/puzzle/puzzle_rules.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mg::puzzle {
namespace {

using json = nlohmann::ordered_json;

class PuzzlePlay : public ::testing::Test {
protected:
    static RigOptions withData(const std::filesystem::path& dir) {
        RigOptions o;
        o.dataDir = dir.string();
        return o;
    }
    /// Online, with a service host on loopback that answers nothing: sharing is offered.
    void goonline() {
        RigOptions o = withData(dataDir);
        o.settings.service_host = "127.0.0.1:9";
        rig.emplace(o);
    }

    void SetUp() override {
        dataDir =
            std::filesystem::temp_directory_path() / ("puzzleplay-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        rig.emplace(withData(dataDir));
    }
    void TearDown() override {
        rig.reset();
        std::filesystem::remove_all(dataDir);
    }

    json run(const std::string& line) {
        json answer = rig->execute(line);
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
    void tapat(float x, float y, int settle = 2) {
        run("down " + std::to_string(x) + " " + std::to_string(y));
        run("frames 1");
        run("up");
        run("frames " + std::to_string(settle));
    }
    void tap(const std::string& name) {
        const json b = button(name);
        ASSERT_FALSE(b.is_null()) << "no " << name << " in " << state()["buttons"].dump();
        tapat(b["x"].get<float>(), b["y"].get<float>(), 20);
    }
    /// A tap on the centre of cell i of the board.
    void tapcell(int i) {
        const json c = detail()["cells"][i - 1];
        tapat(c[0].get<float>(), c[1].get<float>());
    }
    /// Frames until no tile animation is queued.
    void settle() {
        for (int k = 0; k < 100 && detail()["animating"] == true; k++) run("frames 10");
        run("frames 5");
    }
    void enter(const std::string& id) {
        run("frames 30");
        run("game " + id);
        run("frames 30");
        ASSERT_EQ(state()["game"], id);
    }
    int gameover() { return state()["gameover"].get<int>(); }
    /// Starts a level with whichever of play, restart and next level is offered.
    void startlevel(const std::string& preferred = "button_play") {
        for (const std::string& name : {preferred, std::string("button_play"), std::string("button_nextlevel")})
            if (!button(name).is_null()) {
                tap(name);
                settle();
                return;
            }
        FAIL() << "nothing starts a level: " << state()["buttons"].dump();
    }
    model::Record record() {
        const json d = detail();
        const int level = d["trackLevel"].get<int>();
        return {level, level, 0, d["trackW10"].get<int>()};
    }
    std::vector<int> kinds() { return detail()["objtype"].get<std::vector<int>>(); }
    std::vector<int> sides() { return detail()["tcnt"].get<std::vector<int>>(); }

    /// The level on screen equals the model's for the current record.
    void expectModelLevel(int variant, model::Solution& sol) {
        const model::Level m = model::generate(variant, record(), true, &sol);
        const json d = detail();
        ASSERT_EQ(d["w"], m.w);
        ASSERT_EQ(d["h"], m.h);
        ASSERT_EQ(kinds(), std::vector<int>(m.kind.begin() + 1, m.kind.end()));
    }
    void expectWon() {
        settle();
        EXPECT_EQ(gameover(), 2) << detail().dump();
    }

    std::filesystem::path dataDir;
    std::optional<Rig> rig;
};

TEST_F(PuzzlePlay, FlipTutorialThenGeneratedLevels) {
    enter("moxc1");
    startlevel();
    EXPECT_EQ(sides(), (std::vector<int>{0, 1, 0, 1, 0, 0, 0, 0, 0}));  // the demonstration turned two tiles
    EXPECT_EQ(state()["moves_enabled"], false);
    for (int cell : {4, 2, 7, 3}) tapcell(cell);
    expectWon();
    EXPECT_EQ(run("get moxc1_didtutorial")["value"], 1);
    for (int level = 0; level < 3; level++) {
        startlevel();
        model::Solution sol;
        expectModelLevel(kFlip, sol);
        EXPECT_NE(sides(), std::vector<int>(sides().size(), 0));
        for (int cell : sol.taps) tapcell(cell);
        expectWon();
    }
    EXPECT_EQ(detail()["trackLevel"], 4);
}

TEST_F(PuzzlePlay, RingLevelsWonByUndoingTheShifts) {
    enter("moxc2");
    for (int level = 0; level < 2; level++) {
        startlevel();
        model::Solution sol;
        expectModelLevel(kRing, sol);
        ASSERT_EQ(gameover(), 0);
        for (int cell : sol.taps) {
            if (gameover() != 0) break;
            tapcell(cell);
        }
        expectWon();
    }
}

TEST_F(PuzzlePlay, PipeTutorialThenGeneratedLevels) {
    enter("moxc3");
    startlevel();
    EXPECT_EQ(kinds()[1], ot_null);  // the demonstration moved the hole up the middle column
    for (int cell : {8, 7, 8, 9, 8}) tapcell(cell);
    expectWon();
    for (int level = 0; level < 2; level++) {
        startlevel();
        model::Solution sol;
        expectModelLevel(kPipes, sol);
        for (int cell : sol.taps) tapcell(cell);
        expectWon();
    }
}

TEST_F(PuzzlePlay, DigitLevelsWonBySwapping) {
    enter("moxc4");
    for (int level = 0; level < 2; level++) {
        startlevel();
        model::Solution sol;
        expectModelLevel(kDigits, sol);
        std::vector<int> board = kinds();
        for (size_t i = 0; i < board.size() && gameover() == 0; i++) {  // won as soon as nothing repeats
            if (board[i] == sol.solved[i + 1]) continue;
            size_t j = i + 1;
            while (board[j] != sol.solved[i + 1] || board[j] == sol.solved[j + 1]) j++;
            tapcell(static_cast<int>(i + 1));
            tapcell(static_cast<int>(j + 1));
            std::swap(board[i], board[j]);
        }
        expectWon();
    }
}

TEST_F(PuzzlePlay, MatchThreeLevelsWonInOneMove) {
    enter("moxc5");
    for (int level = 0; level < 3; level++) {
        startlevel();
        model::Solution sol;
        expectModelLevel(kMatch, sol);
        const auto move = bots::matchwin(kinds(), 9, 9);
        ASSERT_TRUE(move) << "level " << level;
        tapcell(move->first);
        tapcell(move->second);
        expectWon();
        for (int k : kinds()) EXPECT_EQ(k, ot_null);
    }
}

// Ten recent wins (nine once the new level's record is in) leave 11 moves for a digit level. A restart offers the same
// board with nothing selected and a limit from the record as it now stands (eight recent wins: 13 moves); wasting
// them loses it. A skip moves on; without lives nothing starts; a relaunch keeps the record.
TEST_F(PuzzlePlay, LossRetrySkipLivesAndRelaunch) {
    run("set moxc4_trackrecord \"WWWWWWWWWW\"");
    run("set moxc4_configversion 1");
    run("set moxc4_lives 3");
    enter("moxc4");
    startlevel();
    EXPECT_EQ(state()["moves_max"], 11);
    EXPECT_EQ(state()["lives"], 2);
    const std::vector<int> offered = kinds();
    const int level = detail()["trackLevel"].get<int>();
    tapcell(1);  // selected, then the level is restarted
    tap("button_restart");
    settle();
    EXPECT_EQ(kinds(), offered);
    EXPECT_EQ(state()["lives"], 1);
    tapcell(2);  // selects: the restart dropped the old selection
    EXPECT_EQ(state()["moves"], 0);
    EXPECT_EQ(state()["moves_max"], 13);
    EXPECT_EQ(kinds(), offered);
    tapcell(2);
    for (int k = 0; k < 13; k++) {
        tapcell(1);
        tapcell(2);
    }
    settle();
    EXPECT_EQ(state()["moves"], 13);
    EXPECT_EQ(gameover(), -2);
    EXPECT_EQ(detail()["trackLevel"], level);  // a loss does not move the level on
    startlevel("button_restart");              // retry
    EXPECT_EQ(gameover(), 0);
    EXPECT_EQ(kinds(), offered);
    EXPECT_EQ(state()["lives"], 0);
    // No life left: the level can be played on, but nothing new starts.
    tapcell(1);
    tapcell(2);
    settle();
    for (const char* name : {"button_play", "button_restart", "button_nextlevel"}) EXPECT_TRUE(button(name).is_null());
    EXPECT_EQ(state()["lives"], 0);
    run("frames 10");
    EXPECT_EQ(run("get moxc4_lives")["value"], 0);

    // Relaunch with a life: the skip moves the level on, and the record stays.
    rig.reset();
    rig.emplace(withData(dataDir));
    run("set moxc4_lives 2");
    enter("moxc4");
    startlevel();
    EXPECT_EQ(detail()["trackLevel"], level);  // the record came back: a loss does not move the level on
    tap("button_nextlevel");
    EXPECT_EQ(state()["lives"], 0);
    settle();
    EXPECT_EQ(detail()["trackLevel"], level + 1);
    EXPECT_GE(state()["lives"].get<int>(), 0);
}

// A full record, a hundred losses newest and 900 wins before them, as a store of an earlier build leaves it (no
// totals): the level counts its letters. A skip and eleven wins push twelve old wins out of the record; after a
// relaunch the level still counts them, and the board dealt is the next one, not one already solved.
TEST_F(PuzzlePlay, TheLevelCountsEveryWinAndSkipPastAThousandPlaysAfterARelaunch) {
    run("set moxc1_trackrecord \"" + std::string(100, 'L') + std::string(900, 'W') + "\"");
    run("set moxc1_configversion 1");
    run("set moxc1_didtutorial 1");
    run("set moxc1_lives 5");
    enter("moxc1");
    ASSERT_EQ(detail()["trackLevel"], 900);
    startlevel();
    tap("button_nextlevel");
    settle();
    for (int won = 0; won < 11; won++) {
        if (won > 0) startlevel();
        model::Solution sol;
        expectModelLevel(kFlip, sol);
        for (int cell : sol.taps) tapcell(cell);
        expectWon();
    }
    EXPECT_EQ(detail()["trackLevel"], 912);

    rig.reset();
    rig.emplace(withData(dataDir));
    enter("moxc1");
    EXPECT_EQ(detail()["trackLevel"], 912);
    startlevel();
    model::Solution sol;
    expectModelLevel(kFlip, sol);
    for (int cell : sol.taps) tapcell(cell);
    expectWon();
    EXPECT_EQ(detail()["trackLevel"], 913);
}

// With the clock ahead, five levels started and left spend every life; once the clock is set right, the wait for the
// next life is at most the ten minutes of one, not the time the clock was ahead as well.
TEST_F(PuzzlePlay, ALifeComesBackWithinTenMinutesOnceAClockThatWasAheadIsSetRight) {
    constexpr double kRight = 1700000000;
    for (double ahead : {3600.0, 365 * 86400.0}) {
        SCOPED_TRACE(ahead);
        const std::filesystem::path folder = dataDir / std::to_string(int(ahead));
        std::filesystem::create_directories(folder);
        RigOptions o = withData(folder);
        o.unixTime = kRight + ahead;
        rig.emplace(o);
        run("set moxc1_didtutorial 1");
        enter("moxc1");
        startlevel();
        for (int k = 0; k < 4; k++) {
            tap("button_nextlevel");
            settle();
        }
        ASSERT_EQ(state()["lives"], 0);
        run("back");
        run("frames 30");

        rig.reset();
        o.unixTime = kRight;
        rig.emplace(o);
        enter("moxc1");
        EXPECT_EQ(state()["lives"], 0);
        EXPECT_TRUE(button("button_play").is_null());
        run("age 599");
        run("frames 1");
        EXPECT_EQ(state()["lives"], 0);
        run("age 2");
        run("frames 2");
        EXPECT_EQ(state()["lives"], 1);
        EXPECT_FALSE(button("button_play").is_null());
        rig.reset();
    }
}

/// The flip board on screen as rules that can be tried without a scene.
PuzzleRules flipboard(const json& d) {
    PuzzleRules p;
    p.gametype = kFlip;
    p.reinit(d["w"].get<int>(), d["h"].get<int>());
    for (int i = 1; i <= p.s.blockswh; ++i) {
        p.s[i].objtype = otypes(d["objtype"][i - 1].get<int>());
        p.s[i].tcnt = d["tcnt"][i - 1].get<int>();
    }
    return p;
}

// Once a minute of play is counted, the rating star shows in the bar during play. Seen through the main camera, which
// does not draw it, its disc hangs over the board: the GUI camera draws the HUD four times as large about the middle
// of the screen. A tap on the tile drawn where the disc hangs turns that tile, at every window shape.
TEST_F(PuzzlePlay, ATileWhereTheRatingStarHangsInTheWorldTakesItsTap) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 1600}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        rig.reset();
        std::filesystem::remove_all(dataDir);
        RigOptions o = withData(dataDir);
        o.width = width;
        o.height = height;
        rig.emplace(o);
        run("set activitys 100");
        run("set moxc1_didtutorial 1");
        run("set moxc1_trackrecord \"WWWWWWWWWW\"");
        enter("moxc1");
        startlevel();
        ASSERT_FALSE(button("button_rating").is_null()) << state()["buttons"].dump();
        const ZevController& game = *rig->host().app.game();
        const Vec3 star =
            rig->host().scene.worldToScreenPoint(game.control.rig.mcamo, game.hud.button_rating->o.position());

        // The level whose tile there turns something: blank tiles take no tap.
        int cell = 0;
        PuzzleRules expected;
        for (int level = 0; level < 10 && cell == 0; ++level) {
            if (level > 0) startlevel("button_nextlevel");
            const json d = detail();
            const json& centres = d["cells"];
            const float pitch = centres[1][0].get<float>() - centres[0][0].get<float>();  // pixels from cell to cell
            for (int i = 1; i <= static_cast<int>(centres.size()); ++i) {
                const float dx = star.x - centres[i - 1][0].get<float>(), dy = star.y - centres[i - 1][1].get<float>();
                if (std::abs(dx) >= pitch / 2 || std::abs(dy) >= pitch / 2) continue;
                expected = flipboard(d);
                if (expected.reallyhit(i)) cell = i;
            }
        }
        ASSERT_NE(cell, 0) << "no turning tile under the star at " << star.x << ", " << star.y;
        expected.matchit();
        const int moves = state()["moves"].get<int>();
        tapat(star.x, star.y);
        settle();
        EXPECT_EQ(state()["moves"], moves + 1);
        std::vector<int> sides;
        for (int i = 1; i <= expected.s.blockswh; ++i) sides.push_back(expected.s[i].tcnt);
        EXPECT_EQ(this->sides(), sides);
    }
}

/// The payload of a share link: base64url, unscrambled with the default multiplier 0 (no change), gunzipped.
std::string sharepayload(const std::string& link) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::vector<unsigned char> bytes;
    int bits = 0, value = 0;
    for (char c : link.substr(link.find("/mox/") + 5)) {
        value = value << 6 | static_cast<int>(alphabet.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>(value >> bits & 0xff));
        }
    }
    z_stream z{};
    inflateInit2(&z, 16 + MAX_WBITS);
    std::string out(4096, '\0');
    z.next_in = bytes.data();
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// The share payload names trackLevel + 1 as it stands when sharing, plus one once won: a level started at 4 and won
// (the win has raised trackLevel to 5) shares 7; a level started at 10 and lost shares 11. The first level won
// already offers sharing.
TEST_F(PuzzlePlay, ShareNamesTheLevel) {
    run("set moxc1_trackrecord \"WWWW\"");
    run("set moxc1_didtutorial 1");
    run("set moxc4_trackrecord \"WWWWWWWWWW\"");
    goonline();
    auto shared = [&] {
        tap("button_share");
        return sharepayload(state()["links"].back().get<std::string>());
    };
    enter("moxc5");
    startlevel();
    ASSERT_EQ(detail()["trackLevel"], 0);
    const auto move = bots::matchwin(kinds(), 9, 9);
    ASSERT_TRUE(move);
    tapcell(move->first);
    tapcell(move->second);
    expectWon();
    const std::string first = shared();
    EXPECT_EQ(first.substr(first.find("&l=")), "&l=3") << first;

    enter("moxc1");
    startlevel();
    ASSERT_EQ(detail()["trackLevel"], 4);
    model::Solution sol;
    expectModelLevel(kFlip, sol);
    for (int cell : sol.taps) tapcell(cell);
    expectWon();
    const std::string won = shared();
    EXPECT_NE(won.find("p=moxc1"), std::string::npos) << won;
    EXPECT_EQ(won.substr(won.find("&l=")), "&l=7") << won;

    enter("moxc4");
    startlevel();
    ASSERT_EQ(detail()["trackLevel"], 10);
    for (int k = 0; k < 11; k++) {
        tapcell(1);
        tapcell(2);
    }
    settle();
    ASSERT_EQ(gameover(), -2);
    const std::string lost = shared();
    EXPECT_NE(lost.find("p=moxc4"), std::string::npos) << lost;
    EXPECT_EQ(lost.substr(lost.find("&l=")), "&l=11") << lost;
}

}  // namespace
}  // namespace mg::puzzle
