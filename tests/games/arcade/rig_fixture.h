// The app as drive runs it, for play-throughs by bots: every input is a command of the rig, so a bot plays through
// the same taps a player makes.
#pragma once

#include "drive/rig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace mg::arcade {

using json = nlohmann::ordered_json;

class RigFixture : public ::testing::Test {
protected:
    RigFixture() : dataDir_(std::filesystem::temp_directory_path() / ("arcade_bot_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dataDir_);
        relaunch();
    }
    ~RigFixture() override {
        rig_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    /// Closes the app and opens it again on the same data folder.
    void relaunch() {
        if (rig_) rig_->close();
        rig_.reset();
        RigOptions o;
        o.dataDir = dataDir_.string();
        rig_ = std::make_unique<Rig>(o);
    }

    json run(const std::string& line) {
        json answer = rig_->execute(line);
        EXPECT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
        return answer;
    }
    json state() { return run("state"); }
    json detail() { return state()["detail"]; }
    void frames(int n) { run("frames " + std::to_string(n)); }

    /// The button of that name a tap can reach now, or null.
    json button(const std::string& name) {
        const json now = state();
        for (const json& b : now["buttons"])
            if (b["name"] == name) return b;
        return nullptr;
    }
    /// A press of one frame at a pixel, then `settle` frames.
    void tapat(float x, float y, int settle = 30) {
        run("down " + std::to_string(x) + " " + std::to_string(y));
        frames(1);
        run("up");
        frames(settle);
    }
    /// Taps a HUD button; fails the test when none of that name is shown.
    void tap(const std::string& name) {
        const json b = button(name);
        ASSERT_FALSE(b.is_null()) << "no " << name << " in " << state().dump();
        tapat(b["x"].get<float>(), b["y"].get<float>());
    }
    /// Into game `id`, past its staged start.
    void enter(const std::string& id) {
        frames(20);
        run("game " + id);
        frames(20);
        ASSERT_EQ(state()["game"], id);
    }
    /// Taps what starts the next round: the play button, once the end panel is closed.
    void playagain() {
        for (int i = 0; i < 5 && button("button_play").is_null(); ++i) {
            if (!button("close").is_null()) {
                tap("close");
            } else {
                frames(30);
            }
        }
        tap("button_play");
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<Rig> rig_;
};

}  // namespace mg::arcade
