/*
 * Checks `packTextures` by reading the packed texture back through the rectangles it returns. The
 * pictures carry their identity and pixel positions in their colours, and a shared helper turns UV
 * rectangles back into pixels, so a picture that is swapped, shifted or flipped shows as a
 * mismatch. Bad or oversized input must throw.
 */
#include "engine/atlas_packer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace mg {
namespace {

// Red holds the id, green the column and blue the row, so within 256 by 256 no two pixels of a
// picture are alike.
TexturePtr solid(int w, int h, uint8_t id) {
    auto t = std::make_shared<Texture>(w, h);
    std::vector<Color32> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = {id, uint8_t(x), uint8_t(y), 255};
    t->setPixels(std::move(px));
    return t;
}

/// Every picture appears, unchanged and upright, inside its own rectangle.
void expectPictures(const PackedAtlas& atlas, const std::vector<TexturePtr>& pictures) {
    ASSERT_EQ(atlas.rects.size(), pictures.size());
    const Texture& tex = *atlas.texture;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Rect& r = atlas.rects[i];
        int x0 = int(std::lround(r.x * tex.width())), y0 = int(std::lround(r.y * tex.height()));
        EXPECT_EQ(std::lround(r.width * tex.width()), pictures[i]->width());
        EXPECT_EQ(std::lround(r.height * tex.height()), pictures[i]->height());
        for (int y = 0; y < pictures[i]->height(); y += 7)
            for (int x = 0; x < pictures[i]->width(); x += 7)
                ASSERT_EQ(tex.pixel(x0 + x, y0 + y), pictures[i]->pixel(x, y)) << "picture " << i;
    }
}

TEST(AtlasPacker, KeepsInputOrderInUvUnitsOnTheSmallestPowerOfTwo) {
    // The areas sum to 13112, under 128 * 128 = 16384, but these shapes cannot be laid unrotated
    // in that square, so twice the area is expected.
    std::vector<TexturePtr> pictures = {solid(64, 64, 1), solid(100, 30, 2), solid(16, 120, 3), solid(64, 64, 4)};
    PackedAtlas atlas = packTextures(pictures);
    EXPECT_EQ(atlas.texture->width() * atlas.texture->height(), 256 * 128);
    expectPictures(atlas, pictures);
    EXPECT_EQ(atlas.texture->pixel(atlas.texture->width() - 1, atlas.texture->height() - 1), Color32{});
}

TEST(AtlasPacker, AnEdgePacksEachPictureAsItsCopyPaddedWithRepeatedEdgePixels) {
    std::vector<TexturePtr> pictures = {solid(5, 3, 1), solid(1, 1, 2), solid(12, 7, 3)};
    std::vector<TexturePtr> padded;
    for (const TexturePtr& p : pictures) {
        std::vector<Color32> px;
        // Coordinates outside the picture clamp to its border: the 5 by 3 picture becomes 13 by
        // 11, the single pixel a 9 by 9 block.
        for (int y = -4; y < p->height() + 4; ++y)
            for (int x = -4; x < p->width() + 4; ++x)
                px.push_back(p->pixel(std::clamp(x, 0, p->width() - 1), std::clamp(y, 0, p->height() - 1)));
        padded.push_back(std::make_shared<Texture>(p->width() + 8, p->height() + 8, std::move(px)));
    }
    PackedAtlas edged = packTextures(pictures, 8192, 4), ofCopies = packTextures(padded);
    EXPECT_EQ(edged.texture->width(), ofCopies.texture->width());
    EXPECT_EQ(edged.texture->pixels(), ofCopies.texture->pixels());
    // The rectangles take in the edge, not just the picture inside it.
    EXPECT_EQ(edged.rects, ofCopies.rects);
    expectPictures(edged, padded);
}

TEST(AtlasPacker, PacksAGameWorthOfTilesAndRefusesWhatCannotFit) {
    std::vector<TexturePtr> tiles;
    for (int i = 0; i < 111; ++i) tiles.push_back(solid(128, 128, uint8_t(i)));
    PackedAtlas atlas = packTextures(tiles);
    // 2048 by 1024 has room for 16 * 8 = 128 tiles; 1024 by 1024 holds only 64 of the 111, so the
    // limit of 1024 below must throw.
    EXPECT_EQ(atlas.texture->width(), 2048);
    EXPECT_EQ(atlas.texture->height(), 1024);
    expectPictures(atlas, tiles);

    EXPECT_THROW(packTextures(tiles, 1024), std::runtime_error);
    EXPECT_THROW(packTextures({solid(0, 4, 0)}, 256, 4), std::invalid_argument);
    EXPECT_THROW(packTextures({solid(4, 4, 0)}, 256, -1), std::invalid_argument);
    EXPECT_THROW(packTextures({solid(300, 10, 0)}, 256), std::runtime_error);
    EXPECT_THROW(packTextures({nullptr}), std::invalid_argument);
    EXPECT_EQ(packTextures({}).rects.size(), 0u);
}

}  // namespace
}  // namespace mg
