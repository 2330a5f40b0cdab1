// The rhythm runner: a ball rolls along a five-lane track at 85 beats a minute; the player steers it by dragging.
// Obstacles move in time with the beat, tiles of holes drop away before the ball arrives, and jump pads are the only
// places where it hops. Touching an obstacle or falling through a hole ends the run; the score is the rows run.
// Before the first run the track scrolls by on its own. Play and restart replay the track; next level draws a new
// seed.
//
// The rules live in `RhythmRun` and run without a scene; this class dresses what they accept, places what they move,
// plays their sounds and steers the camera. Main thread only.
#pragma once

#include "framework/zev_controller.h"
#include "games/runner/rhythm_run.h"

#include <array>

namespace mg {

class MoxEController : public ZevController, private RhythmLooks {
public:
    explicit MoxEController(const ZevContext& context);

    std::string getshareamp() override;
    void forcequal(int qual) override;
    std::string text_gameover() override;
    void makeMaterials() override;
    void makePrefab() override;
    void moxstart() override;
    void moxupdate() override;
    std::string pbundleroot() const override { return "moxe"; }
    void mydestructor() override;

    /// The rules: generator, clocks, ball and collision.
    RhythmRun run{*this};

    GameObject goplay;  ///< the ball; its five sources are crash, fall, jump, bonk, klirr in that order
    GameObject pref_floor, pref_floorH, pref_floorJ, pref_deco, pref_decob;          ///< templates
    int idm_player = 0, idm_floortile = 0, idm_floortileZ = 0, idm_floortileXZ = 0;  ///< atlas tile ids
    AudioClipPtr snd_tick, snd_yellow, snd_fence, snd_bonk, snd_klirr, snd_blip, snd_crash, snd_fall, snd_jump;
    MaterialPtr material_ma0, material_ma1, material_ma2, material_de0b, material_de0, material_de1, material_player,
        material_mahammer, material_mahammer2, material_debug, material_wall, material_diamond2, material_diamond,
        material_wood0, material_ghost0, material_ghost1, material_net, material_net2, material_jump, material_jump2,
        material_heli2, material_heli;  ///< the game's 22 colour materials

private:
    enum Source { crash, fall, jump, bonk, klirr };

    // RhythmLooks.
    void dressObstacle(int kind, gg& first, gg* second) override;
    void dressDeco(gg& o, int slab, int quarters) override;
    void dressFloor(gg& o, bool hidden, bool heli, bool jump) override;
    void placeFloor(gg& o, float sink) override;
    void placeObstacle(gg& o, float w) override;
    void ballSound(BallSound s) override;
    void log(const std::string& line) override;
    void debug(const std::string& line) override { zvdebug(line); }

    bool handlebuttons();
    void restartgame(bool restart);
    void placeball(Vec3 before);
    void publish();
    int32_t clockseed() const;
    /// A 3D sound source on `node` for `clip` (not playing at first, 1 to 50 units, fully spatial).
    GameObject addsound(GameObject node, const AudioClipPtr& clip);
    /// A flat slab from its outline (x across, z along) at heights -t..t, the bottom pushed out by e.
    GameObject slab(Vec2 lo, Vec2 hi, float t, float e);
    GameObject cubecut(Vec3 size, float slant, const MaterialPtr& material, bool casts);
    void dresshammer(gg& o);
    void dresslog(gg& o, bool smooth);
    void dressheli(gg& o);
    void dressgate(gg& o);
    void dressghost(gg& o);
    Scene& scene() const;
};

/// The rhythm runner under its listed id.
class MoxE1Controller : public MoxEController {
public:
    using MoxEController::MoxEController;
    std::string pbundleroot() const override { return "moxe1"; }
};

}  // namespace mg
