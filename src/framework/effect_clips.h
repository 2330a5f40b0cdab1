// The app's four built-in effect clips, synthesised from code and found by exact name like every built-in resource:
//   "s/fail"       a soft falling two-note tone, 0.5 s: a move that did not work, a lost round
//   "s/turnblock"  a short woody turn with a breath of noise, 0.15 s: a tile or block turns
//   "s/tock"       a dry wood-block tock, 0.09 s: a step, a light touch
//   "s/gold"       a bright rising two-note chime, 0.45 s: a coin, a gem, a win
// All are mono at 44100 samples a second, start and end in silence and peak at 0.8. The samples are the same on
// every run and every machine.
#pragma once

#include "engine/audio_clip.h"

#include <array>
#include <string_view>

namespace mg {

/// The names of the effect clips, in the order above.
inline constexpr std::array<std::string_view, 4> kEffectClipNames = {"s/fail", "s/turnblock", "s/tock", "s/gold"};

/// A new clip of that exact name (its `name` is the resource name); null for any other name.
AudioClipPtr effectclip(std::string_view name);

}  // namespace mg
