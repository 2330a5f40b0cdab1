// The app with no service host, as a player meets it: the ads (with a publisher key) and the rating page work on the
// machine's network alone, and nothing at all goes out.
#include "app_fixture.h"

namespace mg::test {
namespace {

struct NoServiceTest : AppFixture {
    /// Nothing was queued, asked for or sent.
    void expectnorequest() const {
        EXPECT_TRUE(control->beacons.urlqueue().empty());
        EXPECT_FALSE(control->configdownloading());
        EXPECT_EQ(web.pending(), 0u);
    }
};

TEST_F(NoServiceTest, WithAnAdKeyAndANetworkTheGamesListShowsAnInterstitialAndVideosAreOffered) {
    services.adPublisherKey = "pk-test";
    network = true;
    store.setInt("activitys", 200);  // well past the spacing of interstitials
    start();
    frames(10);
    control->startgamename("carcade");
    frames(30);
    ASSERT_EQ(control->pbundle(), "carcade");
    EXPECT_TRUE(control->ads.is_online);
    EXPECT_TRUE(game().ads.canre()) << "a rewarded video is loaded and may be offered";

    tapon(game().hud.button_pause);
    ASSERT_TRUE(game().hud.button_gameslist);
    tapon(game().hud.button_gameslist, 5);
    EXPECT_EQ(store.getInt("intcnt"), 1);
    EXPECT_TRUE(ads.card().showing);
    EXPECT_TRUE(game().hud.button_page0) << "the choice page opens behind the ad";
    expectnorequest();
}

TEST_F(NoServiceTest, TheRatingPageOpensAtTheStartOfCallOncePlayTimeIsThere) {
    store.setInt("activitys", 500);  // never rated
    start();
    frames(10);
    ASSERT_EQ(control->pbundle(), "call");
    EXPECT_EQ(game().playseconds(), 500);
    EXPECT_GT(store.getInt("tplease"), 0) << "the rating page, not the promotion page, opened";
    expectnorequest();
}

}  // namespace
}  // namespace mg::test
