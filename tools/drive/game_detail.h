// drive's `detail`: what each game shows of its own state, under its own field names, read through its const
// accessors. A game without an entry gives an empty object.
#pragma once

#include <nlohmann/json.hpp>

namespace mg {

class Scene;
class ZevController;

/// The detail of the running game (null when none runs).
nlohmann::ordered_json gamedetail(const ZevController* game, const Scene& scene);

}  // namespace mg
