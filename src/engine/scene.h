// The scene graph: objects with transforms, layers, tags and activation, reached through small copyable handles.
//
// Ownership: the Scene owns every object. A GameObject is a handle (scene, slot, generation); it stays valid to
// copy and to test after its object is gone, and then tests false. Destruction is deferred to the end of the
// frame (Scene::endFrame) and takes the children; destroying twice is harmless.
#pragma once

#include "engine/components.h"
#include "engine/math.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class Scene;
struct Node;

enum class PrimitiveType { Cube, Sphere, Plane };

/// Whether a layer is one of a mask's, a bit for each of layers 0 to 31; a layer outside them is in no mask.
constexpr bool inLayerMask(int layer, uint32_t mask) { return layer >= 0 && layer <= 31 && ((mask >> layer) & 1u); }

/// What an object may carry, for the walks that look only at the objects carrying one kind of it.
enum class Carried : uint8_t {
    Renderer,
    Camera,
    Light,
    AudioSource,
    AudioListener,
    Physics,  ///< colliders or a rigid body
};
inline constexpr int kCarriedKinds = 6;

/// Handle to one scene object.
class GameObject {
public:
    GameObject() = default;

    /// True while the object exists (also during the frame in which it was destroyed).
    explicit operator bool() const;
    bool alive() const { return bool(*this); }
    friend bool operator==(const GameObject& a, const GameObject& b) {
        return a.scene_ == b.scene_ && a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }
    Scene* scene() const { return scene_; }
    uint32_t slot() const { return slot_; }

    // Identity and flags.
    const std::string& name() const;
    void setName(std::string name);
    const std::string& tag() const;
    void setTag(std::string tag);
    int layer() const;
    void setLayer(int layer);
    bool activeSelf() const;
    /// Active itself and all its ancestors.
    bool activeInHierarchy() const;
    void setActive(bool active);
    /// Marked for destruction at the end of this frame.
    bool destroyed() const;

    // Hierarchy.
    GameObject parent() const;
    /// Re-parents; keeps the world position, rotation and scale, or the local ones. A null parent makes a root.
    void setParent(GameObject parent, bool keepWorld = true);
    int childCount() const;
    GameObject child(int index) const;
    /// The first direct child of that name, or null.
    GameObject findChild(std::string_view name) const;
    bool isChildOf(GameObject ancestor) const;

    // Transform, local to the parent.
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    Quat localRotation() const;
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const;
    void setLocalScale(Vec3 s);

    // Transform in the world.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    /// The world scale, ignoring shear.
    Vec3 lossyScale() const;
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    /// A direction turned (not scaled) into the world.
    Vec3 transformDirection(Vec3 local) const;
    Vec3 forward() const { return transformDirection({0, 0, 1}); }
    Vec3 right() const { return transformDirection({1, 0, 0}); }
    Vec3 up() const { return transformDirection({0, 1, 0}); }
    /// Turns the object so that its +z points at the target.
    void lookAt(Vec3 target, Vec3 worldUp = {0, 1, 0});

    // Mesh renderer.
    MeshRenderer* renderer() const;
    MeshRenderer& addRenderer();
    /// The object's own mesh: a private copy is made first when the mesh is shared. Null without one.
    Mesh* mesh() const;
    MeshPtr sharedMesh() const;
    void setSharedMesh(MeshPtr mesh);
    /// The object's own material: a private copy is made first when the material is shared.
    Material* material() const;
    MaterialPtr sharedMaterial() const;
    void setSharedMaterial(MaterialPtr material);

    // Colliders.
    std::vector<Collider>& colliders() const;
    /// A box fitted to the mesh bounds (a unit box without a mesh).
    Collider& addBoxCollider();
    Collider& addSphereCollider(float radius = 0.5f, Vec3 center = {0, 0, 0});
    /// A collider of the object's current mesh, as it is now.
    Collider& addMeshCollider(bool convex);
    Collider* collider(uint32_t id) const;
    void removeCollider(uint32_t id);
    void removeAllColliders();

    // Other parts.
    Rigidbody* rigidbody() const;
    Rigidbody& addRigidbody();
    void removeRigidbody();
    Camera* camera() const;
    Camera& addCamera();
    void removeCamera();
    Light* light() const;
    Light& addLight();
    AudioSource* audioSource(int index = 0) const;
    int audioSourceCount() const;
    AudioSource& addAudioSource();
    bool hasAudioListener() const;
    void setAudioListener(bool on);

private:
    friend class Scene;
    friend class PhysicsWorld;   // reads the change counters of colliders and bodies
    friend struct FrameObjects;  // reads each drawn object's record once a frame, not through every accessor
    GameObject(Scene* s, uint32_t slot, uint32_t gen) : scene_(s), slot_(slot), generation_(gen) {}
    Node& node() const;
    /// Gives the object a collider, with the next id.
    Collider& addCollider(Collider c);
    /// A collider or body came or went: counted for the physics world, and for the scene's lists of carriers.
    void physicsChanged() const;

    Scene* scene_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

/// Ambient light and fog, for every camera.
struct RenderSettings {
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    float ambientIntensity = 1;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 0;  ///< linear fog, in view depth
    float fogEndDistance = 300;
};

/// How the device should run frames: asked for by the game, carried out by the platform.
struct DisplaySettings {
    int targetFrameRate = 0;  ///< 0 is the platform default
    int vSyncCount = 1;
    int qualityLevel = 2;
    int antiAliasing = 0;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// A new active root object at the origin.
    GameObject create(std::string name = "GameObject");
    /// A unit cube, a sphere of radius 0.5 or a 10 x 10 plane in x-z, each with its collider and a lit material.
    GameObject createPrimitive(PrimitiveType type);
    /// A copy of the object and its subtree: flags, layer, parts and colliders; meshes and materials are shared.
    /// The copy is a root unless a parent is given (kept local).
    GameObject instantiate(GameObject original, GameObject parent = {});
    /// Deactivates nothing; marks the object and its children for destruction at the end of the frame.
    void destroy(GameObject o);
    /// Ends the frame: destroys what was marked. The renderer and the physics world see the rest.
    void endFrame();

    /// Root objects, in order of creation.
    std::vector<GameObject> roots() const;
    /// The first active object of that name, or null.
    GameObject find(std::string_view name) const;
    /// Calls f for every live object, in slot order.
    void forEach(const std::function<void(GameObject)>& f) const;
    /// Calls f for every object active in the hierarchy, in slot order. An inactive object's subtree is passed over
    /// whole, so a frame's walk costs what is active, not what the scene keeps aside.
    void forEachActive(const std::function<void(GameObject)>& f) const;
    /// Calls f for every object active in the hierarchy that carries `what`, in slot order: a frame's walk for the
    /// cameras, the lights or the sounds costs what carries them, not what the scene holds.
    void forEachActiveWith(Carried what, const std::function<void(GameObject)>& f) const;
    /// Calls f for every live object that carries `what`, active or not, in slot order.
    void forEachWith(Carried what, const std::function<void(GameObject)>& f) const;
    /// Objects alive, active or not.
    int objectCount() const { return liveCount_; }

    RenderSettings renderSettings;
    DisplaySettings display;
    /// The drawing surface in pixels; the platform sets it each frame.
    int screenWidth = 1, screenHeight = 1;
    float screenDpi = 160;

    /// Shared primitive meshes and the default material, made on first use.
    MeshPtr primitiveMesh(PrimitiveType type);
    MaterialPtr defaultMaterial();

    // Camera maths, with the camera's pixel rectangle on the screen.
    Mat4 projectionMatrix(GameObject cameraObject) const;
    /// The platform's projection for the camera's own settings, ignoring a custom one.
    Mat4 defaultProjectionMatrix(GameObject cameraObject) const;
    /// World to the camera's view space (right-handed, looking down -z, as OpenGL expects).
    Mat4 viewMatrix(GameObject cameraObject) const;
    Rect cameraPixelRect(GameObject cameraObject) const;
    /// The ray from the camera through a pixel (from the bottom left), starting on the near plane.
    Ray screenPointToRay(GameObject cameraObject, Vec2 pixel) const;
    /// The world point under a pixel at a distance (z) from the camera along its forward axis.
    Vec3 screenToWorldPoint(GameObject cameraObject, Vec3 pixelAndDepth) const;
    /// Pixel x, y and the depth from the camera of a world point.
    Vec3 worldToScreenPoint(GameObject cameraObject, Vec3 world) const;

private:
    friend class GameObject;
    uint32_t allocate();
    void markDirty(uint32_t slot);
    void detach(uint32_t slot);
    void attach(uint32_t slot, uint32_t parent);
    void freeSubtree(uint32_t slot);
    uint32_t copySubtree(uint32_t slot, uint32_t parent);

    /// Objects active in the hierarchy, in slot order, kept until an object is made, freed, moved in the
    /// hierarchy or switched on or off.
    const std::vector<uint32_t>& activeSlots() const;
    /// Marks the kept lists of the carriers of some kinds (a bit for each) to be made anew at their next walk.
    void carriedChanged(uint32_t kinds);
    /// The active and the live objects that carry a kind, in slot order, kept until an object carrying it comes or
    /// goes, or (the active ones) until the active slots are made anew.
    const std::vector<uint32_t>& activeWith(Carried what) const;
    const std::vector<uint32_t>& liveWith(Carried what) const;
    /// Calls f for the live objects among the slots, taken as they are now.
    void walk(std::vector<uint32_t> slots, const std::function<void(GameObject)>& f) const;

    std::vector<std::unique_ptr<Node>> nodes_;
    mutable std::vector<uint32_t> activeSlots_;
    mutable bool activeStale_ = true;
    mutable std::array<std::vector<uint32_t>, kCarriedKinds> activeWith_, liveWith_;
    mutable uint32_t activeWithStale_ = ~0u, liveWithStale_ = ~0u;  // a bit for each kind
    std::vector<uint32_t> dirtyStack_;                              ///< markDirty's, kept for its next walk
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> pendingDestroy_;
    std::vector<uint32_t> rootOrder_;
    int liveCount_ = 0;
    MeshPtr primitives_[3];
    MaterialPtr defaultMaterial_;
};

/// The unit cube's, sphere's and plane's meshes.
MeshPtr makeCubeMesh();
MeshPtr makeSphereMesh();
MeshPtr makePlaneMesh();

}  // namespace mg
