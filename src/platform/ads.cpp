/*
 * Keeps a loaded flag and a listener for each ad kind, and one card that both kinds share. A fetch
 * sets the flag, a show spends it and starts the card, and the per-frame update ends the card;
 * both report through `tell`, which traces and then calls the kind's listener. Nothing but
 * `update` ends a card, so if those calls stop, each later show fails.
 */
#include "platform/ads.h"

#include "platform/log.h"

#include <algorithm>

namespace mg {
namespace {

// The index into `available_` and `listeners_`; the test screen reads the same order by plain
// number.
size_t slot(AdKind kind) { return kind == AdKind::Interstitial ? 0 : 1; }

}  // namespace

std::string_view adKindName(AdKind kind) { return kind == AdKind::Interstitial ? "interstitial" : "rewarded video"; }

std::string_view adDisplayName(AdDisplay state) {
    switch (state) {
        case AdDisplay::Shown:
            return "shown";
        case AdDisplay::Closed:
            return "closed";
        case AdDisplay::Failed:
            return "failed";
    }
    return "unknown";
}

StandInAdProvider::StandInAdProvider(Log& log, std::function<double()> clock) : log_(log), clock_(std::move(clock)) {}

void StandInAdProvider::start(std::string_view publisherKey) {
    hasKey_ = !publisherKey.empty();
    // A restart with an empty key also drops ads loaded earlier, but a card already showing runs
    // on to its end.
    if (!hasKey_) available_ = {};
    if (debugLogging_) log_.debug("ads: started {}", hasKey_ ? "with a publisher key" : "without a publisher key");
}

void StandInAdProvider::setListener(AdKind kind, AdListener listener) { listeners_[slot(kind)] = std::move(listener); }

void StandInAdProvider::fetch(AdKind kind) {
    trace("fetch", kind);
    if (hasKey_) available_[slot(kind)] = true;
}

bool StandInAdProvider::isAvailable(AdKind kind) const { return available_[slot(kind)]; }

void StandInAdProvider::show(AdKind kind) {
    trace("show", kind);
    // A show during another card fails without using up the loaded ad, which stays available for
    // later.
    if (showing_ || !available_[slot(kind)]) {
        tell(kind, AdDisplay::Failed);
        return;
    }
    available_[slot(kind)] = false;
    showing_ = true;
    showingKind_ = kind;
    cardEnds_ = clock_() + kCardSeconds;
    // Told last, so that a listener that asks for the card finds it already running.
    tell(kind, AdDisplay::Shown);
}

void StandInAdProvider::openTestScreen() {
    log_.debug("ads: stand-in provider, {}; interstitial {}, rewarded video {}",
               hasKey_ ? "publisher key set" : "no publisher key", available_[0] ? "loaded" : "not loaded",
               available_[1] ? "loaded" : "not loaded");
}

void StandInAdProvider::update() {
    if (!showing_ || clock_() < cardEnds_) return;
    // Cleared before the listener hears of it, so that it can show the next ad from within the
    // call.
    showing_ = false;
    tell(showingKind_, AdDisplay::Closed);
}

AdCard StandInAdProvider::card() const {
    if (!showing_) return {};
    // Past the end time but before the next update the difference is negative, hence the floor of
    // 0.
    return {.showing = true, .kind = showingKind_, .secondsLeft = std::max(0.0, cardEnds_ - clock_())};
}

void StandInAdProvider::tell(AdKind kind, AdDisplay state) {
    trace(adDisplayName(state), kind);
    if (const AdListener& listener = listeners_[slot(kind)]) listener(state, adKindName(kind));
}

void StandInAdProvider::trace(std::string_view what, AdKind kind) {
    if (debugLogging_) log_.debug("ads: {} {}", what, adKindName(kind));
}

}  // namespace mg
