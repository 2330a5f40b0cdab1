// The tile pictures at their worked pixels.
#include "games/puzzle/tile_pictures.h"

#include <gtest/gtest.h>

using namespace mg::puzzle;
using mg::Color32;

namespace {

// Pixels are stored row by row, so (x, y) sits at y * n + x. Nothing here checks the range, so
// each test asserts n before it reads a pixel.
Color32 px(const Canvas& c, int n, int x, int y) { return c[static_cast<size_t>(y) * n + x]; }
// Arguments must lie in 0..255: the casts, which the braces need for int to uint8_t, keep just the
// low eight bits.
Color32 rgba(int r, int g, int b, int a) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
}

}  // namespace

TEST(TilePictures, ByteConversionTruncates) {
    // 0.9 * 255 is about 229.5 and 0.3 * 255 about 76.5, so cutting the fraction gives 229 and 76
    // where rounding up would give 230 and 77.
    EXPECT_EQ(bof(0.9f), 229);
    EXPECT_EQ(bof(0.3f), 76);
    EXPECT_EQ(bof(0.5f), 127);
    EXPECT_EQ(bof(0.75f), 191);
    // Inputs outside 0..1 clamp to the ends of the byte instead of wrapping.
    EXPECT_EQ(bof(-1), 0);
    EXPECT_EQ(bof(2), 255);
}

TEST(TilePictures, WorkedPixelsAtDefaultQuality) {
    const TilePictures t = paintTilePictures(2);
    const int n = t.n;
    ASSERT_EQ(n, 128);
    EXPECT_EQ(t.count(), 102);
    struct Case {
        const Canvas* canvas;
        int x, y;
        Color32 expected;
        const char* what;
    };
    // The three redgreen cases fix a linear blend over y / 127, so that row 127 is pure green. At
    // y = 64 red is 229.5 * 63 / 127 = 113.8, cut to 113; dividing by 128 would give 114.
    const Case cases[] = {
        {&t.face[ot_oneflip], 64, 64, rgba(204, 204, 204, 0), "dot centre"},
        {&t.face[ot_oneflip], 67, 71, rgba(0, 204, 0, 12), "pit rim"},
        {&t.face[ot_oneflip], 64, 72, rgba(0, 204, 0, 255), "surface"},
        {&t.face[ot_cbns], 64, 64, rgba(204, 204, 204, 127), "groove floor"},
        {&t.face[ot_cbns], 78, 64, rgba(0, 204, 0, 155), "groove wall"},
        {&t.face[ot_cbns], 0, 64, rgba(0, 204, 0, 242), "lowered edge"},
        {&t.face[ot_cbns], 64, 127, rgba(204, 204, 204, 127), "groove reaches the edge"},
        {&t.face[ot_cbne], 64, 64, rgba(0, 204, 0, 196), "inside the bend"},
        {&t.face[ot_cbne], 100, 100, rgba(0, 204, 0, 255), "beyond the bend"},
        {&t.cube[1], 32, 32, rgba(64, 0, 0, 0), "pupil"},
        {&t.cube[1], 32, 50, rgba(255, 223, 223, 255), "eye ring"},
        {&t.cube[1], 64, 90, rgba(255, 223, 223, 255), "mouth, inner"},
        {&t.cube[1], 64, 100, rgba(64, 0, 0, 0), "mouth, outer"},
        {&t.cube[1], 64, 64, rgba(191, 63, 63, 255), "cube base"},
        {&t.face[ot_green], 41, 64, rgba(51, 127, 51, 0), "outline"},
        {&t.face[ot_green], 49, 64, rgba(51, 127, 51, 0), "outline"},
        {&t.face[ot_green], 40, 64, rgba(127, 229, 127, 255), "outside the outline"},
        {&t.face[ot_green], 50, 64, rgba(127, 229, 127, 255), "inside the outline"},
        {&t.redgreen, 5, 0, rgba(229, 76, 76, 0), "side, bottom row"},
        {&t.redgreen, 5, 127, rgba(0, 204, 0, 0), "side, top row"},
        {&t.redgreen, 5, 64, rgba(113, 140, 37, 0), "side, middle"},
        {&t.face[ot_su1], 84, 80, rgba(127, 127, 127, 255), "segment b of a 1"},
        {&t.face[ot_su1], 44, 80, rgba(255, 255, 255, 0), "no segment f on a 1"},
        {&t.back[ot_su8], 64, 84, rgba(127, 63, 63, 255), "segment a on a back"},
        {&t.face[ot_hshift], 64, 64, rgba(51, 51, 51, 0), "shift bar"},
        {&t.face[ot_hshift], 64, 80, rgba(191, 191, 191, 255), "shift face"},
    };
    for (const Case& c : cases) {
        const Color32 got = px(*c.canvas, n, c.x, c.y);
        // The channels are cast to int because a uint8_t streams as a character. EXPECT rather
        // than ASSERT lets the remaining cases run after a mismatch.
        EXPECT_EQ(got, c.expected) << c.what << " at " << c.x << "," << c.y << ": " << int(got.r) << " " << int(got.g)
                                   << " " << int(got.b) << " " << int(got.a);
    }
    EXPECT_EQ(t.face[ot_cbcenter], t.face[ot_cbnone]);
}

TEST(TilePictures, LowQualityGridAndMarkBox) {
    const TilePictures t = paintTilePictures(1);
    const int n = t.n;
    ASSERT_EQ(n, 64);
    for (int g : {22, 32, 42}) EXPECT_EQ(px(t.face[ot_nineflip], n, g, 32).a, 0) << g;  // dot centres
    // The box covers rows 21 to 43, the pixels less than 12 from the centre row 32; rows 20 and 44
    // lie exactly 12 away and stay surface.
    EXPECT_EQ(px(t.face[ot_centerflip], n, 32, 21), rgba(204, 204, 204, 255));
    EXPECT_EQ(px(t.face[ot_centerflip], n, 32, 20), rgba(0, 204, 0, 255));  // the box is open at 20
    EXPECT_EQ(px(t.face[ot_centerflip], n, 32, 43), rgba(204, 204, 204, 255));
    EXPECT_EQ(px(t.face[ot_centerflip], n, 32, 44), rgba(0, 204, 0, 255));
}
