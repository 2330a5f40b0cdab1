/*
 * Computes the runner's sounds and pictures by arithmetic on sample and pixel positions. Each
 * generator derives a sample from its index and the clip length and keeps no state of its own
 * between calls, so a clip can be filled in pieces of any size; makelaneclips ties the generators
 * to the debug sink and hands them to mono44k. The pictures are row-major pixel arrays painted by
 * tests on x and y. Their order in the returned list is a contract with the caller, which gives
 * out atlas tiles by position.
 */
#include "games/runner/lane_assets.h"

#include "assets/r.h"
#include "assets/sound_synthesis.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace mg {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = 44100;

Color32 color(float r, float g, float b, float a) {
    // Truncates instead of rounding, so 0.5 becomes 127 (255 * 0.5 = 127.5). The clamp has to come
    // first, because converting an out-of-range float to uint8_t is undefined.
    auto byte = [](float v) { return static_cast<uint8_t>(std::trunc(255 * std::clamp(v, 0.0f, 1.0f))); };
    return {byte(r), byte(g), byte(b), byte(a)};
}

const Color32 kBlack = color(0, 0, 0, 1), kWhite = color(1, 1, 1, 1);
const Color32 kYellow = color(1, 1, 0, 1), kYellowFlat = color(1, 1, 0, 0);

Picture blank(int w, int h) { return {w, h, std::vector<Color32>(size_t(w) * h)}; }
Color32& at(Picture& p, int x, int y) { return p.pixels[size_t(y) * p.w + x]; }

using Debug = std::function<void(std::string)>;

// Fills data with samples pos.. of a clip totlen long, between the two debug lines of each call: the span asked
// for, then the last sample's index, its place in the clip and its volume. `sample(n)` gives the volume factor of
// sample n and the rest of it; the sample is their product.
template <class Sample>
void framed(int pos, int totlen, std::span<float> data, const Debug& debug, Sample sample) {
    if (debug) debug(fmt::format("pos:{} len:{} {}/{}", pos, data.size(), pos + int(data.size()), totlen));
    float vol = 0;
    // An empty span skips the loop, and the closing debug line then reports pos itself with volume
    // 0.
    int n = pos;
    for (size_t i = 0; i < data.size(); ++i) {
        n = pos + int(i);
        const auto [volume, rest] = sample(n);
        vol = volume;
        data[i] = volume * rest;
    }
    if (debug) debug(fmt::format("lpos:{} lpart:{} lvol:{}", n, float(n) / float(totlen), vol));
}

// A tone whose phase counts from the middle of a clip totlen long.
float midphase(float tone, int n, int totlen) { return std::sin(tone * 2 * kPi * float(n - totlen / 2) / kRate); }

// With q = (x + y) / 64 in whole numbers, the tested bit is set for q = 1, 2, 5 and 6, which gives
// diagonal bands 128 pixels wide along x. The pattern repeats every 256 pixels, so opposite edges
// join.
Picture diagonal() {
    Picture p = blank(256, 256);
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 256; ++y) at(p, x, y) = (((4 * x + 4 * y) / 256 + 1) & 2) ? kWhite : kBlack;
    return p;
}

}  // namespace

void mksoundblip(int pos, int totlen, std::span<float> data, const std::function<void(std::string)>&) {
    const float N = float(totlen);
    for (size_t i = 0; i < data.size(); ++i) {
        const float n = float(pos + int(i));
        // The factor pi * 4 * 440 equals 2 * pi * 880, hence 880 Hz. The volume falls in a
        // straight line from 1 at sample 0 to 1 / N at the last sample.
        data[i] = (N - n) / N * std::sin(n * kPi * 4 * 440 / 44100);
    }
}

void mksoundcrash(int pos, int totlen, std::span<float> data, const Debug& debug) {
    framed(pos, totlen, data, debug, [totlen](int n) {
        int h = 0;  // how many of six neighbouring hashes are odd
        // Dividing by 8 holds the value for eight samples. The next block drops one hash and gains
        // one, so h moves by at most 1 between blocks.
        for (int k = 0; k < 6; ++k) h += r::qhash(n / 8 + k, 0) & 1;
        // An h of 3 or less is silence, 4 gives 1/3, 5 gives 2/3 and 6 gives 1, before the fading
        // volume is applied.
        return std::pair(1 - float(n) / float(totlen), std::max(0.0f, 2 * float(h) / 6 - 1));
    });
}

void mksoundfall(int pos, int totlen, std::span<float> data, const Debug& debug) {
    const float N = float(totlen);
    framed(pos, totlen, data, debug, [totlen, N](int n) {
        // midphase multiplies this changing tone by the distance from the middle, so the pitch
        // heard is not tone itself. The slope of the phase works out at 1760 * (1 - n / N) Hz:
        // 1760 at the start, 880 halfway, near 0 at the end.
        const float tone = 880 * std::max(0.0f, 1 - float(n) / N) + 440;
        return std::pair(std::max(0.0f, std::sin(kPi * float(n) / N)), midphase(tone, n, totlen));
    });
}

void mksoundjump(int pos, int totlen, std::span<float> data, const Debug& debug) {
    const float N = float(totlen);
    framed(pos, totlen, data, debug, [totlen, N](int n) {
        const float tone = 440 * std::max(0.0f, std::sin(kPi * float(n) / N)) + 440;
        return std::pair(1 - float(n) / N, midphase(tone, n, totlen));
    });
}

LaneClips makelaneclips(const std::function<void(std::string)>& debug) {
    auto make = [&](LaneSampler s, int samples, const char* name) {
        // The inner lambda refers to the parameter s, so it is valid only while this call of make
        // runs.
        AudioClip c = mono44k([&](int pos, int len, std::span<float> data) { s(pos, len, data, debug); }, samples);
        c.name = name;
        return c;
    };
    // The order must match the members of LaneClips; all four have the same type, so a swap would
    // compile and play the wrong sounds. At 44100 samples a second the clips last about 0.18, 1, 3
    // and 0.5 seconds.
    return {make(mksoundblip, 8000, "blip"), make(mksoundcrash, 44100, "crash"), make(mksoundfall, 132300, "fall"),
            make(mksoundjump, 22050, "jump")};
}

std::vector<Picture> lanepictures(const std::function<float(float, float)>& noise2d) {
    Picture t0 = blank(64, 4);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 4; ++y)
            at(t0, x, y) = (y == 1 || y == 2) && ((x + 1) & 2) ? color(0.5f, 0.5f, 0.5f, 1) : kBlack;

    Picture t1 = blank(512, 512), t1b = blank(512, 512), bands = blank(512, 512);
    Color32 bumpy = color(0.5f, 0.5f, 0.5f, 0);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            // The noise goes into alpha alone: a value of 1 gives 255 / 7, stored as 36.
            bumpy.a = color(0, 0, 0, noise2d(float(y) * 17 / 512, float(x) * 17 / 512) / 7).a;
            at(t1, x, y) = at(t1b, x, y) = bumpy;
        }
    }
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            const Color32 band = (x & 128) ? kWhite : kBlack;
            at(bands, x, y) = band;
            // t1 and t1b are laid out as mirror images: bands on the first 64 rows of one and the
            // last 64 of the other, with the yellow line on the opposite edge.
            if (y < 64) at(t1, x, y) = band;
            if (y >= 448) at(t1b, x, y) = band;
            if (!(x & 256)) {  // the left half gets a yellow edge line
                if (y >= 496) at(t1, x, y) = kYellow;
                if (y < 16) at(t1b, x, y) = kYellowFlat;
            }
        }
    }
    const Picture unused = diagonal();
    const Picture t5 = diagonal();

    Picture t6 = blank(128, 128);  // a brick wall
    const Color32 brick = color(0.75f, 0, 0, 0), mortar = color(0.6f, 0.6f, 0.6f, 1);
    for (int x = 0; x < 128; ++x) {
        for (int y = 0; y < 128; ++y) {
            Color32 c = brick;
            // Moves the upright joints by half a brick in every other 32-pixel course: x = 63 to
            // 67 where y & 32 is set, x = 31 to 35 and 95 to 99 where it is not.
            const int shift = (y & 32) ? 0 : 32;
            if (x < 4 || x > 123 || y < 4 || y > 123)
                c = kBlack;
            else if (((y + 4) & 31) < 5 || ((x + 1 + shift) & 63) <= 4)
                c = mortar;
            at(t6, x, y) = c;
        }
    }

    Picture t2 = blank(256, 256);  // the pickup face
    const Color32 rose = color(0.8f, 0.4f, 0.4f, 1), light = color(0.8f, 0.8f, 0.8f, 1),
                  mid = color(0.5f, 0.5f, 0.5f, 1);
    for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 256; ++y) {
            const float u = (float(x) / 256 - 0.5f) * 2, v = (float(y) / 256 - 0.5f) * 2;
            const float A = u * u, B = v * v, S = A + B;
            Color32 c = mid;
            // The first match wins, so the order shapes the face. At x = 192, y = 128, u is 0.5
            // and v is 0: S = 0.25 misses both discs, A = 0.25 misses the bars, and B = 0 paints a
            // rose arm.
            if (S < 0.05f)
                c = rose;
            else if (S < 0.2f)
                c = light;
            else if ((A > 0.1f && A < 0.2f) || (B > 0.1f && B < 0.2f))
                c = mid;
            else if (S > 0.6f)
                c = light;
            else if (A < 0.01f || B < 0.01f)
                c = rose;
            at(t2, x, y) = c;
        }
    }
    return {t0, t1, t1b, t2, t6, t5, unused, bands};
}

}  // namespace mg
