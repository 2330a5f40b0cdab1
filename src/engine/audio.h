// The mixer: plays the scene's sound sources through OpenAL Soft, heard from the object that carries the audio
// listener.
//
// Each frame `update` reads every AudioSource part of the scene and takes its requests: stops first, then plays,
// then one-shots (so `stop(); play();` in one frame restarts the clip). A one-shot plays on a voice of its own and
// overlaps whatever already sounds. Sources of inactive objects fall silent and drop their requests; sources of
// destroyed objects stop. A source with `playOnAwake` starts when its object is first seen active, and again each
// time the object becomes active after being inactive.
//
// Spatial sound: a source with `spatialBlend` 1 is panned by its direction from the listener and attenuated by its
// distance: logarithmic roll-off gives minDistance / distance between minDistance and maxDistance (constant beyond),
// linear roll-off falls from 1 at minDistance to 0 at maxDistance. A blend between 0 and 1 mixes the attenuation
// with none; a blend of 0 plays the clip in plain stereo. Without a listener in the scene the origin, facing +z,
// listens. There is no Doppler shift.
//
// Clips are uploaded once as OpenAL buffers, cached by clip, and freed at the update after the clip itself is gone
// (a playing voice keeps its clip alive).
//
// Failure: with no sound device the factory gives a silent mixer, which takes and drops every request the same way;
// the app plays on. All calls are for the main thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class Scene;

class AudioMixer {
public:
    /// Opens the system's sound device (its default when the name is empty). Never fails: without a device the
    /// mixer is silent and `status()` says why.
    static AudioMixer open(std::string_view deviceName = {});
    /// A device that mixes into memory at the given rate, for `renderStereo`; silent when OpenAL Soft offers none.
    static AudioMixer openLoopback(int sampleRate = 44100);
    /// A mixer that plays nothing.
    static AudioMixer silent(std::string reason);

    /// A moved-from mixer may only be assigned to or destroyed.
    AudioMixer(AudioMixer&&) noexcept;
    AudioMixer& operator=(AudioMixer&&) noexcept;
    ~AudioMixer();

    /// Takes the requests of every sound source, moves the voices with their objects and the listener, and frees
    /// the buffers of clips that are gone. Once a frame, after the game has run.
    void update(Scene& scene);

    /// True when nothing can be heard because there is no device.
    bool isSilent() const;
    /// One line on the device: its name, or why the mixer is silent.
    const std::string& status() const;

    /// Mutes or unmutes everything at once; the voices run on.
    void setMuted(bool muted);
    bool muted() const;
    /// Master volume, 0 to 1.
    void setVolume(float volume);
    float volume() const;

    /// Mixes the next `frames` sample frames, interleaved left and right, from the loopback device; a silent mixer
    /// gives zeros, a mixer on a real device gives nothing.
    std::vector<float> renderStereo(int frames);
    /// Output sample frames a second.
    int sampleRate() const;

    /// Voices sounding now: clips and one-shots.
    int voiceCount() const;
    /// Clips held as OpenAL buffers.
    int bufferCount() const;

private:
    struct Impl;
    explicit AudioMixer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace mg
