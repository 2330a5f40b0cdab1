// The app's frame loop in its window.
#pragma once

namespace mg {

class FrameRunner;
class Input;
class Scene;
class Window;

/// Why a run ended.
enum class LoopEnd { AppQuit, WindowClosed, Signal };

/// Frames per second when the scene asks for none.
inline constexpr int kDefaultFrameRate = 60;

/// Runs frames until the app asks to end, the window is closed or SIGINT or SIGTERM arrives, then lets the app
/// close. Each frame takes the waiting events (input, resizes: sizes are real pixels and the density follows the
/// display), runs the frame and presents it; between frames it sleeps to the scene's target frame rate. While the
/// window is minimised no frames run, and engine time stands still.
LoopEnd runWindowLoop(Window& window, Scene& scene, FrameRunner& runner, Input& input);

}  // namespace mg
