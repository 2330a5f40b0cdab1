// The tile puzzle game: one game class for five variants (flip, ring, pipes, digits, match-three), chosen by the
// game id through five thin subclasses. It owns the rules (a `PuzzleRules`, which runs without a scene), the tile
// pictures and meshes of this game start, and the objects of the current level; it charges a life for every level
// start, keeps the play record and plays the queued tile animations on the game clock.
#pragma once

#include "framework/zev_controller.h"
#include "games/puzzle/puzzle_rules.h"
#include "games/puzzle/tile_meshes.h"
#include "games/puzzle/tile_pictures.h"

#include <array>
#include <string>

namespace mg::puzzle {

class MoxCController : public ZevController {
public:
    /// Lives are spent one per level start; they come back one every this many seconds, up to kMaxLives.
    static constexpr int kMaxLives = 5, kLifeSeconds = 600;

    MoxCController(const ZevContext& context, Variant variant);

    // Hooks.
    void preset() override;
    void fixsettings(bool upgrade) override;
    void makeMaterials() override;
    void makePrefab() override;
    void moxstart() override;
    void moxupdate() override;
    std::string text_gameover() override;
    std::string text_won() override;
    std::string getshareamp() override;
    std::string pbundleroot() const override { return "moxc"; }

    /// Starts a level, a new one or a retry of the saved one, and charges a life.
    void regenerate(bool reallynew);
    /// The end check, every frame while playing.
    void recalc();
    /// The cell under a screen position in pixels, 0 for none.
    int cp2i(Vec2 cp) const;
    /// Plays every queued animation up to the game clock.
    void myanimator();

    // Read by the test rig.
    const PuzzleRules& rulesview() const { return rules; }
    /// The screen centre of a cell, pixels from the bottom left.
    Vec2 cellscreen(int i) const;

    PuzzleRules rules;                ///< the board and its rules
    float planeheight = 0.45f;        ///< thickness of the base plate
    TileIds tids;                     ///< atlas tiles of the pictures
    TileMeshes meshes;                ///< the shared tile meshes
    std::array<GameObject, 8> go_ma;  ///< inactive colour-cube templates by colour
    GameObject plane;                 ///< the base plate; taps are cast onto it
    bool reallyplaying = false;       ///< a level is in play; the end check runs only then
    bool showingunscrambled = true;   ///< the next frame plays the tutorial demonstration and takes no input

private:
    void realStart();
    void makeplane();
    void fillobj();
    void saveit() { rules.saveit(); }
    void restoreit() { rules.restoreit(); }
    /// Plays a clip once on the game's source unless sound effects are muted.
    void playoneshot(const AudioClipPtr& clip);
    void recalcandreport();
    void updatestuff();
    void publish();
    void readrecord();
    void handletap(int k);
    void placecamera();
};

/// The flip puzzle, "moxc1".
class MoxC1Controller final : public MoxCController {
public:
    explicit MoxC1Controller(const ZevContext& c) : MoxCController(c, kFlip) {}
    std::string pbundleroot() const override { return "moxc1"; }
};
/// The ring puzzle, "moxc2".
class MoxC2Controller final : public MoxCController {
public:
    explicit MoxC2Controller(const ZevContext& c) : MoxCController(c, kRing) {}
    std::string pbundleroot() const override { return "moxc2"; }
};
/// The sliding pipes, "moxc3".
class MoxC3Controller final : public MoxCController {
public:
    explicit MoxC3Controller(const ZevContext& c) : MoxCController(c, kPipes) {}
    std::string pbundleroot() const override { return "moxc3"; }
};
/// The digit swap, "moxc4".
class MoxC4Controller final : public MoxCController {
public:
    explicit MoxC4Controller(const ZevContext& c) : MoxCController(c, kDigits) {}
    std::string pbundleroot() const override { return "moxc4"; }
};
/// Match-three under gravity, "moxc5".
class MoxC5Controller final : public MoxCController {
public:
    explicit MoxC5Controller(const ZevContext& c) : MoxCController(c, kMatch) {}
    std::string pbundleroot() const override { return "moxc5"; }
};

}  // namespace mg::puzzle
