// The banner strip and the ad flags that outlive a game: where the strip is, how big, the placeholder block drawn
// in it, and the ad wishes and availabilities that the framework's ad policy keeps. No banner ad is ever asked for;
// the strip stays reserved and shows the placeholder. Owned by the app controller as `control.banner` and
// `control.ads`.
#pragma once

#include "engine/material.h"
#include "engine/scene.h"

namespace mg {

/// Banner position code.
enum class adpos { none = 0, top = 1, bottom = 2 };

/// Where the banner strip is and the placeholder's build inputs.
struct BannerGeometry {
    bool adsontop = false;                ///< the strip is at the top
    bool adsonbottom = false;             ///< the strip is at the bottom
    bool bannerinscreen = true;           ///< the strip covers a full-screen view (true) or the view shrinks beside it
    float bannerwidth = 0;                ///< strip width, density-independent units (pixels = value x dpi / 160)
    float bannerheight = 0;               ///< strip height, density-independent units
    float bannerwidthnorm = 0;            ///< placeholder half width, HUD units; read by the HUD layout
    adpos padsize = adpos::none;          ///< banner position code, a fixed value
    adpos bpadsize = adpos::none;         ///< `padsize` at the last placeholder build
    adpos apg = adpos::none;              ///< `padsize` at the last HUD layout
    int xadsize = 0, yadsize = 0;         ///< banner size figures, fixed values
    int bxadsize = 0, byadsize = 0;       ///< their values at the last placeholder build
    int nxadsize = 100, nyadsize = 100;   ///< no reader
    float bscrwidth = 0, bscrheight = 0;  ///< usable screen size at the last placeholder build, pixels
    GameObject ZVBANNER;                  ///< the placeholder block, child of the HUD root
    MaterialPtr material_adblock;         ///< the placeholder's material, remade at every game's deferred start

    /// Banner placement at every game start: the strip goes to the bottom.
    void placeatbottom() {
        adsontop = false;
        adsonbottom = true;
    }
};

/// Ad wishes and availabilities, kept across game switches.
struct AdFlags {
    bool ad_available_inter = false;   ///< an interstitial is loaded
    bool ad_available_incent = false;  ///< a rewarded video is loaded
    bool ad_want_inter = false;        ///< an interstitial is wanted
    bool ad_want_incent = false;       ///< a rewarded video is wanted
    bool ad_anytime_inter = false;     ///< forces the interstitial wish for the running game
    bool ad_anytime_incent = false;    ///< forces the rewarded-video wish for the running game
    bool is_online = false;            ///< the device has a network route; refreshed by the 3 s check
};

}  // namespace mg
