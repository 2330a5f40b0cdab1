/*
 * Computes the rhythm runner's sounds and atlas pictures from formulas. Each clip is a buffer of
 * samples at 44100 a second, shaped by a fading envelope, smoothed or echoed as a whole, and then
 * wrapped by `clipof`. Pictures are drawn by one function per pixel. Random values come from the
 * caller; the noise here depends on the index alone.
 */
#include "games/runner/rhythm_assets.h"

#include "assets/r.h"
#include "assets/sound_synthesis.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

constexpr float kPi = 3.14159265358979f;

AudioClip clipof(const std::vector<float>& s, const char* name) {
    AudioClip c = mono44k(s);
    c.name = name;
    return c;
}

// A picture drawn pixel by pixel from its (u, v) column and row.
template <class Pixel>
Picture draw(int size, Pixel pixel) {
    Picture p{size, size, std::vector<Color32>(size_t(size) * size)};
    for (int v = 0; v < size; ++v)
        for (int u = 0; u < size; ++u) p.pixels[size_t(v) * size + u] = pixel(u, v);
    return p;
}

Color32 stripe(int u, int v) {
    // Diagonal bands 12.25 pixels wide: `u + v` = 12 gives 0, dark, and 13 gives 1, yellow.
    const int t = static_cast<int>(std::trunc(float(u + v) / 98.0f * 8.0f));
    return t % 2 ? Color32{192, 192, 0, 192} : Color32{0, 0, 0, 192};
}

uint8_t byte(float v) { return static_cast<uint8_t>(std::trunc(v)); }

}  // namespace

// The same index gives the same value, so `noise(k / 32)` holds each value for 32 samples and
// sounds lower.
float noise(int j) { return (r::qhash(j, 0) & 3) == 3 ? 1.0f : -1.0f; }

// A moving average whose width slides from `op0` to `op1`; an `op1` of 0 keeps `op0` throughout.
// With 128 and 2 over 2205 samples the half width goes from 64 to 1, so the sound starts dull and
// clears up.
void sndfilter(std::vector<float>& f, int op0, int op1) {
    const int L = static_cast<int>(f.size());
    if (L == 0) return;
    const int b = op1 != 0 ? op1 : op0;
    // The result needs its own buffer, because the running sum later subtracts the unsmoothed
    // samples it once added.
    std::vector<float> out(f.size());
    int lo = 0, hi = 0;
    float sum = 0;
    for (int i = 0; i < L; ++i) {
        const int c = (op0 + (i * (b - op0)) / L) / 2;
        // The window is cut off at both ends, and the division below uses the samples really in
        // it.
        const int wlo = std::clamp(i - c, 0, L - 1), whi = std::clamp(i + c + 1, 0, L);
        while (hi < whi) sum += f[hi++];  // the running sum follows the window
        while (hi > whi) sum -= f[--hi];
        while (lo < wlo) sum -= f[lo++];
        while (lo > wlo) sum += f[--lo];
        out[i] = whi > wlo ? sum / float(whi - wlo) : 0.0f;
    }
    f = std::move(out);
}

void sndreverb(std::vector<float>& f, float rev, float mul, int num) {
    const int d = static_cast<int>(std::trunc(rev * 44100));
    if (d <= 0) return;
    f.resize(f.size() + size_t(num) * size_t(d), 0.0f);
    // Running forward in place lets echoes echo again, each `mul` times the last. A delay of
    // 0.0882353 is 3891 samples, so 16 echoes lengthen 4410 samples to 66666.
    for (size_t i = 0; i + size_t(d) < f.size(); ++i) f[i + d] += f[i] * mul;
}

RhythmClips makesounds(const std::function<float()>& uniform) {
    RhythmClips c;
    constexpr float echo = 0.0882353f;  // an eighth of a beat at 85 beats a minute
    {
        const int N = 2205;
        std::vector<float> s(N);
        for (int k = 0; k < N; ++k) {
            const float w = float(k) * kPi * 2 * 880;
            s[k] = 0.25f * float(N - k) / float(N) *
                   (std::sin(w / 44100) + std::sin(2.3f * w / 44100) + std::sin(1.7f * w / 44100));
        }
        sndfilter(s, 128, 2);
        c.snd_yellow = clipof(s, "yellow");
    }
    {
        const int N = 2205;
        std::vector<float> s(N);
        for (int k = 0; k < N; ++k) s[k] = 0.25f * float(N - k) / float(N) * noise(k);
        sndfilter(s, 64, 64);
        c.snd_tick = clipof(s, "tick");
    }
    {
        const int N = 8820;
        std::vector<float> s(N);
        for (int k = 0; k < N; ++k)
            s[k] = 4 * (1 - float(k) / float(N)) * (0.5f * noise(k / 2) + std::sin(2 * kPi * 55 * float(k) / 44100));
        sndfilter(s, 512, 1024);
        c.snd_bonk = clipof(s, "bonk");
    }
    {
        const int N = 4410;
        std::vector<float> s(N);
        for (int k = 0; k < N; ++k) {
            const float fade = 1 - float(k) / float(N);
            s[k] = 0.25f * fade * fade * noise(k);
        }
        sndreverb(s, echo, 0.25f, 16);
        c.snd_klirr = clipof(s, "klirr");
    }
    {
        const int N = 88200;
        std::vector<float> s(N);
        for (int k = 0; k < N; ++k)
            s[k] = noise(k / 4) * 0.125f * float(N - k) / float(N) * (std::cos(2 * kPi * 8 * float(k) / 44100) + 2);
        sndfilter(s, 256, 256);
        c.snd_crash = clipof(s, "crash");
    }
    {
        const int N = 35280;
        std::vector<float> s(N);
        for (int k = 0; k < N; ++k) s[k] = 0.25f * float(N - k) / float(N) * noise(k / 32);
        // The bound keeps `k + 400` within the last sample. Each step reads samples already mixed,
        // so the order matters.
        for (int k = 0; k <= N - 401; ++k) {  // a running average with a copy 400 samples late mixed in
            s[k + 1] = (50 * s[k + 1] + 50 * s[k]) / 100;
            s[k + 400] = (50 * s[k + 400] + 50 * s[k]) / 100;
        }
        sndfilter(s, 64, 0);
        c.snd_blip = clipof(s, "blip");
    }
    {
        const int N = 88200;
        std::vector<float> s(N);
        float phase = 0;
        for (int k = 0; k < N; ++k) {
            s[k] = std::max(0.0f, std::sin(kPi * float(k) / float(N))) * std::sin(2 * kPi * phase);
            // Adding up the phase lets the pitch glide smoothly from 1320 down to 440 Hz.
            phase += (440 + 880 * std::max(0.0f, 1 - float(k) / float(N))) / 44100;
        }
        c.snd_fall = clipof(s, "fall");
    }
    {
        const int N = 44100;
        std::vector<float> s(N);
        // Cutting off the negative half waves leaves eight bursts with equal pauses. `uniform` is
        // called during the pauses too.
        for (int k = 0; k < N; ++k) s[k] = std::max(0.0f, std::sin(2 * kPi * 8 * float(k) / float(N))) * uniform();
        sndfilter(s, 16, 0);
        c.snd_fence = clipof(s, "fence");
    }
    {
        const int N = 4410;
        std::vector<float> s(N);
        // The factor on `k` itself grows with `k`, so the pitch heard climbs from 55 to 385 Hz.
        for (int k = 0; k < N; ++k)
            s[k] = 0.5f * (1 - float(k) / float(N)) *
                   std::sin(2 * kPi * float(k) * (55 + 165 * float(k) / float(N)) / 44100);
        sndreverb(s, echo, 0.75f, 16);
        c.snd_jump = clipof(s, "jump");
    }
    return c;
}

Color32 playercolor(float p, float q) {
    static constexpr Color32 kSectors[6] = {{255, 0, 0, 0},   {255, 255, 0, 0},  {128, 128, 255, 0},
                                            {255, 128, 0, 0}, {255, 64, 255, 0}, {96, 255, 96, 0}};
    if (std::sqrt(p * p + q * q) / 128 < 0.25f) return Color32{255, 255, 255, 0};
    const float a = std::atan2(q, p);
    // Adding 1 keeps the number positive, so the remainder is a valid index. Angle 0 gives 6.125
    // and sector 0; a quarter turn gives 7.625 and sector 1.
    return kSectors[static_cast<int>(std::trunc((a / kPi * 0.5f + 1) * 6 + 0.125f)) % 6];
}

Picture playerpicture() {
    return draw(128, [](int u, int v) { return playercolor(float(2 * v - 128), float(2 * u - 128)); });
}

Picture floorpicture(const std::function<float(float, float)>& noise2d) {
    return draw(128, [&](int u, int v) {
        const float n = std::clamp(noise2d(0.4f * float(u), 0.4f * float(v)), 0.0f, 1.0f);
        return Color32{byte(64 * n), byte(64 * n), byte(128 * n + 64), 0};
    });
}

Picture stripepicture() { return draw(128, stripe); }

Picture floorborderpicture(const std::function<float(float, float)>& noise2d) {
    return draw(128, [&](int u, int v) {
        const float p = float(2 * v - 128), q = float(2 * u - 128);
        // The striped border takes rows and columns 0 to 9 and 119 to 127.
        if (std::max(std::fabs(p), std::fabs(q)) / 128 > 0.85f) return stripe(u, v);
        const float n = std::clamp(noise2d(0.4f * float(u), 0.4f * float(v)), 0.0f, 1.0f);
        return Color32{byte(64 * n), byte(64 * n), byte(128 * n + 64), byte(8 * n)};
    });
}

}  // namespace mg
