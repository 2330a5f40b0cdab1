#include "framework/effect_clips.h"

#include "assets/sound_synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace mg {

namespace {

constexpr double kTwoPi = 6.283185307179586;
/// Loudest sample of every clip.
constexpr float kPeak = 0.8f;
/// Seconds of the linear fade-out that every clip ends with, so that it stops without a click.
constexpr double kTail = 0.006;

/// Rises linearly over `attack` seconds, then falls by e every `decay` seconds.
double envelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    return (t < attack ? t / attack : 1.0) * std::exp(-std::max(0.0, t - attack) / decay);
}

/// White noise in -1..1 from the sample index alone, so that every run hears the same clip.
double noise(uint32_t n) {
    uint32_t x = n * 0x9E3779B1u + 0x7F4A7C15u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    return double(x) / 2147483647.5 - 1.0;
}

/// A struck note: partials at multiples `ratio` of `frequency`, each with its level and decay, phase kept from
/// sample to sample so that a glide stays smooth.
struct Note {
    double start;         ///< seconds into the clip
    double frequency;     ///< Hz at the start
    double glideTo;       ///< Hz at `glideSeconds` after the start
    double glideSeconds;  ///< length of the glide
    double attack;        ///< seconds
    struct Partial {
        double ratio, level, decay;
    };
    std::vector<Partial> partials;
};

/// The samples of a clip `seconds` long holding the notes and, from its start, a puff of low-passed noise.
std::vector<float> render(double seconds, const std::vector<Note>& notes, double noiseLevel = 0, double noiseDecay = 1,
                          double noiseSmoothing = 0) {
    const int count = int(seconds * kSampleRate);
    std::vector<double> mix(size_t(count), 0.0);
    for (const Note& note : notes) {
        std::vector<double> phase(note.partials.size(), 0.0);
        for (int i = 0; i < count; ++i) {
            const double t = double(i) / kSampleRate - note.start;
            if (t < 0) continue;
            const double glide = std::min(1.0, t / note.glideSeconds);
            const double f = note.frequency + (note.glideTo - note.frequency) * glide;
            double s = 0;
            for (size_t k = 0; k < note.partials.size(); ++k) {
                const Note::Partial& p = note.partials[k];
                s += p.level * std::sin(phase[k]) * envelope(t, note.attack, p.decay);
                phase[k] += kTwoPi * f * p.ratio / kSampleRate;
            }
            mix[size_t(i)] += s;
        }
    }
    double low = 0;  // one-pole low pass: a larger smoothing gives a duller puff
    for (int i = 0; i < count; ++i) {
        low += (noise(uint32_t(i)) - low) * (1 - noiseSmoothing);
        mix[size_t(i)] += noiseLevel * low * envelope(double(i) / kSampleRate, 0.002, noiseDecay);
    }
    const int tail = int(kTail * kSampleRate);
    for (int i = std::max(0, count - tail); i < count; ++i) mix[size_t(i)] *= double(count - 1 - i) / tail;
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    std::vector<float> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out[size_t(i)] = float(peak > 0 ? mix[size_t(i)] / peak * kPeak : 0);
    return out;
}

/// Falls from G4 to a gliding E-flat: a gentle "not this time".
std::vector<float> failsamples() {
    const std::vector<Note::Partial> soft = {{1, 1, 0.22}, {2, 0.28, 0.12}, {3, 0.12, 0.08}};
    return render(0.5, {{0.0, 392.0, 392.0, 1, 0.008, soft}, {0.17, 311.1, 293.7, 0.3, 0.012, soft}});
}

/// A low knock that sinks a little, over a short breath of dull noise.
std::vector<float> turnblocksamples() {
    return render(0.15, {{0.0, 190.0, 130.0, 0.06, 0.003, {{1, 1, 0.035}, {2.01, 0.35, 0.02}}}}, 0.3, 0.012, 0.93);
}

/// A hollow wood block: a high partial pair that dies at once, with a hint of click.
std::vector<float> tocksamples() {
    return render(0.09, {{0.0, 1040.0, 1000.0, 0.02, 0.0015, {{1, 1, 0.02}, {1.58, 0.45, 0.011}, {2.76, 0.2, 0.006}}}},
                  0.3, 0.004, 0.3);
}

/// B5 then E6, each a small bell: a bright "got it".
std::vector<float> goldsamples() {
    const std::vector<Note::Partial> bell = {{1, 1, 0.16}, {2, 0.4, 0.09}, {2.76, 0.18, 0.05}, {4.07, 0.08, 0.03}};
    return render(0.45, {{0.0, 987.8, 987.8, 1, 0.002, bell}, {0.075, 1318.5, 1318.5, 1, 0.002, bell}});
}

struct EffectRecipe {
    std::string_view name;
    std::vector<float> (*samples)();
};

constexpr EffectRecipe kRecipes[] = {
    {kEffectClipNames[0], failsamples},
    {kEffectClipNames[1], turnblocksamples},
    {kEffectClipNames[2], tocksamples},
    {kEffectClipNames[3], goldsamples},
};

}  // namespace

AudioClipPtr effectclip(std::string_view name) {
    for (const EffectRecipe& recipe : kRecipes) {
        if (recipe.name != name) continue;
        AudioClip clip = mono44k(recipe.samples());
        clip.name = std::string(name);
        return std::make_shared<const AudioClip>(std::move(clip));
    }
    return nullptr;
}

}  // namespace mg
