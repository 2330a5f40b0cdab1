/*
 * Checks the functions that turn scale steps into semitones, semitones into frequencies and
 * frequencies into short mono clips, plus a conversion from a float to a colour byte. The clip
 * tests fill samples through a callback, copy them from a vector, or compare them with a sum of
 * sines worked out here in double precision.
 */
#include "assets/sound_synthesis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace mg {
namespace {

TEST(NoteFunctions, MajorScaleSteps) {
    // Seven steps make an octave of 12 semitones: step 9 is one octave plus step 2, 12 + 4 = 16.
    // Below zero the octave rounds toward zero and the rest adds nothing, so -6 gives 0 and -8
    // gives -12.
    const std::pair<int, int> steps[] = {{0, 0},  {2, 4},  {6, 11},   {7, 12},   {9, 16},
                                         {-1, 0}, {-6, 0}, {-7, -12}, {-8, -12}, {-14, -24}};
    for (auto [t, semitone] : steps) EXPECT_EQ(zvnote(t), semitone) << "step " << t;
    // About 285 million octaves times 12 semitones does not fit in a 32-bit int.
    EXPECT_THROW(zvnote(2000000000), std::out_of_range);
}

TEST(NoteFunctions, FrequencyOfSemitones) {
    EXPECT_EQ(freqof(-3), 440.0f);
    EXPECT_NEAR(freqof(9), 880.0f, 0.01f);
    EXPECT_NEAR(freqof(0), 523.25f, 0.01f);
    EXPECT_NEAR(freqof(-15), 220.0f, 0.01f);
}

TEST(ClipMakers, CallbackFillsConsecutiveBlocksOfTheWholeClip) {
    int calls = 0, next = 0;
    AudioClip clip = mono44k(
        [&](int offset, int len, std::span<float> data) {
            // Each block must start where the last one ended, while len stays the length of the
            // whole clip.
            EXPECT_EQ(offset, next);
            EXPECT_EQ(len, 10000);
            for (size_t i = 0; i < data.size(); ++i) data[i] = float(offset + int(i));
            next += int(data.size());
            ++calls;
        },
        10000);
    EXPECT_EQ(clip.name, "mono44k");
    EXPECT_EQ(clip.frequency, 44100);
    ASSERT_EQ(clip.samples.size(), 10000u);
    EXPECT_GT(calls, 1);
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(clip.samples[size_t(i)], float(i));

    const std::vector<float> raw{0.5f, -0.25f};
    AudioClip copy = mono44k(raw);
    EXPECT_EQ(copy.samples, raw);
    EXPECT_EQ(copy.name, "mono44k");
    EXPECT_FLOAT_EQ(copy.length(), 2.0f / 44100);

    EXPECT_TRUE(mono44k([](int, int, std::span<float>) {}, 0).samples.empty());
    EXPECT_THROW(mono44k([](int, int, std::span<float>) {}, -1), std::invalid_argument);
    EXPECT_THROW(mono44k(mono44kcb{}, 5), std::invalid_argument);
}

// At 440 Hz the stack is 440 Hz at 31/32, and 220/880 at 15/32, 110/1760 at 7/32, 55/3520 at 3/32, 27.5/7040 at
// 1/32, fading linearly over the quarter second.
TEST(Tones, OctaveStackAroundFourFortyFadesOut) {
    AudioClip tone = sounda2b(440, 440);
    EXPECT_EQ(tone.name, "MySinusoid");
    ASSERT_EQ(tone.samples.size(), 11025u);
    EXPECT_EQ(tone.samples[0], 0.0f);
    for (int n : {1, 100, 2000, 7777, 11024}) {
        const double t = n / 44100.0;
        double expected = 31.0 / 32 * std::sin(2 * std::numbers::pi * 440 * t);
        const double weights[] = {15, 7, 3, 1};
        double f = 440;
        for (double w : weights) {
            f /= 2;
            // The partner above lies as many octaves over 440 as f lies under it: 220 pairs with
            // 880, 110 with 1760.
            const double up = 440 * 440 / f;
            expected += w / 32 * (std::sin(2 * std::numbers::pi * f * t) + std::sin(2 * std::numbers::pi * up * t));
        }
        expected *= (11025.0 - n) / 11025;
        EXPECT_NEAR(tone.samples[size_t(n)], expected, 2e-3) << "sample " << n;
    }
}

TEST(Tones, GlideIsAQuarterOfTheWayAndRefusesSilentStacks) {
    AudioClip glide = a2bx(0, 1);
    // a2bx takes scale steps, not semitones: step 1 is 2 semitones up.
    AudioClip manual = sounda2b(freqof(0), freqof(2));
    EXPECT_EQ(glide.samples, manual.samples);
    EXPECT_EQ(glide.samples[0], 0.0f);
    double energy = 0;
    for (float s : glide.samples) energy += double(s) * s;
    // Two silent clips would also compare equal, so the glide must carry real sound.
    EXPECT_GT(energy, 100);
    EXPECT_THROW(sounda2b(0, 440), std::invalid_argument);
    EXPECT_THROW(sounda2b(440, -1), std::invalid_argument);
    // NaN makes every ordered comparison false, so a plain test for f <= 0 would let it through.
    EXPECT_THROW(sounda2b(NAN, 440), std::invalid_argument);
}

TEST(ColourBytes, TruncateAndKeepTheLowByte) {
    EXPECT_EQ(bof(0), 0);
    EXPECT_EQ(bof(1), 255);
    EXPECT_EQ(bof(0.5f), 127);
    EXPECT_EQ(bof(1.5f), 382 & 255);
    EXPECT_EQ(bof(-1), 1);  // -255 keeps its low byte
    EXPECT_EQ(bof(NAN), 0);
    // Converting NaN or a value too large for the integer type is undefined in C++, so these
    // inputs need a defined result of their own.
    EXPECT_EQ(bof(1e30f), 0);
}

}  // namespace
}  // namespace mg
