// The rules of the isometric walker: an endless grid of square tiles decided by a seeded block hash (dry land in
// lines and open blocks, water elsewhere, gems and trees drawn at random), a 64 x 64 window of tiles that scrolls
// with the walker, the sinking of bumped trees and collected gems, and the walker's taps, walk, facing and tile
// events. Tile objects, sounds and coins go through the WalkerScene interface, so the rules run without a scene.
//
// One tile is one world unit; tile (x, y) has its centre at world (x, height, y). World tile (x, y) lives in the
// window cell (x & 63, y & 63).
#pragma once

#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mg::arcade {

/// The kind of a tile.
enum class ttype : int {
    floor = 0,
    yellow = 1,  ///< a gem
    tree = 2,
    oops = 3,  ///< water
};

/// One cell of the tile window.
struct cpos {
    GameObject go;           ///< the tile's object, a copy of a template
    float z = 0;             ///< the object's current height
    float dz = 0;            ///< the height it sinks to once activated
    float tz = 0;            ///< ground height for the walker's feet: -2.5 on water, 0 elsewhere
    bool activated = false;  ///< the tree was bumped or the gem collected
    ttype type = ttype::floor;
    bool dosomething = false;  ///< still sinking toward dz (the cell is in the falling list)

    /// Clears the cell's state; its object and heights stay.
    void reset() {
        dosomething = false;
        type = ttype::floor;
        activated = false;
        z = 0;
    }
};

/// The land or water of tile (x, y) in a round of seed `gameseed`, before gems and trees: true for water.
bool iswater(uint32_t gameseed, int x, int y);
/// The block hash of block (a, b): unsigned 32-bit arithmetic with wrap-around, in 0 .. 3137826.
uint32_t calchodorhash(uint32_t gameseed, uint32_t a, uint32_t b);

/// What the rules make happen in the scene and the speaker.
class WalkerScene {
public:
    virtual ~WalkerScene() = default;
    /// A new tile object of `kind` at local position p; water comes in shades 0 to 2.
    virtual GameObject maketile(ttype kind, int shade, Vec3 p) = 0;
    /// Removes a tile object.
    virtual void destroytile(GameObject o) = 0;
    /// A sinking tile's object takes its cell's height.
    virtual void settileheight(const cpos& c) = 0;
    /// Swaps a collected gem's object for the collected-gem object in place.
    virtual void collectgem(cpos& c) = 0;
    /// The walker walked into water.
    virtual void splashed() = 0;
    /// The walker bounced off a tree.
    virtual void bumped() = 0;
    /// The walker collected a gem: one coin.
    virtual void gemmed() = 0;
};

class WalkerRules {
public:
    static constexpr int gridsize = 64;                 ///< side of the tile window
    static constexpr int startxy = 10;                  ///< the walker's start tile in x and y
    static constexpr float mul1 = 6;                    ///< walking speed, tiles a second; also the turning rate factor
    static constexpr float mul2 = mul1 * mul1 * 2 * 2;  ///< the feet's steering factor
    static constexpr float btrams = 5;                  ///< height of a floor, tree or water block
    static constexpr float ctrams = 1.5f;               ///< height of a gem block

    WalkerRules(WalkerScene& scene, EngineRandom& random) : scene_(scene), random_(random) {}

    // The tile world.

    /// The block hash of the round.
    uint32_t calchodorhash(uint32_t xdivd, uint32_t ydivd) const {
        return arcade::calchodorhash(gameseed, xdivd, ydivd);
    }
    /// Generates world tile (xa, ya) into its cell.
    void fixpos(int xa, int ya);
    /// Scrolls the window to the walker.
    void fixpos();
    /// Destroys the cell's object, if any.
    void destroypos(int xa, int ya);
    /// Moves the sinking objects, once a frame.
    void handlefall(float diffg);
    /// Starts a round.
    void newgame();
    /// The cell of world tile (x, y).
    cpos& cell(int x, int y) { return pos[(uint32_t(y) & 63u) * gridsize + (uint32_t(x) & 63u)]; }
    const cpos& cell(int x, int y) const { return pos[(uint32_t(y) & 63u) * gridsize + (uint32_t(x) & 63u)]; }
    /// The world tile under a point of tile units: the nearest whole tile.
    static glm::ivec2 tileunder(Vec2 p);

    // The walker.

    /// Any tap this frame: start walking, switching between -x and -y.
    void turnontap();
    /// Moves the walker along its heading and pulls the cross axis onto the tile line.
    void walk(float diffg);
    /// Turns the displayed facing toward the heading and the eyes' glance with it.
    void face(float diffg);
    /// Water, trees and gems under the walker.
    void entertile(double nowg);
    /// Sets dirx, diry from direction.
    void setdirs();

    std::array<cpos, gridsize * gridsize> pos;  ///< the tile window
    int viewposx = 0, viewposy = 0;             ///< window centre: it holds tiles viewpos - 32 .. viewpos + 31
    std::vector<int> falling;                   ///< indices into pos of activated cells still sinking
    int gameseed = 0;                           ///< the round's seed of the block hash

    Vec2 playpos{0};          ///< walker position, tile units
    int direction = 0;        ///< heading: 0 +x, 1 +y, 2 -x, 3 -y
    int speed = 0;            ///< 0 standing, 1 walking
    int dirx = 0, diry = 1;   ///< unit step of the heading
    int turndirection = 0;    ///< forced turning side of the displayed facing after a bounce: -1, 0, +1
    float showdirection = 0;  ///< displayed facing, degrees 0 .. 360; drives the eyes' glance
    float eyedir = 0;         ///< eye yaw, degrees
    std::array<Vec3, 2> feet{}, feetd{}, feeta{},
        feeto{};  ///< per foot (0 left, 1 right): position, velocity, acceleration, target

    int gameover = 3;         ///< the framework's game state, mirrored
    int score = 0;            ///< gems this round
    double gameovertime = 0;  ///< game time of the splash

private:
    void falls(cpos& c);
    void createpos(int xa, int ya);

    WalkerScene& scene_;
    EngineRandom& random_;
};

}  // namespace mg::arcade
