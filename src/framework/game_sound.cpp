/*
 * Fetches the effect clips and an audio source when a game starts, then gates playback on the mute
 * setting, which is read at play time so a change takes effect at the next sound.
 */
#include "framework/game_sound.h"

#include "engine/components.h"
#include "framework/effect_clips.h"

namespace mg {

void GameSound::load(GameObject owner) {
    audio_fail = effectclip("s/fail");
    audio_turnblock = effectclip("s/turnblock");
    audio_tock = effectclip("s/tock");
    audio_gold = effectclip("s/gold");
    aus = owner;
    // The clips are kept even without an owner; playsound then stays silent because aus is null.
    if (!aus) return;
    AudioSource* source = aus.audioSource();
    if (!source) {
        source = &aus.addAudioSource();
        source->playOnAwake = false;
    }
    source->volume = kEffectVolume;
}

void GameSound::playsound(const AudioClipPtr& clip) {
    if (muted_ || !clip || !aus) return;
    if (AudioSource* source = aus.audioSource()) source->playOneShot(clip);
}

void GameSound::playobjsound(AudioSource& source) {
    if (!muted_) source.play();
}

}  // namespace mg
