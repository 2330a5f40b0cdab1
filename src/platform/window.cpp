#include "platform/window.h"

#include "platform/gl_context.h"
#include "platform/start_environment.h"

#include <SDL.h>
#include <unistd.h>

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

namespace {

/// SDL's drivers that draw where nobody sees the picture; they are used only when SDL_VIDEODRIVER names them.
bool showsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

/// Whether the environment variable `name` holds a value that is not empty.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0];
}

/// Whether a Wayland connection can be tried at all: the client library finds its socket through WAYLAND_SOCKET,
/// an absolute WAYLAND_DISPLAY or XDG_RUNTIME_DIR, and with none of them it fails with a line of its own about
/// XDG_RUNTIME_DIR, which would only mislead.
bool waylandReachable() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return isSet("WAYLAND_SOCKET") || (display && display[0] == '/') || (runtime && runtime[0] == '/');
}

/// `drivers` comma-separated, in their order, leaving out empty names and wayland when no Wayland connection can be
/// tried.
std::string triableList(const std::vector<std::string_view>& drivers) {
    std::string list;
    for (std::string_view driver : drivers) {
        if (driver.empty() || (driver == "wayland" && !waylandReachable())) continue;
        if (!list.empty()) list += ',';
        list += driver;
    }
    return list;
}

/// The drivers that show a window on a screen, comma-separated in SDL's order of preference.
std::string screenDrivers() {
    std::vector<std::string_view> drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (std::string_view driver = SDL_GetVideoDriver(i); !showsNothing(driver)) drivers.push_back(driver);
    return triableList(drivers);
}

/// `NAME is "value"`, or `NAME is not set`.
std::string describeVariable(const char* name) {
    return isSet(name) ? fmt::format("{} is \"{}\"", name, std::getenv(name)) : fmt::format("{} is not set", name);
}

/// The comma-separated drivers asked for, without wayland when no Wayland connection can be tried.
std::string triableDrivers(std::string_view asked) {
    std::vector<std::string_view> drivers;
    while (!asked.empty()) {
        drivers.push_back(asked.substr(0, asked.find(',')));
        asked.remove_prefix(std::min(asked.size(), drivers.back().size() + 1));
    }
    return triableList(drivers);
}

}  // namespace

void leaveACoreToTheProgram() {
    startEnvironment();  // kept before the variable is set: it is the driver's, not the programs' the app starts
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    if (cores > 2) setenv("LP_NUM_THREADS", std::to_string(cores - 1).c_str(), 0);
}

void openDisplay() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (isSet("SDL_VIDEODRIVER")) {
        const std::string asked = std::getenv("SDL_VIDEODRIVER");
        const std::string drivers = triableDrivers(asked);
        if (drivers.empty())
            throw std::runtime_error(
                fmt::format("no usable display: {}, and no Wayland display can be reached ({}, {})",
                            describeVariable("SDL_VIDEODRIVER"), describeVariable("WAYLAND_DISPLAY"),
                            describeVariable("XDG_RUNTIME_DIR")));
        // The variable itself stays as it was, for the programs the app starts.
        if (drivers != asked) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(
                std::string("no usable display: ") + SDL_GetError() +
                (drivers != asked ? "; wayland was left out, as no Wayland display can be reached" : ""));
        return;
    }
    // An empty list would let SDL fall back to every driver it has, the invisible ones too.
    const std::string drivers = screenDrivers();
    if (drivers.empty() || !SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str()) ||
        SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(fmt::format(
            "no display could be opened ({}, {}): DISPLAY or WAYLAND_DISPLAY must name a running display server",
            describeVariable("DISPLAY"), describeVariable("WAYLAND_DISPLAY")));
}

std::unique_ptr<Window> Window::open(const Options& options) {
    openDisplay();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The GL library stays loaded for the whole program: closing a window then keeps the driver and its state, and
    // the next window (a test's, the rig's after a resize) starts faster.
    static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)glLoaded;
    requestAppGlContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = options.width, height = options.height;
    SDL_Rect usable;
    if (options.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        double shrink = std::min({1.0, double(usable.w) / width, double(usable.h) / height});
        width = std::max(1, int(width * shrink));
        height = std::max(1, int(height * shrink));
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect screen;
    if (options.fullscreen && SDL_GetDisplayBounds(0, &screen) == 0 && screen.w > 0 && screen.h > 0) {
        // Made at the screen's place and size, so that it fills the screen even where no window manager grants
        // fullscreen (an X server on its own, as kiosks run): there SDL reports the screen's size at once, and a
        // window left at the size asked for would show a corner of a picture laid out for the whole screen.
        x = screen.x, y = screen.y, width = screen.w, height = screen.h;
    }
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (!w->window_) throw std::runtime_error(std::string("no usable display: ") + SDL_GetError());
    w->context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(w->window_));
    if (!w->context_) throw std::runtime_error(std::string("no OpenGL ES 3.0: ") + SDL_GetError());
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(w->window_), w->context_);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

int Window::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return h;
}

float Window::dpi() const {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window_));
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    return 160;
}

void Window::resize(int width, int height) {
    auto* old = static_cast<SDL_Window*>(window_);
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) {
        SDL_SetWindowSize(old, width, height);
        return;
    }
    // The offscreen driver draws into a surface of the size the window had when it was made, and a new size would
    // only be reported, not drawn: the part of the picture outside the old size would be lost. So the window is
    // made anew at the new size, and the same context, with everything it holds, is made current on it.
    int x = 0, y = 0;
    SDL_GetWindowPosition(old, &x, &y);
    Uint32 flags = SDL_GetWindowFlags(old) & (SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_Window* resized = SDL_CreateWindow(SDL_GetWindowTitle(old), x, y, width, height, flags);
    if (!resized) throw std::runtime_error(std::string("cannot resize the window: ") + SDL_GetError());
    if (SDL_GL_MakeCurrent(resized, context_) != 0) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(resized);
        SDL_GL_MakeCurrent(old, context_);
        throw std::runtime_error("cannot resize the window: " + error);
    }
    SDL_DestroyWindow(old);
    window_ = resized;
}

void Window::setSwapInterval(int interval) { SDL_GL_SetSwapInterval(interval); }

void Window::swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

bool Window::minimised() const {
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window_)) & SDL_WINDOW_MINIMIZED) != 0;
}

}  // namespace mg
