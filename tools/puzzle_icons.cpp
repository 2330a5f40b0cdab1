// Writes the tile puzzle's 512 x 512 icons, one for each variant, drawn from the game's own tile pictures:
// `puzzle_icons DIR` writes DIR/moxc1-512x512 .. DIR/moxc5-512x512 (PNG files, named as the app finds them).
#include "engine/png.h"
#include "games/puzzle/tile_pictures.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

using namespace mg;
using namespace mg::puzzle;

namespace {

constexpr int kSize = 512, kTile = 224, kMargin = 21;

/// Four pictures, top left, top right, bottom left, bottom right.
using Quad = std::array<const Canvas*, 4>;

Color32 shade(Color32 c, float f) {
    auto ch = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}

/// The picture at (u, v) in 0..1, bilinear; turned half a turn when `rotate`.
Color32 sample(const Canvas& picture, int n, float u, float v, bool rotate) {
    if (rotate) {
        u = 1 - u;
        v = 1 - v;
    }
    const float fx = std::clamp(u * n - 0.5f, 0.0f, n - 1.0f), fy = std::clamp(v * n - 0.5f, 0.0f, n - 1.0f);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, n - 1), y1 = std::min(y0 + 1, n - 1);
    const float ax = fx - x0, ay = fy - y0;
    auto at = [&](int x, int y) { return picture[y * n + x]; };
    auto mix = [&](auto channel) {
        const float top = channel(at(x0, y0)) * (1 - ax) + channel(at(x1, y0)) * ax;
        const float bottom = channel(at(x0, y1)) * (1 - ax) + channel(at(x1, y1)) * ax;
        return static_cast<uint8_t>(top * (1 - ay) + bottom * ay + 0.5f);
    };
    return {mix([](Color32 c) { return float(c.r); }), mix([](Color32 c) { return float(c.g); }),
            mix([](Color32 c) { return float(c.b); }), mix([](Color32 c) { return float(c.a); })};
}

/// One tile scaled into place, recesses darkened by their depth, with a soft shadow below and to the right.
void drawtile(std::vector<Color32>& out, const Canvas& picture, int n, int x0, int y0, bool rotate) {
    for (int y = 0; y < kTile; y++)
        for (int x = 0; x < kTile; x++) {
            const Color32 c = sample(picture, n, (x + 0.5f) / kTile, (y + 0.5f) / kTile, rotate);
            const bool edge = x < 6 || y < 6 || x >= kTile - 6 || y >= kTile - 6;
            const float light = (0.8f + 0.2f * c.a / 255.0f) * (edge ? (x < 6 || y >= kTile - 6 ? 1.15f : 0.7f) : 1);
            out[(y0 + y) * kSize + x0 + x] = shade(c, light);
        }
}

std::vector<Color32> icon(const Quad& tiles, int n, bool rotate) {
    std::vector<Color32> out(kSize * kSize, Color32{0, 153, 0, 255});
    for (int y = 0; y < kSize; y++)  // the plate, lighter toward the top
        for (int x = 0; x < kSize; x++) out[y * kSize + x] = shade(out[y * kSize + x], 0.8f + 0.3f * y / kSize);
    const int at[2] = {kMargin, kSize - kMargin - kTile};
    for (int k = 0; k < 4; k++) {
        const int x0 = at[k % 2], y0 = at[1 - k / 2];  // rows counted from the bottom
        for (int y = 0; y < kTile; y++)
            for (int x = 0; x < kTile; x++) {
                Color32& p = out[std::max(y0 + y - 8, 0) * kSize + std::min(x0 + x + 8, kSize - 1)];
                p = shade(p, 0.8f);
            }
        drawtile(out, *tiles[k], n, x0, y0, rotate);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: puzzle_icons DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const TilePictures t = paintTilePictures(4);  // twice the game's detail, for a sharp icon
    const Quad quads[5] = {
        {&t.face[ot_nineflip], &t.back[ot_oneflip], &t.back[ot_hflip], &t.face[ot_vflip]},
        {&t.face[ot_green], &t.face[ot_hshift], &t.face[ot_vshift], &t.back[ot_green]},
        {&t.face[ot_cbse], &t.face[ot_cbsw], &t.face[ot_cbne], &t.face[ot_cbnw]},
        {&t.face[ot_su1], &t.face[ot_su2], &t.face[ot_su3], &t.face[ot_su4]},
        {&t.cube[1], &t.cube[2], &t.cube[4], &t.cube[3]},
    };
    for (int v = 0; v < 5; v++) {
        const std::string path = dir + "/moxc" + std::to_string(v + 1) + "-512x512";
        // The cube faces are painted upside down for their box; the icon shows them upright.
        writePng(path, kSize, kSize, icon(quads[v], t.n, v == 4));
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
