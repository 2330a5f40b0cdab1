#include "engine/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace mg {
namespace {

TEST(Scene, DestroyedHandleTestsFalseAfterTheFrameAndTakesChildren) {
    Scene scene;
    GameObject parent = scene.create("parent");
    GameObject child = scene.create("child");
    child.setParent(parent);
    scene.destroy(parent);
    scene.destroy(parent);  // twice is harmless
    EXPECT_TRUE(parent);    // still there until the frame ends
    scene.endFrame();
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_EQ(scene.objectCount(), 0);
    scene.destroy(child);  // destroying a dead handle is harmless
    GameObject reuse = scene.create("new");
    EXPECT_FALSE(parent);  // the slot is reused under a new generation
    EXPECT_TRUE(reuse);
}

TEST(Scene, EulerAnglesApplyZThenXThenY) {
    Quat q = eulerToQuat({0, 90, 0});
    Vec3 x = q * Vec3(1, 0, 0);
    EXPECT_NEAR(x.x, 0, 1e-6);
    EXPECT_NEAR(x.z, -1, 1e-6);
    Quat combo = eulerToQuat({30, 40, 50});
    Quat manual = eulerToQuat({0, 40, 0}) * eulerToQuat({30, 0, 0}) * eulerToQuat({0, 0, 50});
    EXPECT_NEAR(glm::abs(glm::dot(combo, manual)), 1, 1e-6);
    Vec3 back = quatToEuler(combo);
    EXPECT_NEAR(back.x, 30, 1e-3);
    EXPECT_NEAR(back.y, 40, 1e-3);
    EXPECT_NEAR(back.z, 50, 1e-3);
}

TEST(Scene, ReparentingKeepsWorldOrLocal) {
    Scene scene;
    GameObject a = scene.create("a");
    a.setLocalPosition({10, 0, 0});
    a.setLocalScale({2, 2, 2});
    GameObject b = scene.create("b");
    b.setLocalPosition({12, 0, 0});
    b.setParent(a, true);
    EXPECT_NEAR(b.localPosition().x, 1, 1e-5);
    EXPECT_NEAR(b.position().x, 12, 1e-5);
    GameObject c = scene.create("c");
    c.setLocalPosition({1, 0, 0});
    c.setParent(a, false);
    EXPECT_NEAR(c.position().x, 12, 1e-5);
}

TEST(Scene, MovingAnAncestorMovesEveryDescendantWhateverWasReadBetween) {
    Scene scene;
    GameObject a = scene.create("a"), b = scene.create("b"), c = scene.create("c"), d = scene.create("d");
    b.setParent(a, false);
    c.setParent(b, false);
    d.setParent(b, false);
    b.setLocalPosition({1, 0, 0});
    c.setLocalPosition({1, 0, 0});
    EXPECT_NEAR(c.position().x, 2, 1e-5);
    a.setLocalPosition({10, 0, 0});
    EXPECT_NEAR(b.position().x, 11, 1e-5);  // b is up to date again, c and d not yet
    a.setLocalPosition({20, 0, 0});
    EXPECT_NEAR(c.position().x, 22, 1e-5);
    EXPECT_NEAR(d.position().x, 21, 1e-5);
    b.setLocalPosition({5, 0, 0});
    EXPECT_NEAR(c.position().x, 26, 1e-5);
    EXPECT_NEAR(a.position().x, 20, 1e-5);
}

TEST(Scene, CopyOnWriteLeavesTheSharedMeshAlone) {
    Scene scene;
    GameObject a = scene.createPrimitive(PrimitiveType::Cube);
    GameObject b = scene.instantiate(a);
    EXPECT_EQ(a.sharedMesh(), b.sharedMesh());
    EXPECT_EQ(a.sharedMaterial(), b.sharedMaterial());
    b.material()->color = Color(1, 0, 0);
    EXPECT_NE(a.sharedMaterial(), b.sharedMaterial());
    EXPECT_EQ(a.sharedMaterial()->color, Color(1, 1, 1));
    EXPECT_EQ(b.colliders().size(), 1u);
}

TEST(Scene, ActiveWalkPassesOverInactiveSubtreesAndFollowsEveryChange) {
    Scene scene;
    GameObject a = scene.create("a"), b = scene.create("b"), c = scene.create("c");
    b.setParent(a);
    auto walked = [&] {
        std::string names;
        scene.forEachActive([&](GameObject o) { names += o.name(); });
        return names;
    };
    EXPECT_EQ(walked(), "abc");
    a.setActive(false);
    EXPECT_EQ(walked(), "c");
    a.setActive(true);
    c.setActive(false);
    EXPECT_EQ(walked(), "ab");
    b.setParent(c);
    EXPECT_EQ(walked(), "a");
    c.setActive(true);
    GameObject d = scene.instantiate(c);
    d.setName("d");
    EXPECT_EQ(walked(), "abcdb");  // slot order: the copy of b comes after d
    scene.destroy(c);
    scene.endFrame();
    EXPECT_EQ(walked(), "adb");
}

// The active walk and the walks by kind keep lists of their own; after every change of a long seeded run, each must
// see exactly what a walk over every object sees of those active and carrying that kind, in the same order.
TEST(Scene, WalksByWhatObjectsCarrySeeExactlyTheCarriersThroughEveryChange) {
    Scene scene;
    std::mt19937 random(7);
    std::vector<GameObject> objects;
    auto carries = [](GameObject o, Carried kind) {
        switch (kind) {
            case Carried::Renderer:
                return o.renderer() != nullptr;
            case Carried::Camera:
                return o.camera() != nullptr;
            case Carried::Light:
                return o.light() != nullptr;
            case Carried::AudioSource:
                return o.audioSourceCount() > 0;
            case Carried::AudioListener:
                return o.hasAudioListener();
            case Carried::Physics:
                return o.rigidbody() != nullptr || !o.colliders().empty();
        }
        return false;
    };
    auto slots = [](auto walk) {
        std::vector<uint32_t> out;
        walk([&](GameObject o) { out.push_back(o.slot()); });
        return out;
    };
    auto any = [&] { return objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(random)]; };
    // Every way the walks' lists can go stale: making, copying and ending objects, switching them, moving them in
    // the hierarchy, and giving and taking what they carry.
    const std::vector<std::function<void(GameObject)>> changes = {
        [&](GameObject) { objects.push_back(scene.create()); },
        [&](GameObject o) { objects.push_back(scene.instantiate(o)); },
        [&](GameObject o) { scene.destroy(o); },
        [&](GameObject) { scene.endFrame(); },
        [&](GameObject o) { o.setActive(!o.activeSelf()); },
        [&](GameObject o) {
            GameObject p = any();
            o.setParent(p == o || p.isChildOf(o) ? GameObject{} : p);
        },
        [&](GameObject o) { o.setSharedMaterial(scene.defaultMaterial()); },
        [&](GameObject o) { o.addCamera(); },
        [&](GameObject o) { o.removeCamera(); },
        [&](GameObject o) { o.addLight(); },
        [&](GameObject o) { o.addAudioSource(); },
        [&](GameObject o) { o.setAudioListener(!o.hasAudioListener()); },
        [&](GameObject o) { o.addBoxCollider(); },
        [&](GameObject o) { o.removeAllColliders(); },
        [&](GameObject o) { o.addRigidbody(); },
        [&](GameObject o) { o.removeRigidbody(); },
    };
    int seen = 0;
    for (int step = 0; step < 4000; ++step) {
        std::erase_if(objects, [](GameObject o) { return !o; });
        if (objects.empty())
            changes[0]({});
        else
            changes[std::uniform_int_distribution<size_t>(0, changes.size() - 1)(random)](any());
        // What is active is asked of each object itself, not of the scene's list of active ones, which the walks
        // by kind are made from: a stale list would agree with them.
        const auto active = slots([&](auto f) {
            scene.forEach([&](GameObject g) {
                if (g.activeInHierarchy()) f(g);
            });
        });
        ASSERT_EQ(slots([&](auto f) { scene.forEachActive(f); }), active) << "step " << step;
        for (int k = 0; k < kCarriedKinds; ++k) {
            const Carried kind = Carried(k);
            const auto activeWith = slots([&](auto f) {
                scene.forEach([&](GameObject g) {
                    if (g.activeInHierarchy() && carries(g, kind)) f(g);
                });
            });
            const auto live = slots([&](auto f) {
                scene.forEach([&](GameObject g) {
                    if (carries(g, kind)) f(g);
                });
            });
            ASSERT_EQ(slots([&](auto f) { scene.forEachActiveWith(kind, f); }), activeWith)
                << "step " << step << " kind " << k;
            ASSERT_EQ(slots([&](auto f) { scene.forEachWith(kind, f); }), live) << "step " << step << " kind " << k;
            seen += int(activeWith.size());
        }
    }
    EXPECT_GT(seen, 10000);  // the run got far enough to carry things while active
}

}  // namespace
}  // namespace mg
