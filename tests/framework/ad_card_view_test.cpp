#include "framework/ad_card_view.h"
#include "platform/ads.h"
#include "platform/log.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

TEST(AdCardView, ACardCoversTheGuiCameraWhileTheAdShowsAndGoesAfter) {
    Scene scene;
    GameObject camera = scene.create("GUICamera");
    camera.addCamera();
    Log log{[](std::string_view) {}};
    double clock = 0;
    StandInAdProvider ads(log, [&] { return clock; });
    ads.start("key");
    ads.fetch(AdKind::Interstitial);
    AdCardView view;

    // A fetched ad that is not yet shown gives no object.
    view.update(scene, camera, ads.card());
    EXPECT_FALSE(view.object());
    ads.show(AdKind::Interstitial);
    view.update(scene, camera, ads.card());
    GameObject card = view.object();
    ASSERT_TRUE(card);
    EXPECT_EQ(card.parent(), camera);
    EXPECT_EQ(card.layer(), 5);
    EXPECT_TRUE(card.colliders().empty());  // taps are dropped by the input step, not caught here
    view.update(scene, camera, ads.card());
    EXPECT_EQ(view.object(), card);  // one card for the whole show

    // The provider must update before the view, which otherwise would be handed the card still
    // showing.
    clock = StandInAdProvider::kCardSeconds + 0.01;
    ads.update();
    view.update(scene, camera, ads.card());
    EXPECT_FALSE(view.object());
    scene.endFrame();
    EXPECT_FALSE(card);
}

}  // namespace
}  // namespace mg
