#include "platform/window_loop.h"

#include "engine/scene.h"
#include "platform/frame_runner.h"
#include "platform/input.h"
#include "platform/quit_signals.h"
#include "platform/window.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace mg {

namespace {

using Clock = std::chrono::steady_clock;

/// Milliseconds the loop waits for an event while minimised before it looks at the quit flag again.
constexpr int kMinimisedWaitMs = 100;

struct WindowGeometry {
    float scaleX = 1, scaleY = 1;  ///< drawable pixels per window unit
    int pixelWidth = 1, pixelHeight = 1;
    int windowHeight = 1;
    uint32_t windowId = 0;  ///< SDL's id of the window
};

WindowGeometry geometry(Window& window) {
    WindowGeometry g;
    int w = 1, h = 1;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window.sdlWindow()), &w, &h);
    g.pixelWidth = window.pixelWidth();
    g.pixelHeight = window.pixelHeight();
    g.windowHeight = h;
    g.windowId = SDL_GetWindowID(static_cast<SDL_Window*>(window.sdlWindow()));
    if (w > 0) g.scaleX = float(g.pixelWidth) / float(w);
    if (h > 0) g.scaleY = float(g.pixelHeight) / float(h);
    return g;
}

/// A mouse position (window units from the top left) in drawable pixels from the bottom left.
Vec2 mousePixels(const WindowGeometry& g, int x, int y) {
    return {float(x) * g.scaleX, float(g.windowHeight - 1 - y) * g.scaleY};
}

/// A finger position (0..1 of the window from the top left) in drawable pixels from the bottom left.
Vec2 fingerPixels(const WindowGeometry& g, float x, float y) {
    return {x * float(g.pixelWidth), (1 - y) * float(g.pixelHeight)};
}

KeyRole roleOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
            return KeyRole::Left;
        case SDL_SCANCODE_RIGHT:
            return KeyRole::Right;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return KeyRole::Back;
        default:
            return KeyRole::Other;
    }
}

struct PumpState {
    bool closed = false;
    bool minimised = false;
};

/// Hands one event to the input or to the loop's own state. Window events of other windows (one that a resize
/// replaced, in the offscreen driver) are left alone.
void handle(const SDL_Event& e, const WindowGeometry& g, Input& input, PumpState& state) {
    switch (e.type) {
        case SDL_QUIT:
            state.closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != g.windowId) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    state.closed = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    state.minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    state.minimised = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input.releaseAll();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) input.keyDown(uint32_t(e.key.keysym.scancode), roleOf(e.key.keysym.scancode));
            break;
        case SDL_KEYUP:
            input.keyUp(uint32_t(e.key.keysym.scancode));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID)
                input.mouseDown(e.button.button - SDL_BUTTON_LEFT, mousePixels(g, e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID)
                input.mouseUp(e.button.button - SDL_BUTTON_LEFT, mousePixels(g, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) input.mouseMove(mousePixels(g, e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            input.touchDown(e.tfinger.fingerId, fingerPixels(g, e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            input.touchMove(e.tfinger.fingerId, fingerPixels(g, e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            input.touchUp(e.tfinger.fingerId, fingerPixels(g, e.tfinger.x, e.tfinger.y));
            break;
        default:
            break;
    }
}

/// Takes every waiting event; when minimised, waits (asleep) for the next one.
void pump(Window& window, Input& input, PumpState& state, bool wait) {
    WindowGeometry g = geometry(window);
    SDL_Event e;
    if (wait && SDL_WaitEventTimeout(&e, kMinimisedWaitMs)) handle(e, g, input, state);
    while (SDL_PollEvent(&e)) handle(e, g, input, state);
}

/// Sleeps until the next frame is due at the scene's frame rate; never spins, never catches up on lost frames.
class FrameLimiter {
public:
    void wait(int framesPerSecond) {
        auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
        auto now = Clock::now();
        next_ += period;
        if (next_ < now - period || next_ > now + period) next_ = now;  // late, or the rate changed: start afresh
        std::this_thread::sleep_until(next_);
    }
    void restart() { next_ = Clock::now(); }

private:
    Clock::time_point next_ = Clock::now();
};

}  // namespace

LoopEnd runWindowLoop(Window& window, Scene& scene, FrameRunner& runner, Input& input) {
    PumpState state;
    state.minimised = window.minimised();
    FrameLimiter limiter;
    int swapInterval = -1;
    LoopEnd end = LoopEnd::AppQuit;
    for (;;) {
        bool wasMinimised = state.minimised;
        pump(window, input, state, state.minimised);
        if (quitSignalled()) {
            end = LoopEnd::Signal;
            break;
        }
        if (state.closed) {
            end = LoopEnd::WindowClosed;
            break;
        }
        if (state.minimised) continue;
        if (wasMinimised) limiter.restart();

        scene.screenWidth = window.pixelWidth();
        scene.screenHeight = window.pixelHeight();
        scene.screenDpi = window.dpi();
        FrameTiming timing = runner.run(true, wasMinimised);
        if (timing.drawn) window.swap();
        if (runner.app().wantsQuit()) break;

        int wantedInterval = scene.display.vSyncCount > 0 ? 1 : 0;
        if (wantedInterval != swapInterval) window.setSwapInterval(swapInterval = wantedInterval);
        limiter.wait(scene.display.targetFrameRate > 0 ? scene.display.targetFrameRate : kDefaultFrameRate);
    }
    runner.app().close();
    return end;
}

}  // namespace mg
