// The app's shell and framework on a real scene, renderer, store and catalogue (the built-in one), with the three
// collections and a small test game, clocks the test moves and a mouse the test presses. Pictures come from the
// real renderer in an offscreen GL window.
#pragma once

#include "assets/cacher.h"
#include "engine/png.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "framework/zev_controller.h"
#include "games/collection/collection_controller.h"
#include "platform/ads.h"
#include "platform/device.h"
#include "platform/games_service.h"
#include "platform/input.h"
#include "platform/links.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "platform/web.h"
#include "platform/window.h"
#include "shell/game_controller.h"
#include "shell/zvg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mg::test {

/// A game that is played by taps: the play button starts it, a tap on empty space ends it (won on the right half
/// of the screen, lost on the left), restart and next level start it again.
class TapGame final : public ZevController {
public:
    explicit TapGame(const ZevContext& context) : ZevController(context) {}
    std::string pbundleroot() const override { return "tapgame"; }
    void moxstart() override { state.is_restartable = restartable; }
    void moxupdate() override {
        const bool play = takehit(hud.button_play) || takehit(hud.button_restart) || takehit(hud.button_nextlevel);
        if (play && state.gameover != gamestate::playing) {
            state.gameover = gamestate::playing;
            hud.menu_won = false;
        } else if (endontap && state.gameover == gamestate::playing && !input.tapatlist.empty() && !hud.inmenu) {
            const ctapat tap = input.tapatlist.front();
            input.tapatlist.pop_front();
            state.gameover = tap.normalpos.x > 0 ? gamestate::won : gamestate::lost;
        }
    }
    /// With `withicons`, every game's icon is a picture of a coloured ring with an arrow pointing up.
    TexturePtr loadtexture(const std::string& name) override {
        if (!withicons) return ZevController::loadtexture(name);
        constexpr int n = 32;
        std::vector<Color32> pixels(n * n);
        const uint8_t tint = uint8_t(std::hash<std::string>{}(name)&0xff);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = x - n / 2 + 0.5f, dy = y - n / 2 + 0.5f, r = std::sqrt(dx * dx + dy * dy);
                const bool arrow = std::abs(dx) < (y > n * 0.6f ? (n * 0.85f - y) : 2.5f) && y > n / 4;
                pixels[size_t(y * n + x)] = arrow       ? Color32{255, 255, 255, 255}
                                            : r < n / 2 ? Color32{tint, uint8_t(255 - tint), 160, 255}
                                                        : Color32{40, 40, 40, 255};
            }
        return std::make_shared<Texture>(n, n, std::move(pixels));
    }
    static bool takehit(const HudItemPtr& item) {
        if (!item || !item->hit) return false;
        item->hit = false;
        return true;
    }
    static inline bool restartable = false;  ///< the game offers restart and next level
    static inline bool endontap = true;      ///< a tap during play ends the round
    static inline bool withicons = false;    ///< the pages find an icon for every game
};

/// One app run on the test's clocks.
class AppFixture : public ::testing::Test {
public:
    /// The largest screen the tests draw.
    static constexpr int kMaxWidth = 1080, kMaxHeight = 2400;

    static void SetUpTestSuite() {
        if (!gl().window) {
            // As large as the largest screen drawn: smaller screens draw into its lower left corner.
            gl().window = Window::open({.title = "pages tests",
                                        .width = kMaxWidth,
                                        .height = kMaxHeight,
                                        .resizable = false,
                                        .fitDisplay = false});
            gl().renderer = std::make_unique<Renderer>();
        }
    }

protected:
    void SetUp() override {
        zvg::iscollection = false;
        TapGame::restartable = false;
        TapGame::endontap = true;
        TapGame::withicons = false;
        resize(540, 960);
    }
    void TearDown() override {
        if (control) control->close();
    }

    /// Builds the app controller, as the program does at start.
    GameController& start(ShellOptions options = {}) {
        options.version = "1.2.3";
        control = std::make_unique<GameController>(ShellServices{.scene = scene,
                                                                 .store = store,
                                                                 .web = web,
                                                                 .resources = Resources::builtin(),
                                                                 .log = log,
                                                                 .random = random,
                                                                 .enginetime = [this] { return engine; },
                                                                 .realtime = [this] { return real; },
                                                                 .unixtime = [this] { return unix; }},
                                                   options, table());
        control->iscachemaster = [this](GameObject o) { return cache.ismaster(o); };
        return *control;
    }

    GameTable table() {
        const auto row = [this](const char* id, auto make) {
            return GameTableRow{id, [this, make](GameController& c) -> std::unique_ptr<Game> {
                                    return make(ZevContext{c, services});
                                }};
        };
        return {
            row("call", [](const ZevContext& z) { return std::make_unique<AllCollectionController>(z); }),
            row("cpuzzle", [](const ZevContext& z) { return std::make_unique<PuzzleCollectionController>(z); }),
            row("carcade", [](const ZevContext& z) { return std::make_unique<ArcadeCollectionController>(z); }),
            row("tapgame", [](const ZevContext& z) { return std::make_unique<TapGame>(z); }),
        };
    }

    /// Frames of 1/60 s on every clock.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine += 1.0 / 60;
            real += 1.0 / 60;
            unix += 1.0 / 60;
            input.nextFrame();
            control->frame();
            ads.update();
            scene.endFrame();
        }
    }

    /// A tap at a pixel (from the bottom left): press, a frame, release, a frame.
    void tap(Vec2 pixel) {
        input.mouseDown(0, pixel);
        frames(1);
        input.mouseUp(0, pixel);
        frames(1);
    }

    /// The pixel where a tap lands on an item: the screen point of its object's centre.
    Vec2 pixelof(const HudItemPtr& item) const {
        EXPECT_TRUE(item && item->o) << "no item to tap";
        if (!item || !item->o) return {0, 0};
        const Vec3 p = scene.worldToScreenPoint(control->rig.guicamo, item->o.position());
        return {p.x, p.y};
    }

    /// A tap on an item, then frames enough for the HUD to settle.
    void tapon(const HudItemPtr& item, int settle = 30) {
        tap(pixelof(item));
        frames(settle);
    }

    /// The running game as the framework's class.
    ZevController& game() const {
        auto* g = dynamic_cast<ZevController*>(control->thegame());
        if (!g) throw std::logic_error("no framework game runs");
        return *g;
    }

    /// The screen's size in pixels, at most kMaxWidth by kMaxHeight.
    void resize(int width, int height) {
        scene.screenWidth = width;
        scene.screenHeight = height;
    }

    /// Draws the present frame and writes it as a PNG under the build folder's test pictures.
    std::string shot(const std::string& name) {
        gl().renderer->render(scene);
        const std::vector<Color32> pixels = gl().renderer->readPixels(scene.screenWidth, scene.screenHeight);
        std::filesystem::create_directories("test_pictures");
        const std::string path = "test_pictures/" + name + ".png";
        writePng(path, scene.screenWidth, scene.screenHeight, pixels);
        return path;
    }

    /// No service host; the machine's network is `network`.
    WebClient::Options webOptions() {
        WebClient::Options o;
        o.network = [this] { return network; };
        return o;
    }

    Scene scene;
    Store store = Store::inMemory();
    bool network = false;  ///< the machine has a network route, as the web client sees it
    WebClient web{webOptions()};
    std::vector<std::string> logLines;
    Log log{[this](std::string_view line) { logLines.emplace_back(line); }};
    EngineRandom random{7};
    RandomSeeding seeding{random};
    double engine = 0, real = 0, unix = 1700000000;
    Input input;
    StandInAdProvider ads{log, [this] { return real; }};
    StandInGamesService gamesService;
    RecordingLinkOpener links;
    Cacher cache;
    FrameworkServices services{.input = input,
                               .ads = ads,
                               .gamesService = gamesService,
                               .links = links,
                               .cache = cache,
                               .random = seeding,
                               .adPublisherKey = {},
                               .debugPattern = 178};
    std::unique_ptr<GameController> control;

private:
    struct Gl {
        std::unique_ptr<Window> window;
        std::unique_ptr<Renderer> renderer;
    };
    static Gl& gl() {
        static Gl g;
        return g;
    }
};

}  // namespace mg::test
