/*
 * Runs one frame in a fixed order and times it in two parts, drawing and the rest. Clocks and
 * input advance before the app's frame, while physics, sound and the scene's end of frame come
 * after it and before the runner draws. The same draw() serves a frame and a caller outside one.
 */
#include "platform/frame_runner.h"

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/renderer.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/store.h"
#include "platform/web.h"

#include <GLES3/gl3.h>

#include <chrono>

namespace mg {

namespace {
double wallSeconds() {
    // A steady clock cannot step back, so differences are sound; a single value means nothing.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

FrameRunner::FrameRunner(Scene& scene, Device& device, Input& input, EngineParts engine, App& app)
    : scene_(scene), device_(device), input_(input), engine_(engine), app_(app) {}

FrameTiming FrameRunner::run(bool mayDraw, bool afterPause) {
    FrameTiming timing;
    double start = wallSeconds();
    device_.clocks.beginFrame(afterPause);
    input_.nextFrame();
    device_.web.poll();
    device_.ads.update();
    app_.frame();
    const bool drewItself = app_.drewFrame();
    if (drewItself && finishDrawing) glFinish();
    engine_.physics.step(scene_, device_.clocks.deltaTime());
    engine_.mixer.update(scene_);
    scene_.endFrame();
    if (drewItself) {
        timing.drawn = mayDraw;
    } else if (mayDraw && app_.wantsDraw()) {
        double drawStart = wallSeconds();
        draw();
        timing.drawSeconds = wallSeconds() - drawStart;
        timing.drawn = true;
    }
    device_.store.commitFrame();
    // With 16 ms in all and 10 ms of drawing, the step is 6 ms.
    timing.stepSeconds = (wallSeconds() - start) - timing.drawSeconds;
    return timing;
}

void FrameRunner::draw() {
    engine_.renderer.render(scene_);
    if (finishDrawing) glFinish();
}

}  // namespace mg
