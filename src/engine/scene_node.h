// The record behind a GameObject handle. Only the engine's own sources include this.
#pragma once

#include "engine/scene.h"

#include <memory>
#include <string>
#include <vector>

namespace mg {

inline constexpr uint32_t kNoSlot = 0xffffffffu;

struct Node {
    uint32_t generation = 1;
    bool alive = false;
    bool destroyed = false;  ///< marked for destruction at the end of the frame
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;

    uint32_t parent = kNoSlot;
    std::vector<uint32_t> children;

    Vec3 localPosition{0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1};
    mutable Mat4 world{1};
    mutable bool worldDirty = true;

    std::unique_ptr<MeshRenderer> renderer;
    std::vector<Collider> colliders;
    uint32_t nextColliderId = 1;
    uint32_t physicsRevision = 1;  ///< bumped when colliders or the rigid body are added, removed or replaced
    std::unique_ptr<Rigidbody> body;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<Light> light;
    std::vector<std::unique_ptr<AudioSource>> audio;
    bool audioListener = false;
};

}  // namespace mg
