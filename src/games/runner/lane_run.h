// The two-lane runner's rules, without a scene: the run clock, taps turned into hops, the lane test as the wheel
// enters each row, lane changes, and where the wheel is drawn.
//
// The wheel runs 8 rows a game second by itself. A tap asks a hop to the other side; a hop lasts 4 rows, in which
// no row is tested. Each new row is tested once, one row ahead, as the wheel enters the row before it. The run
// clock is the framework's game clock, so it stands still whenever that clock does (a menu during play).
#pragma once

#include "games/runner/lane_track.h"

#include <cmath>

namespace mg {

/// What one frame of the run brought.
struct LaneEvents {
    bool jump = false;  ///< a hop was asked (its sound plays)
    int crashed = 0;    ///< 1 hit a wall, 2 fell: the run ended on this frame
};

/// The two-lane runner's run state and rules.
class LaneRun {
public:
    static constexpr int aheadmax = 60;  ///< rows kept spawned ahead of the wheel

    /// A new run with the track's seed at game time `nowg`.
    void startgame(int32_t seed, double nowg);
    /// One frame at game time `nowg`; `clicked` is a tap of this frame that no HUD item took.
    LaneEvents advance(double nowg, bool clicked);
    /// The side (-1 or +1) on which pickups of the wheel's row are collected now; 0 during a lane change.
    int collectside() const;
    /// The wheel's track position (lateral, height, distance) at game time `nowg`, before it is lifted by 1.
    Vec3 wheel(double nowg) const;

    moxtrack mox;          ///< the row generator
    moxres res;            ///< the lane question handed to the generator
    int gameover = 3;      ///< framework game state: 3 waiting, 0 running, -2 ended
    int score = 0;         ///< pickups collected
    double lstart = 0;     ///< game time at the start of the run
    double tgameover = 0;  ///< game time at which the run ended; 0 until the first end
    int lz = 0;            ///< rows spawned beyond the first 61 (the last spawned is lz + 60)
    int lrz = 0;           ///< the row at the last lane test; kept over runs
    float immuned = 0;     ///< posz in the last frame without a pending tap
    int immunez = 0;       ///< the row in the last frame without a pending tap
    int pos = 0;           ///< the wheel's lane code: bit 0 side, bit 1 floor under it
    int yesclick = 0;      ///< 1: a hop request is waiting
    float bwherex = -1;    ///< target lateral position, -1 or +1
    float bwherey = 0;     ///< target height: -0.25 on floor, -0.375 without
    float obwherex = -1;   ///< lateral position before the last lane change
    float obwherey = 0;    ///< height before the last lane change
    int jumpup = 0;        ///< 1 when the last lane change changed side (the wheel arcs)
    float jumpend = 0;     ///< posz at which the current lane change ends
    float jumpstart = 0;   ///< posz at which it started
    float posz = 0;        ///< rows run
    int distance = 0;      ///< (int) posz, shown in the HUD
    double lastd = 0;      ///< game seconds run (frozen when the run ends)
    float p = 0;           ///< lane-change progress, 0..1 and beyond

    /// The wheel's current row.
    int F() const { return static_cast<int>(std::floor(posz)); }
};

}  // namespace mg
