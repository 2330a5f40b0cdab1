#include "app/minigames_app.h"

#include "platform/input.h"

namespace mg {

MinigamesApp::MinigamesApp(Scene& scene, Device& device) : scene_(scene), device_(device) {
    GameObject camera = scene_.create("MainCamera");
    camera.setTag("MainCamera");
    camera.setPosition({0, 0, -30});
    Camera& c = camera.addCamera();
    c.clearFlags = ClearFlags::SolidColor;
    c.depth = 1;
}

bool MinigamesApp::hasGame(const std::string&) { return false; }

void MinigamesApp::frame() {
    if (device_.input.backPressed()) quitting_ = true;
}

}  // namespace mg
