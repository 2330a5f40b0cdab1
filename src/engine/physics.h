// Rigid bodies on the scene's Rigidbody and Collider parts, simulated by a physics library at a fixed rate.
//
// Who is what: an active object with a Rigidbody is a body, free (moved by the simulation and written back to its
// transform) or kinematic (moved by its transform, pushing free bodies). An active object with enabled colliders but
// no Rigidbody is a static obstacle. A body's colliders are joined into one shape in the object's space; it takes the
// object's world scale (parents' included) and is rebuilt when that scale, its colliders or its settings change.
// A free body whose transform is moved from outside (by its own setter or by a parent that moves or turns) is
// carried along with it, keeping its velocity.
//
// Only the objects on the layers of the world's mask take part, as their layers stand at each step: an object moved
// onto another layer leaves the simulation, whenever its colliders were added.
//
// Ray casts do not go through this class; see raycast.h.
#pragma once

#include "engine/scene.h"

#include <memory>

namespace mg {

class PhysicsWorld {
public:
    /// Simulation steps a second; free bodies are shown between the last two steps. Twice the frame rate, so that a
    /// block falling at 60 units a second moves half a unit a step. The library sweeps only a body of one convex
    /// shape, and a body here is a compound of its colliders, so nothing is swept: an obstacle must be thicker than
    /// what strikes or presses it can carry past its middle.
    static constexpr double kStepRate = 120;
    /// Downward acceleration, world units a second squared.
    static constexpr float kGravity = 9.81f;

    /// `layerMask`: the layers whose objects take part, a bit for each.
    explicit PhysicsWorld(uint32_t layerMask = ~0u);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Advances by the frame's engine-time advance dt (seconds), once a frame before drawing. Nothing is simulated,
    /// and no time is saved up, while the scene holds no active free body. A new scene starts the world afresh.
    void step(Scene& scene, double dt);

    /// Bodies and obstacles in the simulation, for tests and the debug overlay.
    int bodyCount() const;
    /// Fixed steps taken since the world was made.
    uint64_t stepCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mg
