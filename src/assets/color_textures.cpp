/*
 * Builds square textures pixel by pixel from float colours. The builders fill a Color32 vector,
 * converting through toColor32, and one helper moves it into a new texture. The noisy builders
 * draw one random value per pixel, so a call advances the caller's generator by the pixel count.
 */
#include "assets/color_textures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace mg {

namespace {

// The NaN test comes first because clamp would pass NaN on to lround. A channel of 0.5 gives
// 127.5, which rounds to 128.
uint8_t toByte(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

TexturePtr filled(int size, std::vector<Color32> pixels) {
    return std::make_shared<Texture>(size, size, std::move(pixels));
}

}  // namespace

Color32 toColor32(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

TexturePtr colortexture(float r, float g, float b, float a) {
    constexpr int kSize = 16;
    return filled(kSize, std::vector<Color32>(kSize * kSize, toColor32({r, g, b, a})));
}

TexturePtr colortexture(Color c) { return colortexture(c.r, c.g, c.b, c.a); }

TexturePtr colortexture(Color c0, Color c1, float middle, int res, EngineRandom& random) {
    if (res < 1) throw std::invalid_argument("noise texture: size " + std::to_string(res) + " is below 1");
    // Both factors are widened before the multiplication, so a large res cannot overflow int.
    std::vector<Color32> pixels(size_t(res) * size_t(res));
    for (Color32& p : pixels) {
        const float t = std::clamp(random.value() + middle, 0.0f, 1.0f);
        p = toColor32(
            {c0.r + (c1.r - c0.r) * t, c0.g + (c1.g - c0.g) * t, c0.b + (c1.b - c0.b) * t, c0.a + (c1.a - c0.a) * t});
    }
    return filled(res, std::move(pixels));
}

TexturePtr colortexturerugged(float r, float g, float b, EngineRandom& random) {
    constexpr int kSize = 32;
    std::vector<Color32> pixels(kSize * kSize);
    for (Color32& p : pixels) {
        // f runs from 0.5 to 1: a channel of 0.8 lands between 0.4 and 0.8.
        const float f = (random.value() + 1) / 2;
        p = toColor32({f * r, f * g, f * b, 0});
    }
    return filled(kSize, std::move(pixels));
}

TexturePtr colortexturerugged(Color c, EngineRandom& random) { return colortexturerugged(c.r, c.g, c.b, random); }

}  // namespace mg
