// A device of stand-ins and a frame runner around a scripted app, for tests of the frame loop.
#pragma once

#include "engine/audio.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/frame_runner.h"
#include "platform/games_service.h"
#include "platform/input.h"
#include "platform/links.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store.h"

#include <functional>
#include <string>
#include <vector>

namespace mg::test {

/// An app whose frames run a script and count what happened.
struct ScriptedApp final : App {
    std::function<void(int)> onFrame;
    int frames = 0, closes = 0;
    bool quit = false;
    void frame() override {
        ++frames;
        if (onFrame) onFrame(frames);
    }
    bool wantsQuit() const override { return quit; }
    void close() override { ++closes; }
};

/// Everything a frame runner needs, on the given clock.
struct DeviceFixture {
    explicit DeviceFixture(const ClockSource& clock) : clocks(clock) {}

    Scene scene;
    Input input;
    FrameClocks clocks;
    Store store = Store::inMemory();
    RecordingLinkOpener links;
    std::vector<std::string> logLines;
    Log log{[this](std::string_view line) { logLines.emplace_back(line); }};
    StandInAdProvider ads{log, [] { return 0.0; }};
    StandInGamesService games;
    EngineRandom random;
    RandomSeeding seeding{random};
    AudioMixer mixer = AudioMixer::silent("tests play no sound");
    Device device{.clocks = clocks,
                  .input = input,
                  .store = store,
                  .links = links,
                  .ads = ads,
                  .games = games,
                  .resources = Resources::builtin(),
                  .log = log,
                  .random = seeding};
    ScriptedApp app;
    FrameRunner runner{scene, device, input, mixer, app};
};

}  // namespace mg::test
