// A window, a device of stand-ins and a frame runner around a scripted app, for tests of the frame loop.
#pragma once

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/renderer.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/frame_runner.h"
#include "platform/games_service.h"
#include "platform/input.h"
#include "platform/links.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/web.h"
#include "platform/window.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mg::test {

/// An app whose frames run a script and count what happened.
struct ScriptedApp final : App {
    std::function<void(int)> onFrame;
    int frames = 0, closes = 0;
    bool quit = false;
    bool drewItself = false;  ///< the script drew this frame into the window itself
    void frame() override {
        ++frames;
        if (onFrame) onFrame(frames);
    }
    bool drewFrame() const override { return drewItself; }
    bool wantsQuit() const override { return quit; }
    void close() override { ++closes; }
};

/// Opens a small offscreen window first, so that the renderer has its context.
inline std::unique_ptr<Window> openTestWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window::Options o;
    o.width = 64;
    o.height = 48;
    o.fitDisplay = false;
    return Window::open(o);
}

/// Everything a frame runner needs, on the given time source.
struct DeviceFixture {
    explicit DeviceFixture(TimeSource& time) : clocks(time) {}

    std::unique_ptr<Window> window = openTestWindow();
    Scene scene;
    Renderer renderer;
    PhysicsWorld physics;
    AudioMixer mixer = AudioMixer::silent("tests play no sound");
    Input input;
    Clocks clocks;
    Settings settings;
    Store store = Store::inMemory();
    WebClient web{WebClient::Options{}};
    RecordingLinkOpener links;
    std::vector<std::string> logLines;
    Log log{[this](std::string_view line) { logLines.emplace_back(line); }};
    StandInAdProvider ads{log, [] { return 0.0; }};
    StandInGamesService games;
    EngineRandom random;
    RandomSeeding seeding{random};
    Device device{.clocks = clocks,
                  .input = input,
                  .settings = settings,
                  .store = store,
                  .web = web,
                  .links = links,
                  .ads = ads,
                  .games = games,
                  .resources = Resources::builtin(),
                  .log = log,
                  .random = seeding};
    ScriptedApp app;
    FrameRunner runner{scene, device, input, {.physics = physics, .mixer = mixer, .renderer = renderer}, app};
};

}  // namespace mg::test
