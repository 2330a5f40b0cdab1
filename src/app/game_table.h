// The table of game ids: the one place that maps an id to a game class. Adding a game is adding its row here.
#pragma once

#include "shell/game.h"

#include <string>
#include <string_view>
#include <vector>

namespace mg {

struct FrameworkServices;

/// Makes the game of one id for the app controller, with the app's framework services.
using GameMaker = std::unique_ptr<Game> (*)(GameController& control, FrameworkServices& services);

/// One row of the built-in table.
struct GameRow {
    std::string_view id;  ///< short lower-case id, compared exactly
    GameMaker make;
};

/// The games built into the app, in table order.
std::vector<GameRow> builtingames();
/// The built-in ids, comma-separated, for messages.
std::string builtingameidlist();
/// Whether `id` is a built-in game.
bool hasbuiltingame(std::string_view id);
/// The id table for the app controller: the built-in rows, then `extra` (the test rig's own games).
GameTable makegametable(FrameworkServices& services, const std::vector<GameRow>& extra = {});

}  // namespace mg
