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

#include "engine/math.h"
#include "engine/scene.h"

#include <memory>
#include <string>
#include <vector>

namespace mg {

class GameController;
class Hud;
class HudHost;
class ShapeBuilder;
class TextObjects;
class zvguic;
struct games;
struct GameState;
class StdMaterials;

/// The builders a page is made with; borrowed from the running game.
struct PageBuilders {
    Scene& scene;
    TextObjects& text;
    ShapeBuilder& shapes;
    StdMaterials& materials;
};

class PopupPages {
public:
    /// Everything is borrowed and must outlive this.
    PopupPages(Hud& hud, const PageBuilders& builders, GameState& state, HudHost& host, GameController& control);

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
    const std::vector<std::shared_ptr<zvguic>>& othergames() const { return othergames_; }

    /// The texture of a game's icon, "s/" + id + "-512x512", or none; the framework supplies it.
    std::function<TexturePtr(const std::string& name)> icontexture;

private:
    std::shared_ptr<zvguic> newroot(const std::string& comment);
    std::shared_ptr<zvguic> textitem(const std::shared_ptr<zvguic>& parent, const std::string& text, int command,
                                     int argument, bool collider);
    std::shared_ptr<zvguic> glyphbutton(const std::shared_ptr<zvguic>& parent, char16_t glyph, int command,
                                        int argument, Vec3 goal, Vec3 scale);
    GameObject backedtitle(const std::string& text);
    std::shared_ptr<zvguic> greenbutton(const std::shared_ptr<zvguic>& parent, const std::string& text,
                                        Vec2 halfsize, float radius, float thickness, Vec3 platepos, float textscale);
    std::shared_ptr<zvguic> iconitem(const std::shared_ptr<zvguic>& parent, const std::string& shortid);
    void ratingpage(const std::shared_ptr<zvguic>& root, bool popup);
    void promotionpage(const std::shared_ptr<zvguic>& root, int index, bool withpreview, bool popup, int special);
    void finishpage(const std::shared_ptr<zvguic>& root);

    Hud& hud_;
    PageBuilders b_;
    GameState& state_;
    HudHost& host_;
    GameController& control_;
    std::vector<std::shared_ptr<zvguic>> othergames_;
};

}  // namespace mg
