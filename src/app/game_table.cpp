/*
 * Holds the built-in games as rows of an id and a function that creates the controller, and
 * answers questions about them from that one array. The table it makes binds each creating
 * function to the shared services, so its user supplies only the GameController. A new built-in
 * game needs its header and one row; the id list and the lookup follow.
 */
#include "app/game_table.h"

#include "framework/zev_controller.h"
#include "games/arcade/board/moxpela_controller.h"
#include "games/arcade/moxb/moxb_controller.h"
#include "games/arcade/moxd/moxd_controller.h"
#include "games/arcade/wedgle/wedgle_controller.h"
#include "games/collection/collection_controller.h"
#include "games/puzzle/puzzle_controller.h"
#include "games/runner/moxa_controller.h"
#include "games/runner/moxe_controller.h"
#include "games/runner/moxf_controller.h"

#include <algorithm>
#include <memory>

namespace mg {

namespace {

// Each instance has the same signature whatever G is, which lets different controller classes
// share one array.
template <class G>
std::unique_ptr<Game> make(GameController& control, FrameworkServices& services) {
    return std::make_unique<G>(ZevContext{control, services});
}

const GameRow kGames[] = {
    {"cpuzzle", make<PuzzleCollectionController>},
    {"call", make<AllCollectionController>},
    {"carcade", make<ArcadeCollectionController>},
    {"wedgle", make<arcade::WedgleController>},
    {"moxb", make<arcade::MoxBController>},
    {"moxd1", make<arcade::MoxD1Controller>},
    {"moxpela1", make<arcade::MoxPelA1Controller>},
    {"moxe1", make<MoxE1Controller>},
    {"moxa", make<MoxAController>},
    {"moxf1", make<MoxF1Controller>},
    {"moxc1", make<puzzle::MoxC1Controller>},
    {"moxc2", make<puzzle::MoxC2Controller>},
    {"moxc3", make<puzzle::MoxC3Controller>},
    {"moxc4", make<puzzle::MoxC4Controller>},
    {"moxc5", make<puzzle::MoxC5Controller>},
};

}  // namespace

std::vector<GameRow> builtingames() { return {std::begin(kGames), std::end(kGames)}; }

std::string builtingameidlist() {
    std::string list;
    for (const GameRow& row : kGames) list += (list.empty() ? "" : ", ") + std::string(row.id);
    return list;
}

// Knows the built-in rows only; an id from the extra rows of makegametable is not found here.
bool hasbuiltingame(std::string_view id) {
    return std::any_of(std::begin(kGames), std::end(kGames), [&](const GameRow& row) { return row.id == id; });
}

// The entries keep a reference to services, which must therefore outlive the table. The id and the
// creating function are copied, so extra may go once this returns. Built-in rows come first, then
// the extra ones in their given order.
GameTable makegametable(FrameworkServices& services, const std::vector<GameRow>& extra) {
    GameTable table;
    auto add = [&](const GameRow& row) {
        table.push_back({std::string(row.id),
                         [&services, make = row.make](GameController& control) { return make(control, services); }});
    };
    for (const GameRow& row : kGames) add(row);
    for (const GameRow& row : extra) add(row);
    return table;
}

}  // namespace mg
