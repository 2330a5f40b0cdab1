/*
 * Turns Color32 arrays stored bottom row first into PNG data stored top row first, and back,
 * flipping the rows each way. Reading either decodes at once or takes just the size from the
 * header and leaves a callback that runs the full decode later.
 */
#include "engine/png.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>

#include <stdexcept>

namespace mg {

void writePng(const std::string& path, int width, int height, const std::vector<Color32>& pixels) {
    // The sign tests come first because a negative size would turn huge as size_t; past this check
    // the last row's index below is in range.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
        throw std::runtime_error("cannot write " + path + ": " + std::to_string(pixels.size()) + " pixels for " +
                                 std::to_string(width) + " x " + std::to_string(height));
    // The array starts at the bottom row; a PNG starts at the top. A negative stride walks it upwards.
    const auto* last = reinterpret_cast<const unsigned char*>(&pixels[size_t(height - 1) * width]);
    // For 3 x 2 pixels, last is pixel 3 and the stride -12 bytes, so the second row written starts
    // at pixel 0.
    if (!stbi_write_png(path.c_str(), width, height, 4, last, -width * 4))
        throw std::runtime_error("cannot write " + path);
}

std::shared_ptr<Texture> readPng(std::span<const unsigned char> bytes) {
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) return nullptr;
    int w = 0, h = 0, channels = 0;
    // The final 4 forces four channels whatever the file holds, which the row copy's byte counts
    // rely on.
    unsigned char* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!data) return nullptr;
    std::vector<Color32> pixels(size_t(w) * size_t(h));
    // The file starts at the top row; textures start at the bottom.
    for (int y = 0; y < h; ++y) std::memcpy(&pixels[size_t(y) * w], data + size_t(h - 1 - y) * w * 4, size_t(w) * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(pixels));
}

std::shared_ptr<Texture> readPngWhenNeeded(std::span<const unsigned char> bytes) {
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) return nullptr;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels) || w <= 0 || h <= 0) return nullptr;
    return std::make_shared<Texture>(w, h, [bytes, w, h] {
        std::shared_ptr<Texture> decoded = readPng(bytes);
        // The texture already has the header's size, so the callback must return exactly w * h
        // pixels even on failure.
        if (!decoded || decoded->width() != w || decoded->height() != h)
            return std::vector<Color32>(size_t(w) * size_t(h));
        return decoded->takePixels();
    });
}

}  // namespace mg
