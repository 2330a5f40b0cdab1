// The app's window and its OpenGL ES 3.0 context. With SDL_VIDEODRIVER=offscreen it is a real context on
// Mesa's software rasteriser with no window on screen.
#pragma once

#include <memory>
#include <string>

namespace mg {

/// Connects SDL's video to a display, once for the program; Window::open does it when it has not been done. With
/// SDL_VIDEODRIVER set, that driver (or list of drivers) is used; without, only the drivers that show a window on a
/// screen are tried, never offscreen or dummy. Either way wayland is tried only where the Wayland library can look
/// for a display, which otherwise prints a line of its own. Throws std::runtime_error with one line when none can
/// be opened, naming the variables that choose the display.
void openDisplay();

/// A GL driver that draws on the CPU starts a drawing thread for each core, and the program's own thread, which
/// sends it the draws, then competes with them for a core: on 15 cores the rhythm runner's frame took 5.4 ms with
/// 15 drawing threads and 5.1 with 14, the walker's 5.0 and 4.9. Leaves that core to the program, unless
/// LP_NUM_THREADS says otherwise; other drivers do not read it. Called first in a process, before any thread starts;
/// the programs the app starts get the environment as it was before (see startEnvironment).
void leaveACoreToTheProgram();

class Window {
public:
    struct Options {
        std::string title = "minigames";
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        bool resizable = true;
        bool fitDisplay = true;  ///< shrink the size, keeping its shape, to fit a smaller display
    };

    /// Opens the window and makes its context current; throws std::runtime_error with one line on failure.
    static std::unique_ptr<Window> open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The drawable size in real pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    /// Dots per inch of the display the window is on (160 when unknown).
    float dpi() const;
    /// Resizes the window and its drawable. In the offscreen driver the window is made anew around the same
    /// context (sdlWindow() changes; GL objects stay); throws std::runtime_error when that fails, the old size kept.
    void resize(int width, int height);
    /// 0 presents at once, 1 waits for the display's refresh.
    void setSwapInterval(int interval);
    void swap();
    bool minimised() const;
    /// The SDL window, for the input and event code of this layer.
    void* sdlWindow() const { return window_; }

private:
    Window() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace mg
