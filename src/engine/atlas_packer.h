// Packs many small pictures into one texture.
#pragma once

#include "engine/math.h"
#include "engine/texture.h"

#include <vector>

namespace mg {

struct PackedAtlas {
    TexturePtr texture;       ///< the packed pictures, no spacing between them; unused space is transparent black
    std::vector<Rect> rects;  ///< one per input picture, in input order, in UV units (0..1) of the texture
};

/// Packs the pictures into one texture whose sides are at most maxSize pixels (powers of two, as small as fit).
/// With an edge, each picture is packed as if padded by that many pixels on every side that repeat its edge
/// pixels (the corner blocks its corner pixels), and its rectangle covers the padding too; no padded copy is made.
/// Throws std::runtime_error when they do not fit, std::invalid_argument for a missing picture, a negative edge, an
/// empty picture to pad or one that holds no pixels (Texture::released()).
PackedAtlas packTextures(const std::vector<TexturePtr>& pictures, int maxSize = 8192, int edge = 0);

}  // namespace mg
