// The popup pages: at most one at a time on top of the HUD. The promotion page shows one other game of the
// catalogue with a download button that opens its store page; the rating page asks the player to rate the app; the
// game-choice page lists the games of the running collection to switch to. Also the page actions (rate, download)
// and the hidden labels of the other games.
//
// A page is a tree of HUD items under one root item, built in the root's own space (x right, y up, z away from the
// viewer; the promotion and rating backgrounds span -0.5 to 0.5). It slides in from the right and, when closed,
// flies out to the left turning about the vertical axis, and is destroyed once it has arrived. One per running
// game, owned with the rest of the HUD; main thread only.
#pragma once

#include "engine/material.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "hud/zvguic.h"

#include <memory>
#include <string>
#include <vector>

namespace mg {

class GameController;
class Hud;
class HudHost;
struct games;

class PopupPages {
public:
    /// Everything is borrowed and must outlive this.
    PopupPages(Hud& hud, HudHost& host, GameController& control);

    int pageflipcnt = 0;              ///< calls of `nextpage` in this game, also those that showed nothing
    bool defaultwithpreview = false;  ///< pages opened from the HUD offer "Play preview instantly!"

    /// Builds the rating page (special 1) or the promotion page of the next game to promote (any other value);
    /// `popup` says the page opened by itself (the beacon tells).
    void nextpage(bool withpreview, bool popup, int special);
    /// Builds the game-choice page from the shell's `collchoices`.
    void openchoice();
    /// Sends the open page away: it flies out to the left and is destroyed when it has arrived.
    void closepage();
    /// The rating action: stored "trated", beacon, interruption, the app's store page.
    void dorate();
    /// The download action of catalogue entry `index`: beacons around the store page, then the open page closes.
    void download(int index);
    /// The catalogue entry at `index`, or null when there is none.
    const games* entry(int index) const;

    /// Builds the hidden labels of the catalogue's games under the HUD background.
    void createothergames();
    /// Shows the HUD background and shows or hides those labels; nothing while the game is being left.
    void showothergames(bool maybe);
    /// The labels, by catalogue index.
    const std::vector<HudItemPtr>& othergames() const { return othergames_; }

private:
    /// The look of a green button: a label with a filled and an outlined rounded plate behind it.
    struct GreenButton {
        Vec3 labelscale{1};   ///< the label's own scale
        Vec2 half{1, 1};      ///< the plate's half sizes, label units
        float radius = 0;     ///< corner radius
        float thickness = 0;  ///< the outline's half thickness
        float platey = 0;     ///< the plate's height above the label's centre
    };

    HudItemPtr newroot(const std::string& comment);
    HudItemPtr textitem(const HudItemPtr& parent, const std::string& text, const MaterialPtr& material,
                        zvguic::cmd command, int argument, bool collider);
    HudItemPtr glyphbutton(const HudItemPtr& parent, char16_t glyph, zvguic::cmd command, int argument, Vec3 goal,
                           Vec3 scale);
    HudItemPtr backedtitle(const HudItemPtr& root, const std::string& text, zvguic::cmd command, int argument);
    HudItemPtr greenbutton(const HudItemPtr& root, const std::string& text, const GreenButton& look,
                           zvguic::cmd command, int argument);
    HudItemPtr iconitem(const HudItemPtr& parent, const games& e, zvguic::cmd command);
    void ratingpage(const HudItemPtr& root, bool popup);
    void promotionpage(const HudItemPtr& root, const games& e, bool withpreview, bool popup, int special);
    void finishpage(const HudItemPtr& root);

    Hud& hud_;
    HudHost& host_;
    GameController& control_;
    std::vector<HudItemPtr> othergames_;
};

}  // namespace mg
