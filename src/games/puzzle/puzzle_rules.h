// The rules of the tile puzzle, without a scene: the board with its level state, what a tap does in each variant
// (flip, ring, pipes, digits, match-three), the settle pass after every move, the move primitives with their timing,
// and the level generator graded by the play record.
//
// A level is a function of its number: the generator reseeds the app-wide `r` and every draw below is counted,
// the discarded ones too. The primitives change the board at once; while `doanim` is set they also append `anim`
// records to `lanim`, which the scheduler above plays on the game clock. Tile objects are only handles here; with
// none (tests) nothing touches a scene. Main thread only.
#pragma once

#include "engine/math.h"
#include "engine/scene.h"
#include "games/puzzle/board.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace mg::puzzle {

/// The variants; the value is the game's `gametype`.
enum Variant : int { kFlip = 1, kRing = 2, kPipes = 3, kDigits = 4, kMatch = 5 };

/// What the level generator reads of the play record.
struct RecordInputs {
    int trackLevel = 0;  ///< wins plus skips: the level number and seed
    int trackW = 0;      ///< wins
    int trackS = 0;      ///< skips
    int trackW10 = 0;    ///< wins among the newest 10 records
    int rec() const { return trackW + trackS; }
};

/// One queued animation of one tile object; times are game-clock seconds.
struct anim {
    Vec3 axis{0, 0, 1};  ///< rotation axis in world space
    double animstart = 0;
    double animend = 0;
    float rotxstart = 0;      ///< degrees about `axis` at the start
    float rotxend = 0;        ///< and at the end
    GameObject o;             ///< the object moved; null keeps only timing, sounds and removal
    int orgpos = 0;           ///< cell travelled from
    int destpos = 0;          ///< cell travelled to
    int boxflip = 0;          ///< 0 a tile (lift by `height`); 1 or 2 a rolling cube's low or high arc
    float height = 0;         ///< lift toward the viewer for tiles; negative dips into the board
    float tsize = 0;          ///< scale swell; nothing sets it
    bool makesound0 = false;  ///< turn sound at the start
    bool makesound1 = false;  ///< tock at the end
    bool activated = false;   ///< the animation has started
    bool die = false;         ///< fly-away: rises in its second half and hides at the end
};

/// A candidate reverse move of the match-three generator: the cube in i0 moves to i1.
struct swapop {
    int i0 = 0, i1 = 0;
};

class PuzzleRules {
public:
    // Durations of the primitives, seconds.
    static constexpr double uptime = 0.5, downtime = 0.25, spintime = 0.5, stdtime = 0.5;

    // ---- Level state ----
    int gametype = kFlip;        ///< the variant being played
    Situation s;                 ///< the board
    RecordInputs record;         ///< the play record as the generator sees it
    double nowg = 0;             ///< the game clock, seconds; the controller sets it every frame
    int moves = 0;               ///< moves made in this level
    int moves_max = 0;           ///< the move limit
    bool moves_enabled = false;  ///< the limit applies
    int moves_maxroot = 0;       ///< base of the limit, from the scramble
    int moves_lowerlimit = 0;    ///< floor of the limit
    int moves_maxposs = 0;       ///< non-blank cells; the limit is capped at 1.5 times this
    int moves_upperlimit = 0;    ///< cap of the limit when above 0
    bool intutorial = false;     ///< a tutorial board is in play
    int didtutorial = 0;         ///< 1 once a tutorial was won
    bool doanim = false;         ///< primitives queue animations only while set
    float brickheight = 0.45f;   ///< thickness of a tile
    int activatedtile = 0;       ///< the cell shown as selected, 0 none
    int suhit = 0;               ///< first-tapped digit of a swap, 0 none
    int mahit = 0;               ///< selected cube, 0 none
    int lastonrow = -1;          ///< row of the last horizontal pipe slide, -1 none
    int lastoncol = -1;          ///< column of the last vertical pipe slide, -1 none
    int flipunfinished = 0;      ///< reversed tiles at the last end count
    int fliptarget = 0;          ///< cells without a cube at the last end count
    std::vector<anim> lanim;     ///< the scheduler's queue
    /// Destroys a tile object when the board is rebuilt; unset in tests.
    std::function<void(GameObject)> destroyobject;

    // ---- Board (board operations) ----
    /// A fresh empty board of w x h cells; the old cells' objects are destroyed.
    void reinit(int w, int h);
    /// Records the current layout as solved: every cell's `orgpos` is its index.
    void freezeit();
    /// Exchanges o, objtype, orgpos and orgtcnt of two cells; tcnt and times stay.
    void logicswap(int i0, int i1);
    /// Copies kinds, sides, solved places and objects into the retry copy / back.
    void saveit();
    void restoreit();
    /// The end count: sets `flipunfinished` and `fliptarget` and returns the number of cubes.
    int countends();
    /// No cube left and no tile reversed.
    bool iswon();

    // ---- Tap rules and settle pass (tap_rules.cpp) ----
    /// Applies a tap on cell i; true when it made a move.
    bool reallyhit(int i);
    /// The settle pass after every tap.
    void matchit();
    /// Scrambles the solved board and sets the scramble's part of the move limit.
    void permutate(int type);
    static bool isgreen(const Situation& s, std::initializer_list<int> cells);
    static bool isnongreen(const Situation& s, std::initializer_list<int> cells);

    // ---- Flip and ring layouts (flip_ring_layout.cpp) ----
    /// Lays out the solved board of a variant; the bounds limit the flip layout's weight total.
    void populate(int type, int differxmin, int differxmax);
    void populatematch8();

    // ---- Move primitives and timing (move_primitives.cpp) ----
    void doflip(int i, double startat, bool jump, int oi);
    bool will_flip(int pos) const;
    void doflipmove(int i0, int i1, double startat, bool doflip, bool fast);
    void docubemove(int i0, int i1);
    void dofallmove(int i0, int i1, double startat);
    void dotouch(int i, double startat);
    void fubrick(int i, double startat);
    /// Returns the selected tile to rest and raises tile num (toward the viewer for digits, `sudo`).
    void activatetile(int num, bool sudo);
    /// The rotation axis of cell i's animation caused from cell oi (0 none); draws from `r`.
    Vec3 axisofi(int i, int oi);
    /// The free time of the given cells: the latest of the clock and their animation ends and mark times.
    double delaytor(std::initializer_list<int> cells) const;
    /// Every cell's animation end becomes the latest of them and the clock.
    void STOPhammertime();
    /// Queues the reveal: tiles shown on their solved cells, then each travels to its scrambled cell.
    void thawit();
    float getfloatxof(int i) const;
    float getfloatyof(int i) const;
    float getrfloatxof(int i) const { return getfloatxof(i) - (s.blocksw - 1) / 2.0f; }
    float getrfloatyof(int i) const { return (s.blocksh - 1) / 2.0f - getfloatyof(i); }

    // ---- Pipes (pipe_puzzle.cpp) ----
    bool tryfornull(int i, int dir);
    /// How many openings of kind q placed in cell i meet an opening of a settled neighbour: 0, 1 or 2.
    int would15work(int i, otypes q) const;
    void populate15();
    void permutate15();
    void save0();
    void save1();
    void restore1();
    /// Cells whose kind differs from snapshot 0.
    int diff0() const;
    void makesoup(int type);
    void matchit15();
    void matchit15(int i);
    void match15delay(int i, double delay, bool whatever);

    // ---- Digits (digit_puzzle.cpp) ----
    void populatesu();
    void sufliprow(int a, int b);
    void suflipcol(int a, int b);
    void suswap(int a, int b);
    void suflip();
    void suflip9(const int (&n)[9]);

    // ---- Match-three (match_puzzle.cpp) ----
    void populatema();
    bool insertat(Situation& b, otypes o, int i);
    bool insertat(Situation& b, otypes o, int i0, int i1, int i2, int i3);
    static bool hasfloor(const Situation& b, int i);
    static bool hasontop(const Situation& b, int i);
    static bool isobj(const Situation& b, int i);
    /// Line centres of three or more cubes of one colour; stops once the count exceeds max.
    static int matchcnt(const Situation& b, int max);
    bool makeoneblock(Situation& b, bool extra);
    static bool canswapshuffle(const Situation& b, int i0, int i1);
    bool stabletest(Situation& b, int i0, int i1);
    void matchitma();
    bool matchitmafall(Situation& b);

    // ---- Levels (level_generation.cpp) ----
    /// Builds the level of the record's level number; a level that would be won without a move is generated
    /// again from the layout on, without reseeding.
    void reallypopulate();
    void reallypopulate2();
    void setmaxmoves();
    /// The tutorial's demonstration taps; nothing outside a tutorial.
    void tutmove();
    /// The board would be won by the settle pass of the level start alone.
    bool startswon() const;

private:
    void queue(anim a) { lanim.push_back(a); }
    bool tapdigit(int i);
    bool tapcube(int i);
    bool tappipe(int i);
};

}  // namespace mg::puzzle
