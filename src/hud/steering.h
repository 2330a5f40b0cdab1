// Small steering routines: a straight move at a bounded speed (the HUD's glide) and a soft, braking approach that
// games use for their own objects (call `reaim`, then `advance`, once a frame with the game's time step, keeping
// movement and acceleration between frames).
#pragma once

#include "engine/math.h"

namespace mg {

/// Moves `position` straight toward `target` by dist * mul, never beyond it.
void advancel(float dist, Vec3& position, Vec3 target, float mul);

/// Chooses an acceleration toward `target`. With `softmove`: per axis clamp(target - position, -1, 1), then the
/// braking rule `retard` on each axis. Without: no acceleration, and a movement straight at the target of length
/// at most 1.
void reaim(bool softmove, Vec3 position, Vec3& movement, Vec3& acceleration, Vec3 target, float mul);

/// Braking on one axis: when the distance left, |p - t| / mul, is within m * m, the acceleration `a` opposes the
/// movement m (1 for m < 0, -1 for m > 0); otherwise, or at m = 0, `a` is unchanged.
void retard(float& a, float m, float p, float t, float mul);

/// a = clamp(t - p, -1, 1); m and mul are not used.
void nonretard(float& a, float m, float p, float t, float mul);

/// One integration step: position += (movement dt + acceleration dt^2 / 2) mul; then movement += acceleration dt.
void advance(float dt, Vec3& position, Vec3& movement, Vec3 acceleration, float mul);

}  // namespace mg
