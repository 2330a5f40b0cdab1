// Textures: pixel arrays the games draw by code, and render targets.
#pragma once

#include "engine/gpu_cache.h"
#include "engine/math.h"

#include <memory>
#include <string>
#include <vector>

namespace mg {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

/// A 2D texture of 32-bit pixels, bottom row first (index y * width + x). Changes reach the GPU at the next draw.
class Texture {
public:
    Texture(int width, int height);
    /// A texture that takes over the pixels, which must hold width * height, bottom row first.
    Texture(int width, int height, std::vector<Color32> pixels);

    std::string name;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;
    bool mipmaps = false;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    /// Replaces every pixel; the array must hold width * height pixels.
    void setPixels(std::vector<Color32> pixels);
    /// Hands the pixel array over to the caller; the texture is left 0 x 0.
    std::vector<Color32> takePixels();
    Color32 pixel(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    void setPixel(int x, int y, Color32 c);
    /// Changes the size; the pixels become transparent black.
    void resize(int width, int height);

    uint64_t version() const { return version_; }
    GpuSlot gpu;

private:
    int width_, height_;
    std::vector<Color32> pixels_;
    uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

/// An off-screen colour target with a depth buffer, which a camera can draw into.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 24) : width_(width), height_(height), depthBits_(depthBits) {}
    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }
    GpuSlot gpu;

private:
    int width_, height_, depthBits_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace mg
