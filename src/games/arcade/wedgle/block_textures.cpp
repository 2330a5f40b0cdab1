/*
 * Paints square tiles in two stages: patternshape gives each pixel one number that does not depend
 * on hue, and painttile turns those numbers into colours and an alpha height for one hue.
 * blocktile runs both stages for a single hue, while blocktiles runs the first stage once and the
 * second sixteen times. The code keeps no state of its own between calls.
 */
#include "games/arcade/wedgle/block_textures.h"

#include "assets/sound_synthesis.h"
#include "engine/perlin.h"

#include <cmath>
#include <numbers>

namespace mg::arcade {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

struct Bytes {
    int r, g, b;
};
Bytes bytesof(Vec3 c) { return {bof(c.x), bof(c.y), bof(c.z)}; }
Color32 pixel(Bytes c, int alpha) { return {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(alpha)}; }

}  // namespace

// Whole turns make no difference, so a may pass 1, as it does in painttile for noise: j = 15 asks
// for 0.9375 + 0.25. At a = 0 the result is (1, 0.25, 0.25).
Vec3 huewheel(float a) {
    return {(std::cos(kTwoPi * a) + 1) / 2, (std::cos(kTwoPi * (a + 1.0f / 3)) + 1) / 2,
            (std::cos(kTwoPi * (a + 2.0f / 3)) + 1) / 2};
}

int blocktilesize(BlockPattern pattern, int q) {
    switch (pattern) {
        case BlockPattern::noise:
            return 32 * q;
        case BlockPattern::rings:
        case BlockPattern::spiral:
            return 64 * q;
        case BlockPattern::plain:
            return 4 * q;
    }
    return 4 * q;
}

namespace {

/// The hue-independent shape of a pattern, per pixel: the noise byte t, or the wave s in 0..1.
std::vector<float> patternshape(BlockPattern pattern, int n) {
    std::vector<float> shape(size_t(n) * n, 0);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = float(2 * x - n + 1), v = float(2 * y - n + 1);  // half pixels from the centre
            const float d = std::sqrt(u * u + v * v);
            float& p = shape[size_t(y) * n + x];
            switch (pattern) {
                case BlockPattern::noise:
                    // The noise coordinates run from 0 to just under 73 whatever n is, so a higher
                    // quality samples the same noise more finely.
                    p = float(uint8_t(int(perlinNoise(float(x) * 73 / float(n), float(y) * 73 / float(n)) * 255)));
                    break;
                case BlockPattern::rings:
                    p = (std::sin(d / 64 * 7 * std::numbers::pi_v<float>) + 1) / 2;
                    break;
                case BlockPattern::spiral:
                    // atan2 / pi runs from -1 to 1 around the centre, which makes two whole waves
                    // and so two arms. Its jump at the seam is two whole waves as well, so the
                    // sine has no break there.
                    p = (std::sin(kTwoPi * (d / 64 + std::atan2(u, v) / std::numbers::pi_v<float>)) + 1) / 2;
                    break;
                case BlockPattern::plain:
                    break;
            }
        }
    }
    return shape;
}

std::vector<Color32> painttile(BlockPattern pattern, int j, const std::vector<float>& shape) {
    const float a = float(j) / 16;
    const Bytes dark = bytesof(huewheel(a));
    const Bytes light = pattern == BlockPattern::noise ? bytesof(Vec3(0.75f) + 0.25f * huewheel(a + 0.25f))
                                                       : bytesof(Vec3(0.5f) + 0.5f * huewheel(a));
    std::vector<Color32> px(shape.size());
    for (size_t i = 0; i < shape.size(); ++i) {
        const float s = shape[i];
        switch (pattern) {
            case BlockPattern::noise: {
                const int t = int(s);
                // t = 0 gives dk and t = 255 gives lt exactly; dk = 100, lt = 200, t = 51 gives
                // (20400 + 10200) / 255 = 120.
                auto mix = [t](int dk, int lt) { return ((255 - t) * dk + t * lt) / 255; };
                px[i] = pixel({mix(dark.r, light.r), mix(dark.g, light.g), mix(dark.b, light.b)}, t / 64);
                break;
            }
            case BlockPattern::rings:
            case BlockPattern::spiral:
                // The colour switches sharply at 0.5 while the height follows the wave: s = 0.75
                // gives the light shade at height 18.
                px[i] = pixel(s > 0.5f ? light : dark, int(s * 25));
                break;
            case BlockPattern::plain:
                px[i] = pixel(dark, 0);
                break;
        }
    }
    return px;
}

}  // namespace

std::vector<Color32> blocktile(BlockPattern pattern, int j, int q) {
    return painttile(pattern, j, patternshape(pattern, blocktilesize(pattern, q)));
}

std::vector<std::vector<Color32>> blocktiles(BlockPattern pattern, int q) {
    const std::vector<float> shape = patternshape(pattern, blocktilesize(pattern, q));
    std::vector<std::vector<Color32>> tiles;
    for (int j = 0; j < 16; ++j) tiles.push_back(painttile(pattern, j, shape));
    return tiles;
}

}  // namespace mg::arcade
