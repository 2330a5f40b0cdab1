// One frame of the app, in the order everything else relies on. The window loop and the test rig both run frames
// through here, so the rig sees exactly what a player sees.
#pragma once

#include "engine/scene.h"

namespace mg {

class AudioMixer;
class Input;
class PhysicsWorld;
class Renderer;
struct Device;

/// The app as the frame loop drives it.
class App {
public:
    virtual ~App() = default;
    /// The app's part of a frame; it reads the frame's clocks and input through its device.
    virtual void frame() = 0;
    /// Whether this frame is to be drawn: an app may leave the last picture standing when nothing changed.
    virtual bool wantsDraw() const { return true; }
    /// Whether the app drew this frame's picture into the window itself during frame() (through a render texture
    /// of its own); the runner then presents that picture and draws nothing over it.
    virtual bool drewFrame() const { return false; }
    /// The app asked to end (the back key on its first screen); no frame follows.
    virtual bool wantsQuit() const = 0;
    /// The run ends, for whatever reason; the last chance to save. No frame follows.
    virtual void close() {}
};

/// The engine's workers that take a step every frame.
struct EngineParts {
    PhysicsWorld& physics;
    AudioMixer& mixer;
    Renderer& renderer;
};

/// Wall time one frame took.
struct FrameTiming {
    double stepSeconds = 0;  ///< everything but drawing
    double drawSeconds = 0;  ///< drawing, until the pixels are finished when asked to wait for them
    bool drawn = false;      ///< there is a new picture to present, drawn by the runner or by the app itself
};

class FrameRunner {
public:
    /// All parts are borrowed and must outlive the runner; `input` is the device's, fed by the caller.
    FrameRunner(Scene& scene, Device& device, Input& input, EngineParts engine, App& app);

    /// Runs one frame: clocks, input, the web client and the ad card, the app, physics, sound, the scene's end of
    /// frame, drawing (when the app wants it, did not draw the frame itself, and mayDraw), the store's commit. The
    /// caller presents the picture when `drawn`; a frame the app drew itself counts as drawn when mayDraw, and its
    /// drawing time is then part of stepSeconds.
    /// After a pause (the window minimised) the first frame takes no step of engine time for the time away.
    FrameTiming run(bool mayDraw, bool afterPause = false);
    /// Draws the scene as it stands, outside a frame.
    void draw();
    App& app() { return app_; }
    /// Whether drawing waits until the pixels are finished (for honest timings; the window loop lets the swap wait).
    bool finishDrawing = false;

private:
    Scene& scene_;
    Device& device_;
    Input& input_;
    EngineParts engine_;
    App& app_;
};

}  // namespace mg
