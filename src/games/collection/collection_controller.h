// The collections: games whose play is a menu of other games. "call" lists every game and is where the app starts
// and returns to; "cpuzzle" and "carcade" list the puzzles and the arcade games. Each one fills the shell's
// `collchoices` at its start; the framework's deferred start then opens the game-choice page in "call" (elsewhere
// the pause menu's game-list button opens it).
#pragma once

#include "framework/zev_controller.h"

#include <string>

namespace mg {

/// The base of the collections: play is the menu, so the game counts as playing from its start.
class CollectionController : public ZevController {
public:
    explicit CollectionController(const ZevContext& context) : ZevController(context) {}

    /// Marks that a collection has run, starts play at once and lists the games.
    void moxstart() override;
    /// A collection has no frame of its own.
    void moxupdate() override {}
};

/// "call": every listed game.
class AllCollectionController final : public CollectionController {
public:
    using CollectionController::CollectionController;
    std::string pbundleroot() const override { return "call"; }
    void createmenu() override;
};

/// "cpuzzle": the tile puzzles (and, in debug mode, the three collections first).
class PuzzleCollectionController final : public CollectionController {
public:
    using CollectionController::CollectionController;
    std::string pbundleroot() const override { return "cpuzzle"; }
    void createmenu() override;
};

/// "carcade": the three collections, then the arcade games.
class ArcadeCollectionController final : public CollectionController {
public:
    using CollectionController::CollectionController;
    std::string pbundleroot() const override { return "carcade"; }
    void createmenu() override;
};

}  // namespace mg
