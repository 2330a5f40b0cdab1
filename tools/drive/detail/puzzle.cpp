/*
 * Turns the state of a running puzzle game into JSON: the board's size, its cells with their
 * types, counts and screen points, and two values from the progress record. A static registration
 * adds the reader at start-up; the dynamic_cast makes it answer nothing for a game of another
 * kind, so the next reader gets its turn.
 */
#include "drive/game_detail.h"

#include "framework/zev_controller.h"

#include "games/puzzle/puzzle_controller.h"
#include "shell/game_controller.h"

namespace mg {

namespace {

nlohmann::ordered_json puzzledetail(const puzzle::MoxCController& game) {
    const puzzle::PuzzleRules& rules = game.rulesview();
    const puzzle::Situation& s = rules.s;
    nlohmann::ordered_json objtype = nlohmann::json::array(), tcnt = nlohmann::json::array(),
                           cells = nlohmann::json::array();
    // Cells are counted from 1 to blockswh inclusive, while the JSON arrays start at 0: entry 0 of
    // objtype, tcnt and cells all describe s[1].
    for (int i = 1; i <= s.blockswh; i++) {
        objtype.push_back(static_cast<int>(s[i].objtype));
        tcnt.push_back(s[i].tcnt);
        const Vec2 p = game.cellscreen(i);
        cells.push_back({p.x, p.y});
    }
    const PlayRecord& record = game.control.progress.record;
    return {{"w", s.blocksw},
            {"h", s.blocksh},
            {"trackLevel", record.trackLevel()},
            {"trackW10", record.W.n10},
            {"animating", !rules.lanim.empty()},
            {"objtype", objtype},
            {"tcnt", tcnt},
            {"cells", cells}};
}

std::optional<nlohmann::ordered_json> puzzlereader(const ZevController& game, const Scene&) {
    if (auto* puzzle = dynamic_cast<const puzzle::MoxCController*>(&game)) return puzzledetail(*puzzle);
    return std::nullopt;
}

const DetailRegistration registration{puzzlereader};

}  // namespace
}  // namespace mg
