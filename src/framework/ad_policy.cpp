/*
 * Decides when ads are fetched and shown, and grants what a rewarded video earns. The periodic
 * check refreshes the flags that the offer and interstitial gates read, and fetches a wanted ad
 * that is not available. Showing either kind of ad passes through showedinterstitial, which
 * restarts both the quiet time and the count of active seconds. A rewarded video is a small state
 * machine: showre arms it, endofvideo has to be polled with the same engine clock, and rewardnow
 * pays out and disarms it.
 */
#include "framework/ad_policy.h"

#include "framework/play_time.h"
#include "platform/ads.h"
#include "platform/games_service.h"
#include "platform/log.h"
#include "platform/store.h"
#include "shell/debug_line.h"
#include "shell/progress.h"

#include <cmath>

namespace mg {

namespace {
const char* truefalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void AdPolicy::enginelog(const std::string& line) const { s_.log.debug("{}", line); }

void AdPolicy::startads(const std::string& publisherKey) {
    s_.zvdebug("startads: ad service start");
    s_.provider.setDebugLogging(true);
    s_.provider.start(publisherKey);  // automatic fetching is off: the app fetches when it wants one
    s_.provider.setDebugLogging(true);
    Log& log = s_.log;
    // The callbacks capture the log and a string literal, not the policy, so they do not depend on
    // this policy's lifetime.
    auto listener = [&log](const char* kind) {
        return [&log, kind](AdDisplay state, std::string_view tag) {
            log.debug("{} ad: {} {}", kind, adDisplayName(state), tag);
        };
    };
    // Listeners go in before the first fetches, so that the events of those fetches are logged
    // too.
    s_.provider.setListener(AdKind::Interstitial, listener("interstitial"));
    s_.provider.setListener(AdKind::RewardedVideo, listener("rewarded video"));
    s_.provider.fetch(AdKind::Interstitial);
    s_.provider.fetch(AdKind::RewardedVideo);
}

// Flushes first so that the stored total is current, then subtracts the total noted at the last
// ad: 500 now and 380 then gives 120. The 64-bit subtraction cannot overflow before it is
// saturated.
int AdPolicy::timesincelastinterstitial() {
    s_.playtime.flushuserdid(s_.store);
    return saturatedint(int64_t(s_.store.getInt("activitys")) - s_.store.getInt("interstitials"));
}

bool AdPolicy::canre() const { return s_.flags.is_online && !inshowvideo && s_.flags.ad_available_incent; }

// Moves only whole seconds into the store and carries the fraction on: 2.7 adds 2 and leaves 0.7.
// The running total is read back even when nothing was added.
void AdPolicy::flushwhole() {
    PlayTime& p = s_.playtime;
    const int n = int(std::trunc(p.unflushedactivity));
    p.unflushedactivity -= n;
    if (n >= 1) s_.store.setInt("activitys", saturatedint(int64_t(s_.store.getInt("activitys")) + n));
    p.playseconds = s_.store.getInt("activitys");
}

void AdPolicy::sometimes(double now) {
    if (now < nextcheck) return;
    AdFlags& f = s_.flags;
    const int t = timesincelastinterstitial();
    f.ad_want_incent = false;
    f.ad_want_inter = false;
    if (s_.progress.lives_enabled && s_.progress.lives <= 1) f.ad_want_incent = true;
    // Loading starts 10 s before an interstitial may be shown.
    if (t > timebetweeninter - 10) f.ad_want_inter = true;
    if (f.ad_anytime_incent) f.ad_want_incent = true;
    if (f.ad_anytime_inter) f.ad_want_inter = true;
    // At now = 100 the next check runs from 103 on; showre and voidcache set this to 0 to bring it
    // forward.
    nextcheck = now + kCheckSeconds;
    f.ad_available_inter = false;
    f.ad_available_incent = false;
    if (s_.provider.isAvailable(AdKind::RewardedVideo)) {
        f.ad_available_incent = true;
    } else if (f.ad_want_incent) {
        enginelog("loading a rewarded video");
        s_.provider.fetch(AdKind::RewardedVideo);
    }
    if (s_.provider.isAvailable(AdKind::Interstitial)) {
        f.ad_available_inter = true;
    } else if (f.ad_want_inter) {
        enginelog("loading an interstitial");
        s_.provider.fetch(AdKind::Interstitial);
    }
    s_.state.leaderboard_available = s_.gamesService.signedIn();
    s_.zvdebug.f("ads inter:{}/{} incent:{}/{} tsli:{}", truefalse(f.ad_available_inter), truefalse(f.ad_want_inter),
                 truefalse(f.ad_available_incent), truefalse(f.ad_want_incent), t);
    flushwhole();
    // Refreshed before the log line below, because canre() reads this flag.
    f.is_online = s_.online();
    enginelog(std::string("canre:") + truefalse(canre()));
}

// Copying the total into "interstitials" makes timesincelastinterstitial() start again from 0. The
// flush comes first, so that seconds played before the ad do not count towards the next one.
void AdPolicy::showedinterstitial(double now) {
    lastdisturb = now;
    s_.playtime.flushuserdid(s_.store);
    s_.store.setInt("interstitials", s_.store.getInt("activitys"));
    s_.store.setInt("intcnt", saturatedint(int64_t(s_.store.getInt("intcnt")) + 1));
}

void AdPolicy::MaybeShowInterstitial(double now, bool /*rewarded*/) {
    enginelog("ytro1");
    if (!s_.flags.is_online) return;
    enginelog("ytro2");
    enginelog("ytro3");
    if (!is_interstitialallowed) return;
    enginelog("ytro4");
    if (!oktodisturb(now)) return;
    enginelog("ytro5");
    if (s_.progress.lives_enabled && s_.progress.lives < 1) return;  // never interrupt a player with no life left
    const int t = timesincelastinterstitial();
    s_.beacon("&tsli=" + std::to_string(t));
    s_.zvdebug.f("tsli={}", t);
    // The comparison is strict: with the default of 120, a count of 120 still waits and 121 shows.
    // The beacon above has gone out either way.
    if (t > timebetweeninter) ShowInterstitial(now, false);
}

// Applies no gate of its own; callers that need the spacing go through MaybeShowInterstitial. The
// ad is recorded straight after the show call, without waiting for an outcome.
void AdPolicy::ShowInterstitial(double now, bool /*rewarded*/) {
    s_.beacon("&f=intbegin");
    enginelog("showadsnow");
    s_.provider.show(AdKind::Interstitial);
    showedinterstitial(now);
    s_.beacon("&f=intend");
}

void AdPolicy::showadsinterstitial(double now) {
    s_.zvdebug("showadsinterstitial()");
    ShowInterstitial(now, false);
    s_.zvdebug("~showadsinterstitial()");
}

// Does not consult canre(), so the caller decides whether a video may start. While inshowvideo is
// set, canre() refuses another offer.
void AdPolicy::showre(double now, rewards whattoget) {
    enginelog("showre");
    lastdisturb = now;
    nextcheck = 0;
    s_.state.cangetcoinreward = false;
    showedinterstitial(now);
    s_.zvdebug("showre");
    getreward = whattoget;
    inshowvideo = true;
    probablyendofvideo = now + kVideoSeconds;
    s_.provider.show(AdKind::RewardedVideo);
}

bool AdPolicy::endofvideo(double now) {
    if (!inshowvideo || now <= probablyendofvideo) return false;
    // Cleared before the grant, so later frames return early and one video pays once.
    inshowvideo = false;
    rewardnow(now, true);
    return true;
}

void AdPolicy::rewardnow(double now, bool yes) {
    s_.zvdebug.f("rewardnow{}", truefalse(yes));
    showedinterstitial(now);
    if (getreward == rewards::life) s_.progress.lives += 1;
    if (getreward == rewards::coins100) s_.progress.coins += s_.state.numcoinsvideo;
    // Resetting the reward means that a repeated call grants nothing more, though it still
    // restarts the ad spacing.
    getreward = rewards::none;
}

void AdPolicy::makememoney(double now, int catalogueflags) {
    s_.zvdebug.f("mmm:{}", catalogueflags);
    // Tests a single bit: flags of 2, 3 or 6 ask for the video, 4 does not.
    if ((catalogueflags & 2) && oktodisturb(now)) {
        lastdisturb = now;
        showre(now, rewards::none);
    }
}

PromoPage AdPolicy::maybepromo(double now, bool preview, bool collectionbutnotprimary, int64_t unixnow,
                               const std::string& gameid) {
    if (preview || collectionbutnotprimary || !oktodisturb(now) || didpromo) return PromoPage::none;
    didpromo = true;  // before the time test: a blocked attempt is not retried in this game
    const std::string key = Progress::localkey(gameid, "lpromo");
    const int last = s_.progress.loadtimestamp(key, unixnow);
    const int t = int(unixnow);
    // A stamp below 1 counts as no earlier page. Otherwise 299 seconds since the last page still
    // blocks and 300 passes.
    if (last >= 1 && t - last < kPromoSpacing) return PromoPage::none;
    s_.store.setInt(key, t);
    // An opened page also starts the quiet time, so the interstitial gate stays shut for the next
    // 30 seconds.
    lastdisturb = now;
    // The rating page needs at least 120 active seconds and no positive "trated"; otherwise the
    // promotion page takes the slot.
    const bool rate = s_.playtime.playseconds >= 120 && s_.store.getInt("trated") <= 0;
    return rate ? PromoPage::rating : PromoPage::promotion;
}

void AdPolicy::showadtestscreen() { s_.provider.openTestScreen(); }

}  // namespace mg
