// Vectors, rotations and matrices of the scene, with its conventions: left-handed axes, y up, Euler angles in
// degrees applied z, then x, then y. The numbers are GLM's; only the reading of the axes is left-handed.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace mg {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// A colour of four floats, 0 to 1, not gamma-corrected.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    Vec4 vec() const { return {r, g, b, a}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

/// A colour of four bytes, in memory order r, g, b, a.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

/// A rectangle: x, y of its lower-left corner, then its width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// An axis-aligned box given by its centre and half sizes.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    void encapsulate(Vec3 p);
};

/// A ray from an origin along a unit direction.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 at(float distance) const { return origin + direction * distance; }
};

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

/// The rotation of Euler angles in degrees: z first, then x, then y.
Quat eulerToQuat(Vec3 degrees);
/// Euler angles in degrees (x and y in 0..360, z in 0..360) that give the rotation back.
Vec3 quatToEuler(Quat q);
/// v scaled to length 1; zero when v is shorter than 1e-5.
Vec3 normalizeSafe(Vec3 v);
/// The rotation that looks along forward with the given up, as a camera or object facing +z does.
Quat lookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
/// The matrix of a translation, a rotation and a scale, applied scale first.
Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace mg
