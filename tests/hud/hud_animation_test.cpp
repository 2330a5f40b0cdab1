#include "hud_fixture.h"

#include <gtest/gtest.h>

namespace mg::test {
namespace {

/// One registered item that the test moves by its goal.
struct Animation : HudFixture {
    Animation() {
        item = std::make_shared<zvguic>();
        item->active = true;
        hud->addtohud(item);
        frame();  // shows the root and initialises the item at its goal
    }
    HudItemPtr item;
};

TEST(HudAnimation, GlidesAtFourUnitsASecondOfRealTime) {
    Animation f;
    EXPECT_TRUE(f.item->finished);
    f.item->goalposition = {1, 0, 0};
    f.item->replace = true;  // as the layout does when it moves a goal
    f.frames(7);
    f.frame(1.0 / 120);
    EXPECT_NEAR(f.item->currposition.x, 0.5f, 1e-5f);  // constant speed: halfway after 0.125 s
    EXPECT_TRUE(f.item->ismoving);
    f.frames(7);
    f.frame(1.0 / 120 - 0.003);
    EXPECT_FALSE(f.item->finished);  // 0.247 s: 0.012 short, not there yet
    f.frame(0.003);
    EXPECT_TRUE(f.item->finished);  // arrived after 0.25 s
    EXPECT_EQ(f.item->currposition, Vec3(1, 0, 0));
    EXPECT_EQ(f.item->o.localPosition(), Vec3(1, 0, 0));
    EXPECT_FALSE(f.hud->changemore);
    // The transition was recorded when it began.
    EXPECT_EQ(f.item->toposition, Vec3(1, 0, 0));
    EXPECT_EQ(f.item->fromposition, Vec3(0));
}

TEST(HudAnimation, TurnsAt432DegreesASecondAndSnapsWithinAHundredth) {
    Animation f;
    f.item->goalrotation = {0, 90, 0};
    f.item->replace = true;
    f.frames(12);  // 0.2 s: 86.4 degrees
    EXPECT_FALSE(f.item->finished);
    f.frame();
    EXPECT_TRUE(f.item->finished);  // 90 / 432 = 0.208 s
    EXPECT_EQ(f.item->currrotation, Vec3(0, 90, 0));

    f.item->goalposition = {0.009f, 0, 0};
    f.item->replace = true;
    f.frame(0);  // no time at all: close enough to snap
    EXPECT_TRUE(f.item->finished);
    EXPECT_EQ(f.item->currposition, Vec3(0.009f, 0, 0));
}

TEST(HudAnimation, AWobblingItemIsNeitherHiddenNorRemovedBeforeTheWobbleEnds) {
    Animation f;
    f.item->attention(f.now, 0.5f);
    f.item->active = false;
    f.item->die = true;
    f.frame(0.125);  // a quarter swing in: scaled by 1 + 0.25 sin(-4 pi 0.375)
    EXPECT_FALSE(f.item->finished);
    EXPECT_NEAR(f.item->o.localScale().x, 1 + 0.25f * std::sin(-4 * 3.14159265f * 0.375f), 1e-5f);
    EXPECT_TRUE(f.item->o.activeSelf());
    EXPECT_EQ(f.hud->zvguilist.size(), 1u);
    f.frames(20, 0.125);
    EXPECT_TRUE(f.hud->zvguilist.empty());  // once still, it went
    EXPECT_FALSE(f.item->o);
}

TEST(HudAnimation, InactiveItemsHideOnArrivalAndActiveOnesShow) {
    Animation f;
    EXPECT_TRUE(f.item->o.activeSelf());
    EXPECT_FALSE(f.item->invisible);
    f.item->active = false;
    f.item->goalposition = {0, -1, 0};
    f.frame();
    EXPECT_TRUE(f.item->o.activeSelf());  // still sliding out
    f.frames(20);
    EXPECT_FALSE(f.item->o.activeSelf());
    EXPECT_TRUE(f.item->invisible);
    // Nothing moves, nothing changes: the pass stays idle and leaves the object alone.
    const size_t requests = f.actions.drawrequests.size();
    f.frames(5);
    EXPECT_EQ(f.actions.drawrequests.size(), requests);
}

TEST(HudAnimation, ADyingPageLeavesWithItsKidsInTheSameFrame) {
    Animation f;
    Hud& hud = *f.hud;
    auto page = std::make_shared<zvguic>(), a = std::make_shared<zvguic>(), b = std::make_shared<zvguic>();
    page->active = true;
    hud.addtohud(page);
    hud.addtohud(page, a);
    hud.addtohud(page, b);
    hud.button_page0 = page;
    f.frame();
    ASSERT_EQ(hud.zvguilist.size(), 4u);
    // Already at its goal, marked to die: gone this frame, kids too, and the open-page field is cleared.
    page->die = true;
    page->replace = true;
    GameObject kidobject = a->o;
    f.frame();
    EXPECT_EQ(hud.button_page0, nullptr);
    ASSERT_EQ(hud.zvguilist.size(), 1u);
    EXPECT_EQ(hud.zvguilist[0], f.item);
    EXPECT_TRUE(a->die);
    EXPECT_TRUE(kidobject.destroyed());
}

TEST(HudAnimation, NewItemsShowAtTheirGoalAndEveryPassAsksForDrawing) {
    Animation f;
    auto late = std::make_shared<zvguic>();
    late->goalposition = {0.3f, 0.2f, 0};
    late->goalscale = Vec3(0.1f);
    late->active = true;
    f.hud->addtohud(late);
    f.actions.drawrequests.clear();
    f.frame();
    EXPECT_EQ(late->o.localPosition(), Vec3(0.3f, 0.2f, 0));
    EXPECT_EQ(late->o.localScale(), Vec3(0.1f));
    EXPECT_TRUE(late->o.activeSelf());
    ASSERT_EQ(f.actions.drawrequests.size(), 1u);
    EXPECT_DOUBLE_EQ(f.actions.drawrequests[0], 0.05);
}

}  // namespace
}  // namespace mg::test
