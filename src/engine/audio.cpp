#include "engine/audio.h"

#include "engine/scene.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <utility>

namespace mg {
namespace {

constexpr int kMaxVoices = 64;          // OpenAL sources at most; a sound asked for beyond them is dropped
constexpr float kMinPitch = 1.0f / 64;  // OpenAL takes no negative or zero pitch
constexpr float kMaxPitch = 8;          // beyond this the resampler skips most of the clip
constexpr float kNearlyZero = 1e-5f;    // a source this close to the listener has no direction
constexpr int kDefaultSampleRate = 44100;

/// One OpenAL source sounding a clip; the voice keeps its clip alive while it sounds.
struct Voice {
    ALuint source = 0;
    AudioClipPtr clip;
    float volumeScale = 1;  ///< a one-shot's own factor on the source's volume
};

/// What the mixer keeps of one AudioSource part between frames.
struct Part {
    GameObject owner;
    bool active = false;  ///< the object was active at the last update
    bool visited = false;
    std::optional<Voice> main;
    std::vector<Voice> oneShots;
};

/// The listener's place: sources are heard relative to it.
struct Ear {
    Vec3 position{0};
    Quat inverseRotation{1, 0, 0, 0};
};

/// A clip uploaded as an OpenAL buffer; the weak pointer tells when the clip is gone and a reused address lies.
struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint name = 0;
};

/// Gain of a fully spatial source at a distance, by its roll-off law.
float rolloffGain(const AudioSource& s, float distance) {
    float minDistance = std::max(s.minDistance, kNearlyZero);
    float maxDistance = std::max(s.maxDistance, minDistance);
    if (s.rolloff == RolloffMode::Logarithmic) return minDistance / std::clamp(distance, minDistance, maxDistance);
    if (distance <= minDistance) return 1;
    if (maxDistance <= minDistance) return 0;
    return std::clamp(1 - (distance - minDistance) / (maxDistance - minDistance), 0.0f, 1.0f);
}

/// While a device is looked for, the sound library under OpenAL Soft (ALSA) is kept from printing its own errors
/// about missing sound cards; a machine without one is an ordinary case, told once by `status()`.
class QuietAlsa {
public:
    QuietAlsa() {
        library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (library_) setHandler_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(&ignore);
    }
    ~QuietAlsa() {
        if (setHandler_) setHandler_(nullptr);  // ALSA's own handler again
        if (library_) dlclose(library_);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void ignore(const char*, int, const char*, int, const char*, ...) {}
    void* library_ = nullptr;
    SetHandler setHandler_ = nullptr;
};

/// OpenAL Soft reports a missing device on standard error as an error; here it is the ordinary case of a machine
/// without sound, which `status()` tells. It reads the level once, at its first call; a level the user chose stands.
void quietOpenAl() { setenv("ALSOFT_LOGLEVEL", "0", 0); }

uint32_t take(uint32_t& requests) { return std::exchange(requests, 0u); }

}  // namespace

struct AudioMixer::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    std::string status;
    int sampleRate = kDefaultSampleRate;
    bool muted = false;
    float volume = 1;
    std::vector<ALuint> freeSources;
    int sourcesMade = 0;
    std::unordered_map<const AudioSource*, Part> parts;
    std::unordered_map<const AudioClip*, Buffer> buffers;

    ~Impl();
    bool silent() const { return context == nullptr; }
    void makeCurrent() const {
        if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
    void configure();
    void applyGain() const {
        if (silent()) return;
        makeCurrent();
        alListenerf(AL_GAIN, muted ? 0.0f : volume);
    }

    void update(Scene& scene);
    static Ear findListener(Scene& scene);
    void serve(Part& part, AudioSource& s, bool active, Vec3 position, const Ear& ear);
    void startMain(Part& part, const AudioSource& s, Vec3 position, const Ear& ear);
    void startOneShot(Part& part, const AudioSource& s, AudioSource::OneShot shot, Vec3 position, const Ear& ear);
    bool startVoice(Voice& voice, const AudioSource& s, bool loop, Vec3 position, const Ear& ear);
    void place(const Voice& voice, const AudioSource& s, Vec3 position, const Ear& ear) const;
    void reap(Part& part);
    void stopAll(Part& part);

    ALuint acquireSource();
    void release(Voice& voice);
    ALuint bufferFor(const AudioClipPtr& clip);
    void sweepBuffers();
};

AudioMixer::Impl::~Impl() {
    if (silent()) return;
    makeCurrent();
    for (auto& [key, part] : parts) stopAll(part);
    if (!freeSources.empty()) alDeleteSources(ALsizei(freeSources.size()), freeSources.data());
    for (auto& [key, buffer] : buffers) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void AudioMixer::Impl::configure() {
    makeCurrent();
    alDistanceModel(AL_NONE);  // roll-off is ours: the laws above, the spatial blend between them
    alDopplerFactor(0);
    applyGain();
}

// ---- the frame ----

void AudioMixer::Impl::update(Scene& scene) {
    makeCurrent();
    Ear ear = findListener(scene);
    for (auto& [key, part] : parts) part.visited = false;
    scene.forEachWith(Carried::AudioSource, [&](GameObject object) {
        int count = object.audioSourceCount();
        if (object.destroyed()) return;  // a destroyed object's sources are dropped below
        bool active = object.activeInHierarchy();
        Vec3 position = object.position();
        for (int i = 0; i < count; ++i) {
            AudioSource& s = *object.audioSource(i);
            Part& part = parts[&s];
            if (part.owner != object) {  // a new part, or a dead one's address reused
                stopAll(part);
                part = Part{};
                part.owner = object;
            }
            part.visited = true;
            serve(part, s, active, position, ear);
        }
    });
    for (auto it = parts.begin(); it != parts.end();) {
        if (it->second.visited) {
            ++it;
            continue;
        }
        stopAll(it->second);
        it = parts.erase(it);
    }
    sweepBuffers();
    applyGain();
}

Ear AudioMixer::Impl::findListener(Scene& scene) {
    std::optional<Ear> ear;
    scene.forEachActiveWith(Carried::AudioListener, [&](GameObject object) {
        if (ear) return;
        ear = Ear{object.position(), glm::inverse(object.rotation())};
    });
    return ear.value_or(Ear{});
}

void AudioMixer::Impl::serve(Part& part, AudioSource& s, bool active, Vec3 position, const Ear& ear) {
    std::vector<AudioSource::OneShot> shots = std::exchange(s.oneShots, {});
    uint32_t plays = take(s.playRequests);
    uint32_t stops = take(s.stopRequests);
    if (!active) {  // an inactive object is silent and its requests are void
        stopAll(part);
        part.active = false;
        s.playing = false;
        return;
    }
    bool awakened = !part.active;
    part.active = true;
    reap(part);
    if (part.main && part.main->clip != s.clip) release(*part.main), part.main.reset();  // the clip was swapped
    if (stops) stopAll(part);
    if (plays || (awakened && s.playOnAwake)) startMain(part, s, position, ear);
    for (auto& shot : shots) startOneShot(part, s, std::move(shot), position, ear);
    if (part.main) {
        place(*part.main, s, position, ear);
        alSourcei(part.main->source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    }
    for (const Voice& voice : part.oneShots) place(voice, s, position, ear);
    s.playing = part.main.has_value();
}

void AudioMixer::Impl::startMain(Part& part, const AudioSource& s, Vec3 position, const Ear& ear) {
    if (part.main) release(*part.main), part.main.reset();
    Voice voice{.clip = s.clip};
    if (startVoice(voice, s, s.loop, position, ear)) part.main = std::move(voice);
}

void AudioMixer::Impl::startOneShot(Part& part, const AudioSource& s, AudioSource::OneShot shot, Vec3 position,
                                    const Ear& ear) {
    Voice voice{.clip = std::move(shot.clip), .volumeScale = std::max(shot.volumeScale, 0.0f)};
    if (startVoice(voice, s, false, position, ear)) part.oneShots.push_back(std::move(voice));
}

bool AudioMixer::Impl::startVoice(Voice& voice, const AudioSource& s, bool loop, Vec3 position, const Ear& ear) {
    if (silent() || !voice.clip) return false;
    ALuint buffer = bufferFor(voice.clip);
    if (buffer == 0) return false;
    voice.source = acquireSource();
    if (voice.source == 0) return false;
    alSourcei(voice.source, AL_BUFFER, ALint(buffer));
    alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    place(voice, s, position, ear);  // before it plays, so that the first samples come out at the right gain
    alSourcePlay(voice.source);
    return true;
}

void AudioMixer::Impl::place(const Voice& voice, const AudioSource& s, Vec3 position, const Ear& ear) const {
    Vec3 relative = ear.inverseRotation * (position - ear.position);  // listener space: x right, y up, z ahead
    float distance = glm::length(relative);
    float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    float spatial = 1 + (rolloffGain(s, distance) - 1) * blend;
    float gain = std::clamp(s.volume, 0.0f, 1.0f) * voice.volumeScale * spatial;
    Vec3 direction = blend > 0 && distance > kNearlyZero ? relative / distance : Vec3(0);
    alSourcef(voice.source, AL_GAIN, std::max(gain, 0.0f));
    alSourcef(voice.source, AL_PITCH, std::clamp(s.pitch, kMinPitch, kMaxPitch));
    // OpenAL is right-handed and its listener looks down -z: our +z ahead is its -z.
    alSource3f(voice.source, AL_POSITION, direction.x, direction.y, -direction.z);
}

void AudioMixer::Impl::reap(Part& part) {
    auto finished = [](const Voice& v) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state != AL_PLAYING;
    };
    if (part.main && finished(*part.main)) release(*part.main), part.main.reset();
    for (auto it = part.oneShots.begin(); it != part.oneShots.end();) {
        if (!finished(*it)) {
            ++it;
            continue;
        }
        release(*it);
        it = part.oneShots.erase(it);
    }
}

void AudioMixer::Impl::stopAll(Part& part) {
    if (part.main) release(*part.main), part.main.reset();
    for (Voice& v : part.oneShots) release(v);
    part.oneShots.clear();
}

// ---- sources and buffers ----

ALuint AudioMixer::Impl::acquireSource() {
    if (!freeSources.empty()) {
        ALuint s = freeSources.back();
        freeSources.pop_back();
        return s;
    }
    if (sourcesMade >= kMaxVoices) return 0;
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++sourcesMade;
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // placed relative to the listener by `place`
    alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    return s;
}

void AudioMixer::Impl::release(Voice& voice) {
    if (voice.source == 0) return;
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    freeSources.push_back(voice.source);
    voice.source = 0;
    voice.clip.reset();
}

ALuint AudioMixer::Impl::bufferFor(const AudioClipPtr& clip) {
    if (clip->samples.empty() || clip->frequency <= 0 || clip->samples.size() > size_t(INT_MAX) / sizeof(float))
        return 0;
    if (auto it = buffers.find(clip.get()); it != buffers.end()) {
        if (it->second.clip.lock() == clip) return it->second.name;
        alDeleteBuffers(1, &it->second.name);  // a clip that died, its address now another's
        buffers.erase(it);
    }
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Float samples keep their full range: generated clips may swing past 1 before the source's volume.
    alBufferData(name, AL_FORMAT_MONO_FLOAT32, clip->samples.data(), ALsizei(clip->samples.size() * sizeof(float)),
                 clip->frequency);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return 0;
    }
    buffers[clip.get()] = Buffer{clip, name};
    return name;
}

void AudioMixer::Impl::sweepBuffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        alDeleteBuffers(1, &it->second.name);
        it = buffers.erase(it);
    }
}

// ---- factories ----

AudioMixer AudioMixer::open(std::string_view deviceName) {
    quietOpenAl();
    std::string name(deviceName);
    ALCdevice* device = nullptr;
    {
        QuietAlsa quiet;
        device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    }
    if (!device) return silent(name.empty() ? "no sound device" : "no sound device named \"" + name + "\"");
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return silent("the sound device gave no mixing context");
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    const ALCchar* openedName = alcGetString(device, ALC_DEVICE_SPECIFIER);
    impl->status = std::string("sound device: ") + (openedName ? openedName : "unnamed");
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    if (rate > 0) impl->sampleRate = rate;
    impl->configure();
    return AudioMixer(std::move(impl));
}

AudioMixer AudioMixer::openLoopback(int sampleRate) {
    quietOpenAl();
    if (sampleRate <= 0) return silent("a loopback rate must be positive");
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return silent("OpenAL offers no loopback device");
    auto openLoop =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    if (!openLoop || !supported || !alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"))
        return silent("OpenAL offers no loopback device");
    ALCdevice* device = openLoop(nullptr);
    if (!device) return silent("OpenAL could not open a loopback device");
    if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return silent("the loopback device cannot mix float stereo at that rate");
    }
    // Plain stereo panning, no head model, so that the test of left and right reads the mix as it is.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return silent("the loopback device gave no mixing context");
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    impl->loopback = true;
    impl->sampleRate = sampleRate;
    impl->status = "loopback device";
    impl->configure();
    return AudioMixer(std::move(impl));
}

AudioMixer AudioMixer::silent(std::string reason) {
    auto impl = std::make_unique<Impl>();
    impl->status = "silent: " + std::move(reason);
    return AudioMixer(std::move(impl));
}

// ---- the rest of the surface ----

AudioMixer::AudioMixer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AudioMixer::AudioMixer(AudioMixer&&) noexcept = default;
AudioMixer& AudioMixer::operator=(AudioMixer&&) noexcept = default;
AudioMixer::~AudioMixer() = default;

void AudioMixer::update(Scene& scene) { impl_->update(scene); }
bool AudioMixer::isSilent() const { return impl_->silent(); }
const std::string& AudioMixer::status() const { return impl_->status; }
void AudioMixer::setMuted(bool muted) {
    impl_->muted = muted;
    impl_->applyGain();
}
bool AudioMixer::muted() const { return impl_->muted; }
void AudioMixer::setVolume(float volume) {
    impl_->volume = std::clamp(volume, 0.0f, 1.0f);
    impl_->applyGain();
}
float AudioMixer::volume() const { return impl_->volume; }
int AudioMixer::sampleRate() const { return impl_->sampleRate; }

std::vector<float> AudioMixer::renderStereo(int frames) {
    if (frames <= 0) return {};
    if (impl_->silent()) return std::vector<float>(size_t(frames) * 2, 0.0f);
    if (!impl_->loopback) return {};
    impl_->makeCurrent();
    static const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    std::vector<float> out(size_t(frames) * 2);
    render(impl_->device, out.data(), frames);
    return out;
}

int AudioMixer::voiceCount() const {
    int n = 0;
    for (const auto& [key, part] : impl_->parts) n += int(part.main.has_value()) + int(part.oneShots.size());
    return n;
}

int AudioMixer::bufferCount() const { return int(impl_->buffers.size()); }

}  // namespace mg
