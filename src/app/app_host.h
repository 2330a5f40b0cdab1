// One run of the app, wired together: the scene, the engine's workers, the device's services, the app, and the frame
// runner that drives them. The program and the test rig build the same host, each with its own time, store, links,
// log, settings and sound device.
#pragma once

#include "app/minigames_app.h"
#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/frame_runner.h"
#include "platform/games_service.h"
#include "platform/input.h"
#include "platform/web.h"

#include <functional>

namespace mg {

class LinkOpener;
class Log;
class Store;
struct Settings;

/// The services that differ between the program and the rig; borrowed, they outlive the host.
struct HostServices {
    TimeSource& time;
    const Settings& settings;
    Store& store;
    LinkOpener& links;
    Log& log;
    /// Whether the machine has a network route; empty asks the machine's interfaces. The rig fixes it, so that its
    /// runs answer alike on every machine.
    std::function<bool()> network = {};
};

/// Everything a run owns, in the order it is built. Needs the window's GL context to be current, from before it is
/// built until after it is gone.
class AppHost {
public:
    /// `extra` adds games to the id table (the test rig's own).
    AppHost(const HostServices& services, AudioMixer mixer, const std::vector<GameRow>& extra = {});
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    Scene scene;
    Renderer renderer;
    PhysicsWorld physics;
    AudioMixer mixer;
    Input input;
    Clocks clocks;
    WebClient web;
    EngineRandom random;
    RandomSeeding seeding;
    StandInAdProvider ads;
    StandInGamesService games;
    Device device;
    MinigamesApp app;
    FrameRunner runner;
};

}  // namespace mg
