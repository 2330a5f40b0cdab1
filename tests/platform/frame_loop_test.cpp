#include "device_fixture.h"
#include "platform/window.h"
#include "platform/window_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <thread>

namespace mg {
namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double wallSeconds() { return SystemClock().steadySeconds(); }

void pushWindowEvent(Window& window, SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window.sdlWindow()));
    SDL_PushEvent(&e);
}

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window::Options o;
        o.width = 64;
        o.height = 48;
        o.fitDisplay = false;
        window = Window::open(o);
    }
    LoopEnd run() { return runWindowLoop(*window, d.scene, d.runner, d.input, d.clocks); }

    std::unique_ptr<Window> window;
    SystemClock clock;
    test::DeviceFixture d{clock};
    Scene& scene = d.scene;
    test::ScriptedApp& app = d.app;
    FrameClocks& clocks = d.clocks;
};

TEST_F(FrameLoop, RunsUntilTheAppQuitsSleepingToTheTargetRate) {
    scene.display.targetFrameRate = 60;
    scene.display.vSyncCount = 0;
    app.onFrame = [&](int n) { app.quit = n == 30; };
    double wall0 = wallSeconds(), cpu0 = processCpuSeconds();
    EXPECT_EQ(run(), LoopEnd::AppQuit);
    double wall = wallSeconds() - wall0, cpu = processCpuSeconds() - cpu0;
    EXPECT_EQ(app.frames, 30);
    EXPECT_EQ(app.closes, 1);
    EXPECT_GE(wall, 28.0 / 60);         // paced, not run flat out
    EXPECT_LT(cpu, 0.5 * wall) << cpu;  // and asleep in between, not spinning
    EXPECT_EQ(scene.screenWidth, 64);
    EXPECT_EQ(scene.screenHeight, 48);
}

TEST_F(FrameLoop, ClosingTheWindowEndsTheRunAfterTheFrame) {
    app.onFrame = [&](int n) {
        if (n == 2) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    };
    EXPECT_EQ(run(), LoopEnd::WindowClosed);
    EXPECT_EQ(app.frames, 2);
    EXPECT_EQ(app.closes, 1);
}

TEST_F(FrameLoop, MinimisedRunsNoFramesAndEngineTimeStandsStill) {
    std::thread restorer;
    double minimisedAt = 0, restoredFrameAt = 0, engineBefore = 0;
    app.onFrame = [&](int n) {
        if (n == 2) {
            engineBefore = clocks.engineTime();
            minimisedAt = wallSeconds();
            pushWindowEvent(*window, SDL_WINDOWEVENT_MINIMIZED);
            restorer = std::thread([this] {
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                pushWindowEvent(*window, SDL_WINDOWEVENT_RESTORED);
            });
        }
        if (n == 3) {
            restoredFrameAt = wallSeconds();
            app.quit = true;
        }
    };
    double cpu0 = processCpuSeconds();
    run();
    restorer.join();
    EXPECT_EQ(app.frames, 3);
    EXPECT_GE(restoredFrameAt - minimisedAt, 0.39);
    EXPECT_LT(clocks.engineTime() - engineBefore, 0.05);  // not the 0.4 s away, nor the 0.1 s cap
    EXPECT_LT(processCpuSeconds() - cpu0, 0.2);           // waiting asleep
}

TEST_F(FrameLoop, ResizesReachTheSceneInPixels) {
    app.onFrame = [&](int n) {
        if (n == 1) window->resize(120, 200);
        app.quit = n == 4;
    };
    run();
    EXPECT_EQ(scene.screenWidth, 120);
    EXPECT_EQ(scene.screenHeight, 200);
}

TEST(FrameRunner, RunsClocksInputAppSceneAndStoreInOrder) {
    ManualClock clock(0);
    test::DeviceFixture d(clock);
    GameObject doomed = d.scene.create("doomed");
    double seenTime = -1;
    bool seenPress = false;
    d.app.onFrame = [&](int) {
        seenTime = d.clocks.engineTime();
        seenPress = d.input.mouseButton();
        d.scene.destroy(doomed);
        EXPECT_TRUE(doomed);  // still there within the frame
    };
    d.input.mouseDown(0, {1, 1});
    d.input.mouseUp(0, {1, 1});
    clock.advance(0.02);
    FrameTiming t = d.runner.run(false);
    EXPECT_DOUBLE_EQ(seenTime, 0.02);
    EXPECT_TRUE(seenPress);
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(t.drawn);
}

}  // namespace
}  // namespace mg
