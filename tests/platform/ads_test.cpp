#include "platform/ads.h"

#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mg {
namespace {

/// A stand-in provider on a clock the test moves, with its log lines and listener calls kept.
struct AdsFixture : ::testing::Test {
    double now = 100;
    std::vector<std::string> lines;
    std::vector<std::string> heard;  ///< "state tag"
    Log log{[this](std::string_view line) { lines.emplace_back(line); }};
    // Declared last because members are built in order: it needs `log`, and its clock callback
    // reads `now` afresh at each call.
    StandInAdProvider ads{log, [this] { return now; }};

    AdsFixture() {
        log.setVerbose(true);
        ads.setDebugLogging(true);
        for (AdKind kind : {AdKind::Interstitial, AdKind::RewardedVideo}) {
            ads.setListener(kind, [this](AdDisplay state, std::string_view tag) {
                heard.push_back(std::string(adDisplayName(state)) + " " + std::string(tag));
            });
        }
    }
};

TEST_F(AdsFixture, WithoutAPublisherKeyThereIsNeverAnAd) {
    ads.start("");
    ads.fetch(AdKind::Interstitial);
    ads.fetch(AdKind::RewardedVideo);
    EXPECT_FALSE(ads.isAvailable(AdKind::Interstitial));
    EXPECT_FALSE(ads.isAvailable(AdKind::RewardedVideo));
    ads.show(AdKind::Interstitial);
    EXPECT_FALSE(ads.card().showing);
    // Comparing the whole list also shows that the two fetches without a key told the listeners
    // nothing.
    EXPECT_EQ(heard, std::vector<std::string>{"failed interstitial"});
}

TEST_F(AdsFixture, AFetchedAdCoversTheScreenForThreeSeconds) {
    ads.start("pub-1234567890");
    ads.fetch(AdKind::RewardedVideo);
    EXPECT_TRUE(ads.isAvailable(AdKind::RewardedVideo));
    EXPECT_FALSE(ads.isAvailable(AdKind::Interstitial));
    ads.show(AdKind::RewardedVideo);
    EXPECT_FALSE(ads.isAvailable(AdKind::RewardedVideo));  // used up
    EXPECT_EQ(heard, std::vector<std::string>{"shown rewarded video"});

    now += 1;
    ads.update();
    AdCard card = ads.card();
    EXPECT_TRUE(card.showing);
    EXPECT_EQ(card.kind, AdKind::RewardedVideo);
    EXPECT_DOUBLE_EQ(card.secondsLeft, 2);
    ads.show(AdKind::Interstitial);  // one card at a time, and nothing was fetched anyway
    EXPECT_EQ(heard.back(), "failed interstitial");

    // Now 2.99 s after the show, so the card still stands; the next 0.01 s completes the three
    // seconds.
    now += 1.99;
    ads.update();
    EXPECT_TRUE(ads.card().showing);
    now += 0.01;
    ads.update();
    EXPECT_FALSE(ads.card().showing);
    EXPECT_EQ(heard.back(), "closed rewarded video");
    ads.update();
    EXPECT_EQ(heard.size(), 3u);  // closed once
}

TEST_F(AdsFixture, ThePublisherKeyIsNeverLogged) {
    const std::string key = "pub-secret-4242";
    ads.start(key);
    ads.fetch(AdKind::Interstitial);
    ads.show(AdKind::Interstitial);
    ads.openTestScreen();
    now += 5;
    ads.update();
    ads.start(key);
    // On an empty list the loop below would pass without checking a line.
    ASSERT_FALSE(lines.empty());  // debug logging was on and did write
    // Searching for the middle of the key also catches a line that holds only part of it.
    for (const std::string& line : lines) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(AdsFixture, RestartingWithoutAKeyDropsLoadedAds) {
    ads.start("pub-1");
    ads.fetch(AdKind::Interstitial);
    ads.start("");
    EXPECT_FALSE(ads.isAvailable(AdKind::Interstitial));
}

}  // namespace
}  // namespace mg
