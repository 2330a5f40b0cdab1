// The two-lane runner's track: a seeded, stateless row generator that says what each row holds and whether a wheel
// entering it survives, and the bend that lays the straight track along a swaying, banked figure eight.
//
// Rows are numbered from 0 and are one unit long; side 0 lies at lateral -1 (left on screen), side 1 at +1.
// A row's bits are a function of the row and the run's seed alone; plain row questions are memoised in 256 slots,
// which makes each new row constant work while the rows are asked in increasing order.
#pragma once

#include "engine/math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mg {

/// Row bits of the two-lane track.
namespace rowbits {
inline constexpr int floor0 = 0x01;   ///< side 0 has floor
inline constexpr int floor1 = 0x02;   ///< side 1 has floor
inline constexpr int pickup0 = 0x04;  ///< pickup on side 0
inline constexpr int pickup1 = 0x08;  ///< pickup on side 1
inline constexpr int wall0 = 0x10;    ///< obstacle wall on side 0 (always with floor0)
inline constexpr int wall1 = 0x20;    ///< obstacle wall on side 1 (always with floor1)
}  // namespace rowbits

/// One question to the row generator and its answer.
struct moxres {
    int32_t level = 0;    ///< never written; 0
    int32_t cz = 0;       ///< in: the row asked about
    int32_t opos = 0;     ///< in: the wheel's lane code 0..3 (bit 0 side, bit 1 floor under it) or -1 for a plain
                          ///< row question; out: the lane code after the row
    int32_t ctrl = 0;     ///< in: above 0 asks to hop to the other side in this row
    int32_t bleh = 0;     ///< out: hop length in rows, 4 when granted
    int32_t bm = 0;       ///< out: the row bits
    int32_t hsh = 0;      ///< out: the row hash
    int32_t crashed = 0;  ///< out: 0 safe, 1 hit a wall, 2 no floor; only ever raised
    friend bool operator==(const moxres&, const moxres&) = default;
};

/// The row generator.
class moxtrack {
public:
    static constexpr int moxcachesize = 256;  ///< memo slots

    moxtrack();
    /// A plain row question for row cz (0 or more).
    moxres peek(int cz);
    /// Answers the question in `res` in place, from the memo for plain questions.
    void moxmain(moxres& res);
    /// Computes the answer in place, without the memo.
    void moxreal(moxres& res);
    /// The row hash: cz x 1773 + seed x 48937, wrapping in 32 bits.
    static int32_t rowhash(int32_t cz, int32_t seed);

    int32_t seed = 0;  ///< the run's seed, written at each run start
    int cntreq = 0;    ///< questions answered
    int cntchit = 0;   ///< plain questions served from the memo
    int cntcmiss = 0;  ///< questions computed

private:
    std::array<moxres, moxcachesize> cache;  ///< memo of plain questions; a slot with cz -1 is empty
};

/// World position of a track point: lateral `oposx`, height `oposy` above the track, distance `posz` in rows.
Vec3 turning(float oposx, float oposy, float posz);
/// The 24 vertices of a box given in track coordinates (sizes lateral, height, distance around (xp, yp, z)), bent
/// onto the track, relative to the row centre turning(0, 0, z).
std::vector<Vec3> GetVerticesXX(float cubeWidth, float cubeHeight, float cubeLength, float z, float xp, float yp);
/// Eight corners in track coordinates bent onto the track, relative to turning(0, 0, z), as the 24 box vertices.
std::vector<Vec3> GetVerticesVecz(float z, Vec3 vertice_0, Vec3 vertice_1, Vec3 vertice_2, Vec3 vertice_3,
                                  Vec3 vertice_4, Vec3 vertice_5, Vec3 vertice_6, Vec3 vertice_7);

}  // namespace mg
