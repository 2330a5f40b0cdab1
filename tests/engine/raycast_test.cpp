/*
 * Places box, sphere and mesh colliders in a fresh Scene and checks the object, point, normal and
 * distance that a ray reports. The tests cast again straight after changing a transform, parent,
 * layer or enabled flag, so the answer has to reflect the current state. A miss is an empty
 * result, which is why a hit is asserted before it is read. Besides the search through a whole
 * scene, casts against one chosen collider and casts from a camera pixel are covered.
 */
#include "engine/raycast.h"

#include "engine/test_meshes.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

constexpr Ray kDown{{0, 10, 0}, {0, -1, 0}};

// Compares axis by axis, so that a failure shows which coordinate is off.
void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Raycast, ReturnsTheNearestHitThatTheMaskAndActivationAllow) {
    Scene scene;
    GameObject low = test::boxObject(scene, Vec3(1), {0, 0, 0});
    GameObject mid = test::boxObject(scene, Vec3(1), {0, 3, 0});
    GameObject high = test::boxObject(scene, Vec3(1), {0, 6, 0});
    mid.setLayer(5);
    GameObject holder = scene.create("holder");
    high.setParent(holder);

    // The boxes' tops are at 0.5, 3.5 and 6.5; from y = 10 the highest is met first, after 3.5
    // units.
    auto hit = raycast(scene, kDown);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->object == high);
    EXPECT_EQ(hit->colliderId, high.colliders()[0].id);
    expectNear(hit->point, {0, 6.5f, 0});
    expectNear(hit->normal, {0, 1, 0});
    EXPECT_NEAR(hit->distance, 3.5f, 1e-5f);

    holder.setActive(false);  // an inactive parent hides its children
    hit = raycast(scene, kDown);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->object == mid);

    // The mask has every bit but 5, which drops mid; high is still hidden by its parent, so low is
    // left.
    hit = raycast(scene, kDown, kUnlimitedDistance, ~(1u << 5));
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->object == low);

    low.colliders()[0].enabled = false;
    EXPECT_FALSE(raycast(scene, kDown, kUnlimitedDistance, 1u << 0));
    EXPECT_FALSE(raycast(scene, kDown, 6.0f, 1u << 5));  // mid's top is 6.5 away
    // The limit itself is within reach: 10 - 3.5 is exactly 6.5, with no rounding in floats.
    EXPECT_TRUE(raycast(scene, kDown, 6.5f, 1u << 5));
}

TEST(Raycast, SeesATransformChangedEarlierInTheFrame) {
    Scene scene;
    GameObject box = test::boxObject(scene);
    // This first cast matters: anything the scene computes and keeps while casting is now filled
    // in for the old position, and the move below must override it.
    ASSERT_TRUE(raycast(scene, kDown));
    box.setPosition({5, 0, 0});
    EXPECT_FALSE(raycast(scene, kDown));
    auto hit = raycast(scene, Ray{{5, 10, 0}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    expectNear(hit->point, {5, 0.5f, 0});
}

TEST(Raycast, HitsABoxOfZeroDepthFromEitherSide) {
    Scene scene;
    GameObject panel = scene.create("panel");
    Collider& c = panel.addBoxCollider();
    // Half of 0.9375 is 0.46875, so the ray at 0.4 lands inside the edge and the one at 0.5
    // outside. With no depth, both faces share one plane, and the normal has to come from the
    // ray's direction.
    c.size = {0.9375f, 0.9375f, 0};
    panel.setPosition({0, 0, 2});
    auto front = raycast(scene, Ray{{0.4f, 0.4f, 0}, {0, 0, 1}});
    ASSERT_TRUE(front);
    expectNear(front->point, {0.4f, 0.4f, 2});
    expectNear(front->normal, {0, 0, -1});
    auto back = raycast(scene, Ray{{0, 0, 5}, {0, 0, -1}});
    ASSERT_TRUE(back);
    expectNear(back->normal, {0, 0, 1});
    EXPECT_FALSE(raycast(scene, Ray{{0.5f, 0, 0}, {0, 0, 1}}));  // just outside the edge
}

TEST(Raycast, BoxesFollowScaledRotatedAndMirroredParents) {
    Scene scene;
    GameObject parent = scene.create("parent");
    parent.setLocalScale({2, 1, -3});        // stretched and mirrored
    parent.setLocalEulerAngles({0, 90, 0});  // local +x now points to world -z
    parent.setPosition({1, 0, 0});
    GameObject box = test::boxObject(scene);
    // Passing false keeps the box's local values, so the parent's stretch, turn and mirroring all
    // act on it.
    box.setParent(parent, false);
    box.setLocalPosition({1, 0, 0});  // world (1, 0, -2): 2 units along the parent's stretched x

    // The box spans 2 world units along z (the parent's x) and 3 along x (its mirrored z).
    auto fromAbove = raycast(scene, Ray{{1, 10, -2}, {0, -1, 0}});
    ASSERT_TRUE(fromAbove);
    expectNear(fromAbove->point, {1, 0.5f, -2});
    expectNear(fromAbove->normal, {0, 1, 0});
    // Half of 3 is 1.5, so the box runs from x = -0.5 to 2.5, and along z from -3 to -1. This ray
    // meets the mirrored axis, whose normal must still point outward.
    auto fromSide = raycast(scene, Ray{{-10, 0, -2}, {1, 0, 0}});
    ASSERT_TRUE(fromSide);
    expectNear(fromSide->point, {-0.5f, 0, -2});
    expectNear(fromSide->normal, {-1, 0, 0});
    auto alongZ = raycast(scene, Ray{{1, 0, 10}, {0, 0, -1}});
    ASSERT_TRUE(alongZ);
    expectNear(alongZ->point, {1, 0, -1});
    expectNear(alongZ->normal, {0, 0, 1});

    box.setLocalScale({1, 0, 1});  // flattened to nothing: nothing to hit
    EXPECT_FALSE(raycast(scene, Ray{{1, 10, -2}, {0, -1, 0}}));
}

TEST(Raycast, SpheresTakeTheirLargestScaleAndMeshesTheirTriangles) {
    Scene scene;
    GameObject ball = scene.create("ball");
    ball.addSphereCollider(0.5f, {0, 1, 0});
    // The centre's offset is scaled axis by axis, 1 x 4 in y, but the radius takes a single factor
    // so that the collider stays round.
    ball.setLocalScale({1, 4, 2});
    auto hit = raycast(scene, Ray{{-10, 4, 0}, {1, 0, 0}});
    ASSERT_TRUE(hit);
    expectNear(hit->point, {-2, 4, 0});  // centre (0, 4, 0), radius 0.5 x 4
    expectNear(hit->normal, {-1, 0, 0});
    EXPECT_FALSE(raycast(scene, Ray{{0, 4, 0}, {1, 0, 0}}));  // from inside

    GameObject ramp = scene.create("ramp");
    auto mesh = std::make_shared<Mesh>();
    // The four corners lie on the plane y = x + 1. Moved to x = 20, the ramp is 1 high under the
    // ray, and its upward normal is (-1, 1, 0) / √2.
    mesh->setVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 2, 1}, {1, 2, -1}});
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    ramp.setSharedMesh(mesh);
    ramp.addMeshCollider(false);
    ramp.setPosition({20, 0, 0});
    hit = raycast(scene, Ray{{20, 10, 0}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    expectNear(hit->point, {20, 1, 0});
    expectNear(hit->normal, Vec3(-1, 1, 0) / std::sqrt(2.0f));
    hit = raycast(scene, Ray{{20, -10, 0}, {0, 1, 0}});  // from below: the face toward the ray
    ASSERT_TRUE(hit);
    expectNear(hit->normal, Vec3(1, -1, 0) / std::sqrt(2.0f));
}

TEST(Raycast, OneColliderAloneIgnoresWhatLiesInFront) {
    Scene scene;
    GameObject backdrop = test::boxObject(scene, {9, 9, 1}, {0, 0, 2});
    GameObject blocker = test::boxObject(scene, Vec3(1), {0, 0, 0});
    blocker.setLayer(3);
    // Both boxes share a layer, so a mask could not tell them apart; only naming the collider gets
    // the ray past the blocker.
    backdrop.setLayer(3);
    Ray ray{{0, 0, -10}, {0, 0, 1}};
    auto hit = raycastCollider(backdrop, backdrop.colliders()[0].id, ray, 100);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->object == backdrop);
    EXPECT_NEAR(hit->point.z, 1.5f, 1e-5f);
    // The backdrop's near face is at z = 1.5, which is 11.5 from the ray's start: within 100 but
    // beyond 5.
    EXPECT_FALSE(raycastCollider(backdrop, backdrop.colliders()[0].id, ray, 5));
    EXPECT_FALSE(raycastCollider(backdrop, 999, ray, 100));
    scene.destroy(backdrop);
    scene.endFrame();
    // The handle outlives its object after endFrame, and casting against it must simply miss.
    EXPECT_FALSE(raycastCollider(backdrop, 1, ray, 100));
}

TEST(Raycast, CameraRayHitsATinyButtonUnderACameraFarFromTheOrigin) {
    Scene scene;
    scene.screenWidth = 540;
    scene.screenHeight = 960;
    GameObject cam = scene.create("gui camera");
    Camera& c = cam.addCamera();
    c.fieldOfView = 6;
    c.nearClipPlane = 0.01f;
    // At this distance one step between neighbouring floats is about five times the button's
    // width, so its edges cannot be told apart in world coordinates; the hit depends on precision
    // kept relative to the camera.
    cam.setPosition({10000, 10000, 10000});
    // 0.03 units span the view's 960 pixels 0.286 units ahead, so a pixel is 3.12e-5 units there: the button is
    // 6 pixels wide, centred 16 pixels right of the middle. World coordinates out here are 0.001 apart.
    GameObject button = scene.create("button");
    button.addBoxCollider().size = {0.0002f, 0.0002f, 0};
    button.setParent(cam, false);
    button.setLocalPosition({0.0005f, 0, 0.286f});
    auto at = [&](Vec2 pixel) { return raycastFromCamera(scene, cam, pixel, kUnlimitedDistance, kAllLayers); };
    auto hit = at({286, 480});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->object == button);
    // The button reaches 0.0001 / 3.12e-5 = 3.2 pixels either side of (286, 480): 2.5 pixels off
    // still hits, 4 pixels off misses.
    EXPECT_TRUE(at({288.5f, 481}));
    EXPECT_FALSE(at({282, 480}));  // 4 pixels beside it
    EXPECT_FALSE(at({286, 484}));
}

}  // namespace
}  // namespace mg
