/*
 * Turns a list of pictures into one texture by trying power-of-two sizes from the smallest area up
 * until the rectangle packer places everything. The pictures are first checked and measured with
 * their edges included, which gives the bounds that limit the sizes tried. Pixels are copied only
 * after a size is settled, with the edges written straight into the atlas.
 */
#include "engine/atlas_packer.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace mg {

namespace {

struct AtlasSize {
    int width, height;
};

/// Every power-of-two size up to maxSize that could hold the pictures' area, smallest area first, then squarest.
std::vector<AtlasSize> candidateSizes(int64_t area, int widest, int tallest, int maxSize) {
    std::vector<AtlasSize> sizes;
    for (int w = 1; w <= maxSize && w > 0; w *= 2)
        for (int h = 1; h <= maxSize && h > 0; h *= 2)
            if (w >= widest && h >= tallest && int64_t(w) * h >= area) sizes.push_back({w, h});
    // With every side allowed, an area of 100000 needs at least 131072 pixels: 512 x 256 comes
    // first, then 256 x 512 (same skew, less wide), then 1024 x 128.
    std::sort(sizes.begin(), sizes.end(), [](AtlasSize a, AtlasSize b) {
        int64_t areaA = int64_t(a.width) * a.height, areaB = int64_t(b.width) * b.height;
        if (areaA != areaB) return areaA < areaB;
        int skewA = std::abs(a.width - a.height), skewB = std::abs(b.width - b.height);
        if (skewA != skewB) return skewA < skewB;
        return a.width > b.width;
    });
    return sizes;
}

/// Packs the rectangles into one size; true when every one found a place.
bool packInto(AtlasSize size, std::vector<stbrp_rect>& rects) {
    // One node per column of the target lets stb_rect_pack place widths exactly, without rounding
    // them up.
    std::vector<stbrp_node> nodes(size_t(size.width));
    stbrp_context context;
    stbrp_init_target(&context, size.width, size.height, nodes.data(), int(nodes.size()));
    return stbrp_pack_rects(&context, rects.data(), int(rects.size())) == 1;
}

}  // namespace

PackedAtlas packTextures(const std::vector<TexturePtr>& pictures, int maxSize, int edge) {
    if (edge < 0) throw std::invalid_argument("atlas packer: negative edge " + std::to_string(edge));
    std::vector<stbrp_rect> rects(pictures.size());
    int64_t area = 0;
    // Starting at 1 lets an empty list still get a 1 x 1 texture.
    int widest = 1, tallest = 1;
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (!pictures[i]) throw std::invalid_argument("atlas packer: picture " + std::to_string(i) + " is missing");
        const Texture& p = *pictures[i];
        if (edge > 0 && (p.width() == 0 || p.height() == 0))
            throw std::invalid_argument("atlas packer: picture " + std::to_string(i) +
                                        " is empty and has no edge pixels to repeat");
        if (p.released())
            throw std::invalid_argument("atlas packer: picture " + std::to_string(i) +
                                        " holds no pixels to pack: " + p.missingPixels());
        rects[i] = stbrp_rect{};
        rects[i].id = int(i);
        rects[i].w = p.width() + 2 * edge;
        rects[i].h = p.height() + 2 * edge;
        area += int64_t(rects[i].w) * rects[i].h;
        widest = std::max(widest, rects[i].w);
        tallest = std::max(tallest, rects[i].h);
    }

    AtlasSize chosen{0, 0};
    for (AtlasSize size : candidateSizes(area, widest, tallest, maxSize)) {
        // A failed attempt changes only positions and packed marks, not widths, heights or ids, so
        // the same rectangles serve the next size.
        if (packInto(size, rects)) {
            chosen = size;
            break;
        }
    }
    if (chosen.width == 0)
        throw std::runtime_error("atlas packer: " + std::to_string(pictures.size()) + " pictures of " +
                                 std::to_string(area) + " pixels do not fit into " + std::to_string(maxSize) + " x " +
                                 std::to_string(maxSize));

    std::vector<Color32> pixels(size_t(chosen.width) * chosen.height, Color32{});
    PackedAtlas atlas;
    atlas.rects.resize(pictures.size());
    for (const stbrp_rect& r : rects) {
        // The id leads back to the input picture, so results land in input order whatever order
        // the rectangles are in.
        const Texture& p = *pictures[size_t(r.id)];
        const int w = p.width(), h = p.height();
        for (int row = 0; w > 0 && row < r.h; ++row) {
            // Clamping repeats the first and last rows: with h = 2 and edge = 1, the rows 0 to 3
            // read source rows 0, 0, 1, 1. The loop's test of w keeps a picture without columns
            // from reaching src[0] and src[w - 1].
            const Color32* src = p.pixels().data() + size_t(std::clamp(row - edge, 0, h - 1)) * size_t(w);
            Color32* dst = &pixels[size_t(r.y + row) * chosen.width + r.x];
            std::fill(dst, dst + edge, src[0]);
            std::memcpy(dst + edge, src, size_t(w) * sizeof(Color32));
            std::fill(dst + edge + w, dst + r.w, src[w - 1]);
        }
        atlas.rects[size_t(r.id)] = {float(r.x) / chosen.width, float(r.y) / chosen.height, float(r.w) / chosen.width,
                                     float(r.h) / chosen.height};
    }
    atlas.texture = std::make_shared<Texture>(chosen.width, chosen.height, std::move(pixels));
    atlas.texture->name = "atlas";
    return atlas;
}

}  // namespace mg
