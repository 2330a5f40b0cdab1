/*
 * Turns game time and taps into the wheel's progress, hops and end. Each frame advance derives
 * posz from the elapsed time, puts at most one question to the track generator and, if the answer
 * holds a new lane code, starts a move from the old resting place to the new one. collectside and
 * wheel read the state it leaves, so they belong after it in a frame.
 */
#include "games/runner/lane_run.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void LaneRun::startgame(int32_t seed, double nowg) {
    mox.seed = seed;
    gameover = 0;
    pos = 0;
    yesclick = 0;
    bwherex = -1;
    bwherey = 0;
    obwherex = -1;
    obwherey = 0;
    jumpup = 0;
    jumpend = jumpstart = 0;
    score = 0;
    lz = 0;
    lstart = nowg;
    lastd = 0;
    posz = 0;
    distance = 0;
    p = 0;
    immuned = 0;  // the last run's row would turn a first tap into a hop far behind or ahead
    immunez = 0;
}

LaneEvents LaneRun::advance(double nowg, bool clicked) {
    LaneEvents out;
    const double d = gameover != 0 ? lastd : nowg - lstart;
    lastd = d;
    posz = static_cast<float>(8 * d);
    distance = static_cast<int>(posz);
    const int row = F();
    p = jumpend > jumpstart ? (posz - jumpstart) / (jumpend - jumpstart) : 0;
    if (clicked) {
        yesclick = 1;
    } else {
        // A frame with a tap leaves these two alone, so a hop begins from the last frame before
        // the tap.
        immuned = posz;
        immunez = row;
    }

    bool asked = false;
    if (posz > jumpend) {
        // A fresh question is needed because the generator raises crashed but never lowers it.
        res = moxres{};
        res.cz = immunez;
        if (immunez == lrz) {
            if (yesclick >= 1) {
                yesclick = 0;
                out.jump = true;
                res.cz = immunez + 1;
                res.opos = pos;
                res.ctrl = 1;
                asked = true;
            }
        } else {
            // A tap that coincides with a new row stays in yesclick: the row is tested first and
            // the hop waits for a later frame.
            lrz = immunez;
            res.cz = immunez + 1;
            res.opos = pos;
            res.ctrl = 0;
            asked = true;
        }
        if (asked) mox.moxmain(res);
    }
    if (asked && (res.crashed == 1 || res.crashed == 2)) {
        out.crashed = res.crashed;
        gameover = -2;
        tgameover = nowg;
    }
    if (asked && res.opos != pos) {
        const int n = res.opos;
        jumpstart = immuned;
        // A hop from immuned 10.3 ends at 14.3. Testing then resumes from row 14 with row 15, so
        // rows 12 to 14 are passed untested.
        jumpend = res.bleh != 0 ? immuned + float(res.bleh) : posz + 0.5f;
        obwherex = bwherex;
        obwherey = bwherey;
        jumpup = (n ^ pos) & 1;
        bwherex = (n & 1) ? 1.0f : -1.0f;
        bwherey = (n & 2) ? -0.25f : -0.375f;
        pos = n;
        p = 0;
    }
    return out;
}

int LaneRun::collectside() const {
    if (posz < jumpend) return 0;
    return (pos & 1) ? 1 : -1;
}

Vec3 LaneRun::wheel(double nowg) const {
    float x = bwherex, y = bwherey;
    if (p < 1) {
        const float ease = (1 - std::cos(p * kPi)) / 2;
        x = obwherex + (bwherex - obwherex) * ease;
        y = obwherey + (bwherey - obwherey) * ease + std::sin(p * kPi) * float(jumpup);
    }
    float z = posz + 0.5f;
    const float since = static_cast<float>(nowg - tgameover);
    if (gameover == -2) {
        y -= std::min(3 * since, 0.5f);  // sinks half a unit in a sixth of a second
    } else if (gameover != 0) {
        const float e = std::min(13 * since, 30.5f);  // rises out of the picture while waiting
        y += e;
        z += e;
    }
    return {x, y, z};
}

}  // namespace mg
