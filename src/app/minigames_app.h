// The app as the frame loop runs it: the app controller with the id table, and the framework services every game
// borrows (the build cache among them). The frame loop hands it each frame; it hands the frame to the controller.
#pragma once

#include "app/game_table.h"
#include "assets/cacher.h"
#include "framework/ad_card_view.h"
#include "framework/zev_controller.h"
#include "platform/device.h"
#include "platform/frame_runner.h"
#include "shell/game_controller.h"

#include <optional>
#include <string>
#include <vector>

namespace mg {

class Renderer;

/// The app's version, as beacons and --version give it.
inline constexpr std::string_view kAppVersion = "1.0.0";

/// A HUD item a tap can reach now, and a pixel where a tap lands on it.
struct TapTarget {
    std::string name;  ///< the item's field ("button_play"), or its command ("close", "playnow")
    Vec2 pixel{0};     ///< pixels from the bottom left
    std::string game;  ///< the catalogue game of "playnow" and "download"; empty otherwise
};

class MinigamesApp final : public App {
public:
    /// Starts the app controller (the camera rig and the loading screen); no game runs before the first frame.
    /// Everything borrowed must outlive the app; `extra` adds games to the id table (the test rig's).
    MinigamesApp(Scene& scene, Device& device, Renderer& renderer, const std::vector<GameRow>& extra = {});

    /// Whether a game of that id is built in (for --game).
    static bool hasGame(const std::string& id) { return hasbuiltingame(id); }

    void frame() override;
    bool wantsDraw() const override { return control_.wantsDraw(); }
    bool drewFrame() const override { return drewframe_; }
    bool wantsQuit() const override { return control_.wantsQuit(); }
    void close() override { control_.close(); }

    /// Whether `id` is in this app's id table.
    bool knowsGame(const std::string& id) const;
    /// Switches to `id` once the all-games collection has finished loading (--game).
    void switchonceloaded(std::string id) { pendinggame_ = std::move(id); }
    /// Switches to `id` now, as the engine message "startgamename" does.
    void startgamename(const std::string& id) { control_.startgamename(id); }

    // Read-only views of the app's state, for tools that watch it run.

    /// The id of the running game; none while no game runs.
    std::optional<std::string> gameId() const;
    /// The app is between games, the splash shown.
    bool loading() const { return control_.isloading; }
    /// The app has asked to end.
    bool quitting() const { return control_.wantsQuit(); }
    const Scene& scene() const { return scene_; }
    /// The app controller.
    const GameController& control() const { return control_; }
    /// The running game, when it is one of the framework's; null otherwise.
    const ZevController* game() const;
    /// The HUD items a tap can reach now, in the HUD's order.
    std::vector<TapTarget> buttons() const;

private:
    Scene& scene_;
    Cacher cache_;
    FrameworkServices services_;
    GameController control_;
    std::string pendinggame_;
    Device& device_;
    AdCardView adcard_;                  ///< the full-screen card of an ad being shown
    bool drewframe_ = false;             ///< this frame went to the window through the rig's render texture
    std::vector<std::string> extraids_;  ///< ids of the games added to the table
};

}  // namespace mg
