/*
 * Keeps the list of detail readers and asks them in turn until one knows the running game.
 */
#include "drive/game_detail.h"

#include <vector>

namespace mg {

namespace {
std::vector<DetailReader>& readers() {
    // Built on first use, since registrations are statics of other files and the order in which
    // those start is not fixed.
    static std::vector<DetailReader> list;
    return list;
}
}  // namespace

DetailRegistration::DetailRegistration(DetailReader reader) { readers().push_back(reader); }

nlohmann::ordered_json gamedetail(const ZevController* game, const Scene& scene) {
    if (!game) return nullptr;
    for (DetailReader read : readers())
        if (auto detail = read(*game, scene)) return std::move(*detail);
    return nlohmann::ordered_json::object();
}

}  // namespace mg
