/*
 * Checks the generated block tiles: their size for a pattern and quality, the colour bytes of a
 * hue, and the height stored in alpha. blocktile makes one hue and blocktiles makes the 16 hues
 * together; both have to agree.
 */
#include "games/arcade/wedgle/block_textures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mg::arcade {
namespace {

TEST(BlockTextures, SizesFollowTheQualityAndHuesTruncateToBytes) {
    EXPECT_EQ(blocktilesize(BlockPattern::noise, 2), 64);
    EXPECT_EQ(blocktilesize(BlockPattern::rings, 2), 128);
    EXPECT_EQ(blocktilesize(BlockPattern::spiral, 2), 128);
    EXPECT_EQ(blocktilesize(BlockPattern::plain, 2), 8);
    // Hue 0 is (1, 0.25, 0.25): bytes by truncation, 255 x 0.25 = 63.75 giving 63.
    const std::vector<Color32> plain = blocktile(BlockPattern::plain, 0, 2);
    ASSERT_EQ(plain.size(), 64u);
    EXPECT_EQ(plain[0], (Color32{255, 63, 63, 0}));
    EXPECT_TRUE(std::all_of(plain.begin(), plain.end(), [&](Color32 c) { return c == plain[0]; }));
}

TEST(BlockTextures, RingsAndSpiralsCarryTheirHeightInAlphaAndShareTheirShapeAcrossHues) {
    for (BlockPattern p : {BlockPattern::noise, BlockPattern::rings, BlockPattern::spiral}) {
        const std::vector<std::vector<Color32>> all = blocktiles(p, 2);
        ASSERT_EQ(all.size(), 16u);
        // A first, a middle and a last hue stand for the whole set. Below, hues 3 and 11 are
        // compared pixel by pixel, since the height must not depend on the colour.
        for (int j : {0, 7, 15}) EXPECT_EQ(all[j], blocktile(p, j, 2));
        int top = 0;
        for (size_t i = 0; i < all[3].size(); ++i) {
            ASSERT_EQ(all[3][i].a, all[11][i].a) << "the height is the same for every hue";
            top = std::max(top, int(all[3][i].a));
        }
        EXPECT_EQ(top, p == BlockPattern::noise ? 3 : 24) << int(p);  // noise t / 64; waves trunc(s x 25)
    }
}

}  // namespace
}  // namespace mg::arcade
