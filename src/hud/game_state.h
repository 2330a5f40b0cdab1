// The running game's state as the HUD reads it: one plain record that the game writes and the framework keeps.
// The HUD never writes it; it asks for changes through HudActions.
#pragma once

#include <string>

namespace mg {

/// Game state codes of `GameState::gameover`.
namespace gamestate {
inline constexpr int notstarted = 3;  ///< waiting for play; the play button shows
inline constexpr int playing = 0;
inline constexpr int wonending = 1;  ///< won, the game's end animation runs
inline constexpr int lostending = -1;
inline constexpr int won = 2;  ///< won, the result is shown
inline constexpr int lost = -2;
}  // namespace gamestate

/// What the game writes and the HUD reads; defaults are every game's defaults.
struct GameState {
    int gameover = gamestate::notstarted;  ///< 3, 0, 1, -1, 2 or -2 (see `gamestate`); the sign picks won or lost

    int score = 0;
    bool score_enabled = false;  ///< the score counter shows
    bool score_noanim = false;   ///< a score change does not wobble the counter
    int moves = 0;               ///< moves made
    int moves_max = 0;           ///< moves allowed
    bool moves_enabled = false;  ///< the moves-left counter shows

    bool want_share = false;             ///< the game has something to share once play has ended
    bool is_menuwhileplay = true;        ///< the bar buttons stay while playing
    bool is_restartable = false;         ///< restart and next level are offered in place of play
    bool is_selectnextmap = false;       ///< the next-world arrow is offered
    bool is_selectprevmap = false;       ///< the previous-world arrow is offered
    bool is_worlds = false;              ///< the game has worlds to unlock
    int tower = 0;                       ///< the current world
    int towerprice = 200;                ///< coins to unlock a world, shown on the lock mark
    int numcoinsvideo = 0;               ///< coins a rewarded video grants, shown on its button
    bool cangetcoinreward = false;       ///< the coins video may be offered
    bool leaderboard_available = false;  ///< the top list button may show

    // HUD texts: empty hides the slot.
    std::string strcenter;     ///< centre of the screen (blanked while a menu is open)
    std::string strtopright;   ///< top right corner
    std::string strtopleft;    ///< top left corner
    std::string strtopcenter;  ///< top strip, fitted to its width
};

}  // namespace mg
