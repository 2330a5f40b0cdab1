#include "engine/perlin.h"

#include <stb_perlin.h>

#include <algorithm>

namespace mg {

float perlinNoise(float x, float y) {
    // The z = 0 slice of gradient noise, whose values lie in about -1..1 and are 0 on whole-number points.
    float n = stb_perlin_noise3(x, y, 0.0f, 256, 256, 256);
    return std::clamp(n * 0.5f + 0.5f, 0.0f, 1.0f);
}

}  // namespace mg
