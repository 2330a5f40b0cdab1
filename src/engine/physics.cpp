#include "engine/physics.h"

#include "engine/scene_node.h"

#include <LinearMath/btGeometryUtil.h>
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

constexpr double kStep = 1.0 / PhysicsWorld::kStepRate;
/// At most this many steps a frame; engine time advances by at most 0.1 s, which takes 12.
constexpr int kMaxStepsPerFrame = 12;
/// Scales below this make an object flat: it takes no part.
constexpr float kMinScale = 1e-6f;
/// Boxes thinner than this are given this half size, so that a flat collider still stops what falls on it.
constexpr float kMinHalfSize = 1e-3f;
/// The library's usual skin around convex shapes, world units; smaller for small shapes.
constexpr float kMaxMargin = 0.04f;

btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

/// A world matrix split into a rigid pose and a scale, negative in x when the matrix mirrors.
struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
};

Pose decompose(const Mat4& m) {
    Pose p;
    p.position = Vec3(m[3]);
    p.scale = {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
    if (glm::determinant(glm::mat3(m)) < 0) p.scale.x = -p.scale.x;
    if (glm::all(glm::greaterThan(glm::abs(p.scale), Vec3(kMinScale)))) {
        glm::mat3 r(Vec3(m[0]) / p.scale.x, Vec3(m[1]) / p.scale.y, Vec3(m[2]) / p.scale.z);
        p.rotation = glm::normalize(glm::quat_cast(r));
    }
    return p;
}

btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }

bool nearlyEqual(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::fabs(a[c][r] - b[c][r]) > 1e-6f * (1 + std::fabs(a[c][r]))) return false;
    return true;
}

bool nearlyEqual(Vec3 a, Vec3 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), 1e-6f * (Vec3(1) + glm::abs(a))));
}

/// Contacts take the mean of the two surfaces' friction and bounce.
btScalar meanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar meanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

enum class BodyKind { None, Static, Kinematic, Free };

/// What a collider contributes to the shape; a change to any of it rebuilds the body.
struct ColliderKey {
    uint32_t id;
    ColliderShape shape;
    Vec3 center, size;
    float radius;
    const Mesh* mesh;
    uint64_t meshVersion;
    bool convex;
    float friction, bounciness;
    friend bool operator==(const ColliderKey&, const ColliderKey&) = default;
};

std::vector<ColliderKey> keysOf(const Node& n) {
    std::vector<ColliderKey> keys;
    for (const Collider& c : n.colliders) {
        if (!c.enabled) continue;
        PhysicsMaterial m = c.material ? *c.material : PhysicsMaterial{};
        keys.push_back({c.id, c.shape, c.center, c.size, c.radius, c.mesh.get(), c.mesh ? c.mesh->version() : 0,
                        c.convex, m.dynamicFriction, m.bounciness});
    }
    return keys;
}

/// The settings of a Rigidbody that shape the library's body; a change rebuilds it.
struct BodySettings {
    float mass = 1, drag = 0, angularDrag = 0;
    bool useGravity = true;
    friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

BodySettings settingsOf(const Rigidbody& rb) { return {rb.mass, rb.drag, rb.angularDrag, rb.useGravity}; }

/// A drag coefficient (per second, v' = -drag v) as the library's damping, the fraction lost over one second.
float damping(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

/// The convex hull of the points, pulled in by the margin so that the margin the library adds around it lands on
/// the real surface: blocks stacked face to face then touch instead of overlapping.
std::unique_ptr<btConvexHullShape> makeHull(const std::vector<btVector3>& points) {
    auto hull = std::make_unique<btConvexHullShape>(&points[0].x(), int(points.size()), int(sizeof(btVector3)));
    hull->optimizeConvexHull();
    btVector3 lo, hi;
    hull->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    float margin = std::min(kMaxMargin, 0.2f * std::min({half.x(), half.y(), half.z()}));
    if (margin <= 1e-5f || hull->getNumPoints() > 64) {
        hull->setMargin(std::max(margin, 1e-4f));
        return hull;
    }
    btAlignedObjectArray<btVector3> vertices, planes, shifted, inner;
    for (int i = 0; i < hull->getNumPoints(); ++i) vertices.push_back(hull->getUnscaledPoints()[i]);
    btGeometryUtil::getPlaneEquationsFromVertices(vertices, planes);
    for (int i = 0; i < planes.size(); ++i) {
        btVector3 plane = planes[i];
        plane[3] += margin;
        shifted.push_back(plane);
    }
    btGeometryUtil::getVerticesFromPlaneEquations(shifted, inner);
    if (inner.size() < 4) {
        hull->setMargin(margin);
        return hull;
    }
    auto shrunk = std::make_unique<btConvexHullShape>(&inner[0].x(), inner.size(), int(sizeof(btVector3)));
    shrunk->optimizeConvexHull();
    shrunk->setMargin(margin);
    return shrunk;
}

/// One object's body in the library, and what it was built from.
struct Entry {
    GameObject object;
    BodyKind kind = BodyKind::None;
    uint32_t physicsRevision = 0;
    std::vector<ColliderKey> colliders;
    BodySettings settings;
    Vec3 scale{1};  ///< the object's world scale the shapes were built with

    std::vector<std::unique_ptr<btCollisionShape>> parts;
    std::vector<std::unique_ptr<btTriangleMesh>> triangles;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    btTransform centerOfMass = btTransform::getIdentity();  ///< the body's frame in the object's unscaled frame

    btTransform previous = btTransform::getIdentity();    ///< free: the body after the step before the last
    btTransform current = btTransform::getIdentity();     ///< free: the body after the last step
    btTransform frameStart = btTransform::getIdentity();  ///< kinematic: where this frame's steps begin
    btTransform target = btTransform::getIdentity();      ///< kinematic: where this frame's steps end
    bool restWritten = false;                             ///< free: the object already shows the body at rest
    Mat4 seenWorld{1};                                    ///< the object's world matrix when last read or written
    Vec3 writtenVelocity{0}, writtenAngularVelocity{0};
    uint64_t seenFrame = 0;
};

/// Bullet's pools of contact manifolds and collision algorithms hold 4,096 of each by default, every one written
/// into at the start (some 4 MB resident); the games touch a few dozen at a time, and past the pool Bullet takes
/// them from the heap.
btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration{smallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    const uint32_t layerMask;  ///< the layers that take part
    const Scene* scene = nullptr;
    std::vector<std::unique_ptr<Entry>> entries;  ///< by scene slot
    std::vector<GameObject> candidates;           ///< this frame's objects with a body or colliders
    double accumulator = 0;                       ///< seconds not yet simulated
    uint64_t frame = 0;
    uint64_t steps = 0;
    int bodies = 0;

    explicit Impl(uint32_t layers) : layerMask(layers) {
        world.setGravity({0, -PhysicsWorld::kGravity, 0});
        world.setForceUpdateAllAabbs(false);  // static obstacles update their bounds only when they move
        gCalculateCombinedFrictionCallback = meanFriction;
        gCalculateCombinedRestitutionCallback = meanRestitution;
    }
    ~Impl() {
        for (auto& e : entries) remove(e);
    }

    /// Wakes the bodies resting on an obstacle that moves or goes away; the library leaves them asleep in the air.
    void wakeTouching(const btCollisionObject* obstacle) {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getBody0() == obstacle) const_cast<btCollisionObject*>(m->getBody1())->activate(true);
            if (m->getBody1() == obstacle) const_cast<btCollisionObject*>(m->getBody0())->activate(true);
        }
    }

    void remove(std::unique_ptr<Entry>& e) {
        if (!e) return;
        if (e->body && e->kind != BodyKind::Free) wakeTouching(e->body.get());
        if (e->body) world.removeRigidBody(e->body.get());
        e.reset();
        --bodies;
    }

    void step(Scene& s, double dt);
    bool collect(Scene& s);
    void sync(GameObject o);
    void build(Entry& e, Node& n, BodyKind kind, const Mat4& world, const btTransform* physicsPose);
    void carry(Entry& e, const Mat4& world);
    void simulate(double dt);
    void writeBack(Entry& e, float alpha);
};

namespace {

BodyKind kindOf(const Node& n) {
    bool anyCollider = std::any_of(n.colliders.begin(), n.colliders.end(), [](const Collider& c) { return c.enabled; });
    if (n.body) return n.body->isKinematic ? (anyCollider ? BodyKind::Kinematic : BodyKind::None) : BodyKind::Free;
    return anyCollider ? BodyKind::Static : BodyKind::None;
}

}  // namespace

bool PhysicsWorld::Impl::collect(Scene& s) {
    candidates.clear();
    bool anyFree = false;
    s.forEachActiveWith(Carried::Physics, [&](GameObject o) {
        const Node& n = o.node();
        if (!inLayerMask(n.layer, layerMask)) return;
        BodyKind kind = kindOf(n);
        if (kind == BodyKind::None) return;
        anyFree = anyFree || kind == BodyKind::Free;
        candidates.push_back(o);
    });
    return anyFree;
}

void PhysicsWorld::Impl::build(Entry& e, Node& n, BodyKind kind, const Mat4& worldMatrix,
                               const btTransform* physicsPose) {
    if (e.body) {
        if (e.kind != BodyKind::Free) wakeTouching(e.body.get());
        world.removeRigidBody(e.body.get());
    }
    e.body.reset();
    e.shape.reset();
    e.parts.clear();
    e.triangles.clear();

    Pose pose = decompose(worldMatrix);
    Vec3 s = pose.scale;
    e.kind = kind;
    e.physicsRevision = n.physicsRevision;
    e.colliders = keysOf(n);
    e.scale = s;
    e.settings = n.body ? settingsOf(*n.body) : BodySettings{};

    // Each enabled collider becomes one part, in the object's unscaled frame with the scale built in.
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<btScalar> volumes;
    PhysicsMaterial surface;
    bool surfaceTaken = false;
    for (const Collider& c : n.colliders) {
        if (!c.enabled) continue;
        if (!surfaceTaken && c.material) surface = *c.material;
        surfaceTaken = true;
        btTransform at(btQuaternion::getIdentity(), toBt(c.center * s));
        std::unique_ptr<btCollisionShape> part;
        btScalar volume = 0;
        if (c.shape == ColliderShape::Box) {
            Vec3 half = glm::max(glm::abs(c.size * s) * 0.5f, Vec3(kMinHalfSize));
            auto box = std::make_unique<btBoxShape>(toBt(half));
            box->setMargin(std::min(kMaxMargin, 0.2f * std::min({half.x, half.y, half.z})));
            volume = 8 * half.x * half.y * half.z;
            part = std::move(box);
        } else if (c.shape == ColliderShape::Sphere) {
            float r = std::max(std::fabs(c.radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}),
                               kMinHalfSize);
            volume = 4.18879f * r * r * r;
            part = std::make_unique<btSphereShape>(r);
        } else {
            if (!c.mesh || c.mesh->vertices().empty()) continue;
            at.setOrigin({0, 0, 0});
            const auto& vertices = c.mesh->vertices();
            // A free body cannot carry a concave triangle soup; it takes the hull of its mesh instead.
            if (c.convex || kind == BodyKind::Free) {
                btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
                for (Vec3 v : vertices) {
                    lo.setMin(toBt(v * s));
                    hi.setMax(toBt(v * s));
                }
                // A free body's hull sits at the middle of its points, where the library takes its centre of mass to
                // be: a mesh may lie far from its object's origin, as a block's does once its offset is in its
                // vertices, and the body would turn about that origin.
                const btVector3 middle = kind == BodyKind::Free ? (lo + hi) * 0.5f : btVector3(0, 0, 0);
                std::vector<btVector3> points;
                points.reserve(vertices.size());
                for (Vec3 v : vertices) points.push_back(toBt(v * s) - middle);
                part = makeHull(points);
                at.setOrigin(middle);
                const btVector3 size = hi - lo;
                volume = size.x() * size.y() * size.z();
            } else {
                const auto& tri = c.mesh->triangles();
                auto mesh = std::make_unique<btTriangleMesh>();
                for (size_t i = 0; i + 2 < tri.size(); i += 3) {
                    size_t a = size_t(tri[i]), b = size_t(tri[i + 1]), d = size_t(tri[i + 2]);
                    if (a >= vertices.size() || b >= vertices.size() || d >= vertices.size()) continue;
                    mesh->addTriangle(toBt(vertices[a] * s), toBt(vertices[b] * s), toBt(vertices[d] * s));
                }
                if (mesh->getNumTriangles() == 0) continue;
                part = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
                e.triangles.push_back(std::move(mesh));
            }
        }
        compound->addChildShape(at, part.get());
        volumes.push_back(std::max(volume, btScalar(1e-9)));
        e.parts.push_back(std::move(part));
    }

    float mass = 0;
    btVector3 inertia(0, 0, 0);
    e.centerOfMass = btTransform::getIdentity();
    if (kind == BodyKind::Free) {
        // The body turns about its true centre of mass: parts are moved so that it lies at the body's origin.
        mass = std::max(n.body->mass, 1e-4f);
        if (compound->getNumChildShapes() > 0) {
            btScalar total = 0;
            for (btScalar v : volumes) total += v;
            std::vector<btScalar> masses;
            for (btScalar v : volumes) masses.push_back(v / total * mass);
            compound->calculatePrincipalAxisTransform(masses.data(), e.centerOfMass, inertia);
            auto shifted = std::make_unique<btCompoundShape>();
            btTransform toBody = e.centerOfMass.inverse();
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                shifted->addChildShape(toBody * compound->getChildTransform(i), compound->getChildShape(i));
            compound = std::move(shifted);
        } else {
            inertia = btVector3(1, 1, 1) * (mass / 6);
        }
    }
    e.shape = std::move(compound);

    btTransform objectPose = physicsPose ? *physicsPose : toBt(pose);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape.get(), inertia);
    info.m_startWorldTransform = objectPose * e.centerOfMass;
    info.m_friction = surface.dynamicFriction;
    info.m_restitution = surface.bounciness;
    e.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *e.body;
    if (kind == BodyKind::Kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
    }
    if (kind == BodyKind::Free) {
        const Rigidbody& rb = *n.body;
        body.setDamping(damping(rb.drag), damping(rb.angularDrag));
        if (!rb.useGravity) {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity({0, 0, 0});
        }
        body.setLinearVelocity(toBt(rb.velocity));
        body.setAngularVelocity(toBt(rb.angularVelocity));
        e.writtenVelocity = rb.velocity;
        e.writtenAngularVelocity = rb.angularVelocity;
    }
    world.addRigidBody(&body);
    e.previous = e.current = e.frameStart = e.target = body.getWorldTransform();
    e.restWritten = false;
    e.seenWorld = worldMatrix;
}

void PhysicsWorld::Impl::carry(Entry& e, const Mat4& worldMatrix) {
    // The object was moved from outside: take the body along by the same rigid motion.
    btTransform delta = toBt(decompose(worldMatrix)) * toBt(decompose(e.seenWorld)).inverse();
    e.current = delta * e.current;
    e.previous = delta * e.previous;
    e.body->setWorldTransform(e.current);
    e.body->setInterpolationWorldTransform(e.current);
    e.body->activate(true);
    world.updateSingleAabb(e.body.get());
    e.restWritten = false;
    e.seenWorld = worldMatrix;
}

void PhysicsWorld::Impl::sync(GameObject o) {
    Node& n = o.node();
    if (entries.size() <= o.slot()) entries.resize(size_t(o.slot()) + 1);
    std::unique_ptr<Entry>& e = entries[o.slot()];
    if (e && !(e->object == o)) remove(e);

    const Mat4& worldMatrix = o.localToWorld();
    Pose pose = decompose(worldMatrix);
    if (glm::any(glm::lessThanEqual(glm::abs(pose.scale), Vec3(kMinScale)))) {
        remove(e);  // flattened: takes no part until it has a size again
        return;
    }
    BodyKind kind = kindOf(n);
    if (!e) {
        e = std::make_unique<Entry>();
        e->object = o;
        ++bodies;
        build(*e, n, kind, worldMatrix, nullptr);
    } else if (e->kind != kind || e->physicsRevision != n.physicsRevision || !nearlyEqual(pose.scale, e->scale) ||
               keysOf(n) != e->colliders || (n.body && settingsOf(*n.body) != e->settings)) {
        // Rebuilt where the simulation had it, unless the object was also moved this frame.
        bool wasFree = e->kind == BodyKind::Free && kind == BodyKind::Free;
        btTransform physicsPose = e->current * e->centerOfMass.inverse();
        btVector3 v = e->body->getLinearVelocity(), w = e->body->getAngularVelocity();
        bool keepPose = wasFree && nearlyEqual(worldMatrix, e->seenWorld);
        build(*e, n, kind, worldMatrix, keepPose ? &physicsPose : nullptr);
        if (wasFree && nearlyEqual(n.body->velocity, e->writtenVelocity) &&
            nearlyEqual(n.body->angularVelocity, e->writtenAngularVelocity)) {
            e->body->setLinearVelocity(v);
            e->body->setAngularVelocity(w);
        }
    } else if (e->kind == BodyKind::Free) {
        if (!nearlyEqual(worldMatrix, e->seenWorld)) carry(*e, worldMatrix);
        Rigidbody& rb = *n.body;
        if (!nearlyEqual(rb.velocity, e->writtenVelocity) ||
            !nearlyEqual(rb.angularVelocity, e->writtenAngularVelocity)) {
            e->body->setLinearVelocity(toBt(rb.velocity));
            e->body->setAngularVelocity(toBt(rb.angularVelocity));
            e->body->activate(true);
            e->writtenVelocity = rb.velocity;
            e->writtenAngularVelocity = rb.angularVelocity;
        }
    } else if (!nearlyEqual(worldMatrix, e->seenWorld)) {
        btTransform to = toBt(pose);
        // A static obstacle jumps; so does a kinematic body that sat out frames without simulation, rather than
        // sweeping through everything on the way from where it was then.
        bool jump = e->kind == BodyKind::Static || e->seenFrame + 1 != frame;
        if (jump) {
            e->body->setWorldTransform(to);
            e->body->setInterpolationWorldTransform(to);
            world.updateSingleAabb(e->body.get());
            wakeTouching(e->body.get());
        }
        e->target = to;
        e->seenWorld = worldMatrix;
    }
    if (e->kind == BodyKind::Kinematic) e->frameStart = e->body->getWorldTransform();
    e->seenFrame = frame;
}

void PhysicsWorld::Impl::simulate(double dt) {
    accumulator += std::max(dt, 0.0);
    int count = int(std::floor(accumulator / kStep));
    if (count > kMaxStepsPerFrame) {
        count = kMaxStepsPerFrame;
        accumulator = kMaxStepsPerFrame * kStep;  // a long stall is dropped, not caught up later
    }
    for (int i = 0; i < count; ++i) {
        btScalar along = btScalar(i + 1) / btScalar(count);
        for (auto& e : entries) {
            if (!e || e->seenFrame != frame) continue;
            if (e->kind == BodyKind::Kinematic) {
                btTransform t;
                t.setOrigin(e->frameStart.getOrigin().lerp(e->target.getOrigin(), along));
                t.setRotation(e->frameStart.getRotation().slerp(e->target.getRotation(), along));
                e->body->setWorldTransform(t);
            } else if (e->kind == BodyKind::Free) {
                e->previous = e->body->getWorldTransform();
            }
        }
        world.stepSimulation(btScalar(kStep), 0, btScalar(kStep));
        ++steps;
        for (auto& e : entries)
            if (e && e->seenFrame == frame && e->kind == BodyKind::Free) e->current = e->body->getWorldTransform();
        accumulator -= kStep;
    }
    accumulator = std::max(accumulator, 0.0);
}

void PhysicsWorld::Impl::writeBack(Entry& e, float alpha) {
    Node& n = e.object.node();
    Rigidbody& rb = *n.body;
    e.writtenVelocity = rb.velocity = toVec(e.body->getLinearVelocity());
    e.writtenAngularVelocity = rb.angularVelocity = toVec(e.body->getAngularVelocity());

    bool atRest = e.previous == e.current;
    if (atRest && e.restWritten) return;
    e.restWritten = atRest;

    btTransform shown;
    shown.setOrigin(e.previous.getOrigin().lerp(e.current.getOrigin(), alpha));
    shown.setRotation(e.previous.getRotation().slerp(e.current.getRotation(), alpha));
    shown = shown * e.centerOfMass.inverse();

    // The wanted world matrix, brought into the parent's space; the object keeps its own local scale.
    Mat4 wanted = trs(toVec(shown.getOrigin()), toQuat(shown.getRotation()), e.scale);
    GameObject parent = e.object.parent();
    Mat4 local = parent ? glm::inverse(parent.localToWorld()) * wanted : wanted;
    Vec3 ls = n.localScale;
    auto column = [&](int i) { return Vec3(local[i]) / (ls[i] == 0 ? 1.0f : ls[i]); };
    glm::mat3 rotation(column(0), column(1), column(2));
    e.object.setLocalPosition(Vec3(local[3]));
    e.object.setLocalRotation(glm::normalize(glm::quat_cast(rotation)));
    e.seenWorld = e.object.localToWorld();
}

void PhysicsWorld::Impl::step(Scene& s, double dt) {
    if (scene != &s) {
        for (auto& e : entries) remove(e);
        entries.clear();
        scene = &s;
        accumulator = 0;
    }
    ++frame;
    if (!collect(s)) {
        accumulator = 0;  // nothing falls: no time is saved up for later
        return;
    }
    for (GameObject o : candidates) sync(o);
    for (auto& e : entries)
        if (e && e->seenFrame != frame) remove(e);
    simulate(dt);
    float alpha = float(accumulator / kStep);
    for (auto& e : entries)
        if (e && e->kind == BodyKind::Free) writeBack(*e, alpha);
}

PhysicsWorld::PhysicsWorld(uint32_t layerMask) : impl_(std::make_unique<Impl>(layerMask)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(Scene& scene, double dt) { impl_->step(scene, dt); }
int PhysicsWorld::bodyCount() const { return impl_->bodies; }
uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }

}  // namespace mg
