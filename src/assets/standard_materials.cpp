/*
 * Builds a game's look from constants, theme colours and noise: shader names resolve to kinds, the
 * factories pair a kind with a texture, and the pixel functions supply the atlas tiles. The
 * factories read the shader fields when called, so findshaders() has to run before the materials
 * are made for its results to count. Noise textures draw on the one generator held by reference,
 * which must outlive the object.
 */
#include "assets/standard_materials.h"

#include "assets/color_textures.h"
#include "assets/r.h"
#include "assets/sound_synthesis.h"

namespace mg {

namespace {

constexpr int kTileSize = 8;      ///< the flat and plateau tiles
constexpr int kCheckerSize = 32;  ///< the checkerboard tile, of 8 x 8-pixel squares

}  // namespace

ShaderKind findshader(std::string_view a, Log& log) {
    if (std::optional<ShaderKind> kind = findShader(a)) return *kind;
    log.warn("didn't find shader {}", a);
    return ShaderKind::Standard;
}

std::vector<float> clicksamples() {
    constexpr int n = 882;
    std::vector<float> samples(n);
    for (int i = 0; i < n; ++i) {
        const int q = (r::qhash(i, 0) & 3) / 3;  // 1 when both low bits are set
        // 2 * q - 1 turns q into a sign. The level falls from 0.25 at i = 0 through 0.125 at i =
        // 441 to 0.25 / 882 at the last sample, so the click ends close to zero instead of being
        // cut off.
        samples[size_t(i)] = float(n - i) / float(n) * 0.25f * float(2 * q - 1);
    }
    return samples;
}

std::vector<Color32> checkertile() {
    const Color32 dark = toColor32({0, 0, 0, 0.5f}), light = toColor32({0.9f, 0.9f, 0, 0.5f});
    std::vector<Color32> pixels(kCheckerSize * kCheckerSize);
    // Pixel (0, 0) lies in square 0 + 0 and is dark, (8, 0) in 1 + 0 and is light, (8, 8) in 1 + 1
    // and is dark again. Four squares to a side, an even number, keep the pattern unbroken where
    // the tile repeats.
    for (int y = 0; y < kCheckerSize; ++y)
        for (int x = 0; x < kCheckerSize; ++x)
            pixels[size_t(y * kCheckerSize + x)] = (x / 8 + y / 8) % 2 ? light : dark;
    return pixels;
}

std::vector<Color32> flattile(Color c) { return std::vector<Color32>(kTileSize * kTileSize, toColor32(c)); }

std::vector<Color32> plateautile(Color c) {
    std::vector<Color32> pixels(kTileSize * kTileSize);
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x) {
            const bool ring = x == 0 || y == 0 || x == kTileSize - 1 || y == kTileSize - 1;
            // The alpha of c is ignored, because alpha carries the plateau here: 0 where x or y is
            // 0 or 7, and 1 on the 6 x 6 pixels inside.
            pixels[size_t(y * kTileSize + x)] = toColor32({c.r, c.g, c.b, ring ? 0.0f : 1.0f});
        }
    return pixels;
}

// A name that is not found overwrites the field's default with Standard, so the defaults in the
// class hold only until this runs.
void StdMaterials::findshaders(Log& log) {
    shader_standard = findshader("Standard", log);
    shader_textured = findshader("Mobile/Diffuse", log);
    shader_unlit = findshader("Mobile/Unlit (Supports Lightmap)", log);
    shader_debug = findshader("Mobile/Particles/Additive", log);
    shader_textured_bumped = findshader("Mobile/Bumped Diffuse", log);
    shader_specular = findshader("Mobile/Bumped Specular", log);
    shader_gui = findshader("GUI/Text Shader", log);
    shader_transp1 = findshader("Mobile/Particles/Alpha Blended", log);
    shader_mul1 = findshader("Mobile/Particles/Multiply", log);
}

void StdMaterials::makeStdSounds() { audio_guibutton = std::make_shared<const AudioClip>(mono44k(clicksamples())); }

void StdMaterials::makeStdMaterials2(const ThemeColors& theme) {
    // The float divisor matters: 93 / 128 in integers would be 0, while here red is about 0.727
    // and green about 0.523.
    material_gold = colormaterialshine(93 / 128.0f, 67 / 128.0f, 0);
    material_black = make(shader_standard, colortexture(0, 0, 0, 0));
    material_blackout = make(shader_gui, colortexture(0, 0, 0, 0));
    material_yellow = colormaterialshine(1, 1, 0.3f);
    material_red = colormaterialshine(1, 0.3f, 0.3f);
    material_cyan = colormaterialshine(0.2f, 0.3f, 0.8f);
    material_textblack = colormaterial(0.2f, 0.2f, 0.2f, 0);
    material_gui0 = guitranspmat(theme.guiprimary);
    material_guibutfg = guitranspmat(theme.buttonfgprimary);
    material_guifg = guitranspmat(theme.guifgprimary);
    // The noise materials use random_ in the order of these calls, so moving or adding one can
    // change the noise of those after it.
    material_guibutbg = guitranspmat(theme.buttonbgprimary0, theme.buttonbgprimary1, 0.5f, 128);
    material_guifg2 = guitranspmat(theme.guifg2);
    material_gui0b = guimat(1, 0.5f, 0);
    material_gui1 = guitranspmat(theme.bgprimary0, theme.bgprimary1, 0.75f, 128);
    material_gui1a = guitranspmat({0, 0, 0, 0.75f}, {0.1f, 0.1f, 0.1f, 0.75f}, 0.75f, 128);
    material_gui1b = guimat(0, 0, 0.2f);
    material_gui2 = guitranspmat(0.3f, 0.3f, 0.3f, 0.75f);
    material_gui_green = guimat(0.2f, 0.7f, 0.3f);
    material_gui_green2 = guimat(0.7f, 0.9f, 0.7f);
    material_adblock = guimat(0.5f, 0.5f, 0.5f);
    material_textwhite = colormaterialshine(0.7f, 0.7f, 0.7f);
}

void StdMaterials::makeStdMaterials(TextureAtlas& atlas, const ThemeColors& theme) {
    debug("makeStdMaterials() moxc");
    makeStdMaterials2(theme);
    // The ids follow the order of these calls, so a tile inserted between them would shift the ids
    // after it away from the defaults in the class.
    tid_std = atlas.addatlas(checkertile(), kCheckerSize, kCheckerSize);
    tid_white = atlas.addatlas(flattile({1, 1, 1, 0}), kTileSize, kTileSize);
    tid_gray = atlas.addatlas(flattile({0.75f, 0.75f, 0.75f, 0}), kTileSize, kTileSize);
    tid_red = atlas.addatlas(flattile({1, 0, 0, 0}), kTileSize, kTileSize);
    tid_redb1 = atlas.addatlas(plateautile({1, 0, 0}), kTileSize, kTileSize);
    tid_blue = atlas.addatlas(flattile({0, 0, 1, 0}), kTileSize, kTileSize);
    tid_blueb1 = atlas.addatlas(plateautile({0, 0, 1}), kTileSize, kTileSize);
    tid_yellow = atlas.addatlas(flattile({1, 1, 0, 0}), kTileSize, kTileSize);
    tid_yellowb1 = atlas.addatlas(plateautile({1, 1, 0}), kTileSize, kTileSize);
}

MaterialPtr StdMaterials::make(ShaderKind shader, TexturePtr texture) const {
    auto material = std::make_shared<Material>(shader);
    material->mainTexture = std::move(texture);
    return material;
}

MaterialPtr StdMaterials::colormaterial(float r, float g, float b, float a) {
    return make(shader_textured, colortexture(r, g, b, a));
}
MaterialPtr StdMaterials::colormaterialshine(float r, float g, float b) {
    return make(shader_specular, colortexture(r, g, b, 0));
}
// Uses the same random_ as the two-colour guitranspmat(), so a call here can also change the noise
// of textures made later.
MaterialPtr StdMaterials::colormaterialrugged(float r, float g, float b) {
    return make(shader_textured, colortexturerugged(r, g, b, random_));
}
MaterialPtr StdMaterials::guimat(float r, float g, float b) { return make(shader_unlit, colortexture(r, g, b, 0)); }
MaterialPtr StdMaterials::guitranspmat(float r, float g, float b, float a) {
    return make(shader_transp1, colortexture(r, g, b, a));
}
MaterialPtr StdMaterials::guitranspmat(Color c) { return guitranspmat(c.r, c.g, c.b, c.a); }
MaterialPtr StdMaterials::guitranspmat(Color c0, Color c1, float middle, int res) {
    return make(shader_transp1, colortexture(c0, c1, middle, res, random_));
}
MaterialPtr StdMaterials::guimulmat(float r, float g, float b, float a) {
    return make(shader_mul1, colortexture(r, g, b, a));
}

}  // namespace mg
