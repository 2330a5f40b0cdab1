#include "drive/game_detail.h"

#include "framework/zev_controller.h"

#include "games/runner/moxa_controller.h"
#include "games/runner/moxe_controller.h"

#include <cmath>

namespace mg {

namespace {

using json = nlohmann::ordered_json;

json rhythmdetail(const MoxEController& g) {
    const RhythmRun& run = g.run;
    json obstacles = json::array();
    json places = json::array();
    for (const auto& o : run.g) {
        obstacles.push_back({o->ttl, o->xpos});
        places.push_back({o->p.x, o->p.y, o->zbot, o->ztop});
    }
    json blocker = json::array();
    const int first = static_cast<int>(run.ytime);
    for (int row = first; row < first + 30; ++row) {
        json cells = {row};
        for (int x = -2; x <= 2; ++x) cells.push_back(run.cell(row, x).flag);
        blocker.push_back(std::move(cells));
    }
    return {{"seed_game", static_cast<int64_t>(run.seed_game)},
            {"xtime", run.xtime},
            {"playerpos", {run.playerpos.x, run.playerpos.y, run.playerpos.z}},
            {"lwhen", run.lwhen},
            {"gameovertype", run.gameovertype},
            {"obstacles", std::move(obstacles)},
            {"obstacleplaces", std::move(places)},  // [x, row, bottom, top] of each, where it stands now
            {"blocker", std::move(blocker)}};
}

json lanedetail(const MoxAController& g) {
    moxtrack rows = g.run.mox;  // a copy: asking warms a memo, and the game's stays as it was
    json bits = json::array();
    for (int k = 0; k < 60; ++k) bits.push_back(rows.peek(g.run.F() + k).bm);
    // jumpend: no row is tested, and no tap becomes a hop, until posz passes it; yesclick: a tap is waiting.
    return {{"seed", g.run.mox.seed},  {"posz", g.run.posz},       {"pos", g.run.pos},
            {"rows", std::move(bits)}, {"jumpend", g.run.jumpend}, {"yesclick", g.run.yesclick}};
}

std::optional<json> runnerdetail(const ZevController& game, const Scene&) {
    if (const auto* e = dynamic_cast<const MoxEController*>(&game)) return rhythmdetail(*e);
    if (const auto* a = dynamic_cast<const MoxAController*>(&game)) return lanedetail(*a);
    return std::nullopt;
}

const DetailRegistration registration{runnerdetail};

}  // namespace
}  // namespace mg
