/*
 * Samples perlinNoise over a 300 by 300 grid, tracking its extremes and largest change along x,
 * then checks whole points and repetition.
 */
#include "engine/perlin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace mg {
namespace {

TEST(Perlin, StaysInZeroToOneIsHalfOnWholePointsAndVariesSmoothly) {
    float lo = 1, hi = 0, steepest = 0;
    for (int i = 0; i < 300; ++i)
        for (int j = 0; j < 300; ++j) {
            // Fractional steps land at varied places between whole points; x runs from -20 to
            // about 31.7, covering both signs.
            float x = i * 0.173f - 20, y = j * 0.131f + 3;
            float n = perlinNoise(x, y);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            steepest = std::max(steepest, std::fabs(perlinNoise(x + 0.01f, y) - n));
        }
    EXPECT_GE(lo, 0);
    EXPECT_LE(hi, 1);
    EXPECT_LT(lo, 0.25f);  // it covers most of the range
    EXPECT_GT(hi, 0.75f);
    // Over a step of 0.01 in x, this caps the slope near 3 per unit.
    EXPECT_LT(steepest, 0.03f);
    for (int k = -3; k <= 3; ++k) EXPECT_FLOAT_EQ(perlinNoise(float(k * 7), float(k)), 0.5f);
    EXPECT_NEAR(perlinNoise(1.3f, 2.7f), perlinNoise(1.3f + 256, 2.7f), 1e-4f);  // period 256
}

}  // namespace
}  // namespace mg
