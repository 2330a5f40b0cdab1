// Ads: the interface the framework's ad policy calls, and the stand-in provider behind it.
//
// The stand-in serves no real ads. Without a publisher key it never has an ad and shows nothing. With one, a fetch
// makes an ad of that kind available; showing it uses it up and covers the screen with a plain card for 3 s, which
// the framework draws from `card()`. Display listeners hear when a card is shown and closed, or that nothing could
// be shown. The publisher key is never logged.
//
// Time comes from the clock handed in (seconds, steady), so the test rig runs the card on its own clock.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace mg {

class Log;

enum class AdKind { Interstitial, RewardedVideo };
/// What a display listener is told.
enum class AdDisplay { Shown, Closed, Failed };

std::string_view adKindName(AdKind kind);
std::string_view adDisplayName(AdDisplay state);

/// Hears what became of an ad of its kind; `tag` names the ad.
using AdListener = std::function<void(AdDisplay state, std::string_view tag)>;

/// The full-screen card of an ad being shown.
struct AdCard {
    bool showing = false;
    AdKind kind = AdKind::Interstitial;
    double secondsLeft = 0;
};

/// An ad service: started with a publisher key, fetching only when asked.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    /// Starts (or restarts) the service; an empty key leaves it without ads.
    virtual void start(std::string_view publisherKey) = 0;
    /// The service's own debug lines, in the debug log.
    virtual void setDebugLogging(bool on) = 0;
    virtual void setListener(AdKind kind, AdListener listener) = 0;
    /// Asks for an ad of that kind to be loaded.
    virtual void fetch(AdKind kind) = 0;
    virtual bool isAvailable(AdKind kind) const = 0;
    /// Shows an ad of that kind if one is loaded; returns at once, the listener hears the outcome.
    virtual void show(AdKind kind) = 0;
    /// The developer's view of the service's state.
    virtual void openTestScreen() = 0;
    /// Once a frame: ends a card whose time is up.
    virtual void update() = 0;
    virtual AdCard card() const = 0;
};

/// The provider that stands in for an ad network.
class StandInAdProvider final : public AdProvider {
public:
    /// How long a card covers the screen, seconds.
    static constexpr double kCardSeconds = 3;

    /// `clock` gives steady seconds.
    StandInAdProvider(Log& log, std::function<double()> clock);

    void start(std::string_view publisherKey) override;
    void setDebugLogging(bool on) override { debugLogging_ = on; }
    void setListener(AdKind kind, AdListener listener) override;
    void fetch(AdKind kind) override;
    bool isAvailable(AdKind kind) const override;
    void show(AdKind kind) override;
    void openTestScreen() override;
    void update() override;
    AdCard card() const override;

private:
    void tell(AdKind kind, AdDisplay state);
    void trace(std::string_view what, AdKind kind);

    Log& log_;
    std::function<double()> clock_;
    bool hasKey_ = false;  ///< started with a publisher key; the key itself is not kept
    bool debugLogging_ = false;
    std::array<bool, 2> available_{};
    std::array<AdListener, 2> listeners_;
    bool showing_ = false;
    AdKind showingKind_ = AdKind::Interstitial;
    double cardEnds_ = 0;  ///< clock time at which the card closes
};

}  // namespace mg
