/*
 * Decides what each track row holds and bends straight track coordinates into world space. Plain
 * questions go through moxmain's memo, while lane questions are computed afresh; both end in
 * moxreal, which looks back at earlier rows through peek and so recurses into the memo. Asking
 * rows in increasing order keeps that recursion shallow, whereas a high row asked first works its
 * way down to row 0. The seed must be set before rows are asked for.
 */
#include "games/runner/lane_track.h"

#include "assets/box_mesh.h"

#include <cmath>

namespace mg {

using namespace rowbits;

moxtrack::moxtrack() {
    for (moxres& slot : cache) slot.cz = -1;  // matches no question: rows are never negative
}

int32_t moxtrack::rowhash(int32_t cz, int32_t seed) {
    // Multiplies as unsigned because signed overflow would be undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(cz) * 1773u + static_cast<uint32_t>(seed) * 48937u);
}

moxres moxtrack::peek(int cz) {
    moxres res;
    res.cz = cz;
    res.opos = -1;
    res.ctrl = 0;
    moxmain(res);
    return res;
}

void moxtrack::moxmain(moxres& res) {
    cntreq += 1;
    res.hsh = rowhash(res.cz, seed);
    if (res.opos >= 0 || res.ctrl != 0) {  // lane questions are never memoised
        cntcmiss += 1;
        moxreal(res);
        return;
    }
    // The mask needs a power-of-two slot count. As 1773 is odd, any 256 consecutive rows fall into
    // different slots. The stored hash also carries the seed, so entries of an earlier seed never
    // match and the memo needs no clearing.
    moxres& slot = cache[static_cast<uint32_t>(res.hsh) & (moxcachesize - 1)];
    if (slot.cz == res.cz && slot.hsh == res.hsh) {
        cntchit += 1;
        res = slot;
        return;
    }
    cntcmiss += 1;
    moxreal(res);
    slot = res;
}

void moxtrack::moxreal(moxres& res) {
    const int32_t cz = res.cz;
    const int32_t hsh = res.hsh = rowhash(cz, seed);
    res.bleh = 0;
    int bm = 0;
    if ((hsh / 19) & 1) bm |= floor0;
    if ((hsh / 13) & 1) bm |= floor1;
    if (((hsh / 17) & 3) == 0) bm |= pickup0;
    if (((hsh / 21) & 3) == 0) bm |= pickup1;
    if ((cz & 0x30) == 0x30) bm = floor0 | floor1;  // rest rows

    int back[6] = {};
    for (int k = 1; k <= 5; ++k)
        if (cz - k >= 0) back[k] = peek(cz - k).bm;  // row cz - 5 only warms the memo
    const int b1 = back[1];
    // If floor starts at row 100, rows 101 to 103 each still see the gap at row 99 and keep the
    // floor; row 104 is the first that may drop it.
    for (int k = 2; k <= 4; ++k) {  // a stretch of floor lasts at least four rows
        if ((b1 & floor0) && !(back[k] & floor0)) bm |= floor0;
        if ((b1 & floor1) && !(back[k] & floor1)) bm |= floor1;
    }
    const int b3 = back[3];
    if ((b3 & (floor0 | wall0)) != floor0) bm |= floor1;  // floor opposite earlier danger
    if ((b3 & (floor1 | wall1)) != floor1) bm |= floor0;
    if (!(bm & floor0)) bm &= ~pickup0;
    if (!(bm & floor1)) bm &= ~pickup1;
    // Walls fill gaps that remain after the floor rules. Pickups on those sides were removed just
    // above, so a wall put here never shares its side with one.
    if (!(bm & floor0) && ((hsh / 31) & 1) == 0) bm |= floor0 | wall0;
    if (!(bm & floor1) && ((hsh / 39) & 1) == 0) bm |= floor1 | wall1;
    if (cz <= 63) bm = floor0 | floor1;  // the opening rows
    if (cz >= 32 && cz <= 47)
        bm = floor0;
    else if (cz >= 16 && cz <= 31)
        bm = cz == 16 ? floor0 | floor1 | pickup0 | wall1 : floor0 | floor1 | pickup0;
    res.bm = bm;

    if (res.opos < 0 || res.opos > 3) return;
    const bool side1 = res.opos & 1;
    const int myfloor = side1 ? floor1 : floor0, mywall = side1 ? wall1 : wall0;
    const int otherfloor = side1 ? floor0 : floor1;
    if (bm & mywall) res.crashed = 1;
    if (!(bm & myfloor)) res.crashed = 2;
    if (res.ctrl > 0) {
        res.bleh = 4;
        res.opos = (side1 ? 0 : 1) | ((bm & otherfloor) ? 2 : 0);
    } else {
        res.opos = (side1 ? 1 : 0) | ((bm & myfloor) ? 2 : 0);
    }
}

Vec3 turning(float oposx, float oposy, float posz) {
    const float a = 0.91f * std::sin(5 * std::sin(posz / 31));
    const float theta = a * -0.9f * 0.5f;  // the bank
    const float x = std::cos(theta) * oposx + std::sin(theta) * oposy;
    const float y = std::cos(theta) * oposy - std::sin(theta) * oposx;
    const float L = a * 0.91f * 3 + x;  // the sway
    constexpr float kTwoPi = 6.2831855f;
    const int c = static_cast<int>(std::floor(posz / 90 / kTwoPi));  // the loop number
    const float phi = posz / 90 - float(c) * kTwoPi;
    // One loop has radius 90 and takes about 565 rows. At phi = 0 both formulas give x = -L and z
    // = 0, so the loops join without a jump in position or a swap of sides.
    if ((c & 1) == 0) return {(90 - L) * std::cos(phi) - 90, y, std::sin(-phi) * (90 - L)};
    return {90 - (L + 90) * std::cos(phi), y, std::sin(-phi) * (L + 90)};
}

std::vector<Vec3> GetVerticesXX(float cubeWidth, float cubeHeight, float cubeLength, float z, float xp, float yp) {
    const float w = cubeWidth / 2, h = cubeHeight / 2, l = cubeLength / 2;
    return GetVerticesVecz(z, {xp - w, yp + h, z + l}, {xp + w, yp + h, z + l}, {xp - w, yp - h, z + l},
                           {xp + w, yp - h, z + l}, {xp - w, yp + h, z - l}, {xp + w, yp + h, z - l},
                           {xp - w, yp - h, z - l}, {xp + w, yp - h, z - l});
}

std::vector<Vec3> GetVerticesVecz(float z, Vec3 vertice_0, Vec3 vertice_1, Vec3 vertice_2, Vec3 vertice_3,
                                  Vec3 vertice_4, Vec3 vertice_5, Vec3 vertice_6, Vec3 vertice_7) {
    const Vec3 centre = turning(0, 0, z);
    auto bend = [&](Vec3 c) { return turning(c.x, c.y, c.z) - centre; };
    return GetVerticesVec(bend(vertice_0), bend(vertice_1), bend(vertice_2), bend(vertice_3), bend(vertice_4),
                          bend(vertice_5), bend(vertice_6), bend(vertice_7));
}

}  // namespace mg
