// What the HUD's commands, menus and pages ask of the running game beyond the game state record: ads, the game
// switch, the click, the world lock, the activity clock and the system's URL opener. The game base class
// implements it beside `HudActions`. Every call runs at once, on the main thread, inside the frame step.
#pragma once

#include "engine/texture.h"

#include <string>
#include <vector>

namespace mg {

/// What a rewarded video grants when it has been watched.
enum class rewards { none = 0, life = 1, coins100 = 2 };

class HudHost {
public:
    virtual ~HudHost() = default;

    /// A switch or exit is under way: the HUD takes no more taps and polls no more buttons.
    virtual bool quitting() const = 0;
    /// Asks the shell to switch to game `id`; at most once per game (sets `quitting`).
    virtual void gotogame(const std::string& id) = 0;
    /// The app's active play seconds, as last flushed (`playseconds`).
    virtual int playseconds() const = 0;
    /// Frame steps in the previous second (`curfps`).
    virtual int curfps() const = 0;
    /// Frames drawn in the previous second (`realfps`).
    virtual int realfps() const = 0;

    /// Whether a rewarded video can be offered now (`canre`).
    virtual bool canre() const = 0;
    /// Starts a rewarded video that grants `whattoget` three seconds later (`showre`).
    virtual void showre(rewards whattoget) = 0;
    /// The interstitial gate: online, allowed, the interruption rule, lives, spacing.
    virtual void MaybeShowInterstitial(bool rewarded) = 0;
    /// Shows an interstitial at once (`showadsinterstitial`).
    virtual void showadsinterstitial() = 0;
    /// Opens the ad provider's test screen; nothing where it has none.
    virtual void showadtestscreen() = 0;
    /// Marks an interruption of the player now (`lastdisturb` := now).
    virtual void disturbed() = 0;
    /// Active seconds since the last interstitial (flushes the activity counter first).
    virtual int timesincelastinterstitial() = 0;
    /// Flushes the play seconds not yet counted and restarts the activity clock (`userdidsomething`,
    /// `flushuserdid`, then `unflushedactivity` := 0).
    virtual void flushactivity() = 0;

    /// Plays the GUI click unless sound is muted.
    virtual void playclick() = 0;
    /// Whether world `tower` of the running game is unlocked (`isworldunlocked`).
    virtual bool isworldunlocked(int tower) const = 0;
    /// Asks the system to open a URL (a store page).
    virtual void openurl(const std::string& url) = 0;
    /// The built-in texture of that name (a game's icon, "s/" + id + "-512x512"), or none.
    virtual TexturePtr loadtexture(const std::string& name) = 0;
    /// Readies the built-in textures of these names, so that loadtexture finds them; each is decoded at its first
    /// draw.
    virtual void preloadtextures(const std::vector<std::string>& /*names*/) {}
};

}  // namespace mg
