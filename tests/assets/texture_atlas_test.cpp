/*
 * Checks the way from single tiles to a packed atlas with its normal map. Tiles are added and
 * receive ids, makeatlas pads each with its repeated edge and packs them, and takepacked turns the
 * packed picture into rectangles, a colour texture without alpha, a normal map derived from that
 * alpha, and a material. The early tests pin normalmapfromalpha and fixtexture on tiny pictures;
 * later ones use the two as the reference for the atlas. The last tests cover textures whose
 * pixels have been released and builds that fail, which must leave the previous atlas in place.
 */
#include "assets/texture_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace mg {
namespace {

// The colour is the same everywhere, so only alpha can change a normal. Pixels are stored row by
// row from the bottom, at index y * w + x.
Texture alphaPicture(int w, int h, const std::function<int(int, int)>& alpha) {
    Texture t(w, h);
    std::vector<Color32> px(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[size_t(y * w + x)] = {10, 20, 30, uint8_t(alpha(x, y))};
    t.setPixels(std::move(px));
    return t;
}

Color32 at(const std::vector<Color32>& px, int w, int x, int y) { return px[size_t(y * w + x)]; }

// The expected values fit one rule: left minus right neighbour, plus half the sum of the same
// difference over the two corner rows, times 4 * normalqual, added to 128 and clamped. Alpha
// rising by 1 a pixel gives -2 + -4 / 2 = -4, and with normalqual 2 red becomes 128 - 32 = 96.
// Green works the same way along y.
TEST(NormalMap, SlopesOfWorkedAlphaFields) {
    const Color32 flat{128, 128, 255, 255};
    EXPECT_EQ(at(normalmapfromalpha(alphaPicture(5, 5, [](int, int) { return 77; }), 2), 5, 2, 2), flat);
    // Alpha rising by 1 a pixel toward +x.
    EXPECT_EQ(at(normalmapfromalpha(alphaPicture(5, 5, [](int x, int) { return x; }), 2), 5, 2, 2),
              (Color32{96, 128, 255, 255}));
    // A step from 0 (left) to 255 (right) between x = 2 and 3: both pixels beside it are R 0, G 128.
    const auto step = normalmapfromalpha(alphaPicture(6, 5, [](int x, int) { return x >= 3 ? 255 : 0; }), 2);
    // The pixels at x = 2 and x = 3 both have 0 on their left and 255 on their right, so the step
    // marks two columns. At x = 1 both neighbours are still 0, hence flat.
    EXPECT_EQ(at(step, 6, 2, 2), (Color32{0, 128, 255, 255}));
    EXPECT_EQ(at(step, 6, 3, 2), (Color32{0, 128, 255, 255}));
    EXPECT_EQ(at(step, 6, 1, 2), flat);
    // Rising toward +y gives the same slope in green; normalqual scales it.
    EXPECT_EQ(at(normalmapfromalpha(alphaPicture(5, 5, [](int, int y) { return y; }), 1), 5, 2, 2),
              (Color32{128, 112, 255, 255}));
}

TEST(NormalMap, CornerTermTruncatesTowardZero) {
    // Only the upper-right corner is raised by 3: the corner sum of dx is -3, which contributes -1, not -2.
    const auto n = normalmapfromalpha(alphaPicture(3, 3, [](int x, int y) { return x == 2 && y == 2 ? 3 : 0; }), 2);
    // The direct neighbours are 0, so only the corner counts: -3 / 2 is -1 in integer division,
    // and -1 * 8 takes 128 to 120. Rounding down to -2 would give 112.
    EXPECT_EQ(at(n, 3, 1, 1), (Color32{120, 120, 255, 255}));
}

TEST(NormalMap, OutermostRingStaysEmpty) {
    // A normal needs all eight neighbours, so in a 4 x 3 picture only (1, 1) and (2, 1) receive
    // one.
    const auto n = normalmapfromalpha(alphaPicture(4, 3, [](int x, int y) { return x * 40 + y; }), 2);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            if (x == 0 || y == 0 || x == 3 || y == 2) {
                EXPECT_EQ(at(n, 4, x, y), Color32{}) << x << "," << y;
            }
    // Pictures without an inner pixel are valid input: 2 x 2 is nothing but ring, and 0 x 0 gives
    // an empty result.
    EXPECT_EQ(normalmapfromalpha(Texture(2, 2), 2), std::vector<Color32>(4));
    EXPECT_TRUE(normalmapfromalpha(Texture(0, 0), 2).empty());
}

TEST(FixTexture, RepeatsEdgePixelsAroundThePicture) {
    auto t = std::make_shared<Texture>(2, 2);
    t->setPixels({{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}});  // bottom row 1 2, top row 3 4
    TexturePtr padded = t;
    // The padding goes on both sides, so the size becomes 2 + 2 * 2 = 6 by 2 + 2 * 1 = 4. Each
    // pixel takes the nearest original one: (5, 0) maps to (3, -1), which is clamped to (1, 0) and
    // holds 2. The result is a new texture put into the pointer passed in.
    TextureAtlas::fixtexture(padded, 2, 1);
    ASSERT_EQ(padded->width(), 6);
    ASSERT_EQ(padded->height(), 4);
    const int rows[4][6] = {{1, 1, 1, 2, 2, 2}, {1, 1, 1, 2, 2, 2}, {3, 3, 3, 4, 4, 4}, {3, 3, 3, 4, 4, 4}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(padded->pixel(x, y).r, rows[y][x]) << x << "," << y;
    EXPECT_EQ(t->width(), 2);  // the original is left as it was

    TexturePtr retired = t;
    TextureAtlas::fixtexture_retire(retired, 2, 1);
    EXPECT_EQ(retired->pixels(), padded->pixels());

    TexturePtr same = t;
    TextureAtlas::fixtexture(same, 0, 0);
    EXPECT_EQ(same, t);  // no padding: the same object

    TexturePtr empty = std::make_shared<Texture>(0, 3);
    // A picture of zero width has no edge pixel to repeat, so it is refused, as is negative
    // padding.
    EXPECT_THROW(TextureAtlas::fixtexture(empty, 1, 1), std::invalid_argument);
    EXPECT_THROW(TextureAtlas::fixtexture(same, -1, 2), std::invalid_argument);
}

TEST(Atlas, TileIdsAndTheirRectangles) {
    TextureAtlas atlas;
    EXPECT_EQ(atlas.addatlas(std::make_shared<Texture>(4, 4)), 0);
    EXPECT_EQ(atlas.addatlas(std::vector<Color32>(6), 3, 2), 1);
    EXPECT_EQ(atlas.atlaslist[1]->width(), 3);
    // The pixel count must equal width times height, here 6. A refused tile takes no id and leaves
    // the list unchanged.
    EXPECT_THROW(atlas.addatlas(std::vector<Color32>(5), 3, 2), std::invalid_argument);
    EXPECT_THROW(atlas.addatlas(TexturePtr{}), std::invalid_argument);
    EXPECT_EQ(atlas.atlaslist.size(), 2u);
    EXPECT_THROW(atlas.rect(0), std::out_of_range);  // not built yet
}

// A hand-packed 256 x 128 atlas: an 8 x 8 tile padded to 16 x 16 at pixel (16, 32), and another tile right beside
// it, with alpha that differs at their shared border.
TEST(Atlas, PackedTilesGetTheirOwnPixelsNormalsAndAnAlphaFreeColourAtlas) {
    // Alpha equals base except in column 3, where it is 200. That column gives each tile slopes of
    // its own, and the bases 10 and 250 make a visible step where the padded tiles meet.
    auto tile = [](uint8_t base) {
        auto t = std::make_shared<Texture>(8, 8);
        std::vector<Color32> px(64);
        for (int i = 0; i < 64; ++i) px[size_t(i)] = {base, 50, 60, uint8_t(i % 8 == 3 ? 200 : base)};
        t->setPixels(std::move(px));
        return t;
    };
    TexturePtr a = tile(10), b = tile(250);
    TextureAtlas::fixtexture(a, 4, 4);
    TextureAtlas::fixtexture(b, 4, 4);
    auto packedTexture = std::make_shared<Texture>(256, 128);
    std::vector<Color32> px(256 * 128);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            px[size_t((32 + y) * 256 + 16 + x)] = a->pixel(x, y);
            px[size_t((32 + y) * 256 + 32 + x)] = b->pixel(x, y);
        }
    packedTexture->setPixels(px);

    TextureAtlas atlas;
    // takepacked needs no entries in atlaslist; the packed texture and the rectangles, given as
    // fractions of its size, are enough.
    atlas.takepacked(
        {packedTexture,
         {{16 / 256.0f, 32 / 128.0f, 16 / 256.0f, 16 / 128.0f}, {32 / 256.0f, 32 / 128.0f, 16 / 256.0f, 16 / 128.0f}}},
        ShaderKind::BumpedDiffuse);
    // The rectangle handed in covers the padded tile, the one stored only the tile itself: 16 + 4
    // = 20, 32 + 4 = 36, and 16 - 2 * 4 = 8 pixels each way. These fractions are exact in binary,
    // so plain equality works.
    EXPECT_EQ(atlas.rect(0), (Rect{20 / 256.0f, 36 / 128.0f, 8 / 256.0f, 8 / 128.0f}));
    EXPECT_EQ(&atlas.nrects(), &atlas.rects);
    EXPECT_THROW(atlas.rect(2), std::out_of_range);
    EXPECT_THROW(atlas.rect(-1), std::out_of_range);

    ASSERT_TRUE(atlas.atlas && atlas.natlas && atlas.material);
    EXPECT_EQ(atlas.atlas->width(), 256);
    EXPECT_FALSE(atlas.atlas->mipmaps);
    // Neither texture holds pixels: they are made at the upload, band by band. A copy before it takes nothing.
    EXPECT_TRUE(atlas.atlas->released());
    const std::vector<Color32> colours = atlas.atlas->madePixels();
    for (const Color32& c : colours) ASSERT_EQ(c.a, 0);
    EXPECT_EQ(colours[36 * 256 + 20], (Color32{10, 50, 60, 0}));
    // Making the pixels does not use up their source; a further call gives the same result.
    EXPECT_EQ(atlas.atlas->madePixels(), colours);
    EXPECT_EQ(atlas.material->shader, ShaderKind::BumpedDiffuse);
    EXPECT_EQ(atlas.material->mainTexture, atlas.atlas);
    EXPECT_EQ(atlas.material->bumpMap, atlas.natlas);

    // The normal map comes from the alpha that the colours left behind.
    EXPECT_TRUE(atlas.natlas->released());
    const std::vector<Color32> normals = atlas.natlas->madePixels();
    auto normal = [&](int x, int y) { return normals[size_t(y) * 256 + size_t(x)]; };
    // Tile a's normals are those of tile a alone: the neighbour is beyond reach of the 3 x 3 neighbourhood.
    const std::vector<Color32> alone = normalmapfromalpha(*a, atlas.normalqual);
    // Tile a's last own column is 27 and its neighbourhood ends at 28, while tile b starts at 32,
    // so the step between them cannot leak in.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(normal(20 + x, 36 + y), alone[size_t((4 + y) * 16 + 4 + x)]) << x << "," << y;
    // The outermost ring of the whole atlas has no normals. (100, 100) lies in unused space, where
    // alpha is 0 all around and the normal is flat.
    EXPECT_EQ(normal(0, 5), Color32{});
    EXPECT_EQ(normal(100, 100), (Color32{128, 128, 255, 255}));

    atlas.clear();
    EXPECT_TRUE(atlas.atlaslist.empty());
    EXPECT_FALSE(atlas.atlas);
    EXPECT_THROW(atlas.rect(0), std::out_of_range);
    EXPECT_TRUE(atlas.material);  // kept until the next build replaces it
}

// Real packing: every tile's rectangle holds exactly its own pixels, surrounded by its repeated edge, and its
// normals are those of the tile alone.
TEST(Atlas, PackedRectanglesCoverEachTileExactly) {
    TextureAtlas atlas;
    std::vector<std::string> lines;
    atlas.zvdebug = [&](const std::string& line) { lines.push_back(line); };
    uint8_t seed = 1;
    for (auto [w, h] : {std::pair{8, 8}, {32, 32}, {5, 12}, {17, 3}, {64, 40}, {8, 8}}) {
        std::vector<Color32> px(size_t(w * h));
        for (Color32& c : px) {
            // A repeatable byte sequence: from 1 it goes to 73 + 41 = 114, so the first pixel is
            // {114, 40, 8, 86}. Neighbouring pixels differ, which exposes a shift by one pixel.
            // The seed runs on from tile to tile, so the two 8 x 8 tiles hold different pixels and
            // cannot be confused.
            seed = uint8_t(seed * 73 + 41);
            c = {seed, uint8_t(seed ^ 0x5a), uint8_t(w), uint8_t(seed * 3)};
        }
        atlas.addatlas(px, w, h);
    }
    atlas.makeatlas();
    ASSERT_EQ(atlas.rects.size(), 6u);
    const int W = atlas.atlas->width(), H = atlas.atlas->height();
    EXPECT_EQ(atlas.natlas->width(), W);
    const std::vector<Color32> normals = atlas.natlas->madePixels();
    const std::vector<Color32> colours = atlas.atlas->madePixels();
    EXPECT_EQ(atlas.material->mainTexture, atlas.atlas);
    for (int id = 0; id < 6; ++id) {
        const Texture& tile = *atlas.atlaslist[size_t(id)];
        const Rect r = atlas.rect(id);
        // The rectangle is stored in fractions, and multiplying back may land just below a whole
        // number; rounding avoids the pixel that truncation would lose.
        const int x0 = int(std::lround(r.x * W)), y0 = int(std::lround(r.y * H));
        EXPECT_FLOAT_EQ(r.width * W, float(tile.width()));
        EXPECT_FLOAT_EQ(r.height * H, float(tile.height()));
        TexturePtr padded = atlas.atlaslist[size_t(id)];
        // The border of 4 here and the quality of 2 below must match what the atlas used, or the
        // normals would not agree.
        TextureAtlas::fixtexture(padded, 4, 4);
        const std::vector<Color32> alone = normalmapfromalpha(*padded, 2);
        // The range reaches 4 pixels beyond the tile on each side. Clamping the coordinates gives
        // the repeated edge that the padding must show.
        for (int y = -4; y < tile.height() + 4; ++y)
            for (int x = -4; x < tile.width() + 4; ++x) {
                Color32 expected = tile.pixel(std::clamp(x, 0, tile.width() - 1), std::clamp(y, 0, tile.height() - 1));
                expected.a = 0;
                ASSERT_EQ(colours[size_t(y0 + y) * size_t(W) + size_t(x0 + x)], expected)
                    << "tile " << id << " at " << x << "," << y;
                // Normals are compared inside the tile only: those in the outer padding depend on
                // what lies beside it, another tile or the atlas's edge.
                if (x >= 0 && y >= 0 && x < tile.width() && y < tile.height()) {
                    ASSERT_EQ(normals[size_t(y0 + y) * size_t(W) + size_t(x0 + x)],
                              alone[size_t((y + 4) * padded->width() + x + 4)])
                        << "normal of tile " << id << " at " << x << "," << y;
                }
            }
    }
    const std::string size = std::to_string(W) + "x" + std::to_string(H);
    // The whole sequence is compared, so adding, renaming or moving a debug line in the build
    // breaks this test. The size appears in two of them.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "makeatlas0",  "makeatlas1",          "makeatlas2",  "atlas size:" + size, "makeatlas2a",
                         "makeatlas2b", "makeatlas3a",         "makeatlas3b", "makeatlas3c",        "makeatlas3",
                         "makeatlas4",  "makeatlas4a " + size, "makeatlas4b", "makeatlas4b2",       "makeatlas4c",
                         "makeatlas6",  "makeatlas7",          "makeatlas7b", "fmt1 mipmapcount:1", "fmt1 type:Texture",
                         "makeatlas8"}));
}

TEST(Atlas, ATileNothingReadsBackKeepsOnlyItsSizeOnceItsPixelsArePacked) {
    TextureAtlas atlas;
    std::vector<Color32> px(size_t(6 * 4));
    for (size_t i = 0; i < px.size(); ++i) px[i] = {uint8_t(i * 9), uint8_t(200 - i), 7, uint8_t(i * 11)};
    // Both tiles get the same pixels, but only the one from addatlas keeps them. It stands in for
    // the other, whose pixels can no longer be read after the build.
    const int kept = atlas.addatlas(px, 6, 4), freed = atlas.addtile(px, 6, 4);
    atlas.makeatlas();
    EXPECT_EQ(atlas.atlaslist[size_t(kept)]->pixels(), px);
    EXPECT_TRUE(atlas.atlaslist[size_t(freed)]->released());
    EXPECT_EQ(atlas.atlaslist[size_t(freed)]->width(), 6);
    const int W = atlas.atlas->width(), H = atlas.atlas->height();
    auto origin = [&](int id) {
        return std::pair{int(std::lround(atlas.rect(id).x * W)), int(std::lround(atlas.rect(id).y * H))};
    };
    const auto [kx, ky] = origin(kept);
    const auto [fx, fy] = origin(freed);
    const std::vector<Color32> colours = atlas.atlas->madePixels();
    const std::vector<Color32> normals = atlas.natlas->madePixels();
    auto colour = [&](int x, int y) { return colours[size_t(y) * size_t(W) + size_t(x)]; };
    auto normal = [&](int x, int y) { return normals[size_t(y) * size_t(W) + size_t(x)]; };
    for (int y = -4; y < 8; ++y)
        for (int x = -4; x < 10; ++x) {
            // Both packed copies are compared with their 4-pixel border: 6 x 4 pixels become 14 x
            // 12.
            ASSERT_EQ(colour(fx + x, fy + y), colour(kx + x, ky + y)) << x << "," << y;
            if (x >= 0 && y >= 0 && x < 6 && y < 4) {  // the padding of a tile at the atlas's edge has no normals
                ASSERT_EQ(normal(fx + x, fy + y), normal(kx + x, ky + y)) << x << "," << y;
            }
        }
}

// A tile freed once packed, and the packed atlas itself, hold no pixels: every reader says so rather than reading
// an empty array, and a second build leaves the atlas as it was.
TEST(Atlas, WhatHoldsNoPixelsIsAClearErrorForEveryReader) {
    TextureAtlas atlas;
    atlas.addatlas(std::vector<Color32>(64, Color32{1, 2, 3, 4}), 8, 8);
    const TexturePtr freed = atlas.atlaslist[size_t(atlas.addtile(std::vector<Color32>(48), 8, 6))];
    atlas.makeatlas();
    const TexturePtr before = atlas.atlas;
    const std::vector<Rect> rects = atlas.rects;
    // Copies of the pointers, because fixtexture replaces the one it is given; the checks after
    // the loop show that a failing call leaves them alone.
    TexturePtr packed = atlas.atlas;
    TexturePtr tile = freed;

    struct Reader {
        const char* what;
        std::function<void()> read;
    };
    const Reader readers[] = {
        {"pixel", [&] { freed->pixel(1, 1); }},
        {"pixels", [&] { (void)packed->pixels(); }},
        {"madePixels without a source", [&] { freed->madePixels(); }},
        {"fixtexture of the atlas", [&] { TextureAtlas::fixtexture(packed, 4, 4); }},
        {"fixtexture of a freed tile", [&] { TextureAtlas::fixtexture(tile, 1, 1); }},
        {"fixtexture_retire", [&] { TextureAtlas::fixtexture_retire(tile, 1, 1); }},
        {"normalmapfromalpha", [&] { normalmapfromalpha(*freed, 2); }},
        {"packTextures",
         [&] {
             packTextures({atlas.atlaslist[0], freed}, 256, 4);
         }},
        {"a second makeatlas", [&] { atlas.makeatlas(); }},
    };
    // Each reader must throw, and the message must name the cause, so that another logic_error
    // does not pass for this one. ADD_FAILURE does not stop the loop, so the remaining readers
    // still run.
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.what);
        try {
            r.read();
            ADD_FAILURE() << "read without an error";
        } catch (const std::logic_error& e) {  // std::invalid_argument is one
            EXPECT_NE(std::string(e.what()).find("holds no pixels"), std::string::npos) << e.what();
        }
    }
    // The failed second build must not have replaced the atlas or its rectangles. It fails because
    // atlaslist still contains the freed tile.
    EXPECT_EQ(atlas.atlas, before);
    EXPECT_EQ(atlas.rects, rects);
    EXPECT_EQ(packed, before);
    EXPECT_EQ(tile, freed);
}

TEST(Atlas, TilesThatDoNotFitLeaveTheAtlasAsItWas) {
    TextureAtlas atlas;
    atlas.addatlas(std::vector<Color32>(64), 8, 8);
    atlas.makeatlas();
    const TexturePtr before = atlas.atlas;
    // The first tile came from addatlas and still has its pixels, so this second build gets as far
    // as packing and fails on size alone: a runtime_error, not the logic_error for released
    // pixels.
    atlas.addatlas(std::vector<Color32>(8190), 8190, 1);  // 8198 wide once padded
    EXPECT_THROW(atlas.makeatlas(), std::runtime_error);
    EXPECT_EQ(atlas.atlas, before);
    // The list now has two tiles but the atlas still one rectangle, so the new tile's id cannot be
    // looked up.
    EXPECT_EQ(atlas.rects.size(), 1u);
}

}  // namespace
}  // namespace mg
