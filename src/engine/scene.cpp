/*
 * Keeps a scene as a table of nodes addressed by slot; a GameObject is a light handle of scene,
 * slot and generation, checked whenever it reaches its node. Transforms are stored relative to the
 * parent, world matrices are worked out on demand by localToWorld, and markDirty invalidates them
 * down the tree. The lists of active objects and of objects carrying a kind are caches rebuilt
 * when read, so code that changes hierarchy, activity or components has to mark them stale.
 * destroy only marks an object; endFrame unlinks and frees it with its subtree. The camera
 * functions at the end turn window pixels into world positions and back.
 */
#include "engine/scene.h"

#include "engine/scene_node.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <stdexcept>

namespace mg {

namespace {
// One bit per kind in a 32-bit mask, so Carried can have at most 32 values.
constexpr uint32_t bit(Carried c) { return 1u << unsigned(c); }

/// The kinds a node carries, a bit for each.
uint32_t carriedBy(const Node& n) {
    uint32_t kinds = 0;
    if (n.renderer) kinds |= bit(Carried::Renderer);
    if (n.camera) kinds |= bit(Carried::Camera);
    if (n.light) kinds |= bit(Carried::Light);
    if (!n.audio.empty()) kinds |= bit(Carried::AudioSource);
    if (n.audioListener) kinds |= bit(Carried::AudioListener);
    // A body or a single collider is enough. Removing a node's body therefore leaves it in the
    // physics lists while it still has colliders.
    if (n.body || !n.colliders.empty()) kinds |= bit(Carried::Physics);
    return kinds;
}
}  // namespace

// ---- handle ----

Node& GameObject::node() const {
    // Every accessor passes through here, so a stale handle throws instead of reading whichever
    // object has since taken its slot.
    if (!*this) throw std::logic_error("use of a destroyed or null scene object");
    return *scene_->nodes_[slot_];
}

// A freed slot can be in use again by another object. The generation, raised at each free, tells
// them apart: a handle made at generation 3 fails once the slot is at 4. An object marked by
// destroy() still tests true until endFrame() frees it.
GameObject::operator bool() const {
    if (!scene_ || slot_ >= scene_->nodes_.size()) return false;
    const Node& n = *scene_->nodes_[slot_];
    return n.alive && n.generation == generation_;
}

const std::string& GameObject::name() const { return node().name; }
void GameObject::setName(std::string name) { node().name = std::move(name); }
const std::string& GameObject::tag() const { return node().tag; }
void GameObject::setTag(std::string tag) { node().tag = std::move(tag); }
int GameObject::layer() const { return node().layer; }
void GameObject::setLayer(int layer) { node().layer = layer; }
bool GameObject::activeSelf() const { return node().activeSelf; }
void GameObject::setActive(bool active) {
    Node& n = node();
    // Setting the same value again must not cost a rebuild of the active lists.
    if (n.activeSelf == active) return;
    n.activeSelf = active;
    scene_->activeStale_ = true;
}
// The handle is tested first because node() throws for a dead one. This reports the object's own
// mark only: children of a destroyed object give false until endFrame().
bool GameObject::destroyed() const { return !*this || node().destroyed; }

// One inactive ancestor is enough to make the object inactive, whatever its own flag says.
bool GameObject::activeInHierarchy() const {
    const Node* n = &node();
    for (;;) {
        if (!n->activeSelf) return false;
        if (n->parent == kNoSlot) return true;
        n = scene_->nodes_[n->parent].get();
    }
}

GameObject GameObject::parent() const {
    uint32_t p = node().parent;
    if (p == kNoSlot) return {};
    return {scene_, p, scene_->nodes_[p]->generation};
}

// A null parent makes the object a root. It goes to the end of its new list of siblings, even when
// the parent stays the same.
void GameObject::setParent(GameObject parent, bool keepWorld) {
    Node& n = node();
    if (parent && parent.scene_ != scene_) throw std::logic_error("parent from another scene");
    // A cycle would make the walks up the parents endless, so it is refused before anything is
    // changed.
    if (parent && (parent == *this || parent.isChildOf(*this))) throw std::logic_error("parenting into own subtree");
    // Has to be taken before detach(), which clears the parent that the world matrix may still
    // have to be computed from.
    Mat4 world = localToWorld();
    scene_->detach(slot_);
    if (parent)
        scene_->attach(slot_, parent.slot_);
    else
        scene_->rootOrder_.push_back(slot_);
    if (keepWorld) {
        // Solves parentWorld * local = world for the local matrix. Its columns are then split into
        // scale (their lengths) and rotation (their directions); any skew, as from a rotated child
        // of an unevenly scaled parent, cannot be stored and is lost.
        Mat4 local = parent ? glm::inverse(parent.localToWorld()) * world : world;
        Vec3 scale(glm::length(Vec3(local[0])), glm::length(Vec3(local[1])), glm::length(Vec3(local[2])));
        // Lengths are never negative, so a mirrored matrix needs one axis flipped to leave a
        // proper rotation, and x is always the one. A local scale of (1, -1, 1) thus comes back as
        // (-1, 1, 1) with a half turn about z.
        if (glm::determinant(glm::mat3(local)) < 0) scale.x = -scale.x;
        // A flattened axis has length zero; dividing by 1 instead keeps NaN out of the rotation.
        glm::mat3 rot(Vec3(local[0]) / (scale.x == 0 ? 1 : scale.x), Vec3(local[1]) / (scale.y == 0 ? 1 : scale.y),
                      Vec3(local[2]) / (scale.z == 0 ? 1 : scale.z));
        n.localPosition = Vec3(local[3]);
        n.localRotation = glm::normalize(glm::quat_cast(rot));
        n.localScale = scale;
    }
    // Needed also when the local values are kept, since the same values under another parent give
    // another world matrix.
    scene_->markDirty(slot_);
}

int GameObject::childCount() const { return int(node().children.size()); }

// An index out of range gives a null handle and does not throw.
GameObject GameObject::child(int index) const {
    const Node& n = node();
    if (index < 0 || size_t(index) >= n.children.size()) return {};
    uint32_t c = n.children[index];
    return {scene_, c, scene_->nodes_[c]->generation};
}

// Looks at direct children only, and the first match in sibling order wins.
GameObject GameObject::findChild(std::string_view name) const {
    for (uint32_t c : node().children)
        if (scene_->nodes_[c]->name == name) return {scene_, c, scene_->nodes_[c]->generation};
    return {};
}

// Counts any ancestor, not just the direct parent, but never the object itself.
bool GameObject::isChildOf(GameObject ancestor) const {
    if (!ancestor || ancestor.scene_ != scene_) return false;
    uint32_t p = node().parent;
    while (p != kNoSlot) {
        if (p == ancestor.slot_) return true;
        p = scene_->nodes_[p]->parent;
    }
    return false;
}

Vec3 GameObject::localPosition() const { return node().localPosition; }
void GameObject::setLocalPosition(Vec3 p) {
    node().localPosition = p;
    scene_->markDirty(slot_);
}
Quat GameObject::localRotation() const { return node().localRotation; }
void GameObject::setLocalRotation(Quat q) {
    // Keeps stored rotations at unit length, so that errors do not build up when a script turns an
    // object a little each frame.
    node().localRotation = glm::normalize(q);
    scene_->markDirty(slot_);
}
Vec3 GameObject::localEulerAngles() const { return quatToEuler(node().localRotation); }
void GameObject::setLocalEulerAngles(Vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }
Vec3 GameObject::localScale() const { return node().localScale; }
void GameObject::setLocalScale(Vec3 s) {
    node().localScale = s;
    scene_->markDirty(slot_);
}

// Climbs only as far as the nearest ancestor with a valid matrix. Parents are brought up to date
// before the child's flag is cleared, so a clean node never has a dirty ancestor; markDirty()
// relies on this to stop early. The reference points at the node's cached matrix, so copy it if it
// must outlast a later move.
const Mat4& GameObject::localToWorld() const {
    const Node& n = node();
    if (n.worldDirty) {
        Mat4 local = trs(n.localPosition, n.localRotation, n.localScale);
        n.world = parent() ? parent().localToWorld() * local : local;
        n.worldDirty = false;
    }
    return n.world;
}

Mat4 GameObject::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 GameObject::position() const { return Vec3(localToWorld()[3]); }
// Turns the world point into the parent's space: under an unrotated, unscaled parent at (10, 0,
// 0), a target of (12, 0, 0) is stored as (2, 0, 0).
void GameObject::setPosition(Vec3 p) {
    GameObject par = parent();
    setLocalPosition(par ? Vec3(par.worldToLocal() * Vec4(p, 1)) : p);
}

// Multiplies the stored rotations up the chain instead of taking the world matrix apart, so scale
// in the ancestors does not disturb the result.
Quat GameObject::rotation() const {
    GameObject par = parent();
    return par ? par.rotation() * node().localRotation : node().localRotation;
}
void GameObject::setRotation(Quat q) {
    // Solves parentRotation * local = q for the local rotation.
    GameObject par = parent();
    setLocalRotation(par ? glm::inverse(par.rotation()) * q : q);
}
Vec3 GameObject::eulerAngles() const { return quatToEuler(rotation()); }
void GameObject::setEulerAngles(Vec3 degrees) { setRotation(eulerToQuat(degrees)); }

// Multiplies the scales axis by axis and ignores the rotations between them. Under a parent scaled
// (2, 1, 1), an unscaled child turned 90 degrees about z still reports (2, 1, 1), although the
// stretch runs along its own y.
Vec3 GameObject::lossyScale() const {
    GameObject par = parent();
    return par ? par.lossyScale() * node().localScale : node().localScale;
}

Vec3 GameObject::transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1)); }
Vec3 GameObject::inverseTransformPoint(Vec3 world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }
// Only rotates: position and scale play no part, so the length of the vector is kept.
Vec3 GameObject::transformDirection(Vec3 local) const { return rotation() * local; }

// The difference is in world space, so the result goes through setRotation() and not straight into
// the local rotation.
void GameObject::lookAt(Vec3 target, Vec3 worldUp) { setRotation(lookRotation(target - position(), worldUp)); }

MeshRenderer* GameObject::renderer() const { return node().renderer.get(); }
MeshRenderer& GameObject::addRenderer() {
    Node& n = node();
    // An object has at most one renderer, so adding again returns the present one unchanged. The
    // other single components follow the same pattern.
    if (!n.renderer) {
        n.renderer = std::make_unique<MeshRenderer>();
        scene_->carriedChanged(bit(Carried::Renderer));
    }
    return *n.renderer;
}

// For callers that mean to edit. The first call swaps the shared mesh for a private copy, so that
// other objects showing it do not change; later calls return that same copy. Read through
// sharedMesh() where no edit is meant, to avoid the copy.
Mesh* GameObject::mesh() const {
    MeshRenderer* r = renderer();
    if (!r || !r->mesh) return nullptr;
    if (!r->ownsMesh) {
        r->mesh = std::make_shared<Mesh>(*r->mesh);
        r->ownsMesh = true;
    }
    return r->mesh.get();
}
MeshPtr GameObject::sharedMesh() const {
    MeshRenderer* r = renderer();
    return r ? r->mesh : nullptr;
}
void GameObject::setSharedMesh(MeshPtr mesh) {
    MeshRenderer& r = addRenderer();
    r.mesh = std::move(mesh);
    // The new mesh may be in use elsewhere, so the next mesh() call has to copy again. Leaving the
    // flag set would let edits reach every user.
    r.ownsMesh = false;
}

// Works as mesh() does: a private copy on first access, kept until setSharedMaterial() puts
// another in its place.
Material* GameObject::material() const {
    MeshRenderer* r = renderer();
    if (!r || !r->material) return nullptr;
    if (!r->ownsMaterial) {
        r->material = std::make_shared<Material>(*r->material);
        r->ownsMaterial = true;
    }
    return r->material.get();
}
MaterialPtr GameObject::sharedMaterial() const {
    MeshRenderer* r = renderer();
    return r ? r->material : nullptr;
}
void GameObject::setSharedMaterial(MaterialPtr material) {
    MeshRenderer& r = addRenderer();
    r.material = std::move(material);
    r.ownsMaterial = false;
}

std::vector<Collider>& GameObject::colliders() const { return node().colliders; }

// Ids are handed out in rising order and are not used again on this object, so they outlive shifts
// in the vector. The returned reference does not: adding or removing a collider can invalidate it.
Collider& GameObject::addCollider(Collider c) {
    Node& n = node();
    c.id = n.nextColliderId++;
    n.colliders.push_back(std::move(c));
    physicsChanged();
    return n.colliders.back();
}

// Both marks are needed: the revision shows that this object's physics parts were changed, while
// the kind lists only tell whether it has any.
void GameObject::physicsChanged() const {
    ++node().physicsRevision;
    scene_->carriedChanged(bit(Carried::Physics));
}

Collider& GameObject::addBoxCollider() {
    Collider c;
    c.shape = ColliderShape::Box;
    // Reads the shared mesh, so that fitting the box does not give the object a private copy.
    // Without a mesh the box keeps the collider's default centre and size.
    if (MeshPtr m = sharedMesh()) {
        c.center = m->bounds().center;
        c.size = m->bounds().size();
    }
    return addCollider(std::move(c));
}

Collider& GameObject::addSphereCollider(float radius, Vec3 center) {
    Collider c;
    c.shape = ColliderShape::Sphere;
    c.radius = radius;
    c.center = center;
    return addCollider(std::move(c));
}

Collider& GameObject::addMeshCollider(bool convex) {
    Collider c;
    c.shape = ColliderShape::Mesh;
    c.convex = convex;
    // The collider gets a Mesh object of its own, so replacing or editing the rendered one later
    // does not go through to it.
    if (MeshPtr m = sharedMesh()) c.mesh = std::make_shared<Mesh>(*m);
    return addCollider(std::move(c));
}

Collider* GameObject::collider(uint32_t id) const {
    for (auto& c : node().colliders)
        if (c.id == id) return &c;
    return nullptr;
}

// An id that is not found removes nothing, yet the physics revision still goes up.
void GameObject::removeCollider(uint32_t id) {
    Node& n = node();
    std::erase_if(n.colliders, [id](const Collider& c) { return c.id == id; });
    physicsChanged();
}

void GameObject::removeAllColliders() {
    Node& n = node();
    n.colliders.clear();
    physicsChanged();
}

Rigidbody* GameObject::rigidbody() const { return node().body.get(); }
Rigidbody& GameObject::addRigidbody() {
    Node& n = node();
    if (!n.body) {
        n.body = std::make_unique<Rigidbody>();
        physicsChanged();
    }
    return *n.body;
}
void GameObject::removeRigidbody() {
    Node& n = node();
    n.body.reset();
    physicsChanged();
}

Camera* GameObject::camera() const { return node().camera.get(); }
Camera& GameObject::addCamera() {
    Node& n = node();
    if (!n.camera) {
        n.camera = std::make_unique<Camera>();
        scene_->carriedChanged(bit(Carried::Camera));
    }
    return *n.camera;
}
void GameObject::removeCamera() {
    node().camera.reset();
    scene_->carriedChanged(bit(Carried::Camera));
}

Light* GameObject::light() const { return node().light.get(); }
Light& GameObject::addLight() {
    Node& n = node();
    if (!n.light) {
        n.light = std::make_unique<Light>();
        scene_->carriedChanged(bit(Carried::Light));
    }
    return *n.light;
}

// An object can have several sources, kept in the order they were added; an index out of range
// gives null.
AudioSource* GameObject::audioSource(int index) const {
    Node& n = node();
    if (index < 0 || size_t(index) >= n.audio.size()) return nullptr;
    return n.audio[index].get();
}
int GameObject::audioSourceCount() const { return int(node().audio.size()); }
AudioSource& GameObject::addAudioSource() {
    Node& n = node();
    n.audio.push_back(std::make_unique<AudioSource>());
    scene_->carriedChanged(bit(Carried::AudioSource));
    return *n.audio.back();
}
bool GameObject::hasAudioListener() const { return node().audioListener; }
void GameObject::setAudioListener(bool on) {
    Node& n = node();
    if (n.audioListener == on) return;
    n.audioListener = on;
    scene_->carriedChanged(bit(Carried::AudioListener));
}

// ---- scene ----

Scene::Scene() = default;
Scene::~Scene() = default;

// Reuses the slot freed last before growing the table. Nodes sit behind pointers, so a Node& held
// by a caller stays valid when the table grows.
uint32_t Scene::allocate() {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        // Clearing the node would reset its generation too, and handles to the slot's earlier
        // objects could then match again.
        uint32_t gen = nodes_[slot]->generation;
        *nodes_[slot] = Node{};
        nodes_[slot]->generation = gen;
    } else {
        slot = uint32_t(nodes_.size());
        nodes_.push_back(std::make_unique<Node>());
    }
    nodes_[slot]->alive = true;
    ++liveCount_;
    activeStale_ = true;
    return slot;
}

// The new object is a root without components. The kind lists need no mark, as an object that
// carries nothing belongs in none of them.
GameObject Scene::create(std::string name) {
    uint32_t slot = allocate();
    nodes_[slot]->name = std::move(name);
    rootOrder_.push_back(slot);
    return {this, slot, nodes_[slot]->generation};
}

// Has to follow every change to a local transform or a parent. The cost is one visit to each
// descendant that was still clean; matrices are not computed until someone asks for them.
void Scene::markDirty(uint32_t slot) {
    Node& moved = *nodes_[slot];
    moved.worldDirty = true;
    if (moved.children.empty()) return;  // most moves: a game moves hundreds of objects a frame
    // Iterative, so that deep chains do not exhaust the stack; a dirty object's subtree is dirty already.
    std::vector<uint32_t>& stack = dirtyStack_;
    stack.assign(moved.children.begin(), moved.children.end());
    while (!stack.empty()) {
        Node& n = *nodes_[stack.back()];
        stack.pop_back();
        if (n.worldDirty) continue;
        n.worldDirty = true;
        stack.insert(stack.end(), n.children.begin(), n.children.end());
    }
}

// Afterwards the node is in no list at all, so the caller has to attach it, put it among the roots
// or free it.
void Scene::detach(uint32_t slot) {
    activeStale_ = true;
    Node& n = *nodes_[slot];
    if (n.parent == kNoSlot) {
        std::erase(rootOrder_, slot);
    } else {
        std::erase(nodes_[n.parent]->children, slot);
        n.parent = kNoSlot;
    }
}

// Expects a node that has been detached or is newly allocated, since it does not take the slot out
// of any list it is already in.
void Scene::attach(uint32_t slot, uint32_t parent) {
    activeStale_ = true;
    nodes_[slot]->parent = parent;
    nodes_[parent]->children.push_back(slot);
}

// Copies the settings of one node, hooks the copy into place, then recurses into the children in
// sibling order.
uint32_t Scene::copySubtree(uint32_t slot, uint32_t parent) {
    uint32_t copy = allocate();
    Node& dst = *nodes_[copy];
    const Node& src = *nodes_[slot];
    uint32_t gen = dst.generation;
    dst.name = src.name;
    dst.tag = src.tag;
    dst.layer = src.layer;
    dst.activeSelf = src.activeSelf;
    dst.localPosition = src.localPosition;
    dst.localRotation = src.localRotation;
    dst.localScale = src.localScale;
    dst.generation = gen;
    if (src.renderer) {
        // Copies the component but not the mesh and material it points to. With the flags cleared,
        // the clone's first mesh() or material() call makes its own copy.
        dst.renderer = std::make_unique<MeshRenderer>(*src.renderer);
        dst.renderer->ownsMesh = false;
        dst.renderer->ownsMaterial = false;
    }
    dst.colliders = src.colliders;
    // Colliders keep their ids in the copy, so the counter has to come along or the next added
    // collider could repeat one.
    dst.nextColliderId = src.nextColliderId;
    if (src.body) dst.body = std::make_unique<Rigidbody>(*src.body);
    if (src.camera) dst.camera = std::make_unique<Camera>(*src.camera);
    if (src.light) dst.light = std::make_unique<Light>(*src.light);
    for (const auto& a : src.audio) {
        // Built field by field: anything not listed here starts as it does in a new source and is
        // not taken over from the original.
        auto c = std::make_unique<AudioSource>();
        c->clip = a->clip;
        c->volume = a->volume;
        c->pitch = a->pitch;
        c->loop = a->loop;
        c->playOnAwake = a->playOnAwake;
        c->spatialBlend = a->spatialBlend;
        c->minDistance = a->minDistance;
        c->maxDistance = a->maxDistance;
        c->rolloff = a->rolloff;
        c->dopplerLevel = a->dopplerLevel;
        dst.audio.push_back(std::move(c));
    }
    dst.audioListener = src.audioListener;
    // Only after all components are in place, since the mask is read from the finished copy.
    carriedChanged(carriedBy(dst));
    if (parent == kNoSlot)
        rootOrder_.push_back(copy);
    else
        attach(copy, parent);
    // Children of the source, copied after the node itself; the list is re-read since allocate may grow nodes_.
    std::vector<uint32_t> kids = nodes_[slot]->children;
    for (uint32_t c : kids) copySubtree(c, copy);
    return copy;
}

// The local transform is copied as it stands, so a clone put under another parent lands at the
// same offset from that parent, not at the original's world position.
GameObject Scene::instantiate(GameObject original, GameObject parent) {
    if (!original || original.scene_ != this) throw std::logic_error("instantiate of a destroyed or foreign object");
    uint32_t copy = copySubtree(original.slot_, parent ? parent.slot_ : kNoSlot);
    return {this, copy, nodes_[copy]->generation};
}

// Null, foreign and already marked objects are ignored, so a slot is queued once at most. The
// object and its handles keep working until endFrame().
void Scene::destroy(GameObject o) {
    if (!o || o.scene_ != this) return;
    Node& n = *nodes_[o.slot_];
    if (n.destroyed) return;
    n.destroyed = true;
    pendingDestroy_.push_back(o.slot_);
}

// Does not touch the parent's child list or the root list; endFrame() has taken the top node out
// of them before calling.
void Scene::freeSubtree(uint32_t slot) {
    activeStale_ = true;
    std::vector<uint32_t> stack{slot};
    while (!stack.empty()) {
        uint32_t s = stack.back();
        stack.pop_back();
        Node& n = *nodes_[s];
        if (!n.alive) continue;
        for (uint32_t c : n.children) stack.push_back(c);
        // Read before the node is cleared, as afterwards it would carry nothing and the kind lists
        // would keep the dead slot.
        carriedChanged(carriedBy(n));
        // The raised generation is what makes all existing handles to this object test false.
        uint32_t gen = n.generation + 1;
        n = Node{};
        n.generation = gen;
        freeSlots_.push_back(s);
        --liveCount_;
    }
}

void Scene::endFrame() {
    // Destroying may be asked for while destroying (never here), so take the list first.
    std::vector<uint32_t> pending;
    // All unlinking is done before any freeing. When a parent and its child were both destroyed,
    // the child is detached first and freed by its own entry, so neither is reached twice.
    pending.swap(pendingDestroy_);
    // Roots leave the root list in one pass: a game that replaces thousands of tiles in a frame would otherwise
    // search the list once for each of them.
    bool rootsgone = false;
    for (uint32_t slot : pending) {
        Node& n = *nodes_[slot];
        if (!n.alive || !n.destroyed) continue;
        if (n.parent == kNoSlot) {
            rootsgone = true;
        } else {
            detach(slot);
        }
    }
    if (rootsgone) {
        // Destroyed children that were just detached have no parent either, but they were never in
        // this list, so the test matches destroyed roots only.
        std::erase_if(rootOrder_, [this](uint32_t s) { return nodes_[s]->destroyed && nodes_[s]->parent == kNoSlot; });
    }
    for (uint32_t slot : pending) {
        Node& n = *nodes_[slot];
        if (n.alive && n.destroyed) freeSubtree(slot);
    }
}

std::vector<GameObject> Scene::roots() const {
    std::vector<GameObject> out;
    out.reserve(rootOrder_.size());
    for (uint32_t s : rootOrder_) out.push_back({const_cast<Scene*>(this), s, nodes_[s]->generation});
    return out;
}

// Returns the match with the lowest slot, which need not be the oldest object, since slots are
// reused. Inactive objects are passed over, also when only an ancestor is inactive.
GameObject Scene::find(std::string_view name) const {
    for (uint32_t s = 0; s < nodes_.size(); ++s) {
        const Node& n = *nodes_[s];
        if (!n.alive || n.name != name) continue;
        GameObject o{const_cast<Scene*>(this), s, n.generation};
        if (o.activeInHierarchy()) return o;
    }
    return {};
}

// Visits inactive objects too. The size is read anew at each step, so objects that f creates in
// new slots at the end of the table are visited as well.
void Scene::forEach(const std::function<void(GameObject)>& f) const {
    for (uint32_t s = 0; s < nodes_.size(); ++s)
        if (nodes_[s]->alive) f(GameObject{const_cast<Scene*>(this), s, nodes_[s]->generation});
}

const std::vector<uint32_t>& Scene::activeSlots() const {
    if (!activeStale_) return activeSlots_;
    activeSlots_.clear();
    std::vector<uint32_t> stack;
    // An inactive node is never pushed, which leaves out its whole subtree without looking at it.
    for (uint32_t root : rootOrder_)
        if (nodes_[root]->alive && nodes_[root]->activeSelf) stack.push_back(root);
    while (!stack.empty()) {
        uint32_t s = stack.back();
        stack.pop_back();
        activeSlots_.push_back(s);
        for (uint32_t c : nodes_[s]->children)
            if (nodes_[c]->alive && nodes_[c]->activeSelf) stack.push_back(c);
    }
    // The stack yields an order that depends on the hierarchy; sorting gives slot order, the same
    // as forEach() uses.
    std::sort(activeSlots_.begin(), activeSlots_.end());
    activeStale_ = false;
    // The lists by kind are filtered from this one, so all of them are out of date now.
    activeWithStale_ = ~0u;
    return activeSlots_;
}

// Only slots that are no longer alive are skipped: an object that an earlier call of f made
// inactive, or stripped of the component, is still visited.
void Scene::walk(std::vector<uint32_t> slots, const std::function<void(GameObject)>& f) const {
    for (uint32_t s : slots)
        if (nodes_[s]->alive) f(GameObject{const_cast<Scene*>(this), s, nodes_[s]->generation});
}

// Each takes a copy of its list, since f may change what is active or what objects carry.
void Scene::forEachActive(const std::function<void(GameObject)>& f) const { walk(activeSlots(), f); }
void Scene::forEachActiveWith(Carried what, const std::function<void(GameObject)>& f) const {
    walk(activeWith(what), f);
}
void Scene::forEachWith(Carried what, const std::function<void(GameObject)>& f) const { walk(liveWith(what), f); }

// Cheap enough to call at every change: it sets bits, and a list is rebuilt only when someone next
// reads that kind.
void Scene::carriedChanged(uint32_t kinds) {
    activeWithStale_ |= kinds;
    liveWithStale_ |= kinds;
}

const std::vector<uint32_t>& Scene::activeWith(Carried what) const {
    const std::vector<uint32_t>& active = activeSlots();  // first: making it anew makes every kind's list stale
    std::vector<uint32_t>& with = activeWith_[size_t(what)];
    if (activeWithStale_ & bit(what)) {
        with.clear();
        for (uint32_t s : active)
            if (carriedBy(*nodes_[s]) & bit(what)) with.push_back(s);
        activeWithStale_ &= ~bit(what);
    }
    return with;
}

// Ignores activity, so switching objects on and off or moving them in the tree does not make it
// stale; only carriedChanged() does.
const std::vector<uint32_t>& Scene::liveWith(Carried what) const {
    std::vector<uint32_t>& with = liveWith_[size_t(what)];
    if (liveWithStale_ & bit(what)) {
        with.clear();
        for (uint32_t s = 0; s < nodes_.size(); ++s)
            if (nodes_[s]->alive && (carriedBy(*nodes_[s]) & bit(what))) with.push_back(s);
        liveWithStale_ &= ~bit(what);
    }
    return with;
}

// ---- primitives ----

MeshPtr Scene::primitiveMesh(PrimitiveType type) {
    MeshPtr& m = primitives_[int(type)];
    if (!m) {
        switch (type) {
            case PrimitiveType::Cube:
                m = makeCubeMesh();
                break;
            case PrimitiveType::Sphere:
                m = makeSphereMesh();
                break;
            case PrimitiveType::Plane:
                m = makePlaneMesh();
                break;
        }
    }
    return m;
}

MaterialPtr Scene::defaultMaterial() {
    if (!defaultMaterial_) {
        defaultMaterial_ = std::make_shared<Material>(ShaderKind::Standard);
        defaultMaterial_->name = "Default-Material";
    }
    return defaultMaterial_;
}

GameObject Scene::createPrimitive(PrimitiveType type) {
    // Indexed by the enum's value, so the names have to stay in the order of PrimitiveType.
    static constexpr const char* kNames[] = {"Cube", "Sphere", "Plane"};
    GameObject o = create(kNames[int(type)]);
    // Before the colliders: the box and mesh colliders below are fitted to the mesh the object has
    // by then.
    o.setSharedMesh(primitiveMesh(type));
    o.setSharedMaterial(defaultMaterial());
    switch (type) {
        case PrimitiveType::Cube:
            o.addBoxCollider();
            break;
        case PrimitiveType::Sphere:
            o.addSphereCollider(0.5f);
            break;
        case PrimitiveType::Plane:
            o.addMeshCollider(false);
            break;
    }
    return o;
}

// ---- cameras ----

Rect Scene::cameraPixelRect(GameObject cameraObject) const {
    const Camera* cam = cameraObject.camera();
    if (cam && cam->pixelRect) return *cam->pixelRect;
    if (cam && cam->targetTexture)
        return {0, 0, float(cam->targetTexture->width()), float(cam->targetTexture->height())};
    return {0, 0, float(screenWidth), float(screenHeight)};
}

Mat4 Scene::defaultProjectionMatrix(GameObject cameraObject) const {
    const Camera& cam = *cameraObject.camera();
    Rect r = cameraPixelRect(cameraObject);
    // An empty rectangle gets aspect 1, which avoids a division by zero.
    float aspect = r.height > 0 ? r.width / r.height : 1.0f;
    if (cam.orthographic) {
        // orthographicSize is half the visible height. With size 5 in an 800 x 400 rectangle the
        // aspect is 2, so the view is 20 units wide and 10 high.
        float h = cam.orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, cam.nearClipPlane, cam.farClipPlane);
    }
    return glm::perspective(cam.fieldOfView * kDegToRad, aspect, cam.nearClipPlane, cam.farClipPlane);
}

// A custom matrix replaces the default entirely, so field of view, clip planes and aspect then
// have no influence.
Mat4 Scene::projectionMatrix(GameObject cameraObject) const {
    const Camera& cam = *cameraObject.camera();
    return cam.customProjection ? *cam.customProjection : defaultProjectionMatrix(cameraObject);
}

// Scale on the camera or its parents is left out on purpose of the frame, or it would resize the
// picture. For an unrotated camera at the origin, a point at (0, 0, 5) goes to z = -5, which is
// why depth is read as -z below.
Mat4 Scene::viewMatrix(GameObject cameraObject) const {
    // Unscaled camera frame, then flip z: the camera looks along its +z, OpenGL's view space along -z.
    Mat4 frame = trs(cameraObject.position(), cameraObject.rotation(), Vec3(1));
    Mat4 flip = glm::scale(Mat4(1), Vec3(1, 1, -1));
    return flip * glm::inverse(frame);
}

// The ray starts on the near plane, not at the camera's position, which also makes it right for
// orthographic cameras.
Ray Scene::screenPointToRay(GameObject cameraObject, Vec2 pixel) const {
    Rect r = cameraPixelRect(cameraObject);
    Mat4 inv = glm::inverse(projectionMatrix(cameraObject) * viewMatrix(cameraObject));
    // Maps the rectangle to -1..1: pixel 600 of a width of 800 starting at 0 gives 0.5. A
    // rectangle without width falls back to the centre.
    float nx = r.width > 0 ? (pixel.x - r.x) / r.width * 2 - 1 : 0;
    float ny = r.height > 0 ? (pixel.y - r.y) / r.height * 2 - 1 : 0;
    Vec4 nearP = inv * Vec4(nx, ny, -1, 1);
    Vec4 farP = inv * Vec4(nx, ny, 1, 1);
    // Each point has to be divided by its own w, since under perspective the two differ.
    Vec3 a = Vec3(nearP) / nearP.w, b = Vec3(farP) / farP.w;
    return {a, normalizeSafe(b - a)};
}

// The z given is depth along the view axis, not distance along the ray, so equal depths lie on a
// plane parallel to the screen. worldToScreenPoint() returns depth in the same sense, and its
// result can be passed back in.
Vec3 Scene::screenToWorldPoint(GameObject cameraObject, Vec3 pixelAndDepth) const {
    Rect r = cameraPixelRect(cameraObject);
    Mat4 proj = projectionMatrix(cameraObject);
    Mat4 view = viewMatrix(cameraObject);
    // Depth along the view axis to normalised device z.
    Vec4 clip = proj * Vec4(0, 0, -pixelAndDepth.z, 1);
    // With a perspective projection w equals the depth, so depth 0 has no normalised z and 0 is
    // used.
    float ndcZ = clip.w != 0 ? clip.z / clip.w : 0;
    float nx = r.width > 0 ? (pixelAndDepth.x - r.x) / r.width * 2 - 1 : 0;
    float ny = r.height > 0 ? (pixelAndDepth.y - r.y) / r.height * 2 - 1 : 0;
    Vec4 w = glm::inverse(proj * view) * Vec4(nx, ny, ndcZ, 1);
    return Vec3(w) / w.w;
}

// Check z before using x and y: it is negative for points behind the camera, where the perspective
// divide by a negative w mirrors the position on screen.
Vec3 Scene::worldToScreenPoint(GameObject cameraObject, Vec3 world) const {
    Rect r = cameraPixelRect(cameraObject);
    Vec4 viewP = viewMatrix(cameraObject) * Vec4(world, 1);
    Vec4 clip = projectionMatrix(cameraObject) * viewP;
    // The point lies in the plane through the camera where the divide is undefined; x and y are
    // then just 0, not a position.
    if (clip.w == 0) return {0, 0, -viewP.z};
    Vec3 ndc = Vec3(clip) / clip.w;
    // The inverse of the mapping in screenToWorldPoint(): 0.5 in a width of 800 gives (0.5 + 1) *
    // 0.5 * 800 = 600.
    return {r.x + (ndc.x + 1) * 0.5f * r.width, r.y + (ndc.y + 1) * 0.5f * r.height, -viewP.z};
}

}  // namespace mg
