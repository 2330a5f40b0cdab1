/*
 * Checks the sound effects that effectclip gives by name. A known name gives a 44100 Hz clip of a
 * set length whose peak is 0.8, which starts near zero and ends on exactly zero; measure reduces
 * the samples to the figures compared here. Names match exactly, and others give a null pointer.
 */
#include "framework/effect_clips.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mg {
namespace {

struct ClipFigures {
    float peak = 0;
    double rms = 0;
    bool finite = true;
};

ClipFigures measure(const AudioClip& clip) {
    ClipFigures f;
    double sum = 0;
    for (float s : clip.samples) {
        // std::max keeps the old peak when a sample is NaN, because the comparison is false, so
        // the peak alone would not show such a sample.
        f.finite = f.finite && std::isfinite(s);
        f.peak = std::max(f.peak, std::fabs(s));
        sum += double(s) * s;
    }
    // An empty clip gives 0 instead of 0 / 0.
    f.rms = clip.samples.empty() ? 0 : std::sqrt(sum / double(clip.samples.size()));
    return f;
}

TEST(EffectClips, EachNamedClipIsShortAudibleAndEndsInSilence) {
    struct Case {
        std::string_view name;
        float seconds;
    };
    for (const Case& c :
         {Case{"s/fail", 0.5f}, Case{"s/turnblock", 0.15f}, Case{"s/tock", 0.09f}, Case{"s/gold", 0.45f}}) {
        SCOPED_TRACE(std::string(c.name));
        AudioClipPtr clip = effectclip(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_EQ(clip->frequency, 44100);
        EXPECT_NEAR(clip->length(), c.seconds, 0.001f);
        const ClipFigures f = measure(*clip);
        EXPECT_TRUE(f.finite);
        EXPECT_NEAR(f.peak, 0.8f, 1e-4f);
        EXPECT_GT(f.rms, 0.05);  // clearly heard, not a click
        EXPECT_LT(std::fabs(clip->samples.front()), 0.01f);
        EXPECT_EQ(clip->samples.back(), 0.0f);
    }
}

TEST(EffectClips, SameSamplesEveryTimeAndOtherNamesHaveNone) {
    EXPECT_EQ(effectclip("s/gold")->samples, effectclip("s/gold")->samples);
    EXPECT_NE(effectclip("s/gold")->samples, effectclip("s/fail")->samples);
    EXPECT_FALSE(effectclip("s/Gold"));
    EXPECT_FALSE(effectclip("gold"));
    EXPECT_FALSE(effectclip(""));
}

}  // namespace
}  // namespace mg
