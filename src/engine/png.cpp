#include "engine/png.h"

#include <stb_image_write.h>

#include <stdexcept>

namespace mg {

void writePng(const std::string& path, int width, int height, const std::vector<Color32>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
        throw std::runtime_error("cannot write " + path + ": " + std::to_string(pixels.size()) + " pixels for " +
                                 std::to_string(width) + " x " + std::to_string(height));
    // The array starts at the bottom row; a PNG starts at the top. A negative stride walks it upwards.
    const auto* last = reinterpret_cast<const unsigned char*>(&pixels[size_t(height - 1) * width]);
    if (!stbi_write_png(path.c_str(), width, height, 4, last, -width * 4))
        throw std::runtime_error("cannot write " + path);
}

}  // namespace mg
