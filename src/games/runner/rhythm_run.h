// The rhythm runner's rules, without a scene: the track generator with its guide path, the obstacle builders'
// logic phases, the two clocks, the ball's steering and hop, and the hit, fall and jump-pad tests.
//
// A ball rolls along a five-lane track at 85 beats a minute, four rows a beat. A track is a function of its seed:
// every structural choice comes from stateless hashes of the seed and the row, and the generator `r` is re-seeded
// from a hash of (try, row, seed) before each placement try, so every draw below counts, discarded ones too.
//
// The scene enters only through `RhythmLooks`: the rules call it to dress accepted objects, to place moved ones and
// to play sounds. With the default looks (which do nothing) the rules run headless, as the tests and bots use them.
// Main thread only; the rules draw from the app-wide generator `r`.
#pragma once

#include "games/runner/track_object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mg {

/// The ball's sounds.
enum class BallSound { bonk, klirr, crash, fall, jump };

/// What the rules ask of the scene. Every hook defaults to nothing.
class RhythmLooks {
public:
    virtual ~RhythmLooks() = default;
    /// The visual phase of an accepted obstacle of kind 1..6; `second` is the gate's top bar, else null.
    virtual void dressObstacle(int /*kind*/, gg& /*first*/, gg* /*second*/) {}
    /// A decoration slab: slab 0 or 1, turned by `quarters` quarter turns.
    virtual void dressDeco(gg& /*o*/, int /*slab*/, int /*quarters*/) {}
    /// A floor tile; `hidden` keeps only its collision slab.
    virtual void dressFloor(gg& /*o*/, bool /*hidden*/, bool /*heli*/, bool /*jump*/) {}
    /// A floor tile or decoration was moved; `sink` is how far its tile has sunk, units.
    virtual void placeFloor(gg& /*o*/, float /*sink*/) {}
    /// An obstacle was moved; `w` is its rows ahead of the ball by the run clock.
    virtual void placeObstacle(gg& /*o*/, float /*w*/) {}
    /// One of the ball's sounds.
    virtual void ballSound(BallSound /*s*/) {}
    /// A line for the engine log (shown in debug mode or with --verbose).
    virtual void log(const std::string& /*line*/) {}
    /// A line for the debug log.
    virtual void debug(const std::string& /*line*/) {}
};

/// The rhythm runner's run: generator, clocks, ball and collision.
class RhythmRun {
public:
    static constexpr float BPM = 85.0f;           ///< beats a minute; four rows a beat
    static constexpr int jumplength = 4;          ///< rows of a hop
    static constexpr int voidjump = -10;          ///< no hop yet
    static constexpr float restartdemo = 10.0f;   ///< rows of run clock over which the track slows after a run
    static constexpr int zmod = 256;              ///< grid rows
    static constexpr int xmod = 5;                ///< lanes
    static constexpr int zmodclear = 128;         ///< a grid row this far ahead of a new row is cleared
    static constexpr int zmodgenerate = 64;       ///< rows generated ahead of `ytime`
    static constexpr int zmodfloor = 32;          ///< floor tiles are made this far behind the front
    static constexpr int checkstepsi = 400;       ///< samples of the guide clearance test
    static constexpr int checkstepsfi = 256;      ///< samples of the object overlap test
    static constexpr int lookmax = 25;            ///< half-window of the guide samples, rows
    static constexpr int maxmaxcaref = 32;        ///< half-window of the object samples, rows
    static constexpr int granularity = 8;         ///< guide samples a row
    static constexpr int granularityf = 4;        ///< object samples a row
    static constexpr size_t maxobstacles = 1334;  ///< generation pauses beyond this many live obstacles

    /// The rules call `looks`, which must outlive them.
    explicit RhythmRun(RhythmLooks& looks);

    // ---- Run loop ----
    /// The first half of a frame step: remembers the displayed row and advances the clocks. True when the end
    /// panel's state begins on this frame.
    bool beginframe(float diffg);
    /// The second half, once no button took the frame: score, ball, generation and the object update.
    void play(float dragx, float diffg);
    /// The game's start: the sample orders are shuffled, a run is set up and the attract state begins.
    /// `clockseed` is the seed a first start without a stored seed takes.
    void start(int32_t clockseed);
    /// Starts a run on the same track, or on a new one drawn from `clockseed` when `restart` is set (or no seed is
    /// set yet).
    void restartgame(bool restart, int32_t clockseed);
    /// Advances the run clock by a frame of `diffg` game seconds and the displayed row after it. True when the end
    /// panel's state begins on this frame.
    bool stepclocks(float diffg);
    /// The beat sound of the row reached this frame, if any (rows skipped within a frame make none).
    std::optional<BallSound> beat() const;
    /// Steering toward the finger's `dragx` (-1..1 across the screen), the ball's row and its hop height.
    void stepball(float dragx, float diffg);
    /// The generator step: extends the track to 64 rows ahead of the displayed row.
    void fixit();
    /// Moves every track object, sinks dropped tiles, culls what lies 25 rows behind, and tests the ball against
    /// the obstacles, the holes and the pads, which may end the run.
    void updateobjects();

    // ---- Track grid ----
    /// ORs `or_` into the cell (row y, lane x) and raises its drop row to `when`; any bit but a lone drop cancels
    /// the drop.
    void blockor(int x, int y, int or_, int when);
    /// The flag of the cell (row y, lane x).
    int blockget(int x, int y) const;
    /// The cell of track row y (any int) and lane x (clamped to the track).
    blockinfo& cell(int y, int x);
    const blockinfo& cell(int y, int x) const;

    // ---- Guide ----
    /// The ideal path at row t: lateral position, t, height.
    Vec3 guidepositionat(float t);
    /// The guide's lane target for half-row time h, -5..5.
    float rat(float h) const;
    /// The row at which the hop governing row r started, or -10.
    int jumpbase(int r);
    /// Forgets the jump memo.
    void clearjumpbcache();
    /// Whether r is a row at which the guide takes off.
    static bool isjumprow(int r);

    // ---- Builders (logic phase with `really` false, visual phase with it true) ----
    /// Builds obstacle kind `nnn` (1..6) into the references.
    void trysome(bool really, int nnn, std::unique_ptr<gg>& ggg1, std::unique_ptr<gg>& ggg2);
    void tryhammer1(bool really, std::unique_ptr<gg>& ggg, int version);
    void tryhblock(bool really, std::unique_ptr<gg>& ggg, bool fix);
    void tryheli(bool really, std::unique_ptr<gg>& ggg, int w);
    void tryport(bool really, std::unique_ptr<gg>& ggg, std::unique_ptr<gg>& ggg2);
    void tryghost(bool really, std::unique_ptr<gg>& ggg, bool fix);
    /// A decoration slab into an existing object.
    void trydeco(gg& ggg);
    /// A floor tile into an existing object.
    void tryfloor(gg& ggg, bool hidden, bool heli, bool jump);
    /// The obstacle kind that every try of row R asks for (0: none).
    int kindofrow(int R) const;

    // ---- Helpers ----
    /// The two triangles of the square of half-size h around (x, y).
    static std::vector<Vec2> square(float x, float y, float h);
    /// A floor tile's tilt as it sinks by D: Euler angles in degrees.
    static Vec3 floortilt(uint64_t seed, float ttl, float px, float D, float rot);
    /// A float truncated to an unsigned 64-bit word; negative values and NaN give 0, large ones saturate.
    static uint64_t toword(float v);

    // ---- Game state the framework shows ----
    int gameover = 3;             ///< framework game state: 3 attract, 0 running, -1 ending, -2 end panel
    int score = 0;                ///< rows run
    uint64_t seed_game = 0;       ///< the track's seed (the low 32 bits are stored)
    bool is_restartable = false;  ///< restart and next level are offered

    // ---- Run state ----
    Vec3 playerpos{0};                               ///< the ball: x lateral (-2.5..2.5), y row, z hop height
    int jumppos = voidjump;                          ///< row at which the current hop started
    float gameoveratp = 0;                           ///< displayed row at which the run ended
    int gameovertype = 0;                            ///< how the run ended: 1 hit, -1 fell
    std::vector<std::unique_ptr<gg>> g;              ///< live obstacles, in generation order
    std::vector<std::unique_ptr<gg>> gp;             ///< floor tiles and decorations
    float ytime0 = 0;                                ///< base of `ytime` while it slows or catches up
    float ytime = 0;                                 ///< displayed row: ball row, camera, beat, generation window
    float xtime = 0;                                 ///< run clock, rows
    float lytime = 0;                                ///< `ytime` at the start of the frame step
    int lwhen = 0;                                   ///< last generated row
    float more1 = 0.05f;                             ///< outline margin of the obstacle meshes
    std::array<int, checkstepsi> rgcheckstepsi{};    ///< order of the guide clearance samples
    std::array<int, checkstepsfi> rgcheckstepsfi{};  ///< order of the object overlap samples
    int cnt2x = -1;                                  ///< last row third seen by the generator
    std::array<std::array<blockinfo, xmod>, zmod> blocker{};  ///< the track grid ring
    std::array<int, xmod> musthave{};     ///< lane flags of the row being generated: 1 floor, 2 hole, 4 pad
    uint64_t seed_lwhen = 0;              ///< generator seed of the current row
    uint64_t seed_item = 0;               ///< generator seed of the current try
    float paradius = 2.5f;                ///< steering limit and the track's half-width
    float playersize = 0.3f;              ///< half-size of the ball's collision square and its height margin
    float playersizemargin = 0.75f;       ///< half-size of the guide's clearance square
    float playersizev = 0.5f;             ///< ball radius
    int gamecnt = 0;                      ///< runs started
    std::array<int, 1337> jumpbcache{};   ///< jump memo: values
    std::array<int, 1337> jumpbcachep{};  ///< jump memo: keys

private:
    void placeslot(int R, std::array<int, xmod>& committed);
    bool clearsguide(gg& c);
    bool clearsothers(gg& c, int R);
    void lanefloor(int R, Vec3 before, Vec3 at, Vec3 after);
    void floorrow(int m);
    void provisionalrow(gg& o);
    /// What a floor tile and a decoration slab share: no spin, the provisional row and the draws that go with it.
    void stillpiece(gg& o);
    int jumpbaser(int r);
    int jumpbaser2(int r);

    RhythmLooks& looks_;
};

}  // namespace mg
