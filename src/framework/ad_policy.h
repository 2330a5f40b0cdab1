// When ads are wanted, loaded and shown, what a rewarded video grants and when, and the interruption rule that
// also spaces the promotion and rating pages.
//
// Interstitials come at natural breaks, at most one per 120 active seconds (time in menus, idle time and time
// outside the app do not count), never to a player without a life and never within 30 s of engine time of another
// interruption of the running game. A rewarded video grants its reward 3 s after the show call, whatever the
// provider reports. The policy is one per game object, so a new game starts with no interruption behind it; the
// wishes and availabilities (`AdFlags`) and the spacing counters in the store outlive it.
#pragma once

#include "hud/game_state.h"
#include "hud/hud_host.h"
#include "shell/banner.h"

#include <functional>
#include <string>

namespace mg {

class AdProvider;
class GamesService;
class Log;
class PlayTime;
class Progress;
class Store;
class ZvDebug;

/// Which popup page a game start opens, if any.
enum class PromoPage { none, rating, promotion };

/// What the policy works with; borrowed, it outlives the policy.
struct AdServices {
    AdFlags& flags;              ///< the app controller's ad wishes and availabilities
    Store& store;                ///< "activitys", "interstitials", "intcnt", "trated", "<id>_lpromo"
    AdProvider& provider;        ///< the ad service
    GamesService& gamesService;  ///< sign-in, for the top list
    Progress& progress;          ///< lives and coins of the running id; the promotion stamp
    GameState& state;            ///< the coins video's offer and size, the top list's sign-in
    PlayTime& playtime;          ///< the running game's active seconds
    Log& log;                    ///< the engine log
    ZvDebug& zvdebug;            ///< the debug log
    std::function<void(const std::string&)> beacon;  ///< queues a beacon of that event suffix
    std::function<bool()> online;                    ///< the device has a network route
};

class AdPolicy {
public:
    /// Seconds of engine time after an interruption in which no other comes.
    static constexpr double kQuietSeconds = 30;
    /// Seconds between two availability checks.
    static constexpr double kCheckSeconds = 3;
    /// Seconds after the show call at which a rewarded video counts as watched.
    static constexpr double kVideoSeconds = 3;
    /// Unix seconds between two promotion or rating pages.
    static constexpr int kPromoSpacing = 300;

    explicit AdPolicy(const AdServices& services) : s_(services) {}

    /// Starts the ad service with the publisher key, automatic fetching off, and fetches one of each kind.
    void startads(const std::string& publisherKey);
    /// The 3 s check: wishes, availabilities, fetches, sign-in, activity flush and the online flag.
    void sometimes(double now);
    /// `nextcheck` := 0: the next frame checks.
    void voidcache() { nextcheck = 0; }
    /// Active seconds since the last interstitial or video (after a flush).
    int timesincelastinterstitial();
    /// A rewarded video can be offered now.
    bool canre() const;
    /// Records an interruption that was an ad: spacing restarts, "intcnt" grows.
    void showedinterstitial(double now);
    /// The interstitial gate at a natural break; `rewarded` is not consulted.
    void MaybeShowInterstitial(double now, bool rewarded);
    /// Shows an interstitial now; `rewarded` is not consulted.
    void ShowInterstitial(double now, bool rewarded);
    /// The developer's interstitial.
    void showadsinterstitial(double now);
    /// Starts a rewarded video that grants `whattoget` once `now` passes the show call's time + 3 s.
    void showre(double now, rewards whattoget);
    /// Once a frame: grants the reward of a video whose time is up. Returns whether it did.
    bool endofvideo(double now);
    /// Grants the pending reward (`yes` is only logged); the video counts as an interstitial for spacing.
    void rewardnow(double now, bool yes);
    /// The catalogue-driven video without reward at a game start: when `catalogueflags` asks for it and the
    /// interruption rule allows.
    void makememoney(double now, int catalogueflags);
    /// Promotion timing at the start of the primary collection: which page opens now, if any.
    PromoPage maybepromo(double now, bool preview, bool collectionbutnotprimary, int64_t unixnow,
                         const std::string& gameid);
    /// No interruption within the last 30 s of engine time.
    bool oktodisturb(double now) const { return lastdisturb == 0 || now - lastdisturb > kQuietSeconds; }
    /// Opens the ad service's test screen.
    void showadtestscreen();

    int timebetweeninter = 120;          ///< active seconds required between two interstitials
    bool is_interstitialallowed = true;  ///< interstitials may be shown
    double nextcheck = 0;                ///< engine time of the next 3 s check
    double lastdisturb = 0;              ///< engine time of the last interruption in this game; 0 = none yet
    bool didpromo = false;               ///< the promotion check already ran in this game
    bool inshowvideo = false;            ///< a rewarded video is taken to be on screen
    double probablyendofvideo = 0;       ///< engine time at which the video counts as watched
    rewards getreward = rewards::none;   ///< what the showing video grants

private:
    void enginelog(const std::string& line) const;
    void flushwhole();

    AdServices s_;
};

}  // namespace mg
