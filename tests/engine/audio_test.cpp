/*
 * Drives the mixer on a loopback device, so that what would be heard comes back as samples and can
 * be measured. A test puts sources in a scene, calls `update` to hand the scene's state and
 * requests to the mixer, then `renderStereo` to move the sound on by an exact number of frames.
 * Loudness is judged by root mean square, often as a ratio so that the absolute output level does
 * not matter. Voice counts, buffer counts and the state of a source cover the bookkeeping that
 * samples cannot show.
 */
#include "engine/audio.h"

#include "engine/scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mg {
namespace {

constexpr int kRate = 44100;

// A peak of 0.5 gives a root mean square near 0.35, well above the 0.1 used below as the mark of a
// sounding tone, and lets two such tones add without passing 1.
AudioClipPtr sine(float hz, int samples, float amplitude = 0.5f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "sine";
    clip->samples.resize(size_t(samples));
    for (int i = 0; i < samples; ++i)
        clip->samples[size_t(i)] = amplitude * std::sin(6.2831853f * hz * float(i) / kRate);
    return clip;
}

/// Root mean square of one channel (0 left, 1 right; 2 both) over frames [from, end).
float rms(const std::vector<float>& stereo, int channel, int from = 0) {
    double sum = 0;
    int n = 0;
    // Samples are interleaved, so frame f starts at index 2 * f. A `from` past the end leaves n at
    // 0, and the result is then 0.
    for (size_t f = size_t(from); f < stereo.size() / 2; ++f) {
        for (int c = 0; c < 2; ++c) {
            if (channel != 2 && c != channel) continue;
            double v = stereo[f * 2 + size_t(c)];
            sum += v * v;
            ++n;
        }
    }
    return n ? float(std::sqrt(sum / n)) : 0.0f;
}

AudioMixer loopback() {
    AudioMixer mixer = AudioMixer::openLoopback(kRate);
    // `EXPECT` rather than `ASSERT`: a fatal assertion returns void, which a function with a
    // result does not allow.
    EXPECT_FALSE(mixer.isSilent()) << mixer.status();
    return mixer;
}

/// A looping, fully spatial 440 Hz tone on an object at `position`.
AudioSource& addTone(GameObject object, Vec3 position) {
    object.setPosition(position);
    AudioSource& s = object.addAudioSource();
    // One second holds 440 whole cycles, so the loop joins without a jump in the wave.
    s.clip = sine(440, kRate);
    s.loop = true;
    s.spatialBlend = 1;
    return s;
}

TEST(AudioMixer, OneShotsOverlapAndAdd) {
    AudioClipPtr a = sine(440, 4000), b = sine(660, 4000);
    // Renders 4096 frames in two halves, with `a` starting at frame 0 and `b` at frame 2048 where
    // asked for. Each starts at the same frame whether alone or together, so the mixes can be
    // compared sample by sample. Both sound from frame 2048 until `a` ends at 4000.
    auto run = [&](bool first, bool second) {
        AudioMixer mixer = loopback();
        Scene scene;
        AudioSource& s = scene.create("speaker").addAudioSource();
        if (first) s.playOneShot(a);
        mixer.update(scene);
        std::vector<float> out = mixer.renderStereo(2048);
        if (second) s.playOneShot(b);  // while the first still sounds
        mixer.update(scene);
        if (first && second) {
            EXPECT_EQ(mixer.voiceCount(), 2);
        }
        std::vector<float> rest = mixer.renderStereo(2048);
        out.insert(out.end(), rest.begin(), rest.end());
        return out;
    };
    std::vector<float> onlyA = run(true, false), onlyB = run(false, true), both = run(true, true);
    ASSERT_EQ(both.size(), onlyA.size());
    EXPECT_GT(rms(onlyA, 2), 0.1f);
    // Alone, `b` has only silence before frame 2048, which would pull the mean down.
    EXPECT_GT(rms(onlyB, 2, 2048), 0.1f);
    float worst = 0;
    for (size_t i = 0; i < both.size(); ++i) worst = std::max(worst, std::abs(both[i] - (onlyA[i] + onlyB[i])));
    EXPECT_LT(worst, 1e-4f);
}

// Logarithmic gain is min / distance, with the distance held between min and max. Linear gain
// falls from 1 at min to 0 at max: (11 - 6) / (11 - 1) = 0.5. The blend mixes this with full
// strength: at distance 4 and blend 0.5 the gain is 0.5 * 1 + 0.5 * 0.25 = 0.625.
struct RolloffCase {
    const char* what;
    RolloffMode mode;
    float minDistance, maxDistance, blend, distance;
    float gain;  ///< expected, relative to the source heard at full strength
};

TEST(AudioMixer, DistanceAttenuatesByTheRolloffLaw) {
    const RolloffCase cases[] = {
        {"log, twice the min distance", RolloffMode::Logarithmic, 1, 500, 1, 2, 0.5f},
        {"log, eight times", RolloffMode::Logarithmic, 1, 500, 1, 8, 0.125f},
        {"log, inside the min distance", RolloffMode::Logarithmic, 2, 500, 1, 1, 1},
        {"log, held beyond the max distance", RolloffMode::Logarithmic, 1, 4, 1, 16, 0.25f},
        {"linear, half way", RolloffMode::Linear, 1, 11, 1, 6, 0.5f},
        {"linear, at the max distance", RolloffMode::Linear, 1, 11, 1, 11, 0},
        {"half spatial", RolloffMode::Logarithmic, 1, 500, 0.5f, 4, 0.625f},
        {"plain stereo ignores distance", RolloffMode::Logarithmic, 1, 500, 0, 100, 1},
    };
    auto loudness = [](const RolloffCase& c, float distance) {
        AudioMixer mixer = loopback();
        Scene scene;
        GameObject ear = scene.create("ear");
        ear.setAudioListener(true);
        AudioSource& s = addTone(scene.create("tone"), {0, 0, distance});  // straight ahead
        s.rolloff = c.mode;
        s.minDistance = c.minDistance;
        s.maxDistance = c.maxDistance;
        s.spatialBlend = c.blend;
        mixer.update(scene);
        return rms(mixer.renderStereo(4096), 2, 1024);
    };
    for (const RolloffCase& c : cases) {
        // Half the min distance lies where both laws give full strength; dividing by it cancels
        // the level of the tone and of the panning.
        float full = loudness(c, c.minDistance * 0.5f);
        ASSERT_GT(full, 0.05f) << c.what;
        EXPECT_NEAR(loudness(c, c.distance) / full, c.gain, 0.01f) << c.what;
    }
}

enum class Side { Left, Centre, Right };

TEST(AudioMixer, SourceOnTheListenersRightIsLouderOnTheRight) {
    struct Case {
        const char* what;
        Vec3 listener;
        float listenerYaw;  ///< degrees about y
        Vec3 source;
        Side side;
    };
    // At yaw 0 the listener looks along +z with +x on its right. A yaw of 90 turns it to face +x,
    // which puts -z on its right.
    const Case cases[] = {
        {"right", {0, 0, 0}, 0, {5, 0, 0}, Side::Right},
        {"left", {0, 0, 0}, 0, {-5, 0, 0}, Side::Left},
        {"ahead", {0, 0, 0}, 0, {0, 0, 5}, Side::Centre},
        {"behind a listener turned round", {0, 0, 0}, 180, {5, 0, 0}, Side::Left},
        {"listener turned to face +x", {0, 0, 0}, 90, {5, 0, 0}, Side::Centre},
        {"right of a listener facing +x", {0, 0, 0}, 90, {0, 0, -5}, Side::Right},
        {"listener moved past the source", {10, 0, 0}, 0, {5, 0, 0}, Side::Left},
    };
    for (const Case& c : cases) {
        AudioMixer mixer = loopback();
        Scene scene;
        GameObject ear = scene.create("ear");
        ear.setAudioListener(true);
        ear.setPosition(c.listener);
        ear.setEulerAngles({0, c.listenerYaw, 0});
        addTone(scene.create("tone"), c.source);
        mixer.update(scene);
        std::vector<float> out = mixer.renderStereo(4096);
        float left = rms(out, 0, 1024), right = rms(out, 1, 1024);
        // Stops on a silent mix before left / right is taken.
        ASSERT_GT(left + right, 0.01f) << c.what;
        switch (c.side) {
            case Side::Right:
                EXPECT_GT(right, 2 * left) << c.what;
                break;
            case Side::Left:
                EXPECT_GT(left, 2 * right) << c.what;
                break;
            case Side::Centre:
                EXPECT_NEAR(left / right, 1, 0.02f) << c.what;
                break;
        }
    }
}

TEST(AudioMixer, PlayOnAwakeStartsAndIsPlayingEndsWithTheClip) {
    AudioMixer mixer = loopback();
    Scene scene;
    AudioSource& s = scene.create("speaker").addAudioSource();
    s.clip = sine(440, 1000);
    // Nothing has called `play`, so this first update has to start the clip by itself.
    mixer.update(scene);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GT(rms(mixer.renderStereo(1000), 2), 0.1f);
    // The clip's 1000 frames are already used up; these run past its end, so the next update finds
    // it finished and must not start it again.
    mixer.renderStereo(1000);
    mixer.update(scene);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(mixer.voiceCount(), 0);
    s.play();  // a request plays it again
    mixer.update(scene);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    mixer.update(scene);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_LT(rms(mixer.renderStereo(512), 2), 1e-6f);
}

TEST(AudioMixer, DestroyedAndInactiveObjectsFallSilent) {
    AudioMixer mixer = loopback();
    Scene scene;
    GameObject doomed = scene.create("doomed");
    addTone(doomed, {0, 0, 1}).spatialBlend = 0;
    GameObject sleeper = scene.create("sleeper");
    AudioSource& asleep = addTone(sleeper, {0, 0, 1});
    asleep.spatialBlend = 0;
    // With this off, only the explicit `play` starts the tone, and waking the object later cannot.
    asleep.playOnAwake = false;
    asleep.play();
    mixer.update(scene);
    EXPECT_EQ(mixer.voiceCount(), 2);
    EXPECT_GT(rms(mixer.renderStereo(1024), 2), 0.1f);

    scene.destroy(doomed);
    scene.endFrame();
    sleeper.setActive(false);
    // Both kinds of request are made while the object is inactive; the update must discard them,
    // or they would sound once it wakes.
    asleep.play();
    asleep.playOneShot(asleep.clip);
    mixer.update(scene);
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_FALSE(asleep.isPlaying());
    EXPECT_TRUE(asleep.oneShots.empty());  // requests of an inactive object are void, not kept for later
    EXPECT_EQ(asleep.playRequests, 0u);
    EXPECT_LT(rms(mixer.renderStereo(1024), 2), 1e-6f);

    sleeper.setActive(true);  // not playing on awake: it stays silent
    mixer.update(scene);
    EXPECT_EQ(mixer.voiceCount(), 0);
    asleep.playOnAwake = true;
    sleeper.setActive(false);
    // This update meets the object inactive, so the next one sees it wake and starts it on awake.
    mixer.update(scene);
    sleeper.setActive(true);
    mixer.update(scene);
    EXPECT_TRUE(asleep.isPlaying());
}

TEST(AudioMixer, ClipsUploadOnceAndAreFreedWhenGone) {
    AudioMixer mixer = loopback();
    Scene scene;
    AudioClipPtr clip = sine(440, 500);
    GameObject a = scene.create("a"), b = scene.create("b");
    a.addAudioSource().clip = clip;
    b.addAudioSource().clip = clip;
    AudioClipPtr shot = sine(880, 500);
    a.audioSource()->playOneShot(shot);
    mixer.update(scene);
    // Two sources playing `clip` and one one-shot make three voices, but the shared clip needs
    // only one buffer.
    EXPECT_EQ(mixer.voiceCount(), 3);
    EXPECT_EQ(mixer.bufferCount(), 2);

    std::weak_ptr<const AudioClip> watch = shot;
    shot.reset();  // the playing one-shot keeps it alive
    mixer.update(scene);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(mixer.bufferCount(), 2);
    // 1000 frames outlast the 500 of either clip, so the one-shot ends and its buffer goes. The
    // buffer of `clip` stays, since both sources still refer to it.
    mixer.renderStereo(1000);
    mixer.update(scene);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(mixer.bufferCount(), 1);

    scene.destroy(a);
    scene.destroy(b);
    scene.endFrame();
    // The sources and this pointer must all let go of the clip before the update can free its
    // buffer.
    clip.reset();
    mixer.update(scene);
    EXPECT_EQ(mixer.bufferCount(), 0);
}

TEST(AudioMixer, MuteAndVolumeScaleTheWholeMix) {
    AudioMixer mixer = loopback();
    Scene scene;
    addTone(scene.create("tone"), {0, 0, 0}).spatialBlend = 0;
    mixer.update(scene);
    // OpenAL glides to a new gain over a few hundred frames; each step is measured once it has settled.
    auto settled = [&] { return rms(mixer.renderStereo(8192), 2, 4096); };
    float full = settled();
    mixer.setVolume(0.5f);
    EXPECT_NEAR(settled() / full, 0.5f, 0.01f);
    // Muting must leave the set volume alone: afterwards the mix returns to half strength, not to
    // full.
    mixer.setMuted(true);
    EXPECT_LT(settled(), 1e-6f);
    mixer.setMuted(false);
    EXPECT_NEAR(settled() / full, 0.5f, 0.01f);
}

TEST(AudioMixer, WithoutADeviceItRunsSilentAndTakesRequests) {
    AudioMixer mixer = AudioMixer::open("no such sound device");
    EXPECT_TRUE(mixer.isSilent());
    EXPECT_NE(mixer.status().find("no sound device"), std::string::npos);
    Scene scene;
    AudioSource& s = addTone(scene.create("tone"), {1, 0, 0});
    s.play();
    s.playOneShot(s.clip);
    // Even a silent mixer has to use up the requests, or they would pile up on the source.
    mixer.update(scene);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.oneShots.empty());
    EXPECT_EQ(s.playRequests, 0u);
    EXPECT_EQ(mixer.voiceCount(), 0);
    std::vector<float> out = mixer.renderStereo(256);
    // 256 frames of two channels are 512 samples, all zero, so callers get the usual length
    // without a device.
    ASSERT_EQ(out.size(), 512u);
    EXPECT_EQ(rms(out, 2), 0.0f);

    AudioMixer machine = AudioMixer::open();  // whatever this machine has, it opens without failing
    machine.update(scene);
    // Whether a device opened depends on the machine, so only the presence of a status text is
    // checked.
    EXPECT_FALSE(machine.status().empty());
}

}  // namespace
}  // namespace mg
