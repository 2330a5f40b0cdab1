// A HUD on the real parts of a game start: scene, camera rig, standard materials and atlas, font, text objects
// and shape builder, with a game state the test writes and actions that record what the HUD asks for.
#pragma once

#include "assets/cacher.h"
#include "assets/font.h"
#include "assets/shape_builder.h"
#include "assets/standard_materials.h"
#include "assets/text_objects.h"
#include "assets/texture_atlas.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "hud/hud.h"
#include "platform/log.h"
#include "shell/banner.h"
#include "shell/camera_rig.h"
#include "shell/debug_line.h"

#include <memory>
#include <string>
#include <vector>

namespace mg::test {

/// Records what the HUD asks of the game.
struct RecordingActions : HudActions {
    void happenmore(double seconds) override { drawrequests.push_back(seconds); }
    std::string thisgamename() override { return gamename; }
    bool ispreview() override { return false; }
    void zvdebug(const std::string& line) override { debuglines.push_back(line); }

    std::string gamename = "ALPHA";
    std::vector<double> drawrequests;
    std::vector<std::string> debuglines;
};

struct HudFixture {
    /// A game start on a screen of w x h pixels; the HUD root is prepared but nothing is built yet.
    explicit HudFixture(int w = 540, int h = 960) {
        rig.onestartstuff([] {});
        rig.restartstuff();
        materials.remakematerials(atlas, ThemeColors{}, nullptr, [&] { shapes.makecubemeshes(); });
        resize(w, h);
        hud = std::make_unique<Hud>(HudContext{scene, rig, banner, text, shapes, materials, state, actions});
        hud->preparehudroot();
    }

    /// The screen as the input step reports it, with no banner strip.
    void resize(int w, int h) {
        scene.screenWidth = w;
        scene.screenHeight = h;
        rig.scrwidth = float(w);
        rig.scrheight = float(h);
        rig.gui_hor = rig.scrwidth >= rig.scrheight;
    }

    /// The HUD's end of one frame of `seconds`: sizing, layout and animation, then the view layout.
    void frame(double seconds = 1.0 / 60) {
        now += seconds;
        hud->sethud();
        hud->positiongui(now, seconds);
        rig.beforerender();
        scene.endFrame();
    }
    void frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) frame(seconds);
    }

    Scene scene;
    Log log{[](std::string_view) {}};
    double now = 100;  ///< engine seconds
    ZvDebug zvdebug{log, [] { return 0.0; }, [this] { return now; }};
    BannerGeometry banner;
    CameraRig rig{scene, banner, zvdebug};
    EngineRandom random{7};
    TextureAtlas atlas;
    StdMaterials materials{random};
    ShapeBuilder shapes{scene, atlas, materials};
    Cacher cache;
    font fontq{cache};
    TextObjects text{scene, cache, fontq, materials.material_gui0};
    GameState state;
    RecordingActions actions;
    std::unique_ptr<Hud> hud;
};

}  // namespace mg::test
