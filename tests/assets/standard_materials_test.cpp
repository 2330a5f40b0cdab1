/*
 * Checks the looks and sounds that StdMaterials builds: the click samples, the shader lookup, the
 * small textures, the nine standard tiles and the materials. The tests up to the textures call
 * free functions or a StdMaterials of their own; the later ones share the StandardLook fixture
 * with its seeded random source, atlas and theme. The full path is remakematerials, which makes
 * tiles and materials, runs a game hook, packs the atlas and runs a second hook. Colours are
 * compared as 8-bit Color32 values, so the rounding done by toColor32 is part of what is pinned
 * down.
 */
#include "assets/standard_materials.h"

#include "assets/color_textures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mg {
namespace {

TEST(ClickSound, TwoLevelNoiseUnderALinearDecay) {
    const std::vector<float> s = clicksamples();
    ASSERT_EQ(s.size(), 882u);
    EXPECT_EQ(s[0], -0.25f);  // the hash of (0, 0) is 0
    int positive = 0;
    for (int i = 0; i < 882; ++i) {
        // Only the sign is noise, the magnitude is fixed: sample 0 has 0.25, sample 441 has 0.125
        // and sample 881 still 0.25 / 882, so no sample is zero. Exact equality holds up because
        // multiplying by 0.25 does not round.
        ASSERT_EQ(std::fabs(s[size_t(i)]), float(882 - i) / 882.0f * 0.25f) << i;
        positive += s[size_t(i)] > 0;
    }
    EXPECT_GT(positive, 882 / 8);  // both levels sound, the high one about a quarter of the time
    EXPECT_LT(positive, 882 / 2);

    EngineRandom random;
    StdMaterials looks(random);
    looks.makeStdSounds();
    ASSERT_TRUE(looks.audio_guibutton);
    // The clip holds exactly the samples checked above: 882 of them at 44100 Hz last 20 ms.
    EXPECT_EQ(looks.audio_guibutton->samples, s);
    EXPECT_EQ(looks.audio_guibutton->frequency, 44100);
}

TEST(Shaders, UnknownNamesFallBackToStandardWithOneWarningEach) {
    std::vector<std::string> lines;
    // Each line is copied into a string, since a string_view does not own the text it shows.
    Log log([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(findshader("Mobile/Bumped Specular", log), ShaderKind::BumpedSpecular);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(findshader("Legacy/Glass", log), ShaderKind::Standard);
    EXPECT_EQ(findshader("Legacy/Glass", log), ShaderKind::Standard);
    // The repeated lookup warns again: a name that failed once is not remembered, so two calls
    // give two lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("didn't find shader Legacy/Glass"), std::string::npos);

    EngineRandom random;
    StdMaterials looks(random);
    looks.findshaders(log);
    EXPECT_EQ(lines.size(), 2u);  // every standard name is known
    EXPECT_EQ(looks.shader_unlit, ShaderKind::Unlit);
    EXPECT_EQ(looks.shader_transp1, ShaderKind::ParticlesAlphaBlended);
}

TEST(ColorTextures, FlatNoiseAndRugged) {
    TexturePtr flat = colortexture(1, 0.5f, 0, 0.75f);
    ASSERT_EQ(flat->width(), 16);
    // 0.5 * 255 = 127.5 rounds up to 128, and 0.75 * 255 = 191.25 rounds down to 191.
    for (const Color32& c : flat->pixels()) ASSERT_EQ(c, (Color32{255, 128, 0, 191}));

    EngineRandom random(7);
    const Color c0{0, 0, 0, 0.75f}, c1{1, 1, 1, 0.75f};
    TexturePtr noise = colortexture(c0, c1, 0.5f, 128, random);
    ASSERT_EQ(noise->width(), 128);
    int second = 0;
    for (const Color32& c : noise->pixels()) {
        ASSERT_GE(c.r, 128);  // never below the blend at t = middle
        ASSERT_EQ(c.a, 191);
        second += c == toColor32(c1);
    }
    // About half of the 16384 pixels show c1 exactly. The tolerance of 0.03 allows some 490 pixels
    // either way, while the standard deviation of a fair draw is 64, so another random sequence
    // should still pass.
    EXPECT_NEAR(second / double(128 * 128), 0.5, 0.03);
    // A size of zero is refused with an exception instead of giving an empty texture.
    EXPECT_THROW(colortexture(c0, c1, 0.5f, 0, random), std::invalid_argument);

    TexturePtr rugged = colortexturerugged(1, 0.5f, 0, random);
    ASSERT_EQ(rugged->width(), 32);
    for (const Color32& c : rugged->pixels()) {
        ASSERT_GE(c.r, 127);
        // Each pixel keeps the 1 : 0.5 ratio of red to green, but the two are rounded separately,
        // hence the tolerance of 1. At half brightness red is 127.5 and green 63.75 before
        // rounding.
        ASSERT_NEAR(c.g, c.r / 2.0, 1);
        ASSERT_EQ(c.b, 0);
        ASSERT_EQ(c.a, 0);
    }
    // Channels outside 0 to 1 are clamped, and NaN becomes 0. NaN needs care of its own: ordered
    // comparisons with it are false, and converting it to an integer is undefined.
    EXPECT_EQ(toColor32({2, -1, NAN, 0.5f}), (Color32{255, 0, 0, 128}));
}

// GoogleTest constructs a new fixture for each test, so the random source starts again from seed 3
// and no tiles carry over. random must stay above looks, because members are initialised in
// declaration order and looks is built with it.
struct StandardLook : ::testing::Test {
    EngineRandom random{3};
    StdMaterials looks{random};
    TextureAtlas atlas;
    ThemeColors theme;
};

TEST_F(StandardLook, StandardTilesTakeIdsZeroToEightInOrder) {
    // Four different channel values make a swapped or dropped channel visible when material_gui0
    // is compared with the theme at the end.
    theme.guiprimary = {0.2f, 0.4f, 0.6f, 0.8f};
    looks.makeStdMaterials(atlas, theme);
    ASSERT_EQ(atlas.atlaslist.size(), 9u);
    // Listed in the order in which the tiles must be added. An id is the tile's place in
    // atlaslist, so moving one addition shifts the ids of the tiles after it.
    const int ids[] = {looks.tid_std,  looks.tid_white,  looks.tid_gray,   looks.tid_red,     looks.tid_redb1,
                       looks.tid_blue, looks.tid_blueb1, looks.tid_yellow, looks.tid_yellowb1};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(ids[i], i);

    const Texture& checker = *atlas.atlaslist[0];
    ASSERT_EQ(checker.width(), 32);
    // The squares are 8 pixels wide, and one is dark when its column and row add up to an even
    // number. (15, 15) lies in square (1, 1), sum 2, dark; (31, 16) lies in square (3, 2), sum 5,
    // bright.
    EXPECT_EQ(checker.pixel(0, 0), (Color32{0, 0, 0, 128}));  // the bottom-left square is dark
    EXPECT_EQ(checker.pixel(8, 0), (Color32{230, 230, 0, 128}));
    EXPECT_EQ(checker.pixel(15, 15), (Color32{0, 0, 0, 128}));
    EXPECT_EQ(checker.pixel(31, 16), (Color32{230, 230, 0, 128}));
    EXPECT_EQ(checker.pixel(31, 24), (Color32{0, 0, 0, 128}));
    EXPECT_EQ(atlas.atlaslist[2]->pixel(3, 3), (Color32{191, 191, 191, 0}));
    const Texture& plateau = *atlas.atlaslist[6];
    // Alpha acts as the height: 0 on the outer ring of the tile and 255 inside it, with the same
    // blue on both.
    EXPECT_EQ(plateau.pixel(0, 4), (Color32{0, 0, 255, 0}));
    EXPECT_EQ(plateau.pixel(1, 1), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(plateau.pixel(7, 6), (Color32{0, 0, 255, 0}));

    // The plateau's bevel: the ring pixel and the first plateau pixel are steep, the next one is flat.
    TexturePtr padded = atlas.atlaslist[4];
    // Padding by 4 turns the 8 x 8 tile into 16 x 16. Without it the tile's edge pixels would be
    // the outermost ring of the picture, which gets no normals. The call replaces only this local
    // pointer, so the tile in the atlas stays as it is.
    TextureAtlas::fixtexture(padded, 4, 4);
    const std::vector<Color32> n = normalmapfromalpha(*padded, 2);
    auto normal = [&](int x, int y) { return n[size_t((y + 4) * 16 + x + 4)]; };
    // At x = 0 and x = 1 the left neighbour has alpha 0 and the right one 255, so red is clamped
    // to 0. At x = 2 both are 255, which gives the flat 128. At x = 7 the order is reversed and
    // red reaches 255.
    EXPECT_EQ(normal(0, 3).r, 0);
    EXPECT_EQ(normal(1, 3).r, 0);
    EXPECT_EQ(normal(2, 3), (Color32{128, 128, 255, 255}));
    EXPECT_EQ(normal(7, 3).r, 255);
    EXPECT_EQ(normal(3, 7).g, 255);  // every side of the bevel faces out of the plateau
    EXPECT_EQ(normal(3, 0).g, 0);

    EXPECT_EQ(looks.material_gui0->mainTexture->pixel(0, 0), toColor32(theme.guiprimary));
}

TEST_F(StandardLook, MaterialsWearTheirShadersAndColours) {
    looks.makeStdMaterials2(theme);
    struct Row {
        const char* name;
        MaterialPtr material;
        ShaderKind shader;
        Color colour;  // of the first pixel; noise rows give their second colour, which most pixels show
    };
    const Row rows[] = {
        {"gold", looks.material_gold, ShaderKind::BumpedSpecular, {93 / 128.0f, 67 / 128.0f, 0, 0}},
        {"black", looks.material_black, ShaderKind::Standard, {0, 0, 0, 0}},
        {"blackout", looks.material_blackout, ShaderKind::GuiText, {0, 0, 0, 0}},
        {"yellow", looks.material_yellow, ShaderKind::BumpedSpecular, {1, 1, 0.3f, 0}},
        {"red", looks.material_red, ShaderKind::BumpedSpecular, {1, 0.3f, 0.3f, 0}},
        {"cyan", looks.material_cyan, ShaderKind::BumpedSpecular, {0.2f, 0.3f, 0.8f, 0}},
        {"textblack", looks.material_textblack, ShaderKind::MobileDiffuse, {0.2f, 0.2f, 0.2f, 0}},
        {"gui0", looks.material_gui0, ShaderKind::ParticlesAlphaBlended, theme.guiprimary},
        {"guibutfg", looks.material_guibutfg, ShaderKind::ParticlesAlphaBlended, theme.buttonfgprimary},
        {"guifg", looks.material_guifg, ShaderKind::ParticlesAlphaBlended, theme.guifgprimary},
        {"guifg2", looks.material_guifg2, ShaderKind::ParticlesAlphaBlended, theme.guifg2},
        {"gui0b", looks.material_gui0b, ShaderKind::Unlit, {1, 0.5f, 0, 0}},
        {"gui1b", looks.material_gui1b, ShaderKind::Unlit, {0, 0, 0.2f, 0}},
        {"gui2", looks.material_gui2, ShaderKind::ParticlesAlphaBlended, {0.3f, 0.3f, 0.3f, 0.75f}},
        {"gui_green", looks.material_gui_green, ShaderKind::Unlit, {0.2f, 0.7f, 0.3f, 0}},
        {"gui_green2", looks.material_gui_green2, ShaderKind::Unlit, {0.7f, 0.9f, 0.7f, 0}},
        {"adblock", looks.material_adblock, ShaderKind::Unlit, {0.5f, 0.5f, 0.5f, 0}},
        {"textwhite", looks.material_textwhite, ShaderKind::BumpedSpecular, {0.7f, 0.7f, 0.7f, 0}},
    };
    for (const Row& row : rows) {
        // The ASSERT ends the test before a null material or texture is dereferenced below;
        // row.name in the messages tells which entry failed.
        ASSERT_TRUE(row.material && row.material->mainTexture) << row.name;
        EXPECT_EQ(row.material->shader, row.shader) << row.name;
        EXPECT_EQ(row.material->mainTexture->width(), 16) << row.name;
        EXPECT_EQ(row.material->mainTexture->pixel(5, 5), toColor32(row.colour)) << row.name;
    }
    struct Noise {
        MaterialPtr material;
        Color second;
        // Expected part of the pixels that show the second colour exactly.
        double share;
    };
    const Noise noises[] = {{looks.material_guibutbg, theme.buttonbgprimary1, 0.5},
                            {looks.material_gui1, theme.bgprimary1, 0.75},
                            {looks.material_gui1a, {0.1f, 0.1f, 0.1f, 0.75f}, 0.75}};
    for (const Noise& noise : noises) {
        EXPECT_EQ(noise.material->shader, ShaderKind::ParticlesAlphaBlended);
        const Texture& t = *noise.material->mainTexture;
        ASSERT_EQ(t.width(), 128);
        int second = 0;
        for (const Color32& c : t.pixels()) second += c == toColor32(noise.second);
        EXPECT_NEAR(second / double(128 * 128), noise.share, 0.03);
    }
    // Every call makes new materials and textures.
    EXPECT_NE(looks.material_red->mainTexture, looks.material_yellow->mainTexture);
    // Holding the old material keeps its address in use, so the new one cannot land on it and the
    // pointer comparison is meaningful.
    MaterialPtr before = looks.material_gui0;
    looks.makeStdMaterials2(theme);
    EXPECT_NE(looks.material_gui0, before);
}

TEST_F(StandardLook, FactoriesUseTheirShaderFields) {
    // The field is changed after construction, so the check shows that colormaterial reads it at
    // the call.
    looks.shader_textured = ShaderKind::Standard;
    EXPECT_EQ(looks.colormaterial(1, 0, 0, 1)->shader, ShaderKind::Standard);
    EXPECT_EQ(looks.colormaterialrugged(1, 0, 0)->mainTexture->width(), 32);
    EXPECT_EQ(looks.colormaterialshine(1, 0, 0)->shader, ShaderKind::BumpedSpecular);
    EXPECT_EQ(looks.guimulmat(1, 1, 1, 0.5f)->shader, ShaderKind::ParticlesMultiply);
    EXPECT_EQ(looks.guitranspmat(Color{0, 1, 0, 0.5f})->mainTexture->pixel(0, 0), (Color32{0, 255, 0, 128}));
}

TEST_F(StandardLook, RebuildRunsTheGameHooksAroundTheAtlas) {
    std::vector<std::string> lines;
    looks.zvdebug = [&](const std::string& line) { lines.push_back(line); };
    atlas.addatlas(std::vector<Color32>(4), 2, 2);  // a tile of a previous build, dropped by the rebuild
    // Written by the first hook and read by the second, both capturing it by reference. The start
    // value -1 is no valid id.
    int gameTile = -1;
    bool prefabSawAtlas = false;
    looks.remakematerials(
        atlas, theme,
        [&] {
            EXPECT_EQ(atlas.atlaslist.size(), 9u);  // exactly the standard tiles
            // The tiles are registered but not packed yet. A tile added in this hook therefore
            // still gets a rectangle, while looking one up here throws.
            EXPECT_THROW(atlas.rect(0), std::out_of_range);
            EXPECT_TRUE(looks.material_gui0);
            gameTile = atlas.addatlas(std::vector<Color32>(16 * 16, Color32{1, 2, 3, 4}), 16, 16);
        },
        [&] { prefabSawAtlas = atlas.material && atlas.rects.size() == 10 && atlas.rect(gameTile).width > 0; });
    EXPECT_EQ(gameTile, 9);
    EXPECT_TRUE(prefabSawAtlas);
    ASSERT_TRUE(looks.audio_guibutton);
    EXPECT_EQ(atlas.material->shader, ShaderKind::BumpedDiffuse);
    // The exact list fixes the order of the steps. The atlas reports through a zvdebug of its own,
    // which is not set here, so its packing steps do not appear.
    EXPECT_EQ(lines, (std::vector<std::string>{"makeStdMaterials", "makeStdMaterials() moxc", "makeMaterials",
                                               "makeatlas", "done atlas", "done prefab"}));

    // A second rebuild starts over from the standard tiles.
    looks.remakematerials(atlas, theme, nullptr, nullptr);
    EXPECT_EQ(atlas.atlaslist.size(), 9u);
    EXPECT_EQ(atlas.rects.size(), 9u);
}

}  // namespace
}  // namespace mg
