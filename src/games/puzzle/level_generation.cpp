// Levels: the board size and layout from the level number and the player's recent results, the scramble, the two
// tutorial boards with their demonstration, and the move limit.
#include "assets/r.h"
#include "games/puzzle/puzzle_rules.h"

#include <array>

namespace mg::puzzle {

namespace {

/// The tutorial boards, row by row from the top; both are solved as laid out.
constexpr std::array<otypes, 9> kFlipTutorial = {ot_blank, ot_hflip,   ot_oneflip, ot_vflip, ot_blank,
                                                 ot_blank, ot_oneflip, ot_blank,   ot_blank};
constexpr std::array<otypes, 9> kPipeTutorial = {ot_cbse, ot_cbew, ot_cbww, ot_cbns, ot_cbee,
                                                 ot_cbsw, ot_cbnn, ot_null, ot_cbnn};

/// A generated level that the settle pass alone would win is generated again; this many times at most.
constexpr int kMaxRegenerations = 1000;

// The upper bound of randomrange is exclusive, so the boost is 0 to 1, 0 to 2 or 0 to 3 as the
// record grows.
int sizeboost(int rec) { return r::randomrange(0, rec < 4 ? 2 : rec < 6 ? 3 : 4); }
int side(float v, int base) { return static_cast<int>(2 * v) + base; }

}  // namespace

// Seeds once from the level number, so the same level and record repeat the same draws. A
// regeneration continues the sequence; seeding again inside the loop would just rebuild the
// rejected board.
void PuzzleRules::reallypopulate() {
    suhit = mahit = 0;
    r::randomseed(record.trackLevel);
    for (int regenerations = 0;; regenerations++) {
        reallypopulate2();
        // Only kFlip can need another scramble, when no tile ended up reversed. Each further
        // attempt scrambles the board as the last one left it, with freezeit() taking that as the
        // new origin.
        for (int attempt = 0; attempt < 11; attempt++) {
            freezeit();
            permutate(gametype);
            makesoup(gametype);
            if (gametype != kFlip) break;
            bool reversed = false;
            for (int i = 1; i <= s.blockswh; i++) reversed = reversed || s[i].tcnt == 1;
            if (reversed) break;
        }
        if (intutorial || !startswon() || regenerations >= kMaxRegenerations) return;
    }
}

void PuzzleRules::reallypopulate2() {
    moves_enabled = true;
    moves = 0;
    moves_max = 0;
    doanim = false;
    moves_maxroot = moves_lowerlimit = moves_maxposs = moves_upperlimit = 0;
    intutorial = false;
    for (int k = 0; k < 3; k++) r::randomvalue();  // unused draws; dropping them would change every level
    if (gametype == kDigits || gametype == kMatch) didtutorial = 1;
    // The tutorial returns before any size is drawn and leaves moves_enabled off, so it has no
    // move limit in force.
    if (didtutorial == 0 && (gametype == kFlip || gametype == kPipes)) {
        intutorial = true;
        moves_enabled = false;
        moves_max = moves_maxroot = moves_lowerlimit = 0;
        reinit(3, 3);
        const auto& board = gametype == kFlip ? kFlipTutorial : kPipeTutorial;
        for (int i = 1; i <= 9; i++) s[i].objtype = board[i - 1];
        return;
    }
    const int rec = record.rec(), w10 = record.trackW10;
    int w = 3, h = 3, differxmin = 0, differxmax = 0;
    switch (gametype) {
        case kFlip:
        case kPipes: {
            r::randomvalue();
            r::randomvalue();
            const int g = sizeboost(rec);
            const float a = r::randomvalue(), b = r::randomvalue();
            w = side(a, g + 3);
            h = side(b, g + 3);
            // On boards of at least 4 x 4 the weight total may be only one of two values, for
            // example 2 or 3 below record 4. On smaller ones the allowance of 100 is beyond any
            // total the weights can reach.
            differxmin = rec < 4 ? 1 : rec < 6 ? 2 : 3;
            differxmax = differxmin + (w >= 4 && h >= 4 ? 2 : 100);
            break;
        }
        case kRing: {
            const float a = r::randomvalue(), b = r::randomvalue();
            // Gives sides of 4, 6 or 8: a draw of 0.5 becomes 1.5, truncates to 1 and yields 6.
            w = 4 + 2 * static_cast<int>(3 * a);
            h = 4 + 2 * static_cast<int>(3 * b);
            break;
        }
        case kDigits: {
            // Sides stay multiples of 3, so the boxes are whole: 18 cells below 3, then 6 x 6, one
            // side of 9 from 5 on, and 9 x 9 from 7 on.
            const float a = r::randomvalue();
            if (w10 < 3) {
                w = a < 0.5f ? 6 : 3;
                h = a < 0.5f ? 3 : 6;
            } else {
                w = h = 6;
            }
            if (w10 >= 5) {
                if (r::randomvalue() < 0.5f)
                    w = 9;
                else
                    h = 9;
            }
            if (w10 >= 7) w = h = 9;
            break;
        }
        case kMatch:
            r::randomvalue();
            r::randomvalue();
            w = h = 9;
            break;
        default:
            break;
    }
    reinit(w, h);
    moves = 0;
    populate(gametype, differxmin, differxmax);
}

// The limits apply in order, so the lower limit wins over both caps; a cap of 0 is ignored. With
// trackW10 at 7, a root of 2 gains 3 * 4 / 2 = 6 spare moves, and an upper limit of 4 cuts the 8
// back to 4.
void PuzzleRules::setmaxmoves() {
    moves = 0;
    moves_max = moves_maxroot;
    const int a = record.trackW10;
    if (a <= 9) moves_max += (10 - a) * (11 - a) / 2;  // fewer recent wins, more spare moves
    if (moves_maxposs >= 1 && 2 * moves_max > 3 * moves_maxposs) moves_max = 3 * moves_maxposs / 2;
    if (moves_upperlimit >= 1 && moves_max > moves_upperlimit) moves_max = moves_upperlimit;
    if (moves_max < moves_lowerlimit) moves_max = moves_lowerlimit;
}

// Plays the fixed taps for the 3 x 3 board: cells 3, 7, 2, 4 for kFlip and 9, 8, 7, 8, 2 for
// kPipes. STOPhammertime() after each tap raises every cell to the latest end time, so the next
// tap's animations queue behind it.
void PuzzleRules::tutmove() {
    if (!intutorial) return;
    const int w = 3;
    STOPhammertime();
    doanim = true;
    const std::array<int, 4> flipTaps = {3, 2 * w + 1, 2, w + 1};
    const std::array<int, 5> pipeTaps = {2 * w + 3, 2 * w + 2, 2 * w + 1, 2 * w + 2, 2};
    auto tap = [&](int cell) {
        reallyhit(cell);
        matchit();
        STOPhammertime();
    };
    if (gametype == kFlip)
        for (int c : flipTaps) tap(c);
    else if (gametype == kPipes)
        for (int c : pipeTaps) tap(c);
}

// Settles a copy, so the real board and its animation queue stay as they are. The copy carries the
// same object handles, hence its destroy callback is removed first.
bool PuzzleRules::startswon() const {
    PuzzleRules trial = *this;
    trial.doanim = false;
    trial.lanim.clear();
    trial.destroyobject = nullptr;
    trial.matchit();
    return trial.iswon();
}

}  // namespace mg::puzzle
