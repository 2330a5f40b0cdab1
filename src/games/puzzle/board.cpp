/*
 * Builds the linked grid of cells and copies tiles between a cell's current fields and its save
 * slots.
 */
#include "games/puzzle/board.h"

#include <algorithm>

namespace mg::puzzle {

void Situation::build(int w, int h, double now) {
    blocksh = h;
    blocksw = w;
    blockswh = w * h;
    blockswhmax = std::max(w, h);
    // The extra cell 0 keeps all its links at 0, so following a link off the board leads nowhere
    // further.
    rgBlock.assign(static_cast<size_t>(blockswh) + 1, block{});
    for (int i = 1; i <= blockswh; i++) {
        block& b = rgBlock[i];
        b.animstart = b.animend = now;
        // xof and yof divide by blocksw, which must be set before this loop. On a board 4 wide and
        // 3 high, cell 5 has x 0 and y 1: E 6, S 9, N 1, SE 10, NE 2, and 0 for all west links.
        const int x = xof(i), y = yof(i);
        const bool e = x<w - 1, s = y<h - 1, wv = x> 0, n = y> 0;
        b.dir[block::DIR_E] = e ? i + 1 : 0;
        b.dir[block::DIR_S] = s ? i + w : 0;
        b.dir[block::DIR_W] = wv ? i - 1 : 0;
        b.dir[block::DIR_N] = n ? i - w : 0;
        b.dir[block::DIR_SE] = s && e ? i + w + 1 : 0;
        b.dir[block::DIR_SW] = s && wv ? i + w - 1 : 0;
        b.dir[block::DIR_NE] = n && e ? i - w + 1 : 0;
        b.dir[block::DIR_NW] = n && wv ? i - w - 1 : 0;
    }
}

void Situation::keep(const TileCopy& copy) {
    for (int i = 1; i <= blockswh; i++) {
        block& c = rgBlock[i];
        c.*copy.objtype = c.objtype;
        c.*copy.tcnt = c.tcnt;
        c.*copy.orgpos = c.orgpos;
        c.*copy.o = c.o;
    }
}

void Situation::takeback(const TileCopy& copy) {
    for (int i = 1; i <= blockswh; i++) {
        block& c = rgBlock[i];
        c.objtype = c.*copy.objtype;
        c.tcnt = c.*copy.tcnt;
        c.orgpos = c.*copy.orgpos;
        c.o = c.*copy.o;
    }
}

void Situation::save_0() {
    // Saves the kind alone, without side or object.
    for (block& b : rgBlock) b.objtype_0 = b.objtype;
}
void Situation::restore_0() {
    for (block& b : rgBlock) b.objtype = b.objtype_0;
}
void Situation::save_1() {
    for (block& b : rgBlock) b.objtype_1 = b.objtype;
}
void Situation::restore_1() {
    for (block& b : rgBlock) b.objtype = b.objtype_1;
}

}  // namespace mg::puzzle
