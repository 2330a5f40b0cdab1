#include "engine/scene.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace mg
