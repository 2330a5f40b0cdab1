// The base class of every game and of the game collections. The app controller makes one object of a subclass at
// each game switch (through the id table), calls Start() once, Update() once a frame and mydestructor() when the
// game ends, and then drops it. A game fills the hooks; the framework runs the staged start, the frame step in its
// fixed order, the clocks, input, lives, ads, sound and the HUD.
//
// Staged start: frame 0 is Start() (inside the switch); frame 1 only counts; frame 2 runs `pseudostart` (the HUD
// root, the sound clips, materials and atlas, the game's `moxstart`, the promotion check and the HUD build) and then
// the full frame step, which every later frame runs.
//
// Ownership: the object owns its parts (input, clocks, play time and lives, ad policy, builders, sound, HUD); the
// app controller and the framework services are borrowed and outlive it. Everything a game puts into the scene is
// destroyed at the next switch. Main thread only.
#pragma once

#include "assets/cacher.h"
#include "assets/font.h"
#include "assets/shape_builder.h"
#include "assets/standard_materials.h"
#include "assets/text_objects.h"
#include "assets/texture_atlas.h"
#include "framework/ad_policy.h"
#include "framework/game_clocks.h"
#include "framework/game_sound.h"
#include "framework/play_time.h"
#include "framework/tap_input.h"
#include "hud/game_state.h"
#include "hud/hud.h"
#include "hud/hud_actions.h"
#include "hud/hud_host.h"
#include "hud/hud_menus.h"
#include "hud/hud_state.h"
#include "hud/popup_pages.h"
#include "shell/game.h"

#include <string>

namespace mg {

class AdProvider;
class GameController;
class GamesService;
class Input;
class LinkOpener;
class RandomSeeding;

/// The app-wide services every game uses beside the app controller; owned by the app, borrowed by each game.
struct FrameworkServices {
    const Input& input;          ///< touches, mouse and keys of the frame
    AdProvider& ads;             ///< interstitials and rewarded videos
    GamesService& gamesService;  ///< sign-in
    LinkOpener& links;           ///< the system's URL opener (share and store links)
    Cacher& cache;               ///< the build cache, kept across games
    RandomSeeding& random;       ///< the engine's random numbers, reseeded at every deferred start
    std::string adPublisherKey;  ///< switches the ad provider on; never logged
    int debugPattern = 178;      ///< the eight hidden taps of the pause menu, oldest in the highest bit
};

/// What every game class is constructed with.
struct ZevContext {
    GameController& control;
    FrameworkServices& services;
};

class ZevController : public Game, public HudActions, public HudHost {
public:
    /// Seconds of real time between two frames beyond which the watchdog reports a stall.
    static constexpr double kStallSeconds = 0.5;

    /// Field defaults only: touches neither the scene nor the app controller.
    explicit ZevController(const ZevContext& context);
    ~ZevController() override;
    ZevController(const ZevController&) = delete;
    ZevController& operator=(const ZevController&) = delete;

    // --- Hooks, in slot order; each does nothing (or gives the default) unless a game overrides it.

    /// Collections list their games into the app controller's `collchoices`.
    virtual void createmenu() {}
    /// A collection has started in this run (`zvg::iscollection`).
    virtual bool iscollection() const;
    /// This is the all-games collection "call".
    virtual bool isprimary() const;
    /// Sets the eight theme colours.
    virtual void presetpreset();
    /// Recolours the theme (`theme.guiprimary`, `theme.guifgprimary`) before the GUI materials are made.
    virtual void preset() {}
    /// Extra share payload pairs, such as "&s=" and the score.
    virtual std::string getshareamp() { return {}; }
    /// Applies a render quality level.
    virtual void forcequal(int /*qual*/) {}
    /// The end panel's lost text; may hold "\n".
    virtual std::string text_gameover() { return "GAME OVER"; }
    /// The end panel's won text; may hold "\n".
    virtual std::string text_won() { return "YOU WON"; }
    /// The game's materials, clips and atlas tiles, before the atlas is packed.
    virtual void makeMaterials() {}
    /// The game's template objects, right after the atlas is packed.
    virtual void makePrefab() {}
    /// Migrates or seeds stored values after this id's values were loaded; `upgrade` is false on its first start.
    void fixsettings(bool /*upgrade*/) override {}
    /// Builds the scene and sets what the HUD build reads, once, on the deferred-start frame.
    virtual void moxstart() {}
    /// The game's frame.
    virtual void moxupdate() {}
    /// The game's id ("moxc1", "call").
    virtual std::string pbundleroot() const = 0;
    /// `pbundleroot`.
    std::string pbundle() const override { return pbundleroot(); }

    // --- What the app controller drives.

    void Start() override;
    void Update() override;
    void mydestructor() override;
    bool quitting() const override { return quitting_; }
    int gameover() const override { return state.gameover; }
    bool want_share() const override { return state.want_share; }
    bool dbg_alwaysupdatescreen() const override { return draw.dbg_alwaysupdatescreen; }
    int getplaytime() override;
    void clearhud() override { hud.clearhud(); }

    // --- Services for games and the HUD.

    /// Engine seconds of the current frame.
    double now() const;
    /// Switches to game `id` at once, nested in this frame; this game is being left from then on.
    void gotogame(const std::string& id) override;
    /// Switches debug mode and stores it.
    void setdebug(bool on);
    /// Beacon "&f=share", then the share link of this game's payload is opened.
    void share();
    /// The share payload: "s/p=" id "&b=call&id=" user "&t=" game clock "&pf=a" and `getshareamp()`.
    std::string sharepayload();
    /// Queues a beacon of the event suffix `x`.
    void appbeamps(const std::string& x);
    /// Keeps drawing for at least `seconds` more.
    void happenmore(double seconds = 0.05) override;
    /// Whether world `n` is open: always when the game has no worlds.
    bool isworldunlocked(int n) const override;
    /// Opens world `n` for good.
    void unlockword(int n);
    /// Deactivates, then destroys.
    static void hdestroy(GameObject o);
    /// Debug mode (the stored key "debug").
    bool dodebug() const;
    /// The debug line, for a state a game did not expect; nothing is aborted.
    void zvabort(const std::string& line) { zvdebug(line); }
    /// Applies quality level `newqual` through `forcequal` when it differs from the last one.
    void setqual(int newqual);
    /// Toggles whether the banner strip lies over a full-screen view (`bannerinscreen`).
    void removebanners();
    /// The window gained or lost the focus: a beacon, then the memory clean-up. The platform's focus events do
    /// not reach a game object, so nothing calls it.
    void onfocus(bool hasFocus);
    /// The app was paused or resumed: a beacon, then the memory clean-up; like `onfocus`, nothing calls it.
    void onpause(bool pauseStatus);

    // HudActions and HudHost.
    std::string thisgamename() override;
    bool ispreview() override;
    void zvdebug(const std::string& line) override;
    int playseconds() const override { return playtime.playseconds; }
    int curfps() const override { return clocks.curfps; }
    int realfps() const override { return clocks.realfps; }
    bool canre() const override { return ads.canre(); }
    void showre(rewards whattoget) override { ads.showre(now(), whattoget); }
    void MaybeShowInterstitial(bool rewarded) override { ads.MaybeShowInterstitial(now(), rewarded); }
    void showadsinterstitial() override { ads.showadsinterstitial(now()); }
    void showadtestscreen() override { ads.showadtestscreen(); }
    void disturbed() override { ads.lastdisturb = now(); }
    int timesincelastinterstitial() override { return ads.timesincelastinterstitial(); }
    void flushactivity() override;
    void playclick() override { sound.playsound(materials.audio_guibutton); }
    void openurl(const std::string& url) override;
    TexturePtr loadtexture(const std::string& name) override;
    void preloadtextures(const std::vector<std::string>& names) override;

    // --- Parts and fields.

    GameController& control;      ///< the app controller
    FrameworkServices& services;  ///< the app-wide services

    GameState state;         ///< what the game writes and the HUD reads: `gameover`, `score`, texts, flags
    int lgameover = -10;     ///< `gameover` as the previous frame step left it; -10 so that the first change counts
    TapInput input;          ///< contacts, taps, gestures
    GameClocks clocks;       ///< game clock, frame steps, counters
    PlayTime playtime;       ///< active play seconds
    LivesKeeper livescheck;  ///< regeneration and saving of lives, coins and seed
    DrawRequest draw;        ///< this game's part of drawing on demand
    ScreenCheck screen;      ///< screen size in inches at the last check
    ThemeColors theme;       ///< the colours the GUI materials are made from
    font fontq;              ///< the glyph font
    StdMaterials materials;  ///< shaders, standard materials and the click
    TextureAtlas atlas;      ///< the game's tiles and the atlas material
    ShapeBuilder shapes;     ///< boxes, solids and flat GUI shapes
    TextObjects texts;       ///< text objects
    GameSound sound;         ///< the effect clips and the game's audio source
    AdPolicy ads;            ///< ad timing, rewards, interruptions
    MaterialPtr simplenonbumped;  ///< a plain lit material for games
    MaterialPtr simplebumped;     ///< a plain bumped material for games
    Hud hud;                      ///< HUD items, build, layout and animation
    HudMenus menus;               ///< developer menu, pause menu, end panel
    PopupPages pages;             ///< promotion, rating and game-choice pages
    HudState hudstate;            ///< visibility rules, counters, tap routing and commands

    float bannermul = 1.1f;  ///< margin factor on the banner height
    int currqual = -1;       ///< quality level last applied by `setqual`
    int normalqual = 2;      ///< strength of the atlas normal map
    std::string strcenter_last, strtopright_last, strtopleft_last, strtopcenter_last;  ///< HUD texts shown

protected:
    /// One frame step, in its fixed order (`Update2`).
    void Update2();

private:
    class HudTaps;

    void pseudostart();
    void xonstart();
    bool stagedstart();
    void xonupdate();
    void pauseclocks();
    void gameoverchanges();
    void xafterupdate();
    void showtext(const HudItemPtr& slot, const std::string& text, std::string& shown);
    void RequestBanner();
    void startbeacons();
    std::string bool_text(bool b) const { return b ? "True" : "False"; }

    bool quitting_ = false;  ///< the game ended itself or asked for a switch
};

}  // namespace mg
