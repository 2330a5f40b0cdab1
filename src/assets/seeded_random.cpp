/*
 * Draws advance two words of static state: randomrange steps random1, folds it into random0,
 * scrambles that and reduces it to the range, and randomvalue draws through it. The hashes read no
 * state, so calling them leaves the sequence untouched.
 */
#include "assets/r.h"

#include <stdexcept>
#include <string>

namespace mg {

namespace {

// The finaliser of SplitMix64.
uint64_t mix(uint64_t z) {
    z ^= z >> 30;
    z *= 0xBF58476D1CE4E5B9ull;
    z ^= z >> 27;
    z *= 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z;
}

// One hashing pass with key k: the finaliser with the key folded in after its first multiplication.
uint64_t pass(uint64_t h, uint64_t k) {
    h ^= h >> 30;
    h = (h * 0xBF58476D1CE4E5B9ull) ^ k;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return h;
}

// Sign extension makes -1 into 2^64 - 1, whereas randomseed zero-extends it to 2^32 - 1.
uint64_t widen(int v) { return static_cast<uint64_t>(static_cast<int64_t>(v)); }
int low32(uint64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

}  // namespace

void r::randomseed(int seed) {
    random0 = static_cast<uint32_t>(seed);
    random1 = 0;
    rcnt = 0;
}

int r::randomrange(int min, int max) {
    if (max <= min)
        throw std::invalid_argument("randomrange: empty range [" + std::to_string(min) + ", " + std::to_string(max) +
                                    ")");
    random1 = random1 * 93881771u + 584377217u;
    random0 = random0 * 1337u + random1;
    random0 = mix(random0);
    rcnt = static_cast<int32_t>(static_cast<uint32_t>(rcnt) + 1u);  // wraps rather than overflows
    // Subtracting in 64 bits avoids overflow, and even the full int range gives a width that fits
    // 32 bits. For [-3, 4) the span is 7; an offset of 5 added to -3 wraps round to 2.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    const uint32_t offset = static_cast<uint32_t>(random0) % span;
    return static_cast<int32_t>(static_cast<uint32_t>(min) + offset);
}

float r::randomvalue() { return static_cast<float>(randomrange(0, 10000)) / 10000.0f; }

// Remainders below 1000000 fit a float exactly.
float r::randompeek() { return static_cast<float>(static_cast<double>(random0 % 1000000u)); }

// The xor alone would be symmetric; folding y in again as the key makes argument order count.
// Longer forms chain this step, so qhash(x, y, z) equals qhash(qhash(x, y), z).
uint64_t r::qhash(uint64_t x, uint64_t y) { return pass(x ^ y, y); }
uint64_t r::qhash(uint64_t x, uint64_t y, uint64_t z) { return pass(qhash(x, y) ^ z, z); }
uint64_t r::qhash(uint64_t x, uint64_t y, uint64_t z, uint64_t w) { return qhash(qhash(x, y), z, w); }
int r::qhash(int x, int y) { return low32(qhash(widen(x), widen(y))); }
int r::qhash(int x, int y, int z) { return low32(qhash(widen(x), widen(y), widen(z))); }

}  // namespace mg
