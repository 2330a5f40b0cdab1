// One HUD item: a button, counter, label, menu, end panel or popup page on screen. The HUD is retained: an item
// owns one scene object under the HUD root (or under its parent item's object), carries a goal transform that the
// layout assigns, and its current transform, which the animation pass moves toward the goal and writes to the
// object. Tap routing turns a tap on the object into a latched `hit` or a command.
//
// Ownership: items are shared. The HUD's item list holds every registered item; fields such as `button_play` and
// a child's `parent` hold them too. A parent does not keep its kids alive (the list does), so there is no cycle.
// Main thread only.
#pragma once

#include "engine/math.h"
#include "engine/scene.h"

#include <memory>
#include <string>
#include <vector>

namespace mg {

struct zvguic;
/// Shared handle to a HUD item.
using HudItemPtr = std::shared_ptr<zvguic>;

/// One HUD item (the name is the HUD's own: zev GUI component).
struct zvguic {
    /// What a tap on the item does; stored as int.
    enum class cmd : int {
        nop = 0,                   ///< the tap only latches `hit`, for the owner to poll
        nextp = 1,                 ///< promotion page of the next game, offering a preview
        nextnp = 2,                ///< the same without the preview offer
        prev = 3,                  ///< nothing
        playnow = 4,               ///< switch to the catalogue game `argument`
        close = 5,                 ///< close the developer menu, else the page, else the end panel or pause menu
        reallyclose = 6,           ///< leave the pause state, then close
        rate = 7,                  ///< the rating action, then close
        download = 8,              ///< the store page of the catalogue game `argument`
        dev_off = 9,               ///< nothing
        dev_adsoff = 10,           ///< cycle the banner position
        dev_adsoff2 = 11,          ///< toggle the banner over the view
        dev_reset = 12,            ///< delete every stored key and start anew
        dev_adsvideo = 13,         ///< show a rewarded video that grants nothing
        dev_adsinterstitial = 14,  ///< show an interstitial at once
        dev_coins7 = 15,           ///< seven coins more
        dev_lives = 16,            ///< one life more
        dev_prevon = 17,           ///< promotion pages offer previews
        dev_adtest = 20,           ///< the ad provider's test screen
        dev_togdebug = 21,         ///< toggle debug mode
    };

    /// Transition length the animation pass starts moves with, seconds.
    static constexpr float kTransitionSeconds = 0.25f;

    zvguic();

    // Bar layout.
    int guipos = 0;           ///< rank in the button bar; 0 = not in the bar (reassigned by every layout)
    int lyno = 0;             ///< running index among the active bar items; kept while inactive
    bool lastactive = false;  ///< `active` as the previous layout saw it
    bool replace = true;      ///< the layout must assign this item's goal again

    // Tree.
    std::vector<std::weak_ptr<zvguic>> kids;  ///< child items in the order they were added
    HudItemPtr parent;                        ///< parent item; null for a top-level item

    // Behaviour.
    cmd command = cmd::nop;    ///< what a tap does
    int argument = 0;          ///< the command's parameter (a catalogue index on pages)
    GameObject o;              ///< the item's scene object
    bool active = false;       ///< the item should be shown
    bool hit = false;          ///< a tap landed on it; `nop` items keep it until the owner clears it
    bool die = false;          ///< destroy the item once its movement has finished
    bool fromactive = false;   ///< `active` when the current transition began
    bool finished = false;     ///< at its goal and not wobbling this frame
    std::string comment;       ///< debug label ("page" and a number on pages)
    bool nonblocking = false;  ///< when shown top-level, does not put the game in menu state
    bool nowobble = true;      ///< false would keep the animation pass running every frame

    // Transform: goal, current (with rates nothing integrates), and the current transition's ends.
    Vec3 goalposition{0};                                      ///< local position under the parent's object, HUD units
    Vec3 goalrotation{0};                                      ///< local Euler angles, degrees
    Vec3 goalscale{1};                                         ///< local scale
    Vec3 currrotation{0}, currrotationm{0}, currrotationa{0};  ///< rotation, its rate and acceleration
    Vec3 currposition{0}, currpositionm{0}, currpositiona{0};  ///< position, velocity and acceleration
    Vec3 currscale{0}, currscalem{0}, currscalea{0};           ///< scale, its rate and acceleration
    Vec3 fromrotation{0}, fromposition{0}, fromscale{0};       ///< values when the transition began
    Vec3 torotation{0}, toposition{0}, toscale{0};             ///< goal values the transition runs to

    // Timing; engine seconds unless said otherwise.
    double lastmove = 0;    ///< engine time of the item's last animation update; 0 = never
    double clicktime = 0;   ///< set by the constructor only
    float progress = 0;     ///< seconds left of the current transition
    double attentiont = 0;  ///< engine time until which the item wobbles
    float progmax = 1;      ///< length of the current transition, seconds
    float progresss = 0;    ///< eased transition value, 0.5 - 0.5 cos(pi progress / progmax)
    bool ismoving = false;  ///< not yet at the goal
    bool resetpos = false;  ///< put at its slide-in start while appearing; cleared on arrival
    bool invisible = true;  ///< the object is hidden
    bool inited = false;    ///< `doinit` has run

    /// Starts or extends a wobble of `more` seconds at engine time `now`: nothing when a longer one runs already.
    void attention(double now, float more);
    /// Once per item: the goal becomes the start, end and current transform; `invisible` = not `active`.
    void doinit();
    /// `doinit`, then the transition starts at the goal (the current values stay once inited).
    void starthere();
    /// Destroys the object (if any) and marks every kid to die, last kid first.
    void goodbye();
    /// Half sizes of the object's mesh bounds times `goalscale`; zero without a mesh.
    Vec3 ext() const;
    /// Fits the mesh uniformly into half sizes sx by sy: goal scale (f, f, f); px, py get the fitted half sizes.
    float zdoscale(float sx, float sy, float& px, float& py);
};

/// The uniform factor that fits extents (ex, ey) into half sizes (sx, sy); a non-positive extent counts as 1.
float fitfactor(float ex, float ey, float sx, float sy);

/// Whether `a` or any item above it has `die` set or `active` clear; false for a null item.
bool isdeadgui(const zvguic* a);

}  // namespace mg
