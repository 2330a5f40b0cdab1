/*
 * Keeps a texture's pixel array, or makes the pixels on demand from a whole-picture or row source.
 * Changes to the held pixels or the size take a new number from one shared counter, while
 * releasing the array leaves the version as it was. A texture that has a size but no array counts
 * as released, and reads, single-pixel writes and error texts branch on that state.
 */
#include "engine/texture.h"

#include <atomic>
#include <stdexcept>

namespace mg {

namespace {
uint64_t nextVersion() {
    static std::atomic<uint64_t> counter{1};
    return ++counter;
}

// Runs before any cast to size_t, where -1 would turn into an enormous count.
void refuseNegative(int width, int height) {
    if (width < 0 || height < 0) throw std::invalid_argument("texture size must not be negative");
}
}  // namespace

Texture::Texture(int width, int height) : width_(width), height_(height) {
    refuseNegative(width, height);
    pixels_.assign(size_t(width) * height, Color32{});
    version_ = nextVersion();
}

Texture::Texture(int width, int height, std::vector<Color32> pixels) : width_(width), height_(height) {
    refuseNegative(width, height);
    // Widening before the multiplication keeps large sizes exact: 50000 x 50000 does not fit in an
    // int.
    if (pixels.size() != size_t(width) * height)
        throw std::invalid_argument("texture pixels: " + std::to_string(pixels.size()) + " given for " +
                                    std::to_string(width) + " x " + std::to_string(height));
    pixels_ = std::move(pixels);
    version_ = nextVersion();
}

Texture::Texture(int width, int height, PixelSource source)
    : width_(width), height_(height), source_(std::move(source)) {
    refuseNegative(width, height);
    version_ = nextVersion();
}

Texture::Texture(int width, int height, RowSource rows) : width_(width), height_(height), rows_(std::move(rows)) {
    refuseNegative(width, height);
    version_ = nextVersion();
}

std::string Texture::missingPixels() const {
    if (!released()) return {};
    if (rows_) return "its pixels are made a band at a time as it goes to the GPU, and never held";
    if (source_) return "its pixels are made at its first upload, and are not made yet";
    return "its pixels were let go once the GPU or an atlas had them";
}

void Texture::refuseRead() const {
    const std::string size = std::to_string(width_) + " x " + std::to_string(height_);
    throw std::logic_error((name.empty() ? "a " + size + " texture" : "texture \"" + name + "\" (" + size + ")") +
                           " holds no pixels to read: " + missingPixels());
}

std::vector<Color32> Texture::madePixels() const {
    // Held pixels win over a source, so pixels given later through setPixels are what a copy
    // shows.
    if (!released()) return pixels_;
    if (source_) return source_();
    if (!rows_) refuseRead();
    std::vector<Color32> out(size_t(width_) * size_t(height_));
    // RowUse::Copy tells the source that the rows may be requested again, so it must keep what it
    // makes them from.
    rows_(0, height_, out.data(), RowUse::Copy);
    return out;
}

void Texture::setPixels(std::vector<Color32> pixels) {
    if (pixels.size() != size_t(width_) * height_)
        throw std::invalid_argument("texture pixels: " + std::to_string(pixels.size()) + " given for " +
                                    std::to_string(width_) + " x " + std::to_string(height_));
    pixels_ = std::move(pixels);
    version_ = nextVersion();
}

std::vector<Color32> Texture::takePixels() {
    std::vector<Color32> out = std::move(pixels_);
    pixels_.clear();
    // With no size left, released() is false, so pixels() returns an empty array instead of
    // throwing.
    width_ = height_ = 0;
    version_ = nextVersion();
    return out;
}

void Texture::setPixel(int x, int y, Color32 c) {
    if (released()) throw std::logic_error("texture " + name + ": its pixels were freed; only new ones can be given");
    // Coordinates outside the picture are ignored and leave the version alone. Inside a picture 4
    // wide, (1, 2) is index 2 * 4 + 1 = 9.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * width_ + x] = c;
    version_ = nextVersion();
}

void Texture::resize(int width, int height) {
    refuseNegative(width, height);
    width_ = width;
    height_ = height;
    pixels_.assign(size_t(width) * height, Color32{});
    version_ = nextVersion();
}

// Swapping with a temporary gives the memory back, whereas clear() would keep the capacity.
void Texture::releasePixels() { std::vector<Color32>().swap(pixels_); }

std::vector<Color32> Texture::releasePixelsTo() {
    std::vector<Color32> out;
    out.swap(pixels_);
    return out;
}

}  // namespace mg
