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

std::vector<Color32> blocktile(BlockPattern pattern, int j, int q) {
    const int n = blocktilesize(pattern, q);
    const float a = float(j) / 16;
    const Bytes dark = bytesof(huewheel(a));
    std::vector<Color32> px(size_t(n) * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = float(2 * x - n + 1), v = float(2 * y - n + 1);  // half pixels from the centre
            const float d = std::sqrt(u * u + v * v);
            Color32& p = px[size_t(y) * n + x];
            switch (pattern) {
                case BlockPattern::noise: {
                    const Bytes light = bytesof(Vec3(0.75f) + 0.25f * huewheel(a + 0.25f));
                    const int t = uint8_t(int(perlinNoise(float(x) * 73 / float(n), float(y) * 73 / float(n)) * 255));
                    auto mix = [t](int dk, int lt) { return ((255 - t) * dk + t * lt) / 255; };
                    p = pixel({mix(dark.r, light.r), mix(dark.g, light.g), mix(dark.b, light.b)}, t / 64);
                    break;
                }
                case BlockPattern::rings:
                case BlockPattern::spiral: {
                    const float phase = pattern == BlockPattern::rings
                                            ? d / 64 * 7 * std::numbers::pi_v<float>
                                            : kTwoPi * (d / 64 + std::atan2(u, v) / std::numbers::pi_v<float>);
                    const float s = (std::sin(phase) + 1) / 2;
                    const Bytes c = s > 0.5f ? bytesof(Vec3(0.5f) + 0.5f * huewheel(a)) : dark;
                    p = pixel(c, int(s * 25));
                    break;
                }
                case BlockPattern::plain:
                    p = pixel(dark, 0);
                    break;
            }
        }
    }
    return px;
}

}  // namespace mg::arcade
