// Smooth 2D noise.
#pragma once

namespace mg {

/// Perlin noise at (x, y), in 0..1 (0.5 on whole-number points), period 256.
float perlinNoise(float x, float y);

}  // namespace mg
