// The app as the frame loop runs it. For now it shows an empty scene with a camera and ends on the back key; the
// game shell takes its place.
#pragma once

#include "platform/device.h"
#include "platform/frame_runner.h"

#include <optional>
#include <string>

namespace mg {

class MinigamesApp final : public App {
public:
    /// Builds the first scene. The scene and the device must outlive the app.
    MinigamesApp(Scene& scene, Device& device);

    /// Whether a game of that id is built in (for --game).
    static bool hasGame(const std::string& id);

    void frame() override;
    bool wantsQuit() const override { return quitting_; }

    // Read-only views of the app's state, for tools that watch it run.

    /// The id of the running game; none while no game runs.
    std::optional<std::string> gameId() const { return std::nullopt; }
    /// The app is between games, the splash shown.
    bool loading() const { return false; }
    /// The app has asked to end.
    bool quitting() const { return quitting_; }
    const Scene& scene() const { return scene_; }

private:
    Scene& scene_;
    Device& device_;
    bool quitting_ = false;
};

}  // namespace mg
