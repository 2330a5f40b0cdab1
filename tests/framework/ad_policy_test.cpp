/*
 * Checks when the ad policy shows an interstitial, asks for one to load, pays out a rewarded video
 * and picks a promotion or rating page. Each case builds a fresh rig, sets stored counters and
 * game state, calls the policy with a time, and reads the result from the store, flags, progress
 * or beacons. The policy is given the time as an argument, while the provider reads the rig's
 * clock, so tests that involve both pass the clock itself.
 */
#include "framework/ad_policy.h"
#include "framework/play_time.h"
#include "platform/ads.h"
#include "platform/games_service.h"
#include "platform/log.h"
#include "platform/store.h"
#include "shell/debug_line.h"
#include "shell/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mg {
namespace {

/// An ad policy over a stand-in provider with a publisher key, online, on a clock the test moves.
struct AdRig {
    double clock = 0;
    std::vector<std::string> lines;
    Log log{[this](std::string_view l) { lines.emplace_back(l); }};
    ZvDebug zvdebug{log, [this] { return clock; }, [this] { return clock; }};
    Store store = Store::inMemory();
    StandInAdProvider provider{log, [this] { return clock; }};
    StandInGamesService gamesService;
    AdFlags flags;
    Progress progress{store};
    GameState state;
    PlayTime playtime;
    std::vector<std::string> beacons;
    bool online = true;
    // Stays below the members it is handed, since members are initialised in declaration order.
    // The lambdas capture this, so a copied or moved rig would still call into the old one.
    AdPolicy policy{AdServices{.flags = flags,
                               .store = store,
                               .provider = provider,
                               .gamesService = gamesService,
                               .progress = progress,
                               .state = state,
                               .playtime = playtime,
                               .log = log,
                               .zvdebug = zvdebug,
                               .beacon = [this](const std::string& x) { beacons.push_back(x); },
                               .online = [this] { return online; }}};

    AdRig() {
        policy.startads("test-key");
        // This check runs at clock 0, which counts for the 3 s spacing between checks in the tests
        // below.
        policy.sometimes(clock);  // online flag and availabilities
    }
    int shown() const { return store.getInt("intcnt"); }
};

TEST(AdPolicy, TheInterstitialGateWantsOnlineSpacingAQuietSpellAndALife) {
    struct Case {
        const char* what;
        int activeSeconds;
        bool online;
        double sinceDisturb;  // 0: no interruption yet
        int lives;            // -1: lives off
        int shows;
    };
    const Case cases[] = {
        {"fresh: 120 active seconds are not enough", 120, true, 0, -1, 0},
        {"over 120 active seconds", 121, true, 0, -1, 1},
        {"offline", 500, false, 0, -1, 0},
        {"a page 30 s ago", 500, true, 30, -1, 0},
        {"a page 31 s ago", 500, true, 31, -1, 1},
        {"no life left", 500, true, 0, 0, 0},
        {"one life left", 500, true, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdRig r;
        // Far enough past the constructor's check at 0 for the next one to run and pick up the
        // row's online value.
        r.clock = 1000;
        r.online = c.online;
        r.policy.sometimes(r.clock);
        r.store.setInt("activitys", c.activeSeconds);
        // A row with 30 sets lastdisturb to 970 and is still held back; 31 sets 969 and passes.
        // Zero leaves the field as constructed.
        if (c.sinceDisturb > 0) r.policy.lastdisturb = r.clock - c.sinceDisturb;
        // A row with -1 turns lives off, so the negative count does not block the show.
        r.progress.lives_enabled = c.lives >= 0;
        r.progress.lives = c.lives;
        r.policy.MaybeShowInterstitial(r.clock, false);
        EXPECT_EQ(r.shown(), c.shows);
        if (c.shows) {
            // Comparing the whole list also fixes the order and rules out extra beacons. For the
            // 121 row the first entry is "&tsli=121".
            EXPECT_EQ(r.beacons, (std::vector<std::string>{"&tsli=" + std::to_string(c.activeSeconds), "&f=intbegin",
                                                           "&f=intend"}));
            EXPECT_EQ(r.store.getInt("interstitials"), c.activeSeconds);
            EXPECT_EQ(r.policy.lastdisturb, r.clock);
        }
    }
}

TEST(AdPolicy, TheCheckStartsLoadingTenSecondsBeforeAnInterstitialMayShow) {
    AdRig r;
    r.provider.show(AdKind::Interstitial);  // use up the one loaded at start
    r.provider.update();
    r.store.setInt("activitys", 110);
    // Exactly 3 s after the constructor's check is enough for this one to run, so the refusal
    // comes from the 110 active seconds. Loading starts above 110, showing above 120.
    r.clock = 3;
    r.policy.sometimes(r.clock);
    EXPECT_FALSE(r.flags.ad_want_inter);
    r.store.setInt("activitys", 111);
    r.clock = 5;
    r.policy.sometimes(r.clock);  // within 3 s of the last check: nothing
    EXPECT_FALSE(r.flags.ad_want_inter);
    r.clock = 6;
    r.policy.sometimes(r.clock);
    EXPECT_TRUE(r.flags.ad_want_inter);
}

TEST(AdPolicy, ARewardedVideoGrantsItsRewardThreeSecondsAfterTheShowCall) {
    AdRig r;
    r.state.numcoinsvideo = 20;
    r.state.cangetcoinreward = true;
    r.progress.coins = 5;
    r.clock = 50;
    // The payout time counts from the 50 passed here: at 53 exactly nothing is paid, at 53.01 it
    // is.
    r.policy.showre(r.clock, rewards::coins100);
    EXPECT_FALSE(r.state.cangetcoinreward);
    EXPECT_FALSE(r.policy.canre());
    EXPECT_FALSE(r.policy.endofvideo(53));
    EXPECT_EQ(r.progress.coins, 5);
    EXPECT_TRUE(r.policy.endofvideo(53.01));
    EXPECT_EQ(r.progress.coins, 25);  // the game's 20, not 100
    EXPECT_EQ(r.policy.getreward, rewards::none);
    // The payout put getreward back to none, so a later call has nothing left to grant.
    EXPECT_FALSE(r.policy.endofvideo(60));

    r.progress.lives = 0;
    r.policy.showre(70, rewards::life);
    r.policy.endofvideo(74);
    EXPECT_EQ(r.progress.lives, 1);
}

TEST(AdPolicy, PagesAtTheStartOfCallAreFiveMinutesApart) {
    AdRig r;
    // The stamp is 1000, so 1299 is 299 s on and refused, while 1300 is exactly 300 s on and
    // allowed.
    r.store.setInt("call_lpromo", 1000);
    EXPECT_EQ(r.policy.maybepromo(10, false, false, 1299, "call"), PromoPage::none);
    AdRig again;
    again.store.setInt("call_lpromo", 1000);
    EXPECT_EQ(again.policy.maybepromo(10, false, false, 1300, "call"), PromoPage::promotion);
    EXPECT_EQ(again.store.getInt("call_lpromo"), 1300);
    // The page sets the same field the interstitial gate reads, so it also holds interstitials
    // back for 30 s.
    EXPECT_EQ(again.policy.lastdisturb, 10);
    EXPECT_EQ(again.policy.maybepromo(100, false, false, 9999, "call"), PromoPage::none);  // once a game

    // A page shown while the clock ran a year ahead: the stamp counts as now, so the next page comes five minutes on,
    // not in a year.
    AdRig ahead;
    ahead.store.setInt("call_lpromo", 1300 + 365 * 86400);
    EXPECT_EQ(ahead.policy.maybepromo(10, false, false, 1300, "call"), PromoPage::none);
    // The refused call still rewrites the stamp to the current 1300; the next rig carries it over
    // and gets its page at 1600, 300 s later.
    EXPECT_EQ(ahead.store.getInt("call_lpromo"), 1300);
    AdRig later;
    later.store.setInt("call_lpromo", ahead.store.getInt("call_lpromo"));
    EXPECT_EQ(later.policy.maybepromo(10, false, false, 1600, "call"), PromoPage::promotion);

    AdRig rated;
    // With 120 seconds played, the same call that gave a promotion above gives the rating page.
    rated.playtime.playseconds = 120;
    EXPECT_EQ(rated.policy.maybepromo(10, false, false, 1300, "call"), PromoPage::rating);
    AdRig other;
    EXPECT_EQ(other.policy.maybepromo(10, false, true, 1300, "moxa"), PromoPage::none);
}

TEST(AdPolicy, TheCatalogueVideoComesAtAGameStartOnlineOrNot) {
    AdRig r;
    r.online = false;
    r.policy.makememoney(5, 3);
    // Being offline does not stop this video, and with getreward left at none it has no reward to
    // pay.
    EXPECT_TRUE(r.policy.inshowvideo);
    EXPECT_EQ(r.policy.getreward, rewards::none);
    AdRig plain;
    // The second argument decides here: 3 started the video above, 1 does not.
    plain.policy.makememoney(5, 1);
    EXPECT_FALSE(plain.policy.inshowvideo);
}

}  // namespace
}  // namespace mg
