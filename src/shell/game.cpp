/*
 * Looks an id up by linear scan; the first match wins.
 */
#include "shell/game.h"

namespace mg {

const GameTableRow* findGameRow(const GameTable& table, std::string_view id) {
    for (const GameTableRow& row : table)
        if (row.id == id) return &row;
    return nullptr;
}

}  // namespace mg
