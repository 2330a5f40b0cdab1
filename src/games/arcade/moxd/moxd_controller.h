// The isometric walker: a small figure walks over an endless grid of tiles, turning between -x and -y at each tap;
// gems score and pay a coin, trees bounce it back, water ends the round. The rules are WalkerRules; this class is
// the frame flow, the tile objects, the figure with its stepping legs and glancing eyes, the camera and the sounds.
// `MoxDController` is the game; the app starts it as `MoxD1Controller`, which adds only its id.
#pragma once

#include "framework/zev_controller.h"
#include "games/arcade/moxd/walker_rules.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace mg::arcade {

class MoxDController : public ZevController, public WalkerScene {
public:
    static constexpr float steptime = 0.3f;     ///< seconds between step decisions
    static constexpr float steplen = 1.75f;     ///< how far ahead of the body a walking foot aims
    static constexpr float stepheight = 0.25f;  ///< lift of the stepping foot
    static constexpr float maxleglen = 1.25f;   ///< greatest distance from hip to foot

    explicit MoxDController(const ZevContext& context);

    std::string pbundleroot() const override { return "moxd"; }
    void preset() override;
    void makeMaterials() override;
    void moxstart() override;
    void moxupdate() override;
    std::string text_won() override { return "score:" + std::to_string(state.score); }
    std::string getshareamp() override { return "&s=" + std::to_string(state.score); }

    /// Builds the seven tile templates and the walker figure; once.
    void makeplayer();
    /// Stretches limb `go` between joints ga and gb, its z axis toward ga.
    static void stretcha2b(GameObject go, GameObject ga, GameObject gb);

    /// The rules, for drive and the tests.
    const WalkerRules& rules() const { return world; }
    /// The figure's root.
    GameObject figure() const { return player; }

    /// Receives the sound generators' debug lines.
    using SoundDebug = std::function<void(const std::string& line)>;

    // The four sounds' sample generators, in the form of a clip callback. All but the step write two debug lines
    // a call: the block they fill, then the last sample's index, part of the clip and volume factor.
    static void mksoundstep(int pos, int totlen, std::span<float> data);
    static void mksoundgem(int pos, int totlen, std::span<float> data, const SoundDebug& debug = {});
    static void mksoundtree(int pos, int totlen, std::span<float> data, const SoundDebug& debug = {});
    static void mksoundwater(int pos, int totlen, std::span<float> data, const SoundDebug& debug = {});

private:
    // WalkerScene.
    GameObject maketile(ttype kind, int shade, Vec3 p) override;
    void destroytile(GameObject o) override;
    void settileheight(const cpos& c) override;
    void collectgem(cpos& c) override;
    void splashed() override { sound.playsound(snd_water); }
    void bumped() override { sound.playsound(snd_tree); }
    void gemmed() override;

    bool handlebuttons();
    void body();
    void steps();
    void legs();
    void followwithcamera();
    GameObject replaceobj(GameObject o, GameObject ins);
    /// Which of the six tile templates a kind and shade of tile copies: floor, gem, tree, then the three waters.
    static int tiletemplate(ttype kind, int shade);
    GameObject sphere(GameObject parent, Vec3 position, Vec3 scale, const MaterialPtr& material);

    Scene& scene;
    WalkerRules world;  ///< the tile world and the walker's rules

    int focusfoot = -1;        ///< the foot now stepping: -1 none, 0 left, 1 right
    double laststep = 0;       ///< game time of the last step decision
    bool initedstuff = false;  ///< the feet have been put at the walker once

    AudioClipPtr snd_step, snd_gem, snd_tree, snd_water;                           ///< the four sounds
    MaterialPtr x1, x2, x22, x3, x4, mat_oops, mat_oops2, mat_oops3;               ///< tile colours
    MaterialPtr purp, colorpant, colorbelt, white, black, colorlip, colorshoe;     ///< walker colours
    GameObject baseobj, collobj, collobj2, blockobj, oopsobj, oopsobj2, oopsobj3;  ///< inactive tile templates
    GameObject player;                                                             ///< the figure's root
    GameObject player1, player2;                                                   ///< upper and lower body
    GameObject leye, reye;                                                         ///< the eyes
    GameObject playerlhip, playerrhip, playerlknee, playerrknee;                   ///< leg joints
    GameObject playerlthigh, playerrthigh, playerlleg, playerrleg;                 ///< leg sticks
    GameObject playerlfoot, playerrfoot;                                           ///< the feet, scene roots

    // A tile leaving the window waits, inactive, for the next tile of its template instead of being destroyed, so
    // that scrolling and a new round's fill move objects rather than copy and destroy thousands of them.
    static constexpr int kTileTemplates = 6;
    std::array<GameObject, kTileTemplates> tiletemplates;            ///< the six templates, in tiletemplate()'s order
    std::array<std::vector<GameObject>, kTileTemplates> sparetiles;  ///< spare copies of each template
};

/// The walker as the app lists it.
class MoxD1Controller final : public MoxDController {
public:
    using MoxDController::MoxDController;
    std::string pbundleroot() const override { return "moxd1"; }
};

}  // namespace mg::arcade
