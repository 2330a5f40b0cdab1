/*
 * Turns a pair of scale steps into a tone: steps become semitones, semitones become frequencies,
 * and a reader sums sine waves into the clip block by block. The reader keeps no state and works
 * from absolute sample indexes, so the block size does not change the sound. The colour-byte
 * conversion at the end shares nothing with the audio code.
 */
#include "assets/sound_synthesis.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace mg {

namespace {

/// Samples handed to a callback at a time while a clip is made.
constexpr int kReadBlock = 4096;
/// Length of every tone: a quarter of a second.
constexpr int kToneSamples = 11025;

}  // namespace

AudioClip mono44k(const mono44kcb& m, int samples) {
    if (samples < 0) throw std::invalid_argument("mono44k: negative length " + std::to_string(samples));
    if (!m) throw std::invalid_argument("mono44k: no sample callback");
    AudioClip clip{.name = "mono44k", .frequency = kSampleRate, .samples = std::vector<float>(size_t(samples))};
    // A tone of 11025 samples is filled as blocks of 4096, 4096 and 2833; a length of 0 makes no
    // call.
    for (int position = 0; position < samples; position += kReadBlock) {
        const int count = std::min(kReadBlock, samples - position);
        m(position, samples, std::span<float>(clip.samples).subspan(size_t(position), size_t(count)));
    }
    return clip;
}

AudioClip mono44k(std::span<const float> org) {
    return AudioClip{
        .name = "mono44k", .frequency = kSampleRate, .samples = std::vector<float>(org.begin(), org.end())};
}

void OnAudioRead(float frequency0, float frequency1, int position, std::span<float> data) {
    // Every pitch of the class from 13.75 Hz to 14080 Hz sounds, weighted by its distance to 440 Hz.
    const float lo = std::ldexp(440.0f, -32), hi = std::ldexp(440.0f, 32);
    float g0 = frequency0, g1 = frequency1;
    // Both ends are halved equally often, which keeps their ratio, so the glide spans the same
    // interval in each octave of the stack.
    while (g0 > lo) {
        g0 /= 2;
        g1 /= 2;
    }
    constexpr float kTwoPi = 6.2831855f;
    for (float& out : data) {
        const int n = position;
        const float base = g0 + (g1 - g0) * std::min(1.0f, float(n) / 44100.0f);
        const float fade = float(kToneSamples - n);
        float sum = 0;
        for (float g = base; g <= hi; g *= 2) {
            const float ratio = g <= 440 ? g / 440 : 440 / g;
            // The weight is 0.96875 at 440 Hz, 0.46875 at 220 and 880 Hz, and 0 five octaves away.
            const float w = std::clamp(ratio - 1.0f / 32, 0.0f, 1.0f);
            if (w == 0) continue;  // silent components change no sample
            const float s = float(std::sin(double(kTwoPi * g * float(n) / 44100.0f)));
            sum += w * s * fade / float(kToneSamples);
        }
        out = sum;
        ++position;
    }
}

AudioClip sounda2b(float f0, float f1) {
    if (!(std::isfinite(f0) && f0 > 0 && std::isfinite(f1) && f1 > 0))
        throw std::invalid_argument("sounda2b: frequencies must be positive, got " + std::to_string(f0) + " and " +
                                    std::to_string(f1));
    AudioClip clip =
        mono44k([f0, f1](int offset, int, std::span<float> data) { OnAudioRead(f0, f1, offset, data); }, kToneSamples);
    clip.name = "MySinusoid";
    return clip;
}

int zvnote(int t) {
    static constexpr int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};
    const int step = t % 7;
    // Step 8 gives 2 + 12 = 14 and step -8 gives 0 - 12 = -12. The sum is 64-bit because 12 * (t /
    // 7) can exceed an int.
    const int64_t semitone = kMajorScale[step > 0 ? step : 0] + 12 * int64_t(t / 7);
    if (semitone != int32_t(semitone))
        throw std::out_of_range("zvnote: step " + std::to_string(t) + " is out of range");
    return int(semitone);
}

float freqof(int a) { return 440.0f * std::pow(1.0594631f, float(a + 3)); }

AudioClip a2bx(int ot0, int ot1) { return sounda2b(freqof(zvnote(ot0)), freqof(zvnote(ot1))); }

uint8_t bof(float f) {
    const float v = std::trunc(f * 255.0f);
    if (!(std::fabs(v) < 9.2e18f)) return 0;  // NaN or beyond what a 64-bit count holds
    // 0.5 gives 127, while 1.5 gives 382, which wraps to 126. Converting an out-of-range float
    // straight to uint8_t would be undefined.
    return static_cast<uint8_t>(static_cast<int64_t>(v));
}

}  // namespace mg
