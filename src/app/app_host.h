// One run of the app, wired together: the scene, the device's services and the app, and the frame runner that
// drives them. The program and the test rig build the same host, each with its own clock, store, links, log and
// sound device.
#pragma once

#include "app/minigames_app.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/frame_runner.h"
#include "platform/games_service.h"
#include "platform/input.h"

namespace mg {

class LinkOpener;
class Log;
class Store;

/// The services that differ between the program and the rig; borrowed, they outlive the host.
struct HostServices {
    const ClockSource& clock;
    Store& store;
    LinkOpener& links;
    Log& log;
};

/// Everything a run owns, in the order it is built. Needs a current GL context (the window) before it is built.
class AppHost {
public:
    AppHost(const HostServices& services, AudioMixer mixer);
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    Scene scene;
    Input input;
    FrameClocks clocks;
    EngineRandom random;
    RandomSeeding seeding;
    StandInAdProvider ads;
    StandInGamesService games;
    AudioMixer mixer;
    Device device;
    MinigamesApp app;
    FrameRunner runner;
};

}  // namespace mg
