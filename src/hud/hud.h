// The HUD of the running game: its item tree under the one HUD root, the standard buttons, counters and labels,
// the HUD's size on the screen, where every standard item goes (a bottom bar in portrait, a left bar in
// landscape) and the animation that glides items to their goals, shows, hides and removes them.
//
// The HUD is declarative: builders create an item with its object, goal, flags and command and register it
// (`addtohud`); only `positiongui` moves items. Each frame the framework calls, at the end of the frame step:
// `sethud`, then the counters and visibility rules, then `positiongui`.
//
// Ownership: one Hud per running game, owned by the game; it is rebuilt at every game start. It borrows the scene,
// the app controller's camera rig and banner geometry, the game's builders, the game state record and the game's
// actions, all of which must outlive it. The HUD root object (`rig.ZVHUD`) is the app's and outlives every game;
// the item objects do not. Main thread only.
#pragma once

#include "assets/shape_builder.h"
#include "assets/standard_materials.h"
#include "assets/text_objects.h"
#include "engine/scene.h"
#include "hud/game_state.h"
#include "hud/hud_actions.h"
#include "hud/zvguic.h"
#include "shell/banner.h"
#include "shell/camera_rig.h"

#include <functional>
#include <string>
#include <vector>

namespace mg {

/// What the HUD borrows; everything must outlive the Hud.
struct HudContext {
    Scene& scene;
    CameraRig& rig;                 ///< HUD root, main camera, usable screen; receives the HUD's half sizes
    BannerGeometry& banner;         ///< the banner strip the layout keeps clear
    TextObjects& text;              ///< text objects; the Hud installs its button dressing there
    ShapeBuilder& shapes;           ///< flat GUI shapes and the grey cube
    const StdMaterials& materials;  ///< the GUI materials, read at each build
    const GameState& state;         ///< the running game's state
    HudActions& actions;            ///< what the HUD asks of the game
};

/// The builders of the two menus the standard HUD build calls between its bar buttons and the back button.
struct MenuBuilders {
    std::function<void()> devmenu;    ///< builds and registers `button_devmenu` with its rows
    std::function<void()> pausemenu;  ///< builds and registers `button_pausemenu` (and `button_gameslist`)
};

class Hud {
public:
    /// HUD scale: the GUI camera magnifies by it, the root's scale divides by it.
    static constexpr float HUDSCALE = 4;
    /// The GUI layer, drawn by the GUI camera only.
    static constexpr int kLayer = 5;

    explicit Hud(const HudContext& context);
    ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // --- Item tree.

    /// Registers a top-level item: listed, given an empty object if it has none, its object deactivated and hung
    /// under the HUD root on the GUI layer.
    void addtohud(const HudItemPtr& a);
    /// Registers a child item: as above, then it joins `parent`'s kids, becomes active (its visibility follows the
    /// parent's object) and its object hangs under the parent's object.
    void addtohud(const HudItemPtr& parent, const HudItemPtr& a);
    /// Re-parents `child` under `parent` keeping local values, then gives its whole subtree `parent`'s layer.
    static void childparent(GameObject child, GameObject parent);
    /// Sets the layer of `o` and of everything under it.
    static void ChangeLayersRecursively(GameObject o, int n);
    /// Hangs an item's (replaced) object under the HUD root again.
    void fixparenthud(zvguic& r);
    /// Fits `o`'s mesh uniformly into half sizes sx by sy at once: local scale (f, f, 1).
    static void odoscale(GameObject o, float sx, float sy);
    /// The back panel of menus and pages: spans -0.5..0.5 in x and y, 0.035 behind its parent's plane.
    GameObject myback();
    /// Dresses a flat glyph or shape as a button: button colours, the glyph rescaled to 0.5, optionally a plate
    /// behind (`background`), an outline (`border`) and a diagonal bar (`strike`), and a 0.9375 square tap target.
    /// `round` gives the plate corner radius 0.5 (else 0.25); `prop` and `center` go to the rescale.
    void addrealback(GameObject main, bool round, bool prop, bool center, bool background, bool strike, bool border);
    /// `addrealback(main, false, true, true, true, false, false)`.
    void addbutback(GameObject main) { addrealback(main, false, true, true, true, false, false); }
    /// A square rounded outline around an object's mesh, hung under it.
    void addback(GameObject o);
    /// The game switch's part: every listed item's object destroyed, the list emptied.
    void clearhud();

    // --- Construction.

    /// The deferred start's preparation of the HUD root, before the game's start hook: made once per app run,
    /// on the GUI layer, deactivated, hung under the main camera at `huddist`; `hudvisible` cleared.
    void preparehudroot();
    /// Builds and registers the standard HUD: background, play button, title, texts, counters, the bar buttons,
    /// the two menus (through `menus`) and the back button. Reads `towerprice`, `numcoinsvideo` and the game's
    /// catalogue name now.
    void buildhud(const MenuBuilders& menus);
    /// A glyph button: the text fitted into 1 by 1 on a rounded square plate with a 0.9375 square tap target.
    GameObject glyphbutton(const std::string& text);
    /// A text slot: a copy of the cached text object, 1 unit high, with a box collider.
    GameObject textslot(const std::string& text);

    // --- Geometry, layout and animation; once a frame.

    /// Sizes the HUD to the screen: shows the root on its first run, sets the HUD's half sizes, the root's scale
    /// and the hidden margins and inner sizes.
    void sethud();
    /// Change detection; the layout of the standard items when something changed; then the animation pass when
    /// anything moves. `now` is the frame's engine time, `diffr` the seconds since the previous frame step.
    /// Does nothing while the HUD root is inactive.
    void positiongui(double now, double diffr);

    /// HUD half width and half height (held by the camera rig).
    float gui_width() const { return rig_.gui_width; }
    float gui_height() const { return rig_.gui_height; }
    /// The HUD root object.
    GameObject hudroot() const { return rig_.ZVHUD; }

    // --- Geometry fields.
    float gui_buttonsize = 0.1f;  ///< size of a bar button
    float gui_widthinner = 0;     ///< half width left free by the bar
    float gui_heightinner = 0;    ///< half height left free by the bar
    float gui_hidebottom = 0;     ///< below this y an item is off screen, banner included
    float gui_hidetop = 0;        ///< above this y an item is off screen, banner included
    float huddist = 0.75f;        ///< distance of the HUD plane from the main camera
    float squaresafe = 0.8f;      ///< scale of the pause menu, developer menu and pages
    bool newhud = true;           ///< the HUD is sized by the screen's aspect (the only mode)
    bool hudvisible = false;      ///< the HUD root has been shown in this game
    float last_gui_width = 0;     ///< HUD half width the change detection saw last
    float last_gui_height = 0;    ///< HUD half height the change detection saw last
    bool changemore = false;      ///< an item had not arrived at the end of the last pass
    bool softmove = true;         ///< `reaim` brakes softly (see steering.h)
    bool dbg_blinkgui = false;    ///< moving items blink; nothing sets it

    // --- Menu flags (the tap routing and visibility rules keep them; the layout reads them).
    bool menu_paused = false;  ///< the pause menu is open
    bool menu_won = false;     ///< the end panel is wanted
    bool menu_dev = false;     ///< the developer menu is open
    bool inmenu = false;       ///< some blocking top-level item is shown

    // --- The item list: every registered item in registration order (tap routing takes the first match).
    std::vector<HudItemPtr> zvguilist;

    // --- The standard items, rebuilt for every game. Who reads a hit is noted where a tap latches one.
    HudItemPtr button_background;        ///< grey backdrop; carries `button_back` and the other-games labels
    HudItemPtr button_play;              ///< round play button (hit: the game)
    HudItemPtr button_title;             ///< the game's catalogue name above the play button
    HudItemPtr button_won;               ///< end panel (a placeholder until the first end)
    HudItemPtr button_counterlives;      ///< lives counter
    HudItemPtr button_debug;             ///< frame rate counter, in debug mode
    HudItemPtr button_countercoins;      ///< coins counter
    HudItemPtr button_countermoves;      ///< moves-left counter
    HudItemPtr button_counterscore;      ///< score counter
    HudItemPtr button_topright;          ///< text of `strtopright`
    HudItemPtr button_topleft;           ///< text of `strtopleft`
    HudItemPtr button_topcenter;         ///< text of `strtopcenter`
    HudItemPtr button_center;            ///< text of `strcenter`
    HudItemPtr button_preview_download;  ///< store page of a previewed game (hit: the framework)
    HudItemPtr button_restart;           ///< restart (hit: the game)
    HudItemPtr button_share;             ///< share (hit: the game)
    HudItemPtr button_dev;               ///< opens the developer menu, in debug mode (hit: the framework)
    HudItemPtr button_nextlevel;         ///< next level (hit: the game)
    HudItemPtr button_mapislocked;       ///< lock mark with the world's price, a child of the play button
    HudItemPtr button_nextmap;           ///< next world (hit: the game)
    HudItemPtr button_prevmap;           ///< previous world (hit: the game)
    HudItemPtr button_pause;             ///< opens and closes the pause menu (hit: the framework)
    HudItemPtr button_rating;            ///< star: rate the app (hit: the framework)
    HudItemPtr button_lifevideo;         ///< a video for a life (hit: the framework)
    HudItemPtr button_coinsvideo;        ///< a video for coins (hit: the framework)
    HudItemPtr button_toplist;           ///< top list (hit: the game)
    HudItemPtr button_soundon;           ///< sound is on; a tap mutes (hit: the framework)
    HudItemPtr button_soundoff;          ///< sound is off; a tap unmutes (hit: the framework)
    HudItemPtr button_devmenu;           ///< developer menu
    HudItemPtr button_pausemenu;         ///< pause menu
    HudItemPtr button_gameslist;         ///< pause menu's game-list button; null unless a collection lists 2+
    HudItemPtr button_preview_close;     ///< pause menu's empty preview-close child (hit: the framework)
    HudItemPtr button_back;              ///< "back" label, carried by the background
    HudItemPtr button_page0;             ///< the open popup page; null when none

    // The borrowed parts, for the menus and pages built on this HUD.
    Scene& scene() const { return scene_; }
    CameraRig& rig() const { return rig_; }
    BannerGeometry& banner() const { return banner_; }
    TextObjects& text() const { return text_; }
    ShapeBuilder& shapes() const { return shapes_; }
    const StdMaterials& materials() const { return materials_; }
    const GameState& state() const { return state_; }
    HudActions& actions() const { return actions_; }

private:
    // Layout steps (positiongui).
    bool detectchange();
    void layoutrules();
    void layouttitle();
    void layoutcounters();
    void layoutbar();
    // Animation pass and its removal of dead items.
    void animate(double now, double diffr);
    void removedead();

    HudItemPtr makeitem(GameObject o, bool active, bool nonblocking);
    void debug(const std::string& line) const { actions_.zvdebug(line); }

    Scene& scene_;
    CameraRig& rig_;
    BannerGeometry& banner_;
    TextObjects& text_;
    ShapeBuilder& shapes_;
    const StdMaterials& materials_;
    const GameState& state_;
    HudActions& actions_;
};

}  // namespace mg
