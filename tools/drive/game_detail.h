// The `detail` of drive's state: what each game shows of itself, under the game's own field names.
#pragma once

#include <nlohmann/json.hpp>

namespace mg {

class ZevController;

/// The running game's detail; null for a game that has none.
nlohmann::ordered_json gamedetail(const ZevController& game);

}  // namespace mg
