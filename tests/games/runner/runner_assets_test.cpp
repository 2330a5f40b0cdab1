// The runners' clips are finite, audible and of their stated lengths; the filters and pictures are as drawn.
#include "assets/r.h"
#include "engine/perlin.h"
#include "games/runner/lane_assets.h"
#include "games/runner/rhythm_assets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace mg {
namespace {

void expectSound(const AudioClip& c, size_t samples) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.frequency, 44100);
    EXPECT_EQ(c.samples.size(), samples);
    float peak = 0;
    for (float s : c.samples) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.02f);
}

float uniform() {
    static std::mt19937 engine(7);
    return std::uniform_real_distribution<float>(0, 1)(engine);
}

TEST(RunnerAssets, RhythmClipsAreFiniteAudibleAndOfTheirLengths) {
    const RhythmClips c = makesounds(uniform);
    expectSound(c.snd_yellow, 2205);
    expectSound(c.snd_tick, 2205);
    expectSound(c.snd_bonk, 8820);
    expectSound(c.snd_klirr, 4410 + 16 * 3891);  // the echo lengthens it to 66666
    expectSound(c.snd_crash, 88200);
    expectSound(c.snd_blip, 35280);
    expectSound(c.snd_fall, 88200);
    expectSound(c.snd_fence, 44100);
    expectSound(c.snd_jump, 66666);
    const RhythmClips again = makesounds(uniform);
    EXPECT_EQ(again.snd_bonk.samples, c.snd_bonk.samples);  // the same at every start
    EXPECT_EQ(again.snd_klirr.samples, c.snd_klirr.samples);
    EXPECT_NE(again.snd_fence.samples, c.snd_fence.samples);  // but for the fence's random values
}

TEST(RunnerAssets, LaneClipsAreFiniteAudibleAndOfTheirLengths) {
    int lines = 0;
    const LaneClips c = makelaneclips([&](const std::string&) { ++lines; });
    expectSound(c.snd_blip, 8000);
    expectSound(c.snd_crash, 44100);
    expectSound(c.snd_fall, 132300);
    expectSound(c.snd_jump, 22050);
    EXPECT_GT(lines, 0);
    for (size_t n = 0; n < c.snd_crash.samples.size(); ++n) {  // silent wherever three or fewer hash bits are set
        int h = 0;
        for (int k = 0; k < 6; ++k) h += r::qhash(int(n) / 8 + k, 0) & 1;
        if (h <= 3) {
            ASSERT_EQ(c.snd_crash.samples[n], 0) << n;
        }
    }
}

TEST(RunnerAssets, BoxFilterAveragesAWindowCutAtTheEnds) {
    std::vector<float> f = {0, 0, 0, 9, 0, 0, 0};
    sndfilter(f, 2, 0);  // half-width 1: three samples, two at the ends
    EXPECT_EQ(f, (std::vector<float>{0, 0, 3, 3, 3, 0, 0}));
    std::vector<float> edge = {4, 0, 0, 0};
    sndfilter(edge, 2, 0);
    EXPECT_FLOAT_EQ(edge[0], 2);  // (4 + 0) / 2 at the start
    std::vector<float> narrowing(1000, 1.0f);
    narrowing[999] = 101;
    sndfilter(narrowing, 128, 2);  // the window shrinks to 3 at the end
    EXPECT_FLOAT_EQ(narrowing[999], 51);
    EXPECT_FLOAT_EQ(narrowing[998], 103.0f / 3);
    std::vector<float> echo = {1, 0};
    sndreverb(echo, 1.0f / 44100, 0.5f, 3);
    EXPECT_EQ(echo, (std::vector<float>{1, 0.5f, 0.25f, 0.125f, 0.0625f}));
}

TEST(RunnerAssets, RhythmPictures) {
    const Picture ball = playerpicture();
    ASSERT_EQ(ball.pixels.size(), 128u * 128u);
    EXPECT_EQ(ball.pixels[64 * 128 + 64], (Color32{255, 255, 255, 0}));  // the white centre disc, radius 32
    EXPECT_EQ(ball.pixels[64 * 128 + 64 + 15], (Color32{255, 255, 255, 0}));
    EXPECT_NE(ball.pixels[64 * 128 + 64 + 17], (Color32{255, 255, 255, 0}));
    const Picture stripes = stripepicture();
    EXPECT_EQ(stripes.pixels[0], (Color32{0, 0, 0, 192}));
    EXPECT_EQ(stripes.pixels[13], (Color32{192, 192, 0, 192}));  // (13 + 0) / 98 x 8 = 1.06: odd
    const Picture border = floorborderpicture(perlinNoise);
    EXPECT_EQ(border.pixels[0], stripes.pixels[0]);
    // Inside its stripes the border is the floor, with a faint alpha: an eighth of the floor's noise, which lifts
    // the floor's blue from 64 by 128 times as much.
    const Color32 floorCentre = floorpicture(perlinNoise).pixels[64 * 128 + 64];
    const Color32 borderCentre = border.pixels[64 * 128 + 64];
    EXPECT_EQ((Color32{borderCentre.r, borderCentre.g, borderCentre.b, 0}), floorCentre);
    EXPECT_EQ(borderCentre.a, (floorCentre.b - 64) / 16) << int(floorCentre.b);
    EXPECT_LE(floorCentre.b, 192);
}

TEST(RunnerAssets, LanePictures) {
    const std::vector<Picture> p = lanepictures(perlinNoise);
    ASSERT_EQ(p.size(), 8u);
    const Color32 black{0, 0, 0, 255}, grey{127, 127, 127, 255};
    const Picture& t0 = p[0];
    const Color32 row1[] = {black, grey, grey, black, black, grey, grey, black};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(t0.pixels[64 + x], row1[x]) << x;
    const Picture& t2 = p[3];
    auto px = [](const Picture& q, int x, int y) { return q.pixels[size_t(y) * q.w + x]; };
    EXPECT_EQ(px(t2, 128, 128), (Color32{204, 102, 102, 255}));
    EXPECT_EQ(px(t2, 128, 0), (Color32{204, 204, 204, 255}));
    EXPECT_EQ(px(t2, 128, 200), (Color32{204, 102, 102, 255}));
    const Picture& t6 = p[4];
    EXPECT_EQ(px(t6, 10, 10), (Color32{191, 0, 0, 0}));
    EXPECT_EQ(px(t6, 31, 10), (Color32{153, 153, 153, 255}));
    EXPECT_EQ(px(t6, 10, 28), (Color32{153, 153, 153, 255}));
    EXPECT_EQ(px(t6, 2, 60), black);
    EXPECT_EQ(px(p[1], 0, 500), (Color32{255, 255, 0, 255}));  // side 0's yellow edge
    EXPECT_EQ(px(p[2], 0, 5), (Color32{255, 255, 0, 0}));
    EXPECT_EQ(px(p[7], 130, 300), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(px(p[5], 0, 0), black);
    EXPECT_EQ(px(p[5], 64, 0), (Color32{255, 255, 255, 255}));
}

}  // namespace
}  // namespace mg
