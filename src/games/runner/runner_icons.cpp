/*
 * Paints two square pictures pixel by pixel on the CPU, using generated pictures as textures. Each
 * painter first fills the whole background through a perspective mapping that fades with distance,
 * then draws the foreground over it, so the passes must keep their order. Row 0 is the bottom of
 * the picture throughout: a larger y is farther away in the background and higher up in the
 * foreground.
 */
#include "games/runner/runner_icons.h"

#include "games/runner/lane_assets.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

constexpr int kSize = 512;

// The clamp has to come before the cast, since factors above 1 occur: 250 at 1.2 gives 300, stored
// as 255. Alpha comes out opaque whatever went in.
Color32 shade(Color32 c, float f) {
    auto s = [f](uint8_t v) { return uint8_t(std::clamp(float(v) * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), 255};
}

// Nothing clamps the blend here, so t must already lie in 0..1.
Color32 mix(Color32 a, Color32 b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(float(x) + (float(y) - float(x)) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

// Samples a picture at (u, v) in 0..1, wrapping.
Color32 sample(const Picture& p, float u, float v) {
    // The second modulo handles negative coordinates: with a width of 100, u = -0.25 gives -25 and
    // then 75. An empty picture would divide by zero.
    const int x = ((int(std::floor(u * float(p.w))) % p.w) + p.w) % p.w;
    const int y = ((int(std::floor(v * float(p.h))) % p.h) + p.h) % p.h;
    return p.pixels[size_t(y) * p.w + x];
}

// The initial pixels do not matter, because both painters write every pixel in their first pass.
Picture blank() { return {kSize, kSize, std::vector<Color32>(size_t(kSize) * kSize)}; }

}  // namespace

Picture rhythmicon(const std::function<float(float, float)>& noise2d) {
    const Picture floor = floorpicture(noise2d), stripes = stripepicture();
    Picture icon = blank();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The track in perspective: rows shrink toward the top, lanes narrow toward the horizon.
            const float v = float(y) / kSize, u = float(x) / kSize;
            // From the bottom row to the top, depth grows from 0.51 to about 2.86 while half
            // shrinks from 0.88 to 0.16, so the near track is wider than the picture.
            const float depth = 1.0f / (0.35f + 1.6f * (1 - v));
            const float half = 0.5f / depth * 0.9f;
            const float across = (u - 0.5f) / half;  // -1..1 on the track
            Color32 c{0, 0, 0, 255};
            if (std::fabs(across) < 1) {
                const float row = depth * 3;
                c = std::fabs(across) > 0.9f ? sample(stripes, across * 2, row) : sample(floor, across * 2.5f, row);
                c = shade(c, std::clamp(1.6f - depth * 0.45f, 0.15f, 1.0f));  // fog toward the horizon
                c.a = 255;
            }
            icon.pixels[size_t(y) * kSize + x] = c;
        }
    }
    // The ball with its shadow, lit from the upper left.
    const float cx = 256, cy = 215, radius = 175;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Color32& c = icon.pixels[size_t(y) * kSize + x];
            // The shadow ellipse is centred at (296, 50), close to the ball's lowest row, 40. It
            // darkens the background before the ball's own pixel is written, so the ball covers
            // the part behind it.
            const float sx = (float(x) - cx - 40) / (radius * 1.1f), sy = (float(y) - (cy - radius + 10)) / 30;
            if (sx * sx + sy * sy < 1) c = shade(c, 0.35f);
            const float dx = (float(x) - cx) / radius, dy = (float(y) - cy) / radius;
            const float d2 = dx * dx + dy * dy;
            if (d2 >= 1) continue;
            // (dx, dy, dz) is the unit normal of the sphere's front half; the skip above keeps the
            // root real.
            const float dz = std::sqrt(1 - d2);
            const float light = std::clamp(0.25f + 0.85f * (-0.5f * dx + 0.5f * dy + 0.7f * dz), 0.2f, 1.2f);
            // Dividing by 1 + dz flattens the half sphere onto the unit disc, with the centre at 0
            // and the rim at 1; the divisor never falls below 1.
            const float u = dx / (1.0f + dz), v = dy / (1.0f + dz);  // -1..1 across the ball's picture
            c = shade(playercolor(v * 128, u * 128), light);
        }
    }
    return icon;
}

Picture laneicon(const std::function<float(float, float)>& noise2d) {
    const std::vector<Picture> p = lanepictures(noise2d);
    // The fixed indices need a list of at least eight pictures, and the references are valid only
    // while p lives.
    const Picture& road = p[1];
    const Picture& bricks = p[4];
    const Picture& bands = p[7];
    Picture icon = blank();
    const Color32 white{255, 255, 255, 255};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float v = float(y) / kSize, u = float(x) / kSize;
            Color32 c = white;
            if (v < 0.62f) {
                const float t = v / 0.62f;  // 0 near, 1 at the horizon
                // The sway is scaled by t, so the road starts centred at the bottom edge.
                const float centre = 0.5f + 0.28f * std::sin(t * 3.2f) * t;
                // The 0.02 keeps the divisor of across above zero at the horizon.
                const float half = 0.46f * (1 - t) + 0.02f;
                const float across = (u - centre) / half;
                const float along = 1 / (0.15f + t) * 0.6f;
                if (std::fabs(across) < 1) {
                    c = sample(road, across * 0.5f + 0.5f,
                               0.15f + 0.7f * (along - std::floor(along)));  // the bumpy grey
                    if (std::fabs(across) < 0.03f && std::fmod(along * 4, 1.0f) < 0.5f) c = {255, 255, 0, 255};
                } else if (std::fabs(across) < 1.12f) {
                    c = sample(bands, along * 0.5f, 0.3f);
                }
                // Fog starts at t = 0.08 and is complete from about 0.85, which hides the road's
                // far end.
                c = mix(c, white, std::clamp(t * 1.3f - 0.1f, 0.0f, 1.0f));  // the white fog
                c.a = 255;
            }
            icon.pixels[size_t(y) * kSize + x] = c;
        }
    }
    // A brick wall on the left side and the wheel on the right, seen from behind.
    for (int y = 150; y < 250; ++y)
        for (int x = 90; x < 250; ++x) {
            Color32 c = sample(bricks, float(x - 90) / 160, float(y - 150) / 100);
            c.a = 255;
            icon.pixels[size_t(y) * kSize + x] = c;
        }
    for (int y = 60; y < 300; ++y)
        for (int x = 300; x < 420; ++x) {
            const float dx = (float(x) - 360) / 60, dy = (float(y) - 180) / 120;
            if (dx * dx + dy * dy > 1) continue;
            const bool hub = std::fabs(dx) < 0.35f;
            // Outside the hub the grey rises from 51 to 91 toward the left rim.
            const uint8_t g = hub ? 128 : uint8_t(51 + 40 * std::max(0.0f, -dx));
            icon.pixels[size_t(y) * kSize + x] = {g, g, g, 255};
        }
    return icon;
}

}  // namespace mg
