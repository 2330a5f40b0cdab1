// The running game's sound: the four effect clips, the audio source one-shot effects play on, and playing that
// honours the app-wide mute setting. One per game object; the clips and the source are fetched again at every
// deferred start.
#pragma once

#include "engine/audio_clip.h"
#include "engine/scene.h"

namespace mg {

struct AudioSource;

class GameSound {
public:
    /// Volume of the shared effect source.
    static constexpr float kEffectVolume = 0.25f;

    /// `muted` is the app's mute setting, read at every play; it must outlive this.
    explicit GameSound(const bool& muted) : muted_(muted) {}

    /// Loads the four effect clips and takes the audio source of `owner` (the app controller's object; one is
    /// added when it has none) at volume 0.25.
    void load(GameObject owner);

    /// Plays `clip` once on the effect source, over whatever plays, unless muted; nothing for a null clip.
    void playsound(const AudioClipPtr& clip);
    /// Starts `source` unless muted.
    void playobjsound(AudioSource& source);

    GameObject aus;                ///< the object whose audio source plays the effects
    AudioClipPtr audio_fail;       ///< "s/fail"
    AudioClipPtr audio_turnblock;  ///< "s/turnblock"
    AudioClipPtr audio_tock;       ///< "s/tock"
    AudioClipPtr audio_gold;       ///< "s/gold"

private:
    const bool& muted_;
};

}  // namespace mg
