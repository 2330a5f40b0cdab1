// The parts an object can carry: a mesh renderer, colliders, a rigid body, a camera, a light, a sound source.
// They are plain data; the renderer, the physics world and the mixer read them each frame.
#pragma once

#include "engine/audio_clip.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace mg {

/// Shows a mesh with a material. The mesh and material may be shared; `GameObject::mesh()` and
/// `GameObject::material()` make private copies first.
struct MeshRenderer {
    bool enabled = true;
    MeshPtr mesh;
    MaterialPtr material;
    bool ownsMesh = false;      ///< the mesh is this object's own copy
    bool ownsMaterial = false;  ///< the material is this object's own copy
    bool castShadows = true;
    bool receiveShadows = true;
};

/// Friction and bounce of a collider's surface.
struct PhysicsMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0;
};
using PhysicsMaterialPtr = std::shared_ptr<const PhysicsMaterial>;

enum class ColliderShape { Box, Sphere, Mesh };

/// One collider, in the object's local space.
struct Collider {
    uint32_t id = 0;  ///< unique within its object; set when added
    ColliderShape shape = ColliderShape::Box;
    bool enabled = true;
    Vec3 center{0};
    Vec3 size{1};         ///< box: full sizes
    float radius = 0.5f;  ///< sphere
    MeshPtr mesh;         ///< mesh collider: the shape, taken as it is when added or replaced
    bool convex = false;  ///< mesh collider: its convex hull
    PhysicsMaterialPtr material;
};

/// A body moved by the physics world (free) or by its transform (kinematic).
struct Rigidbody {
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    Vec3 velocity{0};         ///< world units a second; read back after each step
    Vec3 angularVelocity{0};  ///< radians a second
    uint32_t revision = 1;    ///< bumped when a setting above is changed by hand
};

enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A perspective or orthographic camera looking along its object's +z.
struct Camera {
    bool enabled = true;
    float fieldOfView = 60;  ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;          ///< half the view's height
    float depth = 0;                     ///< cameras draw in increasing depth
    uint32_t cullingMask = 0xffffffffu;  ///< bit n draws layer n
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    std::optional<Rect> pixelRect;         ///< pixels from the bottom left; none is the whole target
    std::optional<Mat4> customProjection;  ///< replaces the computed projection until reset
    RenderTexturePtr targetTexture;        ///< none draws to the window
};

enum class LightShadows { None, Hard, Soft };
enum class LightRenderMode { Auto, ForcePixel, ForceVertex };

/// The directional light, shining along its object's +z.
struct Light {
    bool enabled = true;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;
    LightRenderMode renderMode = LightRenderMode::Auto;
    float shadowDistance = 80;    ///< shadows reach this far from the camera, world units
    int shadowResolution = 2048;  ///< texels along each side of the shadow map, 64 to 4096
};

enum class RolloffMode { Logarithmic, Linear };

/// A sound source at its object's position.
struct AudioSource {
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0;  ///< 0 plain stereo, 1 fully 3D
    float minDistance = 1;
    float maxDistance = 500;
    RolloffMode rolloff = RolloffMode::Logarithmic;
    float dopplerLevel = 1;

    /// Starts the clip from the beginning.
    void play() { ++playRequests; }
    /// Plays a clip once, over whatever plays already.
    void playOneShot(AudioClipPtr c, float volumeScale = 1) { oneShots.push_back({std::move(c), volumeScale}); }
    void stop() { ++stopRequests; }
    /// Whether the clip (not a one-shot) is sounding; the mixer keeps it up to date.
    bool isPlaying() const { return playing; }

    // Requests for the mixer, taken at its next update.
    struct OneShot {
        AudioClipPtr clip;
        float volumeScale;
    };
    uint32_t playRequests = 0;
    uint32_t stopRequests = 0;
    std::vector<OneShot> oneShots;
    bool playing = false;
};

}  // namespace mg
