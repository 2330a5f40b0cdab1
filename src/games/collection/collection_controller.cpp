/*
 * Fills the shell's list of choices with the game ids of one collection. The shared moxstart sets
 * the collection mark and the playing state, then calls the virtual createmenu, where the subclass
 * empties the list and appends its ids.
 */
#include "games/collection/collection_controller.h"

#include "games/collection/collection_lists.h"
#include "shell/game_controller.h"
#include "shell/zvg.h"

namespace mg {

namespace {

/// Empties the shell's list of choices before a collection writes its own.
std::vector<std::string>& freshchoices(ZevController& game) {
    game.zvdebug("QQ addstuff");
    // Without this, ids left by an earlier collection would stay ahead of the new ones.
    game.control.collchoices.clear();
    return game.control.collchoices;
}

}  // namespace

void CollectionController::moxstart() {
    zvg::iscollection = true;
    state.gameover = gamestate::playing;
    zvdebug("QQ moxstart");
    createmenu();
    zvdebug("QQ moxstart end");
}

void AllCollectionController::createmenu() { appendids(freshchoices(*this), kAllCollectionGames); }

void PuzzleCollectionController::createmenu() {
    std::vector<std::string>& choices = freshchoices(*this);
    if (control.zvdebug.dodebug()) appendids(choices, kPuzzleCollectionDebugGames);
    appendids(choices, kPuzzleCollectionGames);
}

void ArcadeCollectionController::createmenu() { appendids(freshchoices(*this), kArcadeCollectionGames); }

}  // namespace mg
