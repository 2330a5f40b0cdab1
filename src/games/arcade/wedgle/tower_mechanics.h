// The rules of the tower-stacking game: five towers, the block that swings over the tower top, and the drop with
// its snap help, cut, fusing, tone, coin and miss, plus the level-by-level twist of tower 3. Plain values; every
// visible or audible effect goes through the TowerScene interface, so the rules run without a scene.
//
// Coordinates are the tower root's local units (x and z horizontal, y up). A block is described on a grid of
// screenW x screenH units centred on the tower axis by its lowest corner (posX, posY) and its extents (blockW,
// blockH); grid point (gx, gy) at height y is local (gx - screenW / 2, y, gy - screenH / 2).
#pragma once

#include "engine/math.h"
#include "engine/scene.h"

#include <vector>

namespace mg::arcade {

/// What sets one tower apart.
struct TowerShape {
    int trakig;          ///< full block width and depth, local units
    int blockheight;     ///< height units of one block
    int firstheight;     ///< height multiple of the base block
    int helper;          ///< snap help distance, grid units (Manhattan); 0 for none
    int helpmax;         ///< scale of the help's fading with the height of the block below; 0 for no fading
    float swingSeconds;  ///< period of the swing
};

/// Towers 1 to 5.
inline constexpr TowerShape kTowers[] = {
    {.trakig = 32, .blockheight = 4, .firstheight = 1, .helper = 0, .helpmax = 0, .swingSeconds = 5.0f},
    {.trakig = 32, .blockheight = 8, .firstheight = 1, .helper = 2, .helpmax = 4, .swingSeconds = 5.0f},
    {.trakig = 32, .blockheight = 4, .firstheight = 1, .helper = 0, .helpmax = 0, .swingSeconds = 5.0f},
    {.trakig = 16, .blockheight = 4, .firstheight = 6, .helper = 0, .helpmax = 0, .swingSeconds = 3.15f},
    {.trakig = 16, .blockheight = 3, .firstheight = 8, .helper = 0, .helpmax = 0, .swingSeconds = 3.15f},
};

/// The shape of tower `tower`; any number outside 1..5 gets tower 1's.
const TowerShape& towershape(int tower);

/// One block of the tower.
struct mycube {
    GameObject o;                ///< the block's object, a child of the tower root
    int h = 0;                   ///< height in block units; a fuse adds the heights of the two blocks
    float destdeg0 = 0;          ///< twist target about the vertical axis, degrees (tower 3)
    float currdeg0 = 0;          ///< twist now, degrees: the object's local yaw
    float currdeg1 = 0;          ///< shear angle built into the mesh, degrees
    std::vector<Vec3> vertices;  ///< the mesh's vertices as the block was placed; the twist rebuilds from them
    int fixlevel = 0;            ///< 1 once the block's offset has been baked into its vertices
    float y = 0;                 ///< local height of the block's centre as last placed or seen
};

/// A cut-off piece: rectangle A, and rectangle B for the other arm of an L (equal to A for a plain strip), in
/// grid units relative to the drop centre c0.
struct DebrisPiece {
    Vec2 amin{0}, amax{0};  ///< rectangle A
    Vec2 bmin{0}, bmax{0};  ///< rectangle B
    /// Whether the piece is an L of two different rectangles.
    bool isL() const { return amin != bmin || amax != bmax; }
};

/// The cut-off part of a block oldW x oldH that keeps [news0, news1] (all relative to the drop centre).
DebrisPiece debrisof(int oldW, int oldH, Vec2 news0, Vec2 news1);

/// The snap tolerance, grid units, of a tower's help over a block of height multiple `hbelow` (0 when there is
/// none): the help fades as the block below grows taller.
int snaptolerance(int helper, int helpmax, int hbelow);

/// The twist's shear of a block's vertices: a vertex at fraction f = 1 - (y / height + 0.5) from the top face
/// turns by s x f degrees about (px, pz). `height` is the block's full local height.
std::vector<Vec3> shearvertices(const std::vector<Vec3>& vertices, float s, float height, float px, float pz);

/// Texture coordinates of the projection from above: one tile of rectangle `tile` per `repeat` x `repeat`
/// square, shifted by (ox, oy) local units.
std::vector<Vec2> projectuv(const std::vector<Vec3>& vertices, Rect tile, float repeat, float ox, float oy);

class TowerMechanics;

/// Everything the rules make happen in the scene and the speaker.
class TowerScene {
public:
    virtual ~TowerScene() = default;
    /// A new kinematic block for rgCube[m.zlevel]: a box of m.blockW x height x m.blockH centred on its origin,
    /// hue m.zlevel mod 16, texture offset (m.diffx, m.diffy).
    virtual GameObject spawnblock(const TowerMechanics& m, int h) = 0;
    /// Destroys a block or piece.
    virtual void destroyblock(GameObject o) = 0;
    /// Puts o's centre at grid point `grid` and local height y.
    virtual void placeblock(GameObject o, Vec2 grid, float y) = 0;
    /// Gives the dropped block D its kept footprint [lo, hi] (relative to its centre) and height multiple h, then
    /// its hue and the pre-drop texture offset (m.ldiffx, m.ldiffy); it stays kinematic.
    virtual void reshapeblock(const TowerMechanics& m, mycube& D, Vec2 lo, Vec2 hi) = 0;
    /// Lets a piece fall, placed at grid point c0 and height top.
    virtual void dropdebris(const TowerMechanics& m, const DebrisPiece& piece, Vec2 c0, float top) = 0;
    /// Sets every block of the tower free.
    virtual void collapse() = 0;
    /// The drop tone i, 0 to 6.
    virtual void playtone(int i) = 0;
    /// The fail sound.
    virtual void playfail() = 0;
    /// The level beacon, sent on a miss.
    virtual void reportscore() = 0;
    /// One coin.
    virtual void addcoin() = 0;
    /// A miss ended the round: offer the coins video and draw the eye to sharing.
    virtual void missed() = 0;
    /// Tower 3's twist: the block's offset baked into its mesh and collider.
    virtual void bake(mycube& block) = 0;
    /// Tower 3's twist: the block's mesh rebuilt sheared by s degrees.
    virtual void shear(mycube& block, float s) = 0;
    /// Tower 3's twist: the block's local yaw, degrees.
    virtual void turn(mycube& block, float degrees) = 0;
};

/// The tower's state and rules.
class TowerMechanics {
public:
    explicit TowerMechanics(TowerScene& scene) : scene_(scene) {}

    /// Resets the round for `tower` and places the base block; in play also spawns the first sliding block.
    /// The scene's old blocks are destroyed (debris is the scene's own business).
    void init(double nowg);
    /// Drops the sliding block (from init: places the base block) and spawns the next one.
    void newblock(double nowg);
    /// Appends a new block of the current footprint to rgCube.
    void newblocksprite();
    /// The swing: `rotum`, `fotum` and, while not ended, the sliding block's grid corner.
    void plupp(double nowg);
    /// Puts the sliding block at its swing position on the tower top (only while playing).
    void putta();
    /// Local centre height of a one-unit block resting on the block below the sliding block.
    float ltoppos() const;
    /// Tower 3: new twist targets, each lower block 8 degrees more.
    void turningtorso();
    /// Every frame while playing: bakes block offsets and, in tower 3, turns and shears the blocks.
    void xturningtorso(double nowg);

    /// Grid point to local position.
    Vec3 localof(Vec2 grid, float y) const { return {grid.x - screenW * 0.5f, y, grid.y - screenH * 0.5f}; }
    /// Local height of a block of height multiple h.
    float heightof(int h) const { return krakig * float(blockheight * h); }
    /// The sliding block, or null when there is none.
    mycube* sliding() { return zlevel >= 1 ? &rgCube[zlevel - 1] : nullptr; }

    // Inputs the controller keeps up to date.
    int tower = 5;        ///< the current tower, 1 to 5
    int gameover = 3;     ///< the framework's game state, mirrored
    bool soundon = true;  ///< sound effects are not muted
    int maxdebris = 32;   ///< most debris pieces kept (enforced by the scene)

    // Shape of the current tower.
    int trakig = 32;         ///< full block width and depth, local units
    float krakig = 2;        ///< trakig / 16: local height of one height unit
    int blockheight = 4;     ///< height units of one block
    int firstheight = 1;     ///< height multiple of the base block
    int helper = 0;          ///< snap help distance
    int helpmax = 0;         ///< snap help's scale
    float eachP = 0.1f;      ///< scale of the tower root: one block width is 3.2 world units
    int sblockW = 32;        ///< texture repeat, local units
    int sblockH = 32;        ///< texture repeat, local units
    int screenW = 128;       ///< grid size: sets the swing amplitude
    int screenH = 128;       ///< grid size
    float swingSeconds = 5;  ///< swing period

    // The sliding block and the last drop.
    int blockW = 32, blockH = 32;  ///< footprint of the sliding block
    int posX = 48, posY = 48;      ///< grid corner of the sliding block, rounded
    float fposX = 48, fposY = 48;  ///< grid corner of the sliding block
    int lposX = 0, lposY = 0;      ///< grid corner of the last placed block
    float diffx = 0, diffy = 0;    ///< texture offset that keeps the pattern continuous across cuts
    float ldiffx = 0, ldiffy = 0;  ///< the texture offset before the current drop
    Vec2 news0{0}, news1{0};       ///< corners of the kept footprint relative to the drop centre

    std::vector<mycube> rgCube;  ///< the blocks from the bottom up; entry zlevel - 1 slides while playing
    int zlevel = 0;              ///< entries of rgCube in use
    int ylevel = 0;              ///< blocks made this round, the base block included; level = ylevel - 1
    int hitcnt = 0;              ///< exact drops of the round: picks the tone

    double pluppat = 0;    ///< game time of the last drop: the swing's phase origin, s
    float fotum = 0;       ///< swing phase, -1 to 1; -1 at the moment of a drop
    float rotum = 0;       ///< swing direction, radians
    float skrotum = 0;     ///< 0 or pi, alternating with each level
    double oldt = 0;       ///< game time of the previous twist step, s
    double animto = 0;     ///< the end animation runs at least until then, s
    double animtomax = 0;  ///< and at most until then, s
    double starttime = 0;  ///< game time at which the round began, s

private:
    TowerScene& scene_;
};

}  // namespace mg::arcade
