/*
 * Reports the rule state of three arcade games as JSON. The probe tests the controller's dynamic
 * type and passes it to the matching reader, which only reads through const references; the
 * registration object at the end hands the probe over.
 */
#include "drive/game_detail.h"

#include "framework/zev_controller.h"

#include "games/arcade/moxb/moxb_controller.h"
#include "games/arcade/moxd/moxd_controller.h"
#include "games/arcade/wedgle/wedgle_controller.h"

namespace mg {

namespace {

using json = nlohmann::ordered_json;

json wedgle(const arcade::WedgleController& g) {
    const arcade::TowerMechanics& m = g.mechanics();
    return {{"tower", m.tower}, {"ylevel", m.ylevel}, {"fposX", m.fposX},   {"fposY", m.fposY},    {"lposX", m.lposX},
            {"lposY", m.lposY}, {"blockW", m.blockW}, {"blockH", m.blockH}, {"lowest", g.lowest()}};
}

json moxb(const arcade::MoxBController& g) {
    const arcade::SlugRules& s = g.rules();
    json golds = json::array();
    // Entries with type 0 or below are dropped, so a position in the output is not an index into
    // s.golds.
    for (const arcade::gold& gd : s.golds)
        if (gd.type > 0) golds.push_back({gd.realpos.x, gd.realpos.y});
    return {{"xp", s.xp}, {"yp", s.yp}, {"dir", s.dir}, {"dstlen", s.dstlen}, {"golds", std::move(golds)}};
}

json moxd1(const arcade::MoxDController& g) {
    const arcade::WalkerRules& w = g.rules();
    const glm::ivec2 at = arcade::WalkerRules::tileunder(w.playpos);
    json tiles = json::array();
    // Row by row, a 9 by 9 window around the player: at tile (10, 3) x runs 6 to 14 and y -1 to 7,
    // so cell() must accept negative coordinates.
    for (int y = at.y - 4; y <= at.y + 4; ++y)
        for (int x = at.x - 4; x <= at.x + 4; ++x) tiles.push_back({x, y, int(w.cell(x, y).type)});
    return {{"gameseed", w.gameseed},
            {"playpos", {w.playpos.x, w.playpos.y}},
            {"direction", w.direction},
            {"tiles", std::move(tiles)}};
}

std::optional<json> arcadedetail(const ZevController& game, const Scene&) {
    if (auto* g = dynamic_cast<const arcade::WedgleController*>(&game)) return wedgle(*g);
    if (auto* g = dynamic_cast<const arcade::MoxBController*>(&game)) return moxb(*g);
    if (auto* g = dynamic_cast<const arcade::MoxDController*>(&game)) return moxd1(*g);
    // A failed pointer cast gives null, so any other controller ends up here.
    return std::nullopt;
}

const DetailRegistration registration{arcadedetail};

}  // namespace
}  // namespace mg
