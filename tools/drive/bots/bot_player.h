// A player that plays any game of the app through drive's rig, with the taps a person makes: each game by its bot,
// round after round. The benchmark plays every game so; the play-through tests use the bots' decisions themselves.
#pragma once

#include "drive/rig.h"

#include <functional>
#include <string>

namespace mg::bots {

class BotPlayer {
public:
    using json = nlohmann::ordered_json;

    /// Plays through `rig`, whose screen is `width` pixels wide; the rig must outlive the player.
    BotPlayer(Rig& rig, int width);

    /// Carries out one command; throws std::runtime_error when the rig answers with an error.
    json run(const std::string& line);
    json state() { return run("state"); }
    json detail() { return state()["detail"]; }
    /// The button of that name a tap can reach now, or null.
    json button(const std::string& name);

    /// Runs n frames one at a time, each answer handed to `onFrame`.
    void frames(int n);
    /// Called after every frame with the rig's answer to "frames 1".
    std::function<void(const json&)> onFrame;

    /// Plays the running game `id` with its bot for about `count` frames, starting a new round whenever one ends.
    /// A game with no bot (the collections, the test scene) runs with a drag now and then.
    void play(const std::string& id, int count);

private:
    void tapat(float x, float y, int settle);
    /// Taps what starts the next round, once play has ended; false when nothing is offered.
    bool startround();
    bool playing() { return state()["gameover"] == 0; }
    bool more() const { return played_ < budget_; }

    void rhythm();
    void lanes();
    void slug();
    void walker();
    void tower();
    void board();
    void puzzle(int variant);
    void look();

    Rig& rig_;
    int width_;
    int played_ = 0, budget_ = 0;  ///< frames run in this play, and frames it is to take
};

}  // namespace mg::bots
