// Ray casts against the scene's colliders. They read the scene graph as it stands at the moment of the call, so a
// transform changed earlier in the same frame counts; the physics world is not consulted.
#pragma once

#include "engine/math.h"
#include "engine/scene.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace mg {

/// Where a ray met a collider.
struct RaycastHit {
    GameObject object;
    uint32_t colliderId = 0;  ///< the collider's id within its object
    Vec3 point{0};            ///< world units
    Vec3 normal{0};           ///< unit length, the surface's outward side (for mesh faces, the side facing the ray)
    float distance = 0;       ///< world units from the ray's origin
};

inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

/// The nearest hit up to maxDistance among enabled colliders of active objects whose layer bit is in layerMask.
/// A ray that starts inside a box or sphere does not hit it. Boxes of zero size along an axis are hit as flat faces;
/// mesh colliders (convex or not) are hit on their triangles, from either side. Objects of zero scale are missed.
std::optional<RaycastHit> raycast(const Scene& scene, const Ray& ray, float maxDistance = kUnlimitedDistance,
                                  uint32_t layerMask = kAllLayers);

/// The hit of one collider of one object, whatever its layer; none when the object is gone or inactive or the
/// collider is missing or disabled.
std::optional<RaycastHit> raycastCollider(GameObject object, uint32_t colliderId, const Ray& ray,
                                          float maxDistance = kUnlimitedDistance);

/// The nearest hit of the ray from a camera through a pixel (from the bottom left). Objects under the camera are
/// tested in the camera's own space, so a HUD hanging under a camera far from the origin is hit to the pixel.
/// The layers are named at every call: the HUD hangs in front of the main camera, in the way of its rays.
std::optional<RaycastHit> raycastFromCamera(const Scene& scene, GameObject camera, Vec2 pixel, float maxDistance,
                                            uint32_t layerMask);

}  // namespace mg
