#include "drive/game_detail.h"

#include "games/arcade/wedgle/wedgle_controller.h"

namespace mg {

namespace {

using json = nlohmann::ordered_json;

json wedgle(const arcade::WedgleController& g) {
    const arcade::TowerMechanics& m = g.mechanics();
    return {{"tower", m.tower}, {"ylevel", m.ylevel}, {"fposX", m.fposX},   {"fposY", m.fposY},    {"lposX", m.lposX},
            {"lposY", m.lposY}, {"blockW", m.blockW}, {"blockH", m.blockH}, {"lowest", g.lowest()}};
}

}  // namespace

json gamedetail(const ZevController* game, const Scene&) {
    if (!game) return nullptr;
    if (auto* g = dynamic_cast<const arcade::WedgleController*>(game)) return wedgle(*g);
    return json::object();
}

}  // namespace mg
