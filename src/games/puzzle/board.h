// The tile puzzle's board: w x h cells numbered from 1 row by row from the top left, cell 0 a dummy that stands for
// "no cell" in every link, and the 54 tile kinds. Plain values: the board runs without a scene, and its scene
// objects are only handles (null in tests).
#pragma once

#include "engine/scene.h"

#include <array>
#include <vector>

namespace mg::puzzle {

/// The tile kinds. Values are stable: tables and pictures are indexed by them.
enum otypes : int {
    ot_null = 0,  ///< no tile: the pipe hole, an emptied match cell, the dummy cell
    ot_blank,     ///< turns only as part of another tile's pattern
    ot_hshift,    ///< a tap swaps its E and W neighbours
    ot_vshift,    ///< a tap swaps its N and S neighbours
    ot_hflip,
    ot_vflip,
    ot_nineflip,
    ot_oneflip,
    ot_green,  ///< ring tile: shows its face while it is one of eight greens around some cell
    ot_centerflip,
    ot_eightflip,
    ot_fourflip,
    ot_fourdflip,
    ot_fiveflip,
    ot_fivedflip,
    ot_sixvflip,
    ot_sixhflip,
    ot_threefflip,
    ot_threebflip,
    ot_twofflip,
    ot_twobflip,
    ot_rowhflip,
    ot_rowvflip,
    ot_twohflip,
    ot_twovflip,
    ot_cbns,  ///< pipes: cb + openings (n, s, e, w); a doubled letter is an end piece
    ot_cbew,
    ot_cbne,
    ot_cbnw,
    ot_cbse,
    ot_cbsw,
    ot_cbnn,
    ot_cbss,
    ot_cbee,
    ot_cbww,
    ot_cbcenter,  ///< pipe without openings, closed by itself
    ot_cbnone,    ///< pipe without openings that is never closed; nothing places it
    ot_su1,       ///< digits 1..9: kind - 36
    ot_su2,
    ot_su3,
    ot_su4,
    ot_su5,
    ot_su6,
    ot_su7,
    ot_su8,
    ot_su9,
    ot_ma0,  ///< match-three cubes of colours 0..7: kind - 46
    ot_ma1,
    ot_ma2,
    ot_ma3,
    ot_ma4,
    ot_ma5,
    ot_ma6,
    ot_ma7,
    ot_count
};

inline bool isshift(otypes k) { return k == ot_hshift || k == ot_vshift; }
inline bool ispipe(otypes k) { return k >= ot_cbns && k <= ot_cbnone; }
inline bool isdigit(otypes k) { return k >= ot_su1 && k <= ot_su9; }
inline bool iscube(otypes k) { return k >= ot_ma0 && k <= ot_ma7; }
/// The flip-puzzle kinds, ot_hflip..ot_twovflip less ot_green.
inline bool isflipkind(otypes k) { return k >= ot_hflip && k <= ot_twovflip && k != ot_green; }
/// The digit 1..9 of a digit kind, 0 for any other kind.
inline int digitof(otypes k) { return isdigit(k) ? k - 36 : 0; }

/// One cell of the board.
struct block {
    static constexpr int DIR_E = 0, DIR_S = 1, DIR_W = 2, DIR_N = 3, DIR_SE = 4, DIR_SW = 5, DIR_NE = 6, DIR_NW = 7;
    static constexpr int DIRS = 8;
    /// The opposite of E, S, W, N; other slots map to themselves.
    static int opposite(int dir) { return dir < 4 ? (dir + 2) % 4 : dir; }

    GameObject o;              ///< the tile's object; null for an empty cell
    double animstart = 0;      ///< game-clock start of the cell's latest queued animation, seconds
    double animend = 0;        ///< its end; the cell's next animation starts no earlier
    int lmodify = -1;          ///< the move count at the cell's last change
    bool matchmarked = false;  ///< the cube belongs to a line of three
    double matchmarkedt = 0;   ///< game-clock time from which a marked cube may vanish
    otypes objtype_t0 = ot_null, objtype_t1 = ot_null;  ///< pipe scrambler snapshots 0 and 1
    int orgpos_t0 = 0, orgpos_t1 = 0;
    int tcnt_t0 = 0, tcnt_t1 = 0;
    GameObject o_t0, o_t1;
    otypes objtype = ot_null;                         ///< the current tile kind
    otypes objtype_0 = ot_null, objtype_1 = ot_null;  ///< the board's two kind save slots
    bool donedelay = false;                           ///< visited mark of the pipe turn wave
    int save_tcnt = 0;                                ///< retry copy of tcnt, objtype, orgpos and o
    otypes save_objtype = ot_null;
    int save_orgpos = 0;
    GameObject save_o;
    int tcnt = 0;                 ///< side shown: 0 face, 1 back
    int orgtcnt = 0;              ///< side in the solved layout; always 0
    int orgpos = 0;               ///< the cell this tile stood on in the solved layout
    int permhit = 0;              ///< scramble taps made on this cell
    int wantflip = 0;             ///< the side the settle pass wants shown
    double wantflipwhen = 0;      ///< earliest game-clock time at which the settle pass may turn the tile
    std::array<int, DIRS> dir{};  ///< neighbour cells by slot, 0 off the board
};

/// One of the places where a cell keeps a copy of its tile (kind, side, solved place and object): the retry copy
/// and the pipe scrambler's two snapshots.
struct TileCopy {
    otypes block::*objtype;
    int block::*tcnt;
    int block::*orgpos;
    GameObject block::*o;
};
inline constexpr TileCopy kRetryCopy{&block::save_objtype, &block::save_tcnt, &block::save_orgpos, &block::save_o};
inline constexpr TileCopy kSnapshot0{&block::objtype_t0, &block::tcnt_t0, &block::orgpos_t0, &block::o_t0};
inline constexpr TileCopy kSnapshot1{&block::objtype_t1, &block::tcnt_t1, &block::orgpos_t1, &block::o_t1};

/// The board: its size and cells.
struct Situation {
    int blocksw = 0;             ///< columns w
    int blocksh = 0;             ///< rows h
    int blockswh = 0;            ///< playable cells, w*h
    int blockswhmax = 0;         ///< max(w, h)
    std::vector<block> rgBlock;  ///< cells 0..w*h, 0 the dummy

    /// A fresh board of w x h empty cells with their links; every cell's animation times set to `now`.
    void build(int w, int h, double now);
    int xof(int i) const { return (i - 1) % blocksw; }
    int yof(int i) const { return (i - 1) / blocksw; }
    block& operator[](int i) { return rgBlock[i]; }
    const block& operator[](int i) const { return rgBlock[i]; }
    otypes kind(int i) const { return rgBlock[i].objtype; }
    /// The neighbour of cell i in a direction slot, 0 when off the board.
    int nb(int i, int dir) const { return rgBlock[i].dir[dir]; }

    /// Copies the tile of every cell 1..w*h into the given copy / back from it.
    void keep(const TileCopy& copy);
    void takeback(const TileCopy& copy);

    void save_0();
    void restore_0();
    void save_1();
    void restore_1();
};

}  // namespace mg::puzzle
