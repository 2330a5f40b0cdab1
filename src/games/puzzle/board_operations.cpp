// Building and rearranging the board without animation, and the end count.
#include "games/puzzle/puzzle_rules.h"

#include <utility>

namespace mg::puzzle {

// Old objects are destroyed and their handles cleared before build lays out the new size; with no
// destroyobject callback set, the handles are just dropped.
void PuzzleRules::reinit(int w, int h) {
    for (block& c : s.rgBlock) {
        if (c.o && destroyobject) destroyobject(c.o);
        c.o = GameObject{};
    }
    s.build(w, h, nowg);
}

void PuzzleRules::freezeit() {
    for (int i = 1; i <= s.blockswh; i++) s[i].orgpos = i;
}

// The side tcnt and the animation times stay with the cell, so doflipmove swaps tcnt itself before
// it calls this.
void PuzzleRules::logicswap(int i0, int i1) {
    block& a = s[i0];
    block& b = s[i1];
    std::swap(a.o, b.o);
    std::swap(a.objtype, b.objtype);
    std::swap(a.orgpos, b.orgpos);
    std::swap(a.orgtcnt, b.orgtcnt);
}

void PuzzleRules::saveit() { s.keep(kRetryCopy); }

void PuzzleRules::restoreit() { s.takeback(kRetryCopy); }

int PuzzleRules::countends() {
    int cubes = 0;
    fliptarget = flipunfinished = 0;
    for (int i = 1; i <= s.blockswh; i++) {
        if (iscube(s.kind(i))) {
            cubes++;
        } else {
            fliptarget++;
            if (s[i].tcnt == 1) flipunfinished++;
        }
    }
    return cubes;
}

// The operand order matters: countends() recomputes flipunfinished, which the second test then
// reads.
bool PuzzleRules::iswon() { return countends() == 0 && flipunfinished == 0; }

}  // namespace mg::puzzle
