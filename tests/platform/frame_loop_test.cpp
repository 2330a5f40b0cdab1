#include "device_fixture.h"
#include "platform/window_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace mg {
namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double wallSeconds() { return SystemTime().realSeconds(); }

void pushWindowEvent(Window& window, SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window.sdlWindow()));
    SDL_PushEvent(&e);
}

class FrameLoop : public ::testing::Test {
protected:
    LoopEnd run() { return runWindowLoop(*d.window, d.scene, d.runner, d.input); }

    SystemTime time;
    test::DeviceFixture d{time};
    test::ScriptedApp& app = d.app;
};

TEST_F(FrameLoop, RunsUntilTheAppQuitsSleepingToTheTargetRate) {
    d.scene.display.targetFrameRate = 60;
    d.scene.display.vSyncCount = 0;
    app.onFrame = [&](int n) { app.quit = n == 30; };
    double wall0 = wallSeconds(), cpu0 = processCpuSeconds();
    EXPECT_EQ(run(), LoopEnd::AppQuit);
    double wall = wallSeconds() - wall0, cpu = processCpuSeconds() - cpu0;
    EXPECT_EQ(app.frames, 30);
    EXPECT_EQ(app.closes, 1);
    EXPECT_GE(wall, 28.0 / 60);         // paced, not run flat out
    EXPECT_LT(cpu, 0.5 * wall) << cpu;  // and asleep in between, not spinning
    EXPECT_EQ(d.scene.screenWidth, 64);
    EXPECT_EQ(d.scene.screenHeight, 48);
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
            engineBefore = d.clocks.engineTime();
            minimisedAt = wallSeconds();
            pushWindowEvent(*d.window, SDL_WINDOWEVENT_MINIMIZED);
            restorer = std::thread([this] {
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                pushWindowEvent(*d.window, SDL_WINDOWEVENT_RESTORED);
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
    EXPECT_EQ(d.clocks.engineTime(), engineBefore);  // neither the 0.4 s away nor the 0.1 s cap
    EXPECT_LT(processCpuSeconds() - cpu0, 0.2);      // waiting asleep
}

TEST_F(FrameLoop, ResizesReachTheSceneInPixels) {
    app.onFrame = [&](int n) {
        if (n == 1) d.window->resize(120, 200);
        app.quit = n == 4;
    };
    run();
    EXPECT_EQ(d.scene.screenWidth, 120);
    EXPECT_EQ(d.scene.screenHeight, 200);
}

TEST(FrameRunner, RunsClocksInputAppPhysicsSceneAndStoreInOrder) {
    VirtualTime time;
    test::DeviceFixture d(time);
    GameObject doomed = d.scene.create("doomed");
    GameObject ball = d.scene.createPrimitive(PrimitiveType::Sphere);
    ball.addRigidbody();
    double seenTime = -1;
    bool seenPress = false;
    d.app.onFrame = [&](int) {
        seenTime = d.clocks.engineTime();
        seenPress = d.input.mouseButton();
        d.scene.destroy(doomed);
        EXPECT_TRUE(doomed);  // still there within the frame
        d.store.setInt("frames", d.store.getInt("frames") + 1);
    };
    d.input.mouseDown(0, {1, 1});
    d.input.mouseUp(0, {1, 1});
    time.advanceFrame();
    FrameTiming t = d.runner.run(false);
    EXPECT_DOUBLE_EQ(seenTime, VirtualTime::kFrameSeconds);
    EXPECT_TRUE(seenPress);
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(t.drawn);
    EXPECT_LT(ball.position().y, 0);  // the physics world took the frame's step
    EXPECT_EQ(d.store.getInt("frames"), 1);
}

}  // namespace
}  // namespace mg
