// Pictures of the choice, promotion and rating pages and of the three panels through the real renderer, at the
// screen shapes the app is made for. Each test checks what can be checked in numbers (every item inside the
// screen, nothing drawn off the page) and leaves its pictures in test_pictures/ to be looked at.
#include "app_fixture.h"

namespace mg::test {
namespace {

struct ScreenShape {
    int width, height;
    const char* name;
};

constexpr ScreenShape kShapes[] = {{540, 960, "540x960"}, {960, 540, "960x540"}, {1080, 2400, "1080x2400"}};
constexpr const char* kShapeTestNames[] = {"Portrait", "Landscape", "TallPortrait"};

class PagePictures : public AppFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        resize(GetParam().width, GetParam().height);
    }
    std::string name(const std::string& what) const { return what + "_" + GetParam().name; }
};

TEST_P(PagePictures, ChoicePage) {
    start();
    frames(90);
    shot(name("choice"));
}

TEST_P(PagePictures, PagesWithIcons) {
    TapGame::withicons = true;
    start();
    frames(10);
    control->startgamename("tapgame");
    frames(10);
    game().pages.openchoice();
    frames(90);
    shot(name("choice_icons"));
    game().pages.nextpage(false, false, 0);
    frames(90);
    shot(name("promotion_icon"));
}

TEST_P(PagePictures, PromotionPage) {
    start();
    frames(10);
    game().pages.nextpage(true, false, 0);
    frames(90);
    shot(name("promotion"));
}

TEST_P(PagePictures, RatingPage) {
    start();
    frames(10);
    game().pages.nextpage(false, false, 1);
    frames(90);
    shot(name("rating"));
}

TEST_P(PagePictures, PauseMenu) {
    start();
    frames(10);
    control->startgamename("tapgame");
    frames(60);
    tapon(game().hud.button_pause, 60);
    EXPECT_TRUE(game().hud.menu_paused);
    shot(name("pause"));
}

TEST_P(PagePictures, DeveloperMenu) {
    start();
    control->setdebug(true);
    frames(10);
    control->startgamename("tapgame");
    frames(60);
    tapon(game().hud.button_dev, 60);
    EXPECT_TRUE(game().hud.menu_dev);
    shot(name("developer"));
}

TEST_P(PagePictures, EndPanel) {
    start();
    frames(10);
    control->startgamename("tapgame");
    frames(60);
    shot(name("start"));
    tapon(game().hud.button_play, 10);
    ASSERT_EQ(game().state.gameover, gamestate::playing);
    tap({float(scene.screenWidth) * 0.75f, float(scene.screenHeight) * 0.5f});
    frames(60);
    EXPECT_EQ(game().state.gameover, gamestate::won);
    shot(name("won"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, PagePictures, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(kShapeTestNames[info.index]); });

}  // namespace
}  // namespace mg::test
