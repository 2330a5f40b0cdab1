#include "platform/frame_runner.h"

#include "engine/audio.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/store.h"

#include <GLES3/gl3.h>

#include <chrono>

namespace mg {

namespace {
double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

FrameRunner::FrameRunner(Scene& scene, Device& device, Input& input, AudioMixer& mixer, App& app)
    : scene_(scene), device_(device), input_(input), mixer_(mixer), app_(app) {}

FrameTiming FrameRunner::run(bool mayDraw) {
    FrameTiming timing;
    double start = wallSeconds();
    device_.clocks.beginFrame();
    input_.nextFrame();
    device_.ads.update();
    app_.frame();
    mixer_.update(scene_);
    scene_.endFrame();
    if (mayDraw && app_.wantsDraw()) {
        double drawStart = wallSeconds();
        draw();
        timing.drawSeconds = wallSeconds() - drawStart;
        timing.drawn = true;
    }
    device_.store.commitFrame();
    timing.stepSeconds = (wallSeconds() - start) - timing.drawSeconds;
    return timing;
}

void FrameRunner::draw() {
    // Until the renderer draws the cameras, the frame shows the main camera's background.
    Color background{0, 0, 0, 1};
    float depth = 0;
    bool found = false;
    scene_.forEach([&](GameObject o) {
        const Camera* camera = o.camera();
        if (!camera || !camera->enabled || !o.activeInHierarchy() || (found && camera->depth >= depth)) return;
        background = camera->backgroundColor;
        depth = camera->depth;
        found = true;
    });
    glViewport(0, 0, scene_.screenWidth, scene_.screenHeight);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (finishDrawing) glFinish();
}

}  // namespace mg
