#include "drive/game_detail.h"

#include "games/arcade/board/moxpela_controller.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace mg {
namespace {

using json = nlohmann::ordered_json;

/// The engine's phase, each shown piece (in the order the engine made them) with its code, and where a tap lands
/// on each cell.
json moxpela1(const arcade::MoxPelAController& g) {
    const arcade::BoardClient& board = g.board();
    std::vector<std::pair<int, const arcade::sprite*>> shown;
    for (const auto& [key, p] : board.mysp)
        if (p.hasmodel && p.shown)
            shown.emplace_back(std::stoi(key.substr(arcade::BoardClient::spritestring.size())), &p);
    std::sort(shown.begin(), shown.end(), [](auto& a, auto& b) { return a.first < b.first; });
    json pieces = json::array(), codes = json::array();
    for (auto& [id, p] : shown) {
        pieces.push_back({p->pos.x, p->pos.y});
        codes.push_back(p->code);
    }
    json cells = json::array();
    for (Vec2 c : g.cellcentres()) cells.push_back({c.x, c.y});
    return {
        {"busy", board.busy}, {"pieces", std::move(pieces)}, {"cells", std::move(cells)}, {"codes", std::move(codes)}};
}

std::optional<json> boarddetail(const ZevController& game, const Scene&) {
    if (auto* g = dynamic_cast<const arcade::MoxPelAController*>(&game)) return moxpela1(*g);
    return std::nullopt;
}

const DetailRegistration registration{boarddetail};

}  // namespace
}  // namespace mg
