// The two-lane runner's rows against a plain model, the memo, the lane answers and the bend.
#include "games/runner/lane_track.h"

#include <gtest/gtest.h>

#include <vector>

namespace mg {
namespace {

// The rows of a seed computed in order into an array, with no memo; the rules read straight from their text.
std::vector<int> modelrows(int32_t seed, int rows) {
    std::vector<int> bits;
    for (int cz = 0; cz < rows; ++cz) {
        const int32_t h = int32_t(uint32_t(cz) * 1773u + uint32_t(seed) * 48937u);
        int b = 0;
        b |= ((h / 19) % 2 != 0) ? 1 : 0;
        b |= ((h / 13) % 2 != 0) ? 2 : 0;
        b |= ((h / 17) % 4 == 0) ? 4 : 0;
        b |= ((h / 21) % 4 == 0) ? 8 : 0;
        if (cz % 64 >= 48) b = 3;
        auto at = [&](int k) { return cz - k >= 0 ? bits[cz - k] : 0; };
        for (int k = 2; k <= 4; ++k)
            for (int side : {1, 2})
                if ((at(1) & side) && !(at(k) & side)) b |= side;
        if ((at(3) & 0x11) != 0x01) b |= 2;
        if ((at(3) & 0x22) != 0x02) b |= 1;
        if (!(b & 1)) b &= ~4;
        if (!(b & 2)) b &= ~8;
        if (!(b & 1) && (h / 31) % 2 == 0) b |= 0x11;
        if (!(b & 2) && (h / 39) % 2 == 0) b |= 0x22;
        if (cz <= 63) b = 3;
        if (cz >= 32 && cz <= 47) b = 1;
        if (cz >= 16 && cz <= 31) b = cz == 16 ? 0x27 : 0x07;
        bits.push_back(b);
    }
    return bits;
}

TEST(LaneTrack, RowsMatchThePlainModelForAnySeed) {
    // 9999 is the largest seed a run draws; the large ones drive the hash negative.
    for (int32_t seed : {0, 1, 4321, 9999, 2000000000, -123456789}) {
        moxtrack mox;
        mox.seed = seed;
        const std::vector<int> want = modelrows(seed, 3000);
        for (int cz = 0; cz < 3000; ++cz) ASSERT_EQ(mox.peek(cz).bm, want[cz]) << "seed " << seed << " row " << cz;
    }
}

TEST(LaneTrack, OpeningAndRestRowsAndTheShapeOfEveryRow) {
    moxtrack mox;
    for (int32_t seed : {7, 8, 9}) {
        mox.seed = seed;
        for (int cz = 0; cz < 2000; ++cz) {
            const int bm = mox.peek(cz).bm;
            int want = -1;
            if (cz < 16 || (cz >= 48 && cz <= 63) || (cz >= 64 && (cz & 0x30) == 0x30)) want = 0x03;
            if (cz == 16) want = 0x27;
            if (cz >= 17 && cz <= 31) want = 0x07;
            if (cz >= 32 && cz <= 47) want = 0x01;
            if (want >= 0) {
                EXPECT_EQ(bm, want) << cz;
            }
            EXPECT_FALSE((bm & 0x04) && (bm & 0x10)) << cz;  // never a pickup and a wall on one side
            EXPECT_FALSE((bm & 0x08) && (bm & 0x20)) << cz;
            EXPECT_TRUE(!(bm & 0x10) || (bm & 0x01)) << cz;  // a wall stands on floor
            EXPECT_TRUE(!(bm & 0x20) || (bm & 0x02)) << cz;
        }
        for (int side : {1, 2}) {  // from row 64 on, no stretch of floor is shorter than four rows
            int run = 0;
            for (int cz = 64; cz < 2000; ++cz) {
                const bool on = mox.peek(cz).bm & side;
                if (!on && run > 0 && cz - run > 64) {
                    EXPECT_GE(run, 4) << "seed " << seed << " ends " << cz;
                }
                run = on ? run + 1 : 0;
            }
        }
    }
}

TEST(LaneTrack, MemoServesOnlyTheSameRowUnderTheSameSeed) {
    moxtrack mox;
    EXPECT_EQ(mox.peek(0).bm, 0x03);  // an empty slot is never taken for row 0
    mox.seed = 5;
    for (int cz = 0; cz < 300; ++cz) mox.peek(cz);
    const int hits = mox.cntchit;
    EXPECT_EQ(mox.peek(299).bm, modelrows(5, 300)[299]);
    EXPECT_EQ(mox.cntchit, hits + 1);
    mox.seed = 5 + 256;  // equal mod 256: its own rows all the same
    const std::vector<int> other = modelrows(5 + 256, 300);
    for (int cz = 0; cz < 300; ++cz) ASSERT_EQ(mox.peek(cz).bm, other[cz]) << cz;
}

TEST(LaneTrack, LaneAnswers) {
    moxtrack mox;
    mox.seed = 42;
    struct Case {
        int cz, opos, ctrl;
        int crashed, bleh, after;
    };
    const Case cases[] = {
        {40, 1, 0, 2, 0, 1},                       // side 1 has no floor in rows 32..47
        {40, 3, 0, 2, 0, 1}, {40, 0, 0, 0, 0, 2},  // side 0 has
        {16, 0, 1, 0, 4, 3},                       // a hop from side 0 lands on side 1's floor
        {16, 1, 0, 1, 0, 3},                       // the wall of row 16
        {16, 3, 1, 1, 4, 2},                       // a hop asked in a deadly row still reports the crash
        {40, 0, 1, 0, 4, 1},                       // a hop onto no floor is granted; the landing row decides
    };
    for (const Case& c : cases) {
        moxres res;
        res.cz = c.cz;
        res.opos = c.opos;
        res.ctrl = c.ctrl;
        mox.moxmain(res);
        EXPECT_EQ(res.crashed, c.crashed) << c.cz << " " << c.opos;
        EXPECT_EQ(res.bleh, c.bleh) << c.cz << " " << c.opos;
        EXPECT_EQ(res.opos, c.after) << c.cz << " " << c.opos;
    }
}

TEST(LaneTrack, TheBendLaysTheTrackOnAFigureEight) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{1, 0, 0}, {-1, 0, 0}},
        {{0, 1, 0}, {0, 1, 0}},
        {{0, 0, 100}, {-49.62f, 0, -81.57f}},
        {{0, 0, 600}, {5.016f, 0, -34.29f}},
        {{0, 3, 10}, {-1.837f, 2.752f, -9.836f}},
    };
    for (const Case& c : cases) {
        const Vec3 w = turning(c.in.x, c.in.y, c.in.z);
        EXPECT_NEAR(w.x, c.out.x, 0.01f) << c.in.z;
        EXPECT_NEAR(w.y, c.out.y, 0.01f) << c.in.z;
        EXPECT_NEAR(w.z, c.out.z, 0.01f) << c.in.z;
    }
    for (float z : {0.0f, 37.0f, 600.0f, 5000.0f}) {
        const std::vector<Vec3> v =
            GetVerticesVecz(z, {0, 0, z}, {1, 0, z}, {0, 1, z}, {1, 1, z}, {0, 0, z}, {1, 0, z}, {0, 1, z}, {1, 1, z});
        ASSERT_EQ(v.size(), 24u);
        EXPECT_EQ(v[0], Vec3(0));  // the row centre maps to the origin
    }
    const std::vector<Vec3> slab = GetVerticesXX(2, 1, 1, 300, 0, 0);
    for (const Vec3& q : slab) EXPECT_LT(glm::length(q), 2.0f);
}

}  // namespace
}  // namespace mg
