/*
 * Moves a point toward a target, either by a capped straight step or by `reaim` choosing an
 * acceleration that `advance` integrates, with all state held by the caller.
 */
#include "hud/steering.h"

#include <algorithm>
#include <cmath>

namespace mg {

void advancel(float dist, Vec3& position, Vec3 target, float mul) {
    const Vec3 d = target - position;
    Vec3 step = normalizeSafe(d) * (dist * mul);
    if (glm::length(step) > glm::length(d)) step = d;
    position += step;
}

void reaim(bool softmove, Vec3 position, Vec3& movement, Vec3& acceleration, Vec3 target, float mul) {
    if (!softmove) {
        acceleration = Vec3(0);
        movement = target - position;
        if (glm::length(movement) > 1) movement = normalizeSafe(movement);
        return;
    }
    acceleration = glm::clamp(target - position, Vec3(-1), Vec3(1));
    for (int axis = 0; axis < 3; ++axis) retard(acceleration[axis], movement[axis], position[axis], target[axis], mul);
}

void retard(float& a, float m, float p, float t, float mul) {
    // Stopping from speed m at unit deceleration takes m * m / 2, so braking starts at twice that
    // distance: at m = 1.5 and mul = 1 it begins 2.25 away. `mul` must not be zero.
    if (std::abs(p - t) / mul > m * m) return;
    if (m < 0) a = 1;
    if (m > 0) a = -1;
}

void nonretard(float& a, float /*m*/, float p, float t, float /*mul*/) { a = std::clamp(t - p, -1.0f, 1.0f); }

void advance(float dt, Vec3& position, Vec3& movement, Vec3 acceleration, float mul) {
    position += (movement * dt + acceleration * (dt * dt / 2)) * mul;
    movement += acceleration * dt;
}

}  // namespace mg
