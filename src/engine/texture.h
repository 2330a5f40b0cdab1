// Textures: pixel arrays the games draw by code, and render targets.
#pragma once

#include "engine/gpu_cache.h"
#include "engine/math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mg {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };
/// What the GPU keeps of each pixel: all four channels, or red and green alone with blue and alpha read as 255 (a
/// normal map's layout, in half the memory).
enum class GpuChannels { RGBA, RG };

/// Makes a texture's width * height pixels, bottom row first, when they are first needed. It may run on any thread.
using PixelSource = std::function<std::vector<Color32>()>;
/// What rows are made for: a copy, after which they may be asked for again, or the upload of a texture that nothing
/// reads back, which asks for each row once, in order, and lets the source go after it.
enum class RowUse { Copy, Last };
/// Makes the rows [firstRow, firstRow + rowCount) of a texture into `out`, rowCount * width pixels: a large picture
/// made a band at a time as it goes to the GPU is never held whole. For RowUse::Last the source may let go of what
/// it kept to make those rows.
using RowSource = std::function<void(int firstRow, int rowCount, Color32* out, RowUse use)>;

/// A 2D texture of 32-bit pixels, bottom row first (index y * width + x). Changes reach the GPU at the next draw.
class Texture {
public:
    Texture(int width, int height);
    /// A texture that takes over the pixels, which must hold width * height, bottom row first.
    Texture(int width, int height, std::vector<Color32> pixels);
    /// A texture whose pixels are made by `source` at its first upload (a picture that may never be drawn costs
    /// no memory), and again whenever they are needed after being freed.
    Texture(int width, int height, PixelSource source);
    /// A texture whose pixels are made by `rows`, band by band, at each upload; it holds none itself.
    Texture(int width, int height, RowSource rows);

    std::string name;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;
    bool mipmaps = false;
    /// Of a mipmapped RGBA picture only ever drawn small: how many of its largest levels no draw samples. The GPU
    /// keeps it from the level that many halvings down, exactly as its mipmaps made that level.
    int unseenLevels = 0;
    GpuChannels channels = GpuChannels::RGBA;
    /// Whether the pixels stay on the CPU once the GPU has them. A texture that nothing reads back frees them at
    /// its upload and keeps only its size; new pixels given to it are uploaded (and freed) again.
    bool readable = true;

    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixels it holds. Throws std::logic_error, saying why, for a texture that holds none (see released()).
    const std::vector<Color32>& pixels() const {
        if (released()) refuseRead();
        return pixels_;
    }
    /// Replaces every pixel; the array must hold width * height pixels.
    void setPixels(std::vector<Color32> pixels);
    /// Hands the pixel array over to the caller; the texture is left 0 x 0.
    std::vector<Color32> takePixels();
    /// One pixel it holds; throws as pixels() does.
    Color32 pixel(int x, int y) const { return pixels()[size_t(y) * width_ + x]; }
    void setPixel(int x, int y, Color32 c);
    /// Changes the size; the pixels become transparent black.
    void resize(int width, int height);
    /// Frees the pixel array, keeping the size and the version: what the GPU holds stays the texture's picture.
    void releasePixels();
    /// Releases the pixels as releasePixels does, handing the array over to the caller.
    std::vector<Color32> releasePixelsTo();
    /// Whether it holds no pixels though it has a size: they were released, or are made only by its source.
    bool released() const { return pixels_.empty() && width_ > 0 && height_ > 0; }
    /// Why a released texture holds no pixels, in a few words; empty for one that holds them.
    std::string missingPixels() const;
    /// Whether the pixels are still to be made by the texture's source (see pixelSource and rowSource).
    bool pending() const { return released() && (source_ || rows_); }
    /// What makes the pixels of a pending texture; none for a texture given its pixels.
    const PixelSource& pixelSource() const { return source_; }
    /// What makes the rows of a texture that holds no pixels; none for others.
    const RowSource& rowSource() const { return rows_; }
    /// Lets the row source go, with what it keeps to make the rows: the GPU copy is then the only one.
    void releaseRowSource() { rows_ = nullptr; }
    /// All the pixels, those held or else made by the texture's source, as a copy: for checks and read-back. It
    /// takes nothing from the source, so it gives the same pixels each time. Throws std::logic_error for a texture
    /// whose pixels were released and that has no source to make them again.
    std::vector<Color32> madePixels() const;

    uint64_t version() const { return version_; }
    GpuSlot gpu;

private:
    [[noreturn]] void refuseRead() const;

    int width_, height_;
    std::vector<Color32> pixels_;
    PixelSource source_;
    RowSource rows_;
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
