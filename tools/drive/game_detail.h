// The `detail` of drive's `state`: each game's own fields, under their own names, for the bots and tests.
#pragma once

#include <nlohmann/json.hpp>

namespace mg {

class ZevController;

/// The running game's detail, or null for a game that reports none.
nlohmann::ordered_json gamedetail(const ZevController* game);

}  // namespace mg
