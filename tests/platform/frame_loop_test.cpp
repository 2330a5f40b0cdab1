/*
 * Runs the window loop and the frame runner around a scripted app and checks pacing, closing,
 * minimising, resizing, input and drawing. The FrameLoop tests use the system clock and so take
 * real time, while the FrameRunner tests step a virtual clock by hand and call run() for single
 * frames. Scripts act by frame number from inside onFrame, and an SDL event pushed there takes
 * effect after that frame. Each loop test must set app.quit or push SDL_QUIT, as nothing else here
 * ends the loop.
 */
#include "device_fixture.h"
#include "platform/window_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace mg {
namespace {

// CPU time of all threads in the process, so the difference of two readings shows how busy a run
// was, apart from how long it lasted.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double wallSeconds() { return SystemTime().realSeconds(); }

// Posts the event as if the window system had sent it. SDL_PushEvent copies the event, so the
// local may go, and it may be called from another thread, as the minimise test does.
void pushWindowEvent(Window& window, SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window.sdlWindow()));
    SDL_PushEvent(&e);
}

// SDL_Event is a union whose members all begin with the type, so setting it through `button` sets
// e.type too. SDL counts y downwards from the top of the window.
SDL_Event mouseButtonEvent(Uint32 type, Uint32 window, int x, int y) {
    SDL_Event e{};
    e.button.type = type;
    e.button.windowID = window;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Fills in the scancode but leaves keysym.sym at 0, so the key can be told only by its scancode.
SDL_Event keyEvent(Uint32 type, Uint32 window, SDL_Scancode code) {
    SDL_Event e{};
    e.key.type = type;
    e.key.windowID = window;
    e.key.keysym.scancode = code;
    return e;
}

// Finger positions are fractions of the window from its top left, not pixels: x 0.25 is a quarter
// of the way across.
SDL_Event fingerEvent(Uint32 type, Uint32 window, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.windowID = window;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class FrameLoop : public ::testing::Test {
protected:
    LoopEnd run() { return runWindowLoop(*d.window, d.scene, d.runner, d.input); }

    // Must stand before `d`, which is built from a reference to it.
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
    // 30 frames have 29 gaps between them; asking for 28 sixtieths, about 0.47 s, leaves one gap
    // of slack.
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
            // No frame runs while the window is minimised, so the script cannot restore it itself;
            // another thread has to push the event after 400 ms.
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
    // The thread must be joined before its object goes out of scope, or the program would be
    // terminated.
    restorer.join();
    EXPECT_EQ(app.frames, 3);
    EXPECT_GE(restoredFrameAt - minimisedAt, 0.39);
    // The equality is exact, so the first frame after the restore must itself add no step.
    EXPECT_EQ(d.clocks.engineTime(), engineBefore);  // neither the 0.4 s away nor the 0.1 s cap
    EXPECT_LT(processCpuSeconds() - cpu0, 0.2);      // waiting asleep
}

TEST_F(FrameLoop, ResizesReachTheSceneInPixels) {
    app.onFrame = [&](int n) {
        if (n == 1) d.window->resize(120, 200);
        // Quits three frames after the resize, which leaves the loop time to pick up the new size.
        app.quit = n == 4;
    };
    run();
    EXPECT_EQ(d.scene.screenWidth, 120);
    EXPECT_EQ(d.scene.screenHeight, 200);
}

TEST_F(FrameLoop, AResizedWindowIsDrawnToItsNewFarCornerWithWhatItsContextHeld) {
    GameObject camera = d.scene.create("camera");
    Camera& c = camera.addCamera();
    c.clearFlags = ClearFlags::SolidColor;
    c.backgroundColor = Color(0, 1, 0, 1);
    GameObject cube = d.scene.createPrimitive(PrimitiveType::Cube);
    cube.setPosition({0, 0, 5});
    // Unlit, so that light cannot shade the red that isRed compares exactly.
    auto red = std::make_shared<Material>(ShaderKind::Unlit);
    red->color = Color(1, 0, 0, 1);
    cube.setSharedMaterial(red);
    auto green = [](Color32 p) { return p.r == 0 && p.g == 255 && p.b == 0 && p.a == 255; };
    auto isRed = [](Color32 p) { return p.r == 255 && p.g == 0 && p.b == 0; };
    // Drawn at the first size (the cube goes to the GPU), then wider and taller, then smaller, then wider again.
    app.onFrame = [&](int n) {
        if (n == 1) d.window->resize(200, 120);
        app.quit = n == 3;
    };
    run();
    for (auto [w, h] : {std::pair{200, 120}, std::pair{30, 20}, std::pair{160, 90}}) {
        // The first size is the one the loop left behind, so that pass checks the loop's own
        // resize; the other two resize here.
        if (w != d.window->pixelWidth()) d.window->resize(w, h);
        // draw() is called outside the loop here, so the test has to pass the new size on to the
        // scene itself.
        d.scene.screenWidth = d.window->pixelWidth();
        d.scene.screenHeight = d.window->pixelHeight();
        ASSERT_EQ(d.scene.screenWidth, w);
        d.runner.draw();
        std::vector<Color32> px = d.renderer.readPixels(w, h);
        auto at = [&](int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; };
        // The far corners would miss the green background if drawing still stopped at an earlier,
        // smaller size.
        for (auto [x, y] : {std::pair{w - 1, h - 1}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{0, 0}})
            EXPECT_TRUE(green(at(x, y))) << w << "x" << h << " at " << x << "," << y;
        EXPECT_TRUE(isRed(at(w / 2, h / 2))) << w << "x" << h;  // the cube's buffers survived the resize
    }
}

TEST_F(FrameLoop, WindowEventsReachTheInputInPixelsFromTheBottomLeft) {
    Uint32 id = SDL_GetWindowID(static_cast<SDL_Window*>(d.window->sdlWindow()));
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    struct Seen {
        bool button, back, left;
        Vec2 pointer;
        std::vector<Touch> touches;
    };
    std::vector<Seen> seen;
    app.onFrame = [&](int n) {
        // Recorded before anything is pushed, so seen[0] is the state before the events, seen[1]
        // the first frame with them and seen[2] the one after.
        seen.push_back(
            {d.input.mouseButton(), d.input.backPressed(), d.input.left(), d.input.pointer(), d.input.touches()});
        if (n == 1) {
            push(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, id, 10, 5));
            // Press and release both fall between two frames; the button must still read as down
            // for one frame, or a quick click would be lost.
            push(mouseButtonEvent(SDL_MOUSEBUTTONUP, id, 10, 5));  // released before the next frame
            push(keyEvent(SDL_KEYDOWN, id, SDL_SCANCODE_ESCAPE));
            push(keyEvent(SDL_KEYDOWN, id, SDL_SCANCODE_LEFT));
            push(fingerEvent(SDL_FINGERDOWN, id, 7, 0.25f, 0.25f));
        }
        app.quit = n == 3;
    };
    run();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[1].button);
    EXPECT_TRUE(seen[1].back);
    EXPECT_TRUE(seen[1].left);
    ASSERT_EQ(seen[1].touches.size(), 1u);
    EXPECT_EQ(seen[1].touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].touches[0].position, Vec2(16, 36));  // a quarter in from the left and from the top of 64 x 48
    EXPECT_EQ(seen[1].pointer, Vec2(16, 36));              // the pointer follows the touch that came last
    EXPECT_FALSE(seen[2].button);
    EXPECT_FALSE(seen[2].back);
    EXPECT_TRUE(seen[2].left);  // still held
    // No finger-up event was pushed, so the touch lives on, and without movement it is stationary.
    EXPECT_EQ(seen[2].touches[0].phase, TouchPhase::Stationary);
}

TEST_F(FrameLoop, AMouseClickLandsAtItsPixelFromTheBottomLeft) {
    Uint32 id = SDL_GetWindowID(static_cast<SDL_Window*>(d.window->sdlWindow()));
    // Starts outside the window, so that a position that was not read cannot pass. No finger event
    // is pushed in this test, since the pointer would follow the touch instead.
    Vec2 pointer{-1};
    app.onFrame = [&](int n) {
        if (n == 1) {
            SDL_Event e = mouseButtonEvent(SDL_MOUSEBUTTONDOWN, id, 10, 5);
            SDL_PushEvent(&e);
        }
        if (n == 2) pointer = d.input.pointer();
        app.quit = n == 2;
    };
    run();
    // A mouse event names a whole pixel, so row 5 from the top becomes 48 - 1 - 5 = 42, not 43.
    EXPECT_EQ(pointer, Vec2(10, 42));  // 5 below the top row of 48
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
    // Pressed and released before the frame begins, yet the app must see the button down during
    // it.
    d.input.mouseDown(0, {1, 1});
    d.input.mouseUp(0, {1, 1});
    time.advanceFrame();
    FrameTiming t = d.runner.run(false);
    // The app already sees the first sixtieth, so the clocks have to step before the app's frame.
    EXPECT_DOUBLE_EQ(seenTime, VirtualTime::kFrameSeconds);
    EXPECT_TRUE(seenPress);
    // destroy() takes effect only at the end of the frame: the handle held inside onFrame and is
    // empty once run() returns.
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(t.drawn);
    EXPECT_LT(ball.position().y, 0);  // the physics world took the frame's step
    EXPECT_EQ(d.store.getInt("frames"), 1);
}

TEST(FrameRunner, PresentsAFrameTheAppDrewItselfWithoutDrawingOverIt) {
    VirtualTime time;
    test::DeviceFixture d(time);
    d.scene.screenWidth = d.window->pixelWidth();
    d.scene.screenHeight = d.window->pixelHeight();
    GameObject camera = d.scene.create("camera");
    Camera& c = camera.addCamera();
    c.clearFlags = ClearFlags::SolidColor;
    c.backgroundColor = Color(0, 0, 1, 1);  // what the runner's own drawing would show
    auto texture = std::make_shared<RenderTexture>(16, 16);
    bool drawItself = true;
    d.app.onFrame = [&](int) {
        // The app's own road to the window: the camera in orange through a render texture, copied over the window.
        d.app.drewItself = drawItself;
        if (!drawItself) return;
        c.backgroundColor = Color(1, 0.5f, 0, 1);
        d.renderer.renderCamera(d.scene, camera, texture.get());
        // Back to blue before the script returns, so if the runner drew over the app's picture the
        // corner would turn blue.
        c.backgroundColor = Color(0, 0, 1, 1);
        d.renderer.blit(*texture, d.scene.screenWidth, d.scene.screenHeight);
    };
    auto corner = [&] { return d.renderer.readPixels(d.scene.screenWidth, d.scene.screenHeight).back(); };

    time.advanceFrame();
    EXPECT_TRUE(d.runner.run(true).drawn);
    Color32 p = corner();
    EXPECT_EQ(p.r, 255);
    // Half of 255 is 127.5, which may round either way.
    EXPECT_NEAR(p.g, 128, 1);
    EXPECT_EQ(p.b, 0);

    time.advanceFrame();
    EXPECT_FALSE(d.runner.run(false).drawn);  // drawn, but not to be presented

    drawItself = false;
    time.advanceFrame();
    EXPECT_TRUE(d.runner.run(true).drawn);  // the runner draws again
    p = corner();
    EXPECT_EQ(p.r, 0);
    EXPECT_EQ(p.b, 255);
}

}  // namespace
}  // namespace mg
