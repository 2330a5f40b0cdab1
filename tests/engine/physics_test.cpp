#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/test_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace mg {
namespace {

constexpr double kFrame = 1.0 / 60;
/// A layer the worlds below leave out, as the app's leaves out its HUD's.
constexpr int kLeftOut = 5;

/// A scene with the physics world that steps it, and the invisible floor the tower game stands on.
struct World {
    Scene scene;
    PhysicsWorld physics{~(1u << kLeftOut)};
    GameObject ground;

    World() {
        ground = test::boxObject(scene);
        ground.setLocalScale({1000, 1, 1000});
        ground.setPosition({0, -0.5f, 0});  // top at height 0, 1 unit thick
    }
    void run(int frames, double dt = kFrame, const std::function<void(int)>& eachFrame = {}) {
        for (int i = 0; i < frames; ++i) {
            if (eachFrame) eachFrame(i);
            physics.step(scene, dt);
            scene.endFrame();
        }
    }
    GameObject freeCube(Vec3 position) {
        GameObject o = test::boxObject(scene, Vec3(1), position);
        o.addRigidbody();
        return o;
    }
};

/// The lowest world height of an object's mesh.
float lowestPoint(GameObject o) {
    float lowest = 1e9f;
    for (Vec3 v : o.sharedMesh()->vertices()) lowest = std::min(lowest, o.transformPoint(v).y);
    return lowest;
}

TEST(Physics, TowerOnScaledTurningParentCollapsesOntoTheGroundWithoutGoingThrough) {
    World w;
    // A ground 100 deep: under this pile, which leans out further than any tower of the game and turns with its
    // parent, blocks turning about their own middles press one through a floor 1 unit thick.
    w.ground.setLocalScale({1000, 100, 1000});
    w.ground.setPosition({0, -50, 0});
    GameObject root = w.scene.create("tower");
    root.setLocalScale(Vec3(0.1f));  // 32 local units are 3.2 world units
    constexpr int kBlocks = 130;
    auto shared = std::make_shared<PhysicsMaterial>(PhysicsMaterial{0.5f, 0.5f, 0.5f});
    std::vector<GameObject> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        // Each block 8 local units high, its origin on the tower axis and its mesh leaning further out each level.
        GameObject b = w.scene.create("block");
        b.setSharedMesh(test::boxMesh({32, 8, 32}, {0.4f * i, 0, 0.2f * i}));
        b.setParent(root, false);
        b.setLocalPosition({0, 4 + 8 * i, 0});
        b.addMeshCollider(true).material = shared;
        ASSERT_EQ(b.colliders()[0].mesh->vertices().size(), 8u);
        b.addRigidbody().isKinematic = true;
        blocks.push_back(b);
    }
    w.run(2);
    for (GameObject b : blocks) b.rigidbody()->isKinematic = false;  // the miss: everything falls

    float lowest = 1e9f;
    FILE* trace = std::getenv("MG_PHYSICS_TRACE") ? std::fopen(std::getenv("MG_PHYSICS_TRACE"), "w") : nullptr;
    w.run(600, kFrame, [&](int frame) {
        root.setLocalEulerAngles({0, -frame * 360.0f / (14 * 60), 0});  // one turn in 14 s
        for (GameObject b : blocks) lowest = std::min(lowest, lowestPoint(b));
        if (trace && frame % 30 == 0)
            for (GameObject b : blocks) {
                Vec3 p = b.transformPoint(b.sharedMesh()->bounds().center);
                std::fprintf(trace, "%d %.3f %.3f %.3f\n", frame, p.x, p.y, p.z);
            }
    });
    if (trace) std::fclose(trace);

    // Hard landings may dent the ground for a step, but not deeply. At rest every block lies on top, and the tower
    // has come down.
    EXPECT_GT(lowest, -0.5f);
    int high = 0;
    for (GameObject b : blocks) {
        EXPECT_GT(lowestPoint(b), -0.1f);
        if (b.transformPoint(b.sharedMesh()->bounds().center).y > 20) ++high;
    }
    EXPECT_LT(high, kBlocks / 4) << "the tower did not collapse";
}

TEST(Physics, KinematicBodyFollowsItsTransformAndPushesFreeBodies) {
    World w;
    GameObject pusher = test::boxObject(w.scene, {1, 2, 4}, {-2, 1, 0});
    pusher.addRigidbody().isKinematic = true;
    GameObject box = w.freeCube({0, 0.5f, 0});
    w.run(30);
    EXPECT_NEAR(box.position().x, 0, 0.05f);  // resting, untouched

    w.run(90, kFrame, [&](int frame) { pusher.setPosition({-2 + frame * 0.03f, 1, 0}); });
    EXPECT_NEAR(pusher.position().x, -2 + 89 * 0.03f, 1e-5f);  // the simulation never moves a kinematic body
    EXPECT_NEAR(pusher.position().y, 1, 1e-6f);
    EXPECT_GT(box.position().x, 1.0f);  // pushed ahead of the pusher's face
    EXPECT_GT(box.position().x, pusher.position().x + 0.9f);
}

TEST(Physics, KinematicBodyMovedWhileNothingFellJumpsInsteadOfSweeping) {
    World w;
    GameObject paddle = test::boxObject(w.scene, {1, 2, 4}, {-10, 1, 0});
    paddle.addRigidbody().isKinematic = true;
    GameObject box = w.freeCube({0, 0.5f, 0});
    w.run(10);
    box.setActive(false);  // nothing free: no simulation while the paddle is moved across
    w.run(10);
    paddle.setPosition({10, 1, 0});
    box.setActive(true);
    w.run(30);
    EXPECT_NEAR(box.position().x, 0, 0.05f);
}

TEST(Physics, SteppingRunsOnlyWhileAFreeBodyExistsAndSavesNoTimeUp) {
    World w;
    GameObject platform = test::boxObject(w.scene);
    platform.addRigidbody().isKinematic = true;
    w.run(100);
    EXPECT_EQ(w.physics.stepCount(), 0u);

    GameObject box = w.freeCube({0, 5, 0});
    w.run(1, 0.05);
    EXPECT_EQ(w.physics.stepCount(), 6u);  // 0.05 s at 120 steps a second, nothing owed from before
    box.setActive(false);
    w.run(10);
    EXPECT_EQ(w.physics.stepCount(), 6u);
}

TEST(Physics, FreeBodiesAreShownBetweenStepsSoEveryFrameMoves) {
    World w;
    GameObject box = w.freeCube({0, 50, 0});
    float last = box.position().y;
    int still = 0;
    w.run(144, 1.0 / 144, [&](int) {
        if (box.position().y >= last && w.physics.stepCount() > 0) ++still;
        last = box.position().y;
    });
    EXPECT_EQ(still, 0);
    // One second of free fall, shown up to one step behind.
    float fallen = 50 - box.position().y;
    EXPECT_NEAR(fallen, 0.5f * 9.81f, 0.15f);
    EXPECT_LT(box.rigidbody()->velocity.y, -9.0f);
}

TEST(Physics, HullTurnsAboutTheMiddleOfItsMeshWhereverItsObjectsOriginLies) {
    World w;
    // The mesh 5 units beside the origin, as a tower block's once its offset is in its vertices.
    GameObject block = w.scene.create("block");
    block.setSharedMesh(test::boxMesh({3.2f, 0.8f, 3.2f}, {5, 0, 0}));
    block.addMeshCollider(true);
    block.setPosition({0, 10, 0});
    Rigidbody& rb = block.addRigidbody();
    rb.useGravity = false;
    rb.angularVelocity = {0, 3, 0};
    w.run(60);
    const Vec3 middle = block.transformPoint({5, 0, 0});
    EXPECT_NEAR(middle.x, 5, 0.01f);
    EXPECT_NEAR(middle.y, 10, 0.01f);
    EXPECT_NEAR(middle.z, 0, 0.01f);
    EXPECT_GT(std::abs(block.eulerAngles().y), 90);  // it did turn, about half a turn in that second
}

TEST(Physics, CompoundBodyRestsOnAllItsCollidersAboutItsCentreOfMass) {
    World w;
    // Two boxes far to one side of the object's origin: with its mass at the origin it would tip over.
    GameObject o = w.scene.create("dumbbell");
    Collider& a = o.addBoxCollider();
    a.center = {3, 0, 0};
    Collider& b = o.addBoxCollider();
    b.center = {6, 0, 0};
    o.setPosition({0, 2, 0});
    o.addRigidbody();
    w.run(180);
    EXPECT_NEAR(o.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(o.position().x, 0, 0.05f);
    Vec3 up = o.up();
    EXPECT_GT(up.y, 0.999f);
}

TEST(Physics, HullsRestOnTriangleMeshesAtTheirRealSurfaces) {
    Scene scene;
    PhysicsWorld physics;
    GameObject floor = scene.create("floor");
    auto quad = std::make_shared<Mesh>();
    quad->setVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
    quad->setTriangles({0, 1, 2, 0, 2, 3});
    floor.setSharedMesh(quad);
    floor.addMeshCollider(false);
    floor.setPosition({0, 1, 0});
    GameObject block = scene.create("block");
    block.setSharedMesh(test::boxMesh({3.2f, 0.8f, 3.2f}, {1, 0, 0}));
    block.addMeshCollider(true);
    block.addRigidbody();
    block.setPosition({-1, 3, 0});
    for (int i = 0; i < 180; ++i) physics.step(scene, kFrame);
    EXPECT_NEAR(lowestPoint(block), 1, 0.01f);  // no gap of the library's skin, no sinking in
    EXPECT_NEAR(block.position().x, -1, 0.01f);
}

TEST(Physics, BodiesTakeTheirParentsScaleAndAreCarriedWhenTheParentTurns) {
    World w;
    GameObject parent = w.scene.create("parent");
    parent.setLocalScale(Vec3(2));
    GameObject box = w.freeCube({5, 3, 0});
    box.setParent(parent, true);
    EXPECT_NEAR(box.lossyScale().x, 1, 1e-6f);
    box.setLocalScale(Vec3(1));  // now 2 world units wide
    w.run(120);
    EXPECT_NEAR(box.position().y, 1, 0.05f);

    w.run(90, kFrame, [&](int frame) { parent.setLocalEulerAngles({0, (frame + 1) * 1.0f, 0}); });
    w.run(30);
    EXPECT_NEAR(box.position().x, 0, 0.2f);  // a quarter turn about y takes +x to -z
    EXPECT_NEAR(box.position().z, -5, 0.2f);
    EXPECT_NEAR(box.position().y, 1, 0.05f);
}

TEST(Physics, ObstaclesThatGoAwayStopHoldingBodies) {
    struct Case {
        const char* name;
        std::function<void(GameObject)> takeAway;
    };
    const Case cases[] = {
        {"destroyed", [](GameObject o) { o.scene()->destroy(o); }},
        {"deactivated", [](GameObject o) { o.setActive(false); }},
        {"collider disabled", [](GameObject o) { o.colliders()[0].enabled = false; }},
        {"collider removed", [](GameObject o) { o.removeAllColliders(); }},
        {"shrunk to nothing",
         [](GameObject o) {
             o.setLocalScale({1, 0, 1});
         }},
        {"moved off the world's layers", [](GameObject o) { o.setLayer(kLeftOut); }},
    };
    for (const Case& c : cases) {
        World w;
        GameObject shelf = test::boxObject(w.scene);
        shelf.setLocalScale({4, 1, 4});
        shelf.setPosition({0, 5, 0});
        GameObject box = w.freeCube({0, 6, 0});
        w.run(300);  // long enough for the box to fall asleep on the shelf
        EXPECT_NEAR(box.position().y, 6, 0.05f) << c.name;
        c.takeAway(shelf);
        w.run(120);
        EXPECT_NEAR(box.position().y, 0.5f, 0.05f) << c.name;
    }
}

TEST(Physics, ObjectsOffTheWorldsLayersTakeNoPartUntilTheyComeBack) {
    World w;
    GameObject shelf = w.scene.create("shelf");  // its layer first, its collider after
    shelf.setLayer(kLeftOut);
    shelf.setSharedMesh(test::boxMesh({4, 1, 4}));
    shelf.addBoxCollider();
    shelf.setPosition({0, 5, 0});
    GameObject box = w.freeCube({0, 6.5f, 0});
    GameObject held = w.freeCube({5, 6, 0});
    held.setLayer(kLeftOut);
    w.run(120);
    EXPECT_NEAR(box.position().y, 0.5f, 0.05f);  // through the shelf, onto the ground
    EXPECT_EQ(held.position().y, 6);
    held.setLayer(0);
    w.run(120);
    EXPECT_NEAR(held.position().y, 0.5f, 0.05f);
}

TEST(Physics, DestroyedBodiesLeaveTheWorld) {
    World w;
    GameObject a = w.freeCube({0, 3, 0});
    GameObject b = w.freeCube({3, 3, 0});
    w.run(1);
    EXPECT_EQ(w.physics.bodyCount(), 3);
    w.scene.destroy(a);
    w.run(2);
    EXPECT_EQ(w.physics.bodyCount(), 2);
    EXPECT_TRUE(b);
}

TEST(Physics, BouncinessComesFromTheColliderMaterials) {
    auto bounceHeight = [](float bounciness) {
        World w;
        auto material = std::make_shared<PhysicsMaterial>(PhysicsMaterial{0.5f, 0.5f, bounciness});
        w.ground.colliders()[0].material = material;
        GameObject ball = w.scene.create("ball");
        ball.addSphereCollider(0.5f);
        ball.setPosition({0, 5, 0});
        ball.colliders()[0].material = material;
        ball.addRigidbody();
        float peak = 0;
        bool landed = false;
        w.run(240, kFrame, [&](int) {
            if (ball.rigidbody()->velocity.y > 0) landed = true;
            if (landed) peak = std::max(peak, ball.position().y);
        });
        return peak;
    };
    EXPECT_GT(bounceHeight(1), 3.5f);
    EXPECT_LT(bounceHeight(0), 0.7f);
}

TEST(Physics, VelocitySetByHandIsTaken) {
    World w;
    GameObject box = w.freeCube({0, 10, 0});
    Rigidbody& rb = *box.rigidbody();
    rb.useGravity = false;
    rb.velocity = {5, 0, 0};
    w.run(60);
    EXPECT_NEAR(box.position().x, 5, 0.2f);
    EXPECT_NEAR(box.position().y, 10, 1e-3f);
}

}  // namespace
}  // namespace mg
