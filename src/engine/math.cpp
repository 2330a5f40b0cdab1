/*
 * Converts between Euler angles, quaternions and matrices, and grows boxes. eulerToQuat and
 * quatToEuler rely on one rotation order, so changing it means changing both. The functions keep
 * no state between calls.
 */
#include "engine/math.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace mg {

// A default box already holds the origin: adding (2, 0, 0) gives centre (1, 0, 0) and extents (1,
// 0, 0).
void Bounds::encapsulate(Vec3 p) {
    Vec3 lo = glm::min(min(), p);
    Vec3 hi = glm::max(max(), p);
    *this = fromMinMax(lo, hi);
}

Quat eulerToQuat(Vec3 degrees) {
    Vec3 r = degrees * kDegToRad;
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 quatToEuler(Quat q) {
    // R = Ry * Rx * Rz, so element (row 1, column 2) is -sin x.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // GLM indexes column first: element (row r, column c) is m[c][r].
    float sx = -m[2][1];
    // Rounding can push sx just past 1, where asin gives NaN.
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg)};
}

Vec3 normalizeSafe(Vec3 v) {
    float len = glm::length(v);
    return len < 1e-5f ? Vec3(0) : v / len;
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = normalizeSafe(forward);
    if (f == Vec3(0)) return Quat(1, 0, 0, 0);
    Vec3 r = glm::cross(up, f);
    // When up runs along forward their cross product vanishes, so the x axis stands in for up.
    if (glm::length(r) < 1e-5f) r = glm::cross(Vec3(1, 0, 0), f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::quat_cast(m);
}

Mat4 trs(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1);
    return m;
}

}  // namespace mg
