// Small textures made from colours: one flat colour, a noisy blend of two colours, a rugged shade of one.
// Each returns a new texture that its caller owns.
#pragma once

#include "engine/math.h"
#include "engine/random.h"
#include "engine/texture.h"

namespace mg {

/// The bytes of a colour: each channel clamped to 0..1 and rounded to the nearest of 0..255.
Color32 toColor32(Color c);

/// A 16 x 16 texture of one colour.
TexturePtr colortexture(float r, float g, float b, float a);
TexturePtr colortexture(Color c);
/// A res x res texture in which every pixel blends from c0 to c1 at clamp(v + middle, 0, 1), v a fresh engine
/// random value in 0..1; with middle 0.5 about half of the pixels are exactly c1. Throws std::invalid_argument
/// for a size below 1.
TexturePtr colortexture(Color c0, Color c1, float middle, int res, EngineRandom& random);
/// A 32 x 32 texture in which every pixel is the colour times f = (v + 1) / 2, v a fresh engine random value;
/// alpha 0.
TexturePtr colortexturerugged(float r, float g, float b, EngineRandom& random);
TexturePtr colortexturerugged(Color c, EngineRandom& random);

}  // namespace mg
