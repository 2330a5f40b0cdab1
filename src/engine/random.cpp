/*
 * Mixes a seed into two state words that next() advances, so equal seeds give equal sequences.
 */
#include "engine/random.h"

namespace mg {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void EngineRandom::setSeed(uint32_t seed) {
    uint64_t x = seed;
    // The two words cannot both come out zero, a state next() would never leave.
    state_[0] = splitmix(x);
    state_[1] = splitmix(x);
}

// xorshift128+
uint64_t EngineRandom::next() {
    uint64_t s1 = state_[0];
    const uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 18) ^ (s0 >> 5);
    return state_[1] + s0;
}

// 24 bits fit a float exactly; the largest, 16777215, gives 1.
float EngineRandom::value() { return float(next() >> 40) / float((1u << 24) - 1); }

int EngineRandom::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened before subtracting: a span from -2000000000 to 2000000000 would overflow int.
    uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
    return int(int64_t(lo) + int64_t(next() % span));
}

}  // namespace mg
