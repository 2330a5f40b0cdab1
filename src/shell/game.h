// What the app controller needs of a running game. Every game (and every collection) is one object of a class
// that implements this interface; `ZevController` is that class. The controller constructs one through the id
// table at each switch, calls Start() once, Update() once a frame, and mydestructor() when the game ends; it holds
// the only owning reference, and keeps an ended game alive until the frame that ended it has returned.
#pragma once

#include "engine/scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class GameController;

/// A running game as the app controller drives it.
class Game {
public:
    virtual ~Game() = default;

    /// Frame 0, inside the switch: theme, screen check, ads start, this id's settings (`loadsettings`), start
    /// beacons.
    virtual void Start() = 0;
    /// One frame of the game, from the frame after Start() on.
    virtual void Update() = 0;
    /// The game ends (switch, back key, app quit): flushes its play time and sends the quit beacon.
    virtual void mydestructor() = 0;

    /// The game has ended itself (back key) or asked for a switch; its frame step has stopped early.
    virtual bool quitting() const = 0;
    /// The game's id, as in the id table ("moxc1", "call").
    virtual std::string pbundle() const = 0;

    /// Hook run by `loadsettings` right after this id's lives, coins, seed and record were loaded; `upgrade` is
    /// false only on the first start of the id on this device.
    virtual void fixsettings(bool upgrade) = 0;
    /// The game state code: 3 not started, 0 playing, 1 or -1 ending, 2 or -2 ended.
    virtual int gameover() const = 0;
    /// The game has something to share once play has ended.
    virtual bool want_share() const = 0;
    /// Draw every frame whatever was requested (true in every game).
    virtual bool dbg_alwaysupdatescreen() const = 0;
    /// Active play seconds of the app, after storing the game's unsaved ones ("activitys").
    virtual int getplaytime() = 0;
    /// Destroys the scene object of every HUD item and empties the HUD item list (`ClearAll`).
    virtual void clearhud() = 0;
};

/// Makes the game of one id. Construction sets field defaults only: it touches neither the scene nor the controller.
using GameFactory = std::function<std::unique_ptr<Game>(GameController& control)>;

/// One row of the id table: the only place that maps an id to a class.
struct GameTableRow {
    std::string id;    ///< short lower-case id, compared exactly
    GameFactory make;  ///< constructs the game of this id
};

/// The table of game ids, handed to the app controller by the app.
using GameTable = std::vector<GameTableRow>;

/// The row of exactly that id, or null.
const GameTableRow* findGameRow(const GameTable& table, std::string_view id);

}  // namespace mg
