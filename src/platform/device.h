// The device's services, gathered in one place: everything that varies between runs reaches the app through here,
// so that a run can be replayed. The program's main fills it with the machine's own services, the test rig with
// virtual ones; the app only holds the references.
#pragma once

#include "engine/random.h"

#include <cstdint>
#include <optional>

namespace mg {

class AdProvider;
class Clocks;
class GamesService;
class Input;
class LinkOpener;
class Log;
class Resources;
class Store;
class WebClient;
struct Settings;

/// The engine's random numbers. Reseeding goes through here, so that the test rig can pin the seed whatever the app
/// reseeds them with.
class RandomSeeding {
public:
    explicit RandomSeeding(EngineRandom& random) : random_(random) {}
    /// Reseeds the engine's random numbers with the app's choice, or with the pinned seed when there is one.
    void reseed(uint32_t wanted) { random_.setSeed(pinned_.value_or(wanted)); }
    /// Fixes the seed for good, from now on.
    void pin(uint32_t seed) {
        pinned_ = seed;
        random_.setSeed(seed);
    }
    EngineRandom& random() { return random_; }

private:
    EngineRandom& random_;
    std::optional<uint32_t> pinned_;
};

/// The services the app uses, owned by whoever runs it and outliving it.
struct Device {
    Clocks& clocks;              ///< engine, real and Unix time of the frame
    const Input& input;          ///< touches, mouse and keys of the frame
    const Settings& settings;    ///< the settings file's values
    Store& store;                ///< the key-value store
    WebClient& web;              ///< HTTPS requests, polled once a frame
    LinkOpener& links;           ///< the system's URL opener
    AdProvider& ads;             ///< interstitial and rewarded ads
    GamesService& games;         ///< sign-in
    const Resources& resources;  ///< files built into the program, by name
    Log& log;                    ///< warnings, and debug lines when asked for
    RandomSeeding& random;       ///< the engine's random numbers
};

}  // namespace mg
