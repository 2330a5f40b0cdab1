// A real GL ES 3 context (offscreen under ctest) with one renderer, shared by the drawing tests, and helpers that
// build small scenes and read their pixels.
#pragma once

#include "engine/png.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mg::testing {

class GlTest : public ::testing::Test {
public:
    static constexpr int kSize = 128;  ///< side of the square window the tests draw into

    static void SetUpTestSuite() {
        Gl& g = gl();
        if (!g.window) {
            g.window = Window::open({.title = "engine tests", .width = kSize, .height = kSize, .resizable = false});
            g.renderer = std::make_unique<Renderer>();
        }
    }

protected:
    Renderer& renderer() { return *gl().renderer; }

    void SetUp() override {
        scene.screenWidth = kSize;
        scene.screenHeight = kSize;
    }

    /// A camera at a position looking along +z (or turned by Euler degrees), clearing to a background colour.
    GameObject addCamera(Vec3 position, Vec3 euler = {0, 0, 0}, Color background = {0, 0, 0, 1}) {
        GameObject o = scene.create("camera");
        o.setPosition(position);
        o.setEulerAngles(euler);
        Camera& c = o.addCamera();
        c.clearFlags = ClearFlags::SolidColor;
        c.backgroundColor = background;
        return o;
    }

    /// The directional light, shining along the given direction.
    GameObject addLight(Vec3 shineDirection, LightShadows shadows = LightShadows::None) {
        GameObject o = scene.create("light");
        o.setRotation(lookRotation(shineDirection));
        o.addLight().shadows = shadows;
        return o;
    }

    /// A primitive wearing its own material of a shader and colour.
    GameObject addShape(PrimitiveType type, Vec3 position, ShaderKind shader, Color colour) {
        GameObject o = scene.createPrimitive(type);
        o.setPosition(position);
        auto m = std::make_shared<Material>(shader);
        m->color = colour;
        o.setSharedMaterial(m);
        return o;
    }

    /// Renders the scene and reads the window.
    std::vector<Color32> draw() {
        renderer().render(scene);
        return renderer().readPixels(kSize, kSize);
    }

    static Color32 at(const std::vector<Color32>& px, int x, int y) { return px[size_t(y) * kSize + x]; }

    /// Saves a picture under render_pictures/ in the working folder, for a person to look at.
    static void save(const std::string& name, const std::vector<Color32>& px) {
        std::filesystem::create_directories("render_pictures");
        writePng("render_pictures/" + name + ".png", kSize, kSize, px);
    }

    Scene scene;

private:
    struct Gl {
        std::unique_ptr<Window> window;
        std::unique_ptr<Renderer> renderer;
    };
    // Kept to the end of the process on purpose: closing the context at exit unloads the GL driver, whose own
    // allocations the leak checker would then blame on us.
    static Gl& gl() {
        static Gl& g = *new Gl;
        return g;
    }
};

}  // namespace mg::testing
