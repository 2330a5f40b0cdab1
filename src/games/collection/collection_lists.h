// The game ids each collection offers on its game-choice page, in the order the page lists them. Adding a game to a
// collection is adding its id here.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

/// The all-games collection's list.
inline constexpr std::string_view kAllCollectionGames[] = {"moxc3", "moxc1", "wedgle", "moxe1", "moxc4",
                                                           "moxc5", "moxa",  "moxb",   "moxd1"};
/// The arcade collection's list.
inline constexpr std::string_view kArcadeCollectionGames[] = {"call", "cpuzzle", "carcade", "moxa",
                                                              "moxb", "moxe1",   "moxd1",   "wedgle"};
/// The three collections, offered first by the puzzle collection only in debug mode.
inline constexpr std::string_view kPuzzleCollectionDebugGames[] = {"call", "cpuzzle", "carcade"};
/// The puzzle collection's own games.
inline constexpr std::string_view kPuzzleCollectionGames[] = {"moxc1", "moxc3", "moxc4", "moxc5"};

/// Appends `ids` to `list`.
inline void appendids(std::vector<std::string>& list, std::span<const std::string_view> ids) {
    for (std::string_view id : ids) list.emplace_back(id);
}

}  // namespace mg
