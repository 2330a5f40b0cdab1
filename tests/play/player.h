// The app as drive runs it, in the test's own process, played as a player plays it: every input is one of the
// rig's commands, and taps land where `state` says a HUD button can be reached, on a board cell or on empty screen.
#pragma once

#include "drive/rig.h"

#include <gtest/gtest.h>

#include <string>

namespace mg::play {

using json = nlohmann::ordered_json;

class Player {
public:
    explicit Player(const RigOptions& options = {}) : rig_(options) {}

    /// Carries out one command; a bad command fails the test.
    json run(const std::string& line) {
        json answer = rig_.execute(line);
        EXPECT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
        return answer;
    }
    json state() { return run("state"); }
    json detail() { return state()["detail"]; }
    int gameover() { return state()["gameover"].get<int>(); }
    int score() { return state()["score"].get<int>(); }
    void frames(int n) { run("frames " + std::to_string(n)); }

    /// The button of that name (and, for `playnow` and `download`, that game) a tap can reach now, or null.
    json button(const std::string& name, const std::string& game = {}) {
        const json now = state();
        for (const json& b : now["buttons"])
            if (b["name"] == name && (game.empty() || b.value("game", "") == game)) return b;
        return nullptr;
    }
    bool shows(const std::string& name, const std::string& game = {}) { return !button(name, game).is_null(); }

    /// A press of one frame at a pixel (from the bottom left), then `settle` frames.
    void tapat(float x, float y, int settle = 2) {
        run("down " + std::to_string(x) + " " + std::to_string(y));
        frames(1);
        run("up");
        frames(settle);
    }
    void tapat(const json& point, int settle = 2) { tapat(point[0].get<float>(), point[1].get<float>(), settle); }
    /// Taps a HUD button; false, with a failure that shows what was on offer, when none of that name is shown.
    bool tap(const std::string& name, const std::string& game = {}, int settle = 30) {
        const json b = button(name, game);
        if (b.is_null()) {
            ADD_FAILURE() << "no " << name << (game.empty() ? "" : " " + game) << " to tap in "
                          << state()["buttons"].dump();
            return false;
        }
        tapat(b["x"].get<float>(), b["y"].get<float>(), settle);
        return true;
    }
    /// A finger put down at one point, moved to another over `steps` frames, and lifted.
    void drag(const json& from, const json& to, int steps) {
        const float x0 = from[0].get<float>(), y0 = from[1].get<float>();
        const float x1 = to[0].get<float>(), y1 = to[1].get<float>();
        run("down " + std::to_string(x0) + " " + std::to_string(y0));
        frames(1);
        for (int k = 1; k <= steps; ++k) {
            const float t = float(k) / float(steps);
            run("move " + std::to_string(x0 + (x1 - x0) * t) + " " + std::to_string(y0 + (y1 - y0) * t));
            frames(1);
        }
        run("up");
        frames(1);
    }
    /// Runs frames, `step` at a time, until `done` holds or `limit` frames have run; whether it held.
    template <class Done>
    bool waitfor(Done done, int limit, int step = 1) {
        for (int f = 0; f < limit; f += step) {
            if (done()) return true;
            frames(step);
        }
        return done();
    }

private:
    Rig rig_;
};

}  // namespace mg::play
