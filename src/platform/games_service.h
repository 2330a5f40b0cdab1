// The games service (sign-in, leaderboards) and its stand-in.
#pragma once

namespace mg {

/// A games service.
class GamesService {
public:
    virtual ~GamesService() = default;
    /// Whether a player is signed in.
    virtual bool signedIn() const = 0;
};

/// The stand-in games service: nobody is ever signed in.
class StandInGamesService final : public GamesService {
public:
    bool signedIn() const override { return false; }
};

}  // namespace mg
