// The engine's own random numbers, for looks that need not be reproducible from a level number (noise textures,
// new round seeds). Owned by the app; the platform seeds it, so a recorded run replays.
#pragma once

#include <cstdint>

namespace mg {

class EngineRandom {
public:
    explicit EngineRandom(uint32_t seed = 1) { setSeed(seed); }
    void setSeed(uint32_t seed);
    /// A float in 0..1, both ends included.
    float value();
    /// An int in lo..hi-1; lo when hi <= lo.
    int range(int lo, int hi);
    /// A float in lo..hi.
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }

private:
    uint64_t next();
    uint64_t state_[2];
};

}  // namespace mg
