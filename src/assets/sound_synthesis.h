// Sound effects made from code: mono clips at 44100 samples a second, filled from a sample callback or copied from
// an array, and gliding tones built from an octave stack of sine waves, with the note functions that pick them.
#pragma once

#include "engine/audio_clip.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace mg {

/// Sample rate of every generated clip.
inline constexpr int kSampleRate = 44100;

/// Fills `data` with the samples offset .. offset + data.size() - 1 of a clip `len` samples long.
using mono44kcb = std::function<void(int offset, int len, std::span<float> data)>;

/// The clip "mono44k" of `samples` samples, filled by `m` in consecutive blocks while it is made.
/// Throws std::invalid_argument for a negative length or an empty callback.
AudioClip mono44k(const mono44kcb& m, int samples);
/// The clip "mono44k" holding a copy of `org`.
AudioClip mono44k(std::span<const float> org);

/// The tone "MySinusoid": a quarter of a second gliding from `f0` a quarter of the way toward `f1` (Hz), an octave
/// stack of one pitch class weighted around 440 Hz, fading linearly to silence. Throws std::invalid_argument
/// unless both frequencies are finite and positive (a stack of zero or negative frequencies never ends).
AudioClip sounda2b(float f0, float f1);
/// Fills `data` with the tone samples from index `position` on (the clip's own reader).
void OnAudioRead(float frequency0, float frequency1, int position, std::span<float> data);

/// The semitone of step `t` of a major scale (0, 2, 4, 5, 7, 9, 11, then 12 up); steps -1 .. -6 give 0.
int zvnote(int t);
/// The frequency in Hz of semitone `a`: 0 is the C above 440 Hz, -3 is 440 Hz.
float freqof(int a);
/// A tone from scale step `ot0` toward scale step `ot1`.
AudioClip a2bx(int ot0, int ot1);

/// A colour byte from a 0 .. 1 value: f x 255 truncated, low 8 bits kept; 0 for values beyond any byte count.
uint8_t bof(float f);

}  // namespace mg
