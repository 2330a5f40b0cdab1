// The app as drive runs it, with the test game in its id table: every step after entering the game is a tap on a
// HUD item that the rig's `state` reports, or on empty space.
#include "drive/rig.h"
#include "tap_game.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace mg {
namespace {

using json = nlohmann::ordered_json;

/// base64url without padding back to bytes (RFC 4648, section 5).
std::string unbase64url(const std::string& text) {
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned bits = 0, value = 0;
    for (char c : text) {
        const size_t v = kAlphabet.find(c);
        if (v == std::string::npos) throw std::runtime_error("not base64url: " + text);
        value = (value << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((value >> bits) & 0xff);
        }
    }
    return out;
}

/// The gzip member's contents, by zlib's own inflate.
std::string gunzip(const std::string& member) {
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) throw std::runtime_error("inflateInit2");
    std::string out(4096, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(member.data()));
    z.avail_in = uInt(member.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int status = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    if (status != Z_STREAM_END) throw std::runtime_error("not one whole gzip member");
    return out;
}

class PlayByTaps : public ::testing::Test {
protected:
    static RigOptions options() {
        RigOptions o;
        o.settings.service_host = "127.0.0.1:9";  // a host on loopback counts as online; nothing answers there
        o.settings.share_multiplier = 37;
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

TEST_F(PlayByTaps, TheGameStartsOnItsThirdFrameBeforeItsHudIsBuilt) {
    run("frames 30");
    run("game " + std::string(test::TapGame::kId));  // frame 0: Start, inside the switch
    run("frames 1");                                 // frame 1 only counts
    EXPECT_TRUE(run("get tapgame_moxstartphase")["value"].is_null());
    EXPECT_EQ(state()["loading"], true);
    run("frames 1");  // frame 2: the deferred start, then the frame step
    EXPECT_EQ(run("get tapgame_moxstartphase")["value"], 2);
    EXPECT_EQ(run("get tapgame_hudbuilt")["value"], 0);
    EXPECT_EQ(state()["loading"], false);
    EXPECT_TRUE(shows("button_play"));
}

TEST_F(PlayByTaps, EightHiddenTapsInThePauseMenuSwitchDebugModeOnAndOff) {
    enter();
    tap("button_pause");
    EXPECT_FALSE(shows("button_dev"));
    const auto pattern = [&] {
        for (int bit = 7; bit >= 0; --bit) tapat((178 >> bit) & 1 ? 525 : 15, 480, 2);  // 178: the default pattern
        run("frames 40");
    };
    pattern();
    EXPECT_EQ(run("get debug")["value"], 1);
    EXPECT_TRUE(shows("button_dev"));
    pattern();
    EXPECT_EQ(run("get debug")["value"], 0);
}

TEST_F(PlayByTaps, TheBackKeyReturnsToTheCollectionAndThereEndsTheApp) {
    enter();
    run("back");
    run("frames 5");
    EXPECT_EQ(state()["game"], "call");
    run("frames 30");
    run("back");
    run("frames 2");
    EXPECT_EQ(state()["quit"], true);
}

TEST_F(PlayByTaps, TheShareButtonOpensALinkThatDecodesToTheGamesPayload) {
    enter();
    EXPECT_FALSE(shows("button_share"));  // nothing to share yet
    tap("button_play");
    tapat(405, 480);
    tap("close");
    tap("button_share");
    const json links = state()["links"];
    ASSERT_EQ(links.size(), 1u);
    const std::string link = links[0];
    const std::string prefix = "https://127.0.0.1:9/mox/";
    ASSERT_EQ(link.rfind(prefix, 0), 0u) << link;
    std::string scrambled = unbase64url(link.substr(prefix.size()));
    for (size_t i = 0; i < scrambled.size(); ++i) scrambled[i] = char(scrambled[i] ^ ((i * 37) & 0xff));
    const std::string payload = gunzip(scrambled);
    EXPECT_EQ(payload.rfind("s/p=tapgame&b=call&id=", 0), 0u) << payload;
    EXPECT_NE(payload.find("&t="), std::string::npos) << payload;
    EXPECT_EQ(payload.substr(payload.size() - 9), "&pf=a&s=1") << payload;
}

}  // namespace
}  // namespace mg
