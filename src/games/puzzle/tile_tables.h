// The tile kinds' tables: which cells a flip tile turns, where a pipe opens, which directions a tile may turn
// about. Data only; the rules and the pictures both read them.
#pragma once

#include "engine/math.h"
#include "games/puzzle/board.h"

#include <array>
#include <span>

namespace mg::puzzle {

/// A pattern entry meaning the tapped cell itself; the others are neighbour slots of `block`.
constexpr int kSelf = block::DIRS;

/// The cells a flip tile turns, in the order they are turned.
struct FlipPattern {
    otypes kind;
    std::array<int, 9> cells;
    int count;
    std::span<const int> turned() const { return {cells.data(), static_cast<size_t>(count)}; }
};

constexpr int E = block::DIR_E, S = block::DIR_S, W = block::DIR_W, N = block::DIR_N;
constexpr int SE = block::DIR_SE, SW = block::DIR_SW, NE = block::DIR_NE, NW = block::DIR_NW;

constexpr FlipPattern kFlipPatterns[] = {
    {ot_hflip, {kSelf, E, W}, 3},
    {ot_vflip, {kSelf, S, N}, 3},
    {ot_nineflip, {kSelf, E, W, N, S, SE, NW, NE, SW}, 9},
    {ot_eightflip, {E, W, N, S, SE, NW, NE, SW}, 8},
    {ot_fourflip, {E, W, N, S}, 4},
    {ot_fourdflip, {SE, NW, NE, SW}, 4},
    {ot_fiveflip, {kSelf, E, W, N, S}, 5},
    {ot_fivedflip, {kSelf, SE, NW, NE, SW}, 5},
    {ot_sixvflip, {E, W, SE, NW, NE, SW}, 6},
    {ot_sixhflip, {N, S, SE, NW, NE, SW}, 6},
    {ot_threefflip, {kSelf, NE, SW}, 3},
    {ot_threebflip, {kSelf, SE, NW}, 3},
    {ot_twofflip, {NE, SW}, 2},
    {ot_twobflip, {SE, NW}, 2},
    {ot_twohflip, {E, W}, 2},
    {ot_twovflip, {S, N}, 2},
};

/// The pattern of a flip kind that turns a fixed set of cells; null for other kinds.
inline const FlipPattern* flippattern(otypes k) {
    for (const FlipPattern& p : kFlipPatterns)
        if (p.kind == k) return &p;
    return nullptr;
}

/// Pipe openings as bits.
enum Opening : int { kOpenN = 1, kOpenS = 2, kOpenE = 4, kOpenW = 8 };

/// Openings of each pipe kind, from ot_cbns on.
constexpr int kPipeOpenings[] = {
    kOpenN | kOpenS,  // cbns
    kOpenE | kOpenW,  // cbew
    kOpenN | kOpenE,  // cbne
    kOpenN | kOpenW,  // cbnw
    kOpenS | kOpenE,  // cbse
    kOpenS | kOpenW,  // cbsw
    kOpenN,           // cbnn
    kOpenS,           // cbss
    kOpenE,           // cbee
    kOpenW,           // cbww
    0,                // cbcenter
    0,                // cbnone
};

inline int openings(otypes k) { return ispipe(k) ? kPipeOpenings[k - ot_cbns] : 0; }
inline bool hasnorth(otypes k) { return openings(k) & kOpenN; }
inline bool hassouth(otypes k) { return openings(k) & kOpenS; }
inline bool haseast(otypes k) { return openings(k) & kOpenE; }
inline bool haswest(otypes k) { return openings(k) & kOpenW; }

/// The kinds the pipe generator draws from, in order: bends and straights, end pieces, the closed piece.
constexpr otypes kPipeGeneratorKinds[] = {ot_cbne, ot_cbnw, ot_cbse, ot_cbsw, ot_cbns,    ot_cbew,
                                          ot_cbss, ot_cbnn, ot_cbee, ot_cbww, ot_cbcenter};

/// Direction bits of a turn: 1 left, 4 right, 2 above, 8 below.
struct TurnAxes {
    std::span<const int> allowed;    ///< bit sets a tile of this group may turn about
    std::span<const Vec3> fallback;  ///< axes drawn from when no direction is allowed
};

constexpr int kAllowedRound[] = {1, 2, 3, 4, 6, 8, 9, 12};
constexpr int kAllowedStraight[] = {1, 2, 4, 8};
constexpr int kAllowedDiagonal[] = {3, 6, 9, 12};
inline const Vec3 kFallbackRound[] = {{1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {-1, 1, 0},
                                      {0, 1, 0}, {0, -1, 0},  {1, 0, 0},  {-1, 0, 0}};
inline const Vec3 kFallbackStraight[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
inline const Vec3 kFallbackDiagonal[] = {{1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}};

/// The turn axes allowed to a tile kind.
inline TurnAxes turnaxes(otypes k) {
    switch (k) {
        case ot_blank:
        case ot_nineflip:
        case ot_oneflip:
        case ot_centerflip:
        case ot_eightflip:
        case ot_fourflip:
        case ot_fourdflip:
        case ot_fiveflip:
        case ot_fivedflip:
            return {kAllowedRound, kFallbackRound};
        case ot_hflip:
        case ot_vflip:
        case ot_sixvflip:
        case ot_sixhflip:
        case ot_rowhflip:
        case ot_rowvflip:
        case ot_twohflip:
        case ot_twovflip:
            return {kAllowedStraight, kFallbackStraight};
        case ot_threefflip:
        case ot_threebflip:
        case ot_twofflip:
        case ot_twobflip:
            return {kAllowedDiagonal, kFallbackDiagonal};
        default:
            return {};
    }
}

/// The axis of a kind that allows no direction: pipes turn so that their openings stay put, digits about the
/// diagonal so that they stay upright.
inline Vec3 presetaxis(otypes k) {
    switch (k) {
        case ot_cbns:
        case ot_cbnn:
        case ot_cbss:
            return {0, 1, 0};
        case ot_cbew:
        case ot_cbee:
        case ot_cbww:
            return {1, 0, 0};
        case ot_cbne:
            return {1, 1, 0};
        case ot_cbnw:
            return {-1, 1, 0};
        case ot_cbse:
            return {1, -1, 0};
        case ot_cbsw:
            return {-1, -1, 0};
        default:
            return isdigit(k) ? Vec3{1, 1, 0} : Vec3{0, -1, 0};
    }
}

}  // namespace mg::puzzle
