// The app on the rig's render-texture path: a game whose cameras draw only through the texture still has every
// frame reach the window, presented by the frame runner.
#include "app/app_host.h"
#include "drive/rig.h"
#include "engine/png.h"
#include "framework/zev_controller.h"
#include "platform/links.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <stb_image.h>

namespace mg {
namespace {

/// A game that switches the rig to its render texture and paints the background orange.
class TextureGame final : public ZevController {
public:
    static constexpr std::string_view kId = "texturegame";

    using ZevController::ZevController;
    std::string pbundleroot() const override { return std::string(kId); }

    void moxstart() override {
        CameraRig& rig = control.rig;
        rig.myrtexture = std::make_shared<RenderTexture>(8, 8);  // the rig gives it the screen's size
        rig.mcam().enabled = rig.guicam().enabled = false;       // so the cameras draw only through it
        rig.mcam().backgroundColor = Color(1, 0.5f, 0, 1);
    }

    static GameRow row() {
        return {kId, [](GameController& control, FrameworkServices& services) -> std::unique_ptr<Game> {
                    return std::make_unique<TextureGame>(ZevContext{control, services});
                }};
    }
};

TEST(RenderTexturePath, EveryFrameDrawnThroughTheTextureIsPresented) {
    constexpr int kWidth = 540, kHeight = 960;
    std::unique_ptr<Window> window = Window::open(
        {.title = "render texture", .width = kWidth, .height = kHeight, .resizable = false, .fitDisplay = false});
    VirtualTime time;
    Settings settings;
    Log log;
    Store store = Store::inMemory();
    RecordingLinkOpener links;
    AppHost host({.time = time, .settings = settings, .store = store, .links = links, .log = log},
                 AudioMixer::silent("tests play no sound"), {TextureGame::row()});
    host.scene.screenWidth = kWidth;
    host.scene.screenHeight = kHeight;
    auto frame = [&](bool mayDraw = true) {
        time.advanceFrame();
        return host.runner.run(mayDraw);
    };
    for (int i = 0; i < 5; ++i) frame();
    host.app.startgamename(std::string(TextureGame::kId));
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_EQ(host.app.gameId(), std::string(TextureGame::kId));

    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(frame().drawn) << i;
        EXPECT_TRUE(host.app.drewFrame());
        // The window holds the texture's picture: the orange horizon behind the game's HUD, corner to corner.
        std::vector<Color32> px = host.renderer.readPixels(kWidth, kHeight);
        int orange = 0;
        for (Color32 c : px) orange += c.r == 255 && std::abs(c.g - 128) <= 1 && c.b == 0;
        EXPECT_GT(orange, kWidth * kHeight / 2) << i;
        if (i == 0) {
            std::filesystem::create_directories("render_pictures");
            writePng("render_pictures/app_render_texture.png", kWidth, kHeight, px);
        }
        for (Color32 c : {px.front(), px.back()}) EXPECT_EQ(c.b, 0) << i;
    }
    EXPECT_FALSE(frame(false).drawn);  // drawn by the app, but the caller asked for no picture
    host.app.close();
}

TEST(RenderTexturePath, DrivesShotIsThePictureTheAppDrewItself) {
    RigOptions options;
    options.extraGames = {TextureGame::row()};
    Rig rig(options);
    const std::string file = (std::filesystem::temp_directory_path() / "render-texture-shot.png").string();
    for (const std::string& line : std::vector<std::string>{"frames 5", "game " + std::string(TextureGame::kId),
                                                            "frames 10", "draw off", "frames 1", "shot " + file})
        ASSERT_FALSE(rig.execute(line).contains("error")) << line;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    int orange = 0;
    for (int i = 0; i < w * h; ++i)
        orange += pixels[i * 3] == 255 && std::abs(pixels[i * 3 + 1] - 128) <= 1 && pixels[i * 3 + 2] == 0;
    stbi_image_free(pixels);
    std::filesystem::remove(file);
    EXPECT_GT(orange, w * h / 2);  // not the black of the disabled cameras
}

}  // namespace
}  // namespace mg
