// drive's `detail`: what each game shows of its own state, under its own field names, read through its const
// accessors. Each game's entry lives in a file of its own under detail/ and registers itself; a game without an
// entry gives an empty object.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>

namespace mg {

class Scene;
class ZevController;

/// One game's detail: a value when the game is of its kind, nothing otherwise.
using DetailReader = std::optional<nlohmann::ordered_json> (*)(const ZevController& game, const Scene& scene);

/// Adds a reader at start-up; a file under detail/ holds one static of this type.
struct DetailRegistration {
    explicit DetailRegistration(DetailReader reader);
};

/// The detail of the running game (null when none runs).
nlohmann::ordered_json gamedetail(const ZevController* game, const Scene& scene);

}  // namespace mg
