// The rig as a player sees it, drawn by the real renderer: the loading screen, and the horizon box standing in for
// the background in both orientations once games draw.
#include "engine/png.h"
#include "engine/renderer.h"
#include "platform/window.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mg {
namespace {

using test::Shell;

struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    RenderTexturePtr texture;  ///< kept with the context: the driver frees a framebuffer's records only with it
};

/// One window big enough for every picture, and a renderer, for the program; kept to the end, as the GL driver
/// wants. Each picture is drawn into the window's lower-left corner.
Gl& gl() {
    static Gl& g = *new Gl;
    if (!g.window) {
        g.window = Window::open(
            {.title = "shell tests", .width = 1080, .height = 2400, .resizable = false, .fitDisplay = false});
        g.renderer = std::make_unique<Renderer>();
    }
    return g;
}

std::vector<Color32> draw(Scene& scene, int w, int h, const std::string& picture) {
    Gl& g = gl();
    scene.screenWidth = w;
    scene.screenHeight = h;
    g.renderer->render(scene);
    std::vector<Color32> px = g.renderer->readPixels(w, h);
    std::filesystem::create_directories("render_pictures");
    writePng("render_pictures/" + picture + ".png", w, h, px);
    return px;
}

Color32 at(const std::vector<Color32>& px, int w, int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }

bool near(Color32 c, int r, int g, int b) {
    return std::abs(c.r - r) < 8 && std::abs(c.g - g) < 8 && std::abs(c.b - b) < 8;
}

TEST(RigPicture, TheLoadingScreenShowsTheSplashCardOnCyan) {
    Shell shell;
    GameController& control = shell.start();
    ASSERT_TRUE(control.zvsplash);
    control.rig.scrwidth = 540;
    control.rig.scrheight = 960;
    control.dorender();
    std::vector<Color32> px = draw(shell.scene, 540, 960, "shell_loading");
    EXPECT_TRUE(near(at(px, 540, 10, 10), 0, 255, 255));
    EXPECT_TRUE(near(at(px, 540, 530, 950), 0, 255, 255));
    int white = 0, letters = 0;
    for (int y = 380; y < 580; ++y)
        for (int x = 0; x < 540; ++x) {
            Color32 c = at(px, 540, x, y);
            white += near(c, 255, 255, 255);
            letters += near(c, 25, 38, 89);
        }
    EXPECT_GT(white, 540 * 40);  // the card spans most of the width
    EXPECT_GT(letters, 2000);    // and the name is written on it
}

TEST(RigPicture, TheHorizonBoxIsTheBackgroundInBothOrientations) {
    Shell shell;
    GameController& control = shell.start();
    control.finishedloading();
    DrawRequest request;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}, std::pair{1080, 2400}}) {
        shell.scene.screenWidth = w;
        shell.scene.screenHeight = h;
        control.rig.scrwidth = float(w);
        control.rig.scrheight = float(h) - 83;  // a banner strip at the bottom
        control.banner.placeatbottom();
        control.rig.setrender(request, 0, [] {});
        control.rig.mcam().backgroundColor = Color(1, 0.5f, 0, 1);
        control.rig.beforerender();
        ASSERT_EQ(control.rig.mcam().clearFlags, ClearFlags::Depth);
        std::vector<Color32> px =
            draw(shell.scene, w, h, "shell_horizon_" + std::to_string(w) + "x" + std::to_string(h));
        for (auto [x, y] : {std::pair{0, 0}, std::pair{w - 1, h - 1}, std::pair{w / 2, h / 2}, std::pair{0, h - 1}})
            EXPECT_TRUE(near(at(px, w, x, y), 255, 127, 0)) << w << "x" << h << " at " << x << "," << y;
    }
}

TEST(RigPicture, AViewWiderThanTheInnerHorizonBoxStillShowsTheBackgroundAtItsEdges) {
    Shell shell;
    GameController& control = shell.start();
    control.finishedloading();
    DrawRequest request;
    const int w = 960, h = 540;
    shell.scene.screenWidth = w;
    shell.scene.screenHeight = h;
    control.rig.scrwidth = float(w);
    control.rig.scrheight = float(h);
    control.rig.originalFOV = 85;  // the inner box, half as wide, no longer reaches the edges; the outer one does
    control.rig.setrender(request, 0, [] {});
    control.rig.mcam().backgroundColor = Color(0, 1, 0.5f, 1);
    control.rig.beforerender();
    std::vector<Color32> px = draw(shell.scene, w, h, "shell_horizon_wide");
    for (auto [x, y] : {std::pair{0, 0}, std::pair{w - 1, h - 1}, std::pair{w / 2, h / 2}, std::pair{0, h / 2}})
        EXPECT_TRUE(near(at(px, w, x, y), 0, 255, 127)) << "at " << x << "," << y;
}

TEST(RigPicture, TheRenderTexturePathDrawsBothCamerasOffScreenAndCopiesThePicture) {
    Shell shell;
    GameController& control = shell.start();
    Renderer& renderer = *gl().renderer;
    gl().texture = std::make_shared<RenderTexture>(540, 960);
    control.rig.myrtexture = gl().texture;
    control.rig.rendertexture = [&](GameObject main, GameObject gui, RenderTexture& target) {
        renderer.renderCamera(shell.scene, main, &target);
        renderer.renderCamera(shell.scene, gui, &target);
        renderer.blit(target, shell.scene.screenWidth, shell.scene.screenHeight);
    };
    control.rig.mcam().enabled = control.rig.guicam().enabled = false;  // they draw only through the texture
    control.rig.scrwidth = 540;
    control.rig.scrheight = 960;
    DrawRequest request;
    control.rig.mcam().backgroundColor = Color(0, 0.5f, 1, 1);
    control.rig.setrender(request, 0, [] {});
    EXPECT_EQ(control.rig.rendcnt, 1);
    std::vector<Color32> px = renderer.readPixels(540, 960);
    std::filesystem::create_directories("render_pictures");
    writePng("render_pictures/shell_render_texture.png", 540, 960, px);
    EXPECT_TRUE(near(at(px, 540, 5, 5), 0, 127, 255));        // the horizon box, through the texture
    EXPECT_TRUE(near(at(px, 540, 110, 480), 255, 255, 255));  // the splash card
}

}  // namespace
}  // namespace mg
