// PNG files of pixel arrays, for screenshots and test pictures.
#pragma once

#include "engine/math.h"
#include "engine/texture.h"

#include <memory>
#include <span>

#include <string>
#include <vector>

namespace mg {

/// Writes w x h pixels, given bottom row first, as a PNG with the top row first; throws std::runtime_error with the
/// path when the file cannot be written or the array has the wrong size.
void writePng(const std::string& path, int width, int height, const std::vector<Color32>& pixels);

/// Decodes a PNG held in memory into a texture, bottom row first; null when the bytes are not a PNG.
std::shared_ptr<Texture> readPng(std::span<const unsigned char> bytes);
/// A texture of the PNG's size whose pixels are decoded only when first needed (see Texture's PixelSource); the
/// bytes must outlive it. Null when they do not start as a PNG; pixels that then fail to decode are transparent.
std::shared_ptr<Texture> readPngWhenNeeded(std::span<const unsigned char> bytes);

}  // namespace mg
