// The rhythm runner's sounds and pictures, made from code: nine clips synthesised sample by sample from tones and
// hashed noise, shaped by a sliding box filter and a feedback echo, and the four 128 x 128 atlas pictures of the
// ball and the floor. All but the fence clip come out the same at every start.
#pragma once

#include "engine/audio_clip.h"
#include "engine/math.h"

#include <functional>
#include <vector>

namespace mg {

/// The rhythm runner's nine clips.
struct RhythmClips {
    AudioClip snd_yellow;  ///< the floor-eating cube steps onto a cell
    AudioClip snd_tick;    ///< a short tick
    AudioClip snd_bonk;    ///< the beat's low drum
    AudioClip snd_klirr;   ///< the beat's rattle, with echoes
    AudioClip snd_crash;   ///< the ball hit an obstacle
    AudioClip snd_blip;    ///< a helicopter touches down
    AudioClip snd_fall;    ///< the ball fell through a hole
    AudioClip snd_fence;   ///< a gate rises
    AudioClip snd_jump;    ///< the ball hops off a pad, with echoes
};

/// Builds the nine clips; `uniform` gives the fence clip's random values in 0..1.
RhythmClips makesounds(const std::function<float()>& uniform);
/// Replaces f by its average over a window whose width runs from op0 at the start toward op1 at the end (op1 0:
/// op0 throughout); the window is cut at the buffer's ends.
void sndfilter(std::vector<float>& f, int op0, int op1);
/// Lengthens f by num delays of rev seconds and adds a feedback echo of gain mul.
void sndreverb(std::vector<float>& f, float rev, float mul, int num);
/// The clips' noise: +1 or -1 (three times in four) from a stateless hash of j.
float noise(int j);

/// One atlas picture: w x h colours, bottom row first; alpha is the height of the normal map.
struct Picture {
    int w = 0, h = 0;
    std::vector<Color32> pixels;
};

/// The ball's six-colour wheel with a white centre.
Picture playerpicture();
/// The wheel's colour at p = 2v - 128, q = 2u - 128 of its picture (any real values, for smooth edges).
Color32 playercolor(float p, float q);
/// Blue noise; `noise2d` is a smooth 2D noise in 0..1.
Picture floorpicture(const std::function<float(float, float)>& noise2d);
/// Hazard stripes.
Picture stripepicture();
/// Blue noise with a hazard border.
Picture floorborderpicture(const std::function<float(float, float)>& noise2d);

}  // namespace mg
