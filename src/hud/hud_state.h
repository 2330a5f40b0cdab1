// The HUD's state from frame to frame: which panel is open (the menu flags), what the standard items show (the
// visibility rules and the counter texts), where a tap goes (tap routing) and what each item command does.
//
// One per running game, owned with the rest of the HUD. Every call runs on the main thread inside the frame step,
// in this order: `handlegui` at the end of the input step, `checkothergames` after the clocks, and at the end of
// the frame `handlecoinsetc`, then `activategui`, then the layout. So a hit latched by a tap is seen by the game's
// own frame in the same frame, and the framework's own buttons are consumed in the same frame too.
#pragma once

#include "engine/math.h"
#include "engine/scene.h"
#include "hud/zvguic.h"

#include <memory>
#include <string>

namespace mg {

class GameController;
class Hud;
class HudHost;
class PopupPages;
struct GameState;

/// Where a queued tap is; the framework's tap list implements it.
class TapQueue {
public:
    virtual ~TapQueue() = default;
    /// Whether a tap is queued.
    virtual bool empty() const = 0;
    /// The oldest queued tap's screen position, pixels from the bottom left.
    virtual Vec2 firstscreenpos() const = 0;
    /// Removes the oldest queued tap.
    virtual void popfirst() = 0;
    /// A tap went to the HUD: the press no longer counts as a click for the game (`clicktype` := 0).
    virtual void consumed() = 0;
};

class HudState {
public:
    /// Everything is borrowed and must outlive this. The menu flags it keeps are the HUD's (`hud.menu_paused`).
    HudState(Hud& hud, PopupPages& pages, HudHost& host, GameController& control);

    // What the counters showed last; -1 so that the first refresh builds every numeric counter.
    int disp_last_coins = -1;
    int disp_last_lives = -1;
    int disp_last_moves = -1;
    int disp_last_score = -1;
    int disp_last_nls = -1;       ///< seconds to the next life
    std::string disp_last_debug;  ///< the debug counter's text

    /// The visibility rules of the standard items; consumes the hits of the sound, pause, developer and
    /// game-list buttons.
    void activategui();
    /// Every top-level item becomes inactive; children keep their flag.
    void hidegui();
    /// Rebuilds the counter texts whose values changed.
    void handlecoinsetc();
    /// Handles the first hit among rating, life video, coins video and the two preview buttons; nothing while
    /// the game is being left.
    void checkothergames();
    /// Routes queued taps to HUD items (GUI camera first, then the main camera) and runs their commands.
    void handlegui(TapQueue& taps);
    /// Closes every menu: a game calls it when it starts a new round.
    void resetmenu();
    /// What a tap on an item with this command does.
    void runcommand(const zvguic& item);
    /// The close rule: the developer menu, else the open page, else the end panel, else the pause menu.
    void closerule();

    /// The item a ray hit `object` belongs to: the first live registered item whose object is it or, failing
    /// that, one of its ancestors (innermost first); null when none.
    HudItemPtr finditem(GameObject object) const;

    /// The lives counter's text: the time glyph and m:ss while no life is left (`nextlife` > 0), else the heart
    /// and the count.
    static std::string livestext(int shown, int nextlife);

private:
    // The visibility rules' steps, in their order.
    void showtexts();     ///< the four texts and the counters
    void showbar();       ///< the bar buttons, unless the pause menu is open
    void showsound();     ///< a hit on either sound button mutes or unmutes; then the one that applies
    void showmenus();     ///< pause and developer toggles, the open menu, or the end panel and play button
    void hideforstate();  ///< what play without bar buttons, an offline device and the map arrows hide
    void showpreview();   ///< the preview buttons of a game started for a preview
    bool nolivesleft() const;

    /// The object a tap at `pixel` hits: the HUD (GUI camera, layer 5) first, then the world (main camera).
    GameObject tapped(Vec2 pixel) const;

    Hud& hud_;
    PopupPages& pages_;
    const GameState& state_;
    HudHost& host_;
    GameController& control_;
};

}  // namespace mg
