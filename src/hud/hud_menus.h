// The three panels of the standard HUD that block the game while open: the developer menu, the pause menu and the
// end panel. The first two are built once per game inside the standard HUD build (`Hud::buildhud` calls them
// through `menubuilders`); the end panel is built anew each time a game ends (`ongameover`), retiring the previous
// one. Which panel shows is the HUD state's (the menu flags), where it sits the layout's.
//
// Panels are top-level items that block (`nonblocking` false); their rows and close glyphs are child items, so
// they show with their panel. Main thread only.
#pragma once

#include "hud/hud.h"

#include <string>

namespace mg {

class GameController;

class HudMenus {
public:
    /// Goal scale of the close glyph in the corner of every panel.
    static constexpr float kCloseScale = 0.125f;
    /// Half sizes the end text is fitted into, panel units.
    static constexpr float kEndTextHalfWidth = 0.45f, kEndTextHalfHeight = 0.2f;
    /// Height of the end text's top edge, panel units.
    static constexpr float kEndTextTop = 0.45f;

    /// The HUD and the app controller are borrowed and must outlive this.
    HudMenus(Hud& hud, GameController& control) : hud_(hud), control_(control) {}

    /// The two builders for `Hud::buildhud`.
    MenuBuilders menubuilders();
    /// Builds and registers `button_devmenu`: its backdrop, the version row and the command rows.
    void builddevmenu();
    /// Builds and registers `button_pausemenu` with its close glyph, the game-list button when the shell's
    /// `collchoices` holds 2 or more ids, and the empty `button_preview_close`.
    void buildpausemenu();
    /// A game has just ended (`gameover` became 2 or -2): retires the end panel and builds a new one with
    /// `wontext` (gameover > 0) or `losttext`, placed just above the screen to slide in. Sets `menu_won`.
    void ongameover(const std::string& wontext, const std::string& losttext);

    /// The end text's fit: the factor that puts it within 0.45 by 0.2 half sizes (each non-positive extent
    /// counts as the size itself).
    static float endtextfactor(float ex, float ey);

private:
    HudItemPtr closeglyph(const HudItemPtr& panel, Vec3 goal, Vec3 scale);

    Hud& hud_;
    GameController& control_;
};

}  // namespace mg
