/*
 * Decides which HUD items are active from the game state, the menu flags and the player's taps.
 * `handlegui` turns a tap into an item by raycast, then either runs the item's command at once or
 * leaves `hit` set for `activategui` and `checkothergames` to consume. `activategui` switches the
 * top-level items off and applies its rules in order, so a later rule overrides an earlier one.
 * `handlecoinsetc` separately rebuilds the counter texts whose values have changed. The layout
 * notices both kinds of change through the items' `active` and `replace` flags.
 */
#include "hud/hud_state.h"

#include "assets/font.h"
#include "engine/raycast.h"
#include "hud/game_state.h"
#include "hud/hud.h"
#include "hud/hud_host.h"
#include "hud/popup_pages.h"
#include "hud/zvguic.h"
#include "platform/store.h"
#include "shell/game_controller.h"
#include "shell/zvg.h"

#include <fmt/core.h>

namespace mg {

namespace {

/// Ray length of a tap, world units.
constexpr float kTapReach = 1000;

void setactive(const HudItemPtr& item, bool on) {
    if (item) item->active = on;
}
bool isactive(const HudItemPtr& item) { return item && item->active; }
/// Clears a latched hit and says whether there was one.
bool takehit(const HudItemPtr& item) {
    // Clearing the latch makes one tap act once, however often the caller runs.
    if (!item || !item->hit) return false;
    item->hit = false;
    return true;
}

}  // namespace

HudState::HudState(Hud& hud, PopupPages& pages, HudHost& host, GameController& control)
    : hud_(hud), pages_(pages), state_(hud.state()), host_(host), control_(control) {}

// Only the flags change here: the panels go off with the next `activategui`, and an open page
// stays open.
void HudState::resetmenu() {
    hud_.menu_paused = false;
    hud_.menu_won = false;
    hud_.menu_dev = false;
}

// Child items keep their flag, so one whose visibility varies must be set both on and off by its
// own rule.
void HudState::hidegui() {
    for (const HudItemPtr& item : hud_.zvguilist)
        if (!item->parent) item->active = false;
}

void HudState::activategui() {
    hidegui();
    const bool pageopen = bool(hud_.button_page0);
    setactive(hud_.button_page0, true);
    setactive(hud_.button_dev, control_.zvdebug.dodebug());
    if (!pageopen) {  // with a page open, only the page and the rules that hide things apply
        showtexts();
        // While paused, what `showbar` would switch on stays off from `hidegui`; the sound and
        // pause buttons have rules of their own.
        if (!hud_.menu_paused) showbar();
        showsound();
        showmenus();
        // Has to follow `showbar` and `showmenus`, because it takes back buttons they have just
        // switched on.
        if (nolivesleft()) {
            setactive(hud_.button_play, false);
            setactive(hud_.button_restart, false);
            setactive(hud_.button_nextlevel, false);
        }
    }
    // Runs with a page open too, and after the rules above, since the title and the world arrows
    // depend on whether the play button ended up active.
    hideforstate();
    showpreview();
}

void HudState::showtexts() {
    const auto text = [](const HudItemPtr& item, const std::string& s) { setactive(item, !s.empty()); };
    text(hud_.button_topright, state_.strtopright);
    text(hud_.button_topcenter, state_.strtopcenter);
    text(hud_.button_topleft, state_.strtopleft);
    text(hud_.button_center, state_.strcenter);
    const Progress& p = control_.progress;
    setactive(hud_.button_debug, control_.zvdebug.dodebug());
    setactive(hud_.button_counterlives, p.lives_enabled);
    setactive(hud_.button_countermoves, state_.moves_enabled);
    setactive(hud_.button_countercoins, p.coins_enabled);
    setactive(hud_.button_counterscore, state_.score_enabled);
}

void HudState::showbar() {
    const Progress& p = control_.progress;
    setactive(hud_.button_restart, state_.is_restartable);
    setactive(hud_.button_nextlevel, state_.is_restartable);
    setactive(hud_.button_share, control_.is_shareable());
    // The lock mark is a child of the play button, so `hidegui` leaves it alone: it is set both ways here.
    setactive(hud_.button_mapislocked, !host_.isworldunlocked(state_.tower));
    setactive(hud_.button_toplist, true);
    setactive(hud_.button_rating, true);
    setactive(hud_.button_lifevideo, p.lives_enabled && p.lives == 0 && host_.canre());
    setactive(hud_.button_coinsvideo, state_.cangetcoinreward && host_.canre() && p.coins_enabled);
}

void HudState::showsound() {
    Progress& p = control_.progress;
    // Both hits are taken before they are tested: a short-circuit would leave the second one
    // latched, and it would flip the setting back on the next call.
    const bool on = takehit(hud_.button_soundon);
    const bool off = takehit(hud_.button_soundoff);
    if (on || off) {
        p.setting_sfxmute = !p.setting_sfxmute;
        p.savesettings();
    }
    setactive(hud_.button_soundoff, p.setting_sfxmute);
    setactive(hud_.button_soundon, !p.setting_sfxmute);
}

// One layer shows at a time: the developer menu wins over the pause menu, which wins over the play
// button and end panel. With `gameover` at -1, 0 or 1 the last layer stays empty; at 3 the play
// button comes without the end panel; at 2 or -2 the panel joins it while `menu_won` holds.
void HudState::showmenus() {
    setactive(hud_.button_pause, true);
    if (takehit(hud_.button_dev)) hud_.menu_dev = !hud_.menu_dev;
    if (takehit(hud_.button_pause)) hud_.menu_paused = !hud_.menu_paused;

    const int g = state_.gameover;
    if (hud_.menu_dev) {
        setactive(hud_.button_devmenu, true);
    } else if (hud_.menu_paused) {
        setactive(hud_.button_pausemenu, true);
        setactive(hud_.button_pause, true);
        if (takehit(hud_.button_gameslist)) {
            host_.MaybeShowInterstitial(false);
            pages_.openchoice();
        }
    } else if (g != -1 && g != 0 && g != 1) {
        setactive(hud_.button_won, hud_.menu_won && (g == 2 || g == -2));
        setactive(hud_.button_play, true);
    }
}

bool HudState::nolivesleft() const {
    const Progress& p = control_.progress;
    return p.lives_enabled && p.lives <= 0;
}

void HudState::hideforstate() {
    const int g = state_.gameover;
    if (!state_.is_menuwhileplay && g == 0) {
        for (const HudItemPtr* item :
             {&hud_.button_share, &hud_.button_restart, &hud_.button_nextlevel, &hud_.button_rating, &hud_.button_pause,
              &hud_.button_toplist, &hud_.button_soundon, &hud_.button_soundoff})
            setactive(*item, false);
    }
    const bool online = control_.ads.is_online;
    if (host_.playseconds() < 60 || control_.progress.store().getInt("trated") >= 1 || !online)
        setactive(hud_.button_rating, false);
    if (!online || !state_.leaderboard_available) setactive(hud_.button_toplist, false);

    setactive(hud_.button_title, isactive(hud_.button_play) && !hud_.menu_won && !isactive(hud_.button_topcenter));

    setactive(hud_.button_prevmap, false);
    setactive(hud_.button_nextmap, false);
    if (isactive(hud_.button_play) && g != 0) {
        setactive(hud_.button_nextmap, state_.is_selectnextmap);
        setactive(hud_.button_prevmap, state_.is_selectprevmap);
    }
}

// Comes last in `activategui`, so in a preview it overrides whatever the earlier rules decided for
// the top list and rating buttons.
void HudState::showpreview() {
    if (!control_.ispreview()) return;
    setactive(hud_.button_toplist, false);
    setactive(hud_.button_rating, false);
    const bool menus = !hud_.button_page0 && !hud_.menu_dev;
    if (menus && hud_.menu_paused) setactive(hud_.button_preview_close, true);
    const int g = state_.gameover;
    if (menus && !hud_.menu_paused && g != -1 && g != 0 && g != 1) {
        setactive(hud_.button_preview_close, true);
        setactive(hud_.button_preview_download, true);
    }
}

// A wait of 125 gives "2:05" after the clock icon; a wait of 0 gives the count of lives instead.
std::string HudState::livestext(int shown, int nextlife) {
    if (nextlife > 0) return zev::icon(zev::CHAR_TIME) + fmt::format("{}:{:02}", nextlife / 60, nextlife % 60);
    return zev::icon(zev::CHAR_LIVES) + std::to_string(shown);
}

void HudState::handlecoinsetc() {
    const Progress& p = control_.progress;
    const double now = control_.now;
    // Replaces the item's object, so the new one must be parented into the HUD again. `replace`
    // makes `detectchange` report a change, and the layout then places the counter by its new
    // width.
    const auto rebuild = [&](const HudItemPtr& item, const std::string& text, bool wobble) {
        if (!item) return;
        ZevBase::hdestroy(item->o);
        item->replace = true;
        item->o = hud_.text().GOstring(text);
        hud_.fixparenthud(*item);
        if (wobble) item->attention(now, 1);
    };

    if (p.coins != disp_last_coins) {
        disp_last_coins = p.coins;
        rebuild(hud_.button_countercoins, p.coins_enabled ? std::to_string(p.coins) + zev::icon(zev::CHAR_COIN) : "",
                true);
    }

    std::string debug;
    if (control_.zvdebug.dodebug()) debug = fmt::format("fps:{}/{}", host_.curfps(), host_.realfps());
    if (debug != disp_last_debug) {
        disp_last_debug = debug;
        rebuild(hud_.button_debug, debug, false);
    }

    // During play one more life is shown than is stored, so 0 stored lives read as 1 and no
    // countdown appears. Once the game is over the same 0 is shown as 0, and the wait for the next
    // life takes its place.
    const int shown = state_.gameover == 0 ? p.lives + 1 : p.lives;
    const int nextlife = shown <= 0 ? p.lives_next : 0;
    if (shown != disp_last_lives || nextlife != disp_last_nls) {
        // Compared before the cached count is overwritten; a tick of the countdown alone rebuilds
        // the text without a wobble.
        const bool wobble = shown != disp_last_lives;
        disp_last_lives = shown;
        disp_last_nls = nextlife;
        rebuild(hud_.button_counterlives, p.lives_enabled ? livestext(shown, nextlife) : "", wobble);
    }

    // With a maximum of 20, the 16th move leaves 4 and the counter starts to wobble on each
    // change; at 5 left it does not.
    const int left = state_.moves_max - state_.moves;
    if (left != disp_last_moves) {
        disp_last_moves = left;
        rebuild(hud_.button_countermoves, state_.moves_enabled ? zev::icon(zev::CHAR_MOVES) + std::to_string(left) : "",
                left <= 4);
    }

    if (state_.score != disp_last_score) {
        disp_last_score = state_.score;
        rebuild(hud_.button_counterscore, state_.score_enabled ? std::to_string(state_.score) : "",
                !state_.score_noanim);
    }
}

// Handles at most one button per call; a hit on a button further down the chain stays latched for
// a later call.
void HudState::checkothergames() {
    if (host_.quitting()) return;
    if (takehit(hud_.button_rating)) {
        pages_.dorate();
    } else if (takehit(hud_.button_lifevideo)) {
        host_.showre(rewards::life);
    } else if (takehit(hud_.button_coinsvideo)) {
        host_.showre(rewards::coins100);
    } else if (hud_.button_preview_close && hud_.button_preview_close->hit) {
        host_.gotogame(std::string(GameController::bundle));  // the hit stays: the game is being left
    } else if (takehit(hud_.button_preview_download)) {
        host_.openurl(control_.storelink(control_.pbundle(), true));
    }
}

// Starts at the object itself and climbs, so a row or glyph is found before the panel that holds
// it. Dead items are passed over.
HudItemPtr HudState::finditem(GameObject object) const {
    for (GameObject o = object; o; o = o.parent()) {
        for (const HudItemPtr& item : hud_.zvguilist)
            if (item->o == o && !isdeadgui(item.get())) return item;
    }
    return nullptr;
}

// The HUD is tried first, so an item on it covers the world behind; with no hit in either the
// result is an empty object.
GameObject HudState::tapped(Vec2 pixel) const {
    const Scene& scene = control_.services().scene;
    const CameraRig& rig = control_.rig;
    if (auto hit = raycastFromCamera(scene, rig.guicamo, pixel, kTapReach, CameraRig::kHudMask)) return hit->object;
    if (auto hit = raycastFromCamera(scene, rig.mcamo, pixel, kTapReach, CameraRig::kWorldMask)) return hit->object;
    return {};
}

void HudState::handlegui(TapQueue& taps) {
    hud_.inmenu = false;
    for (const HudItemPtr& item : hud_.zvguilist)
        if (!item->parent && item->active && !item->nonblocking) hud_.inmenu = true;

    while (!host_.quitting()) {
        HudItemPtr item;  // held: a command may close the page or clear the whole HUD
        if (!taps.empty()) {
            if (GameObject hit = tapped(taps.firstscreenpos())) item = finditem(hit);
        }
        if (item) {
            if (!item->hit) {
                host_.playclick();
                item->attention(control_.now, 0.25f);
            }
            item->hit = true;
            if (item->command != zvguic::cmd::nop) {
                // Cleared before the command runs, so no other method sees the tap again; an item
                // without a command keeps its hit for the method that takes it.
                item->hit = false;
                control_.zvdebug("got command");
                const bool reset = item->command == zvguic::cmd::dev_reset;
                runcommand(*item);  // may switch games or close the page the item belongs to
                if (reset) return;
            }
        }
        if (taps.empty()) return;
        if (item) {
            taps.consumed();
            taps.popfirst();
        }
        // Outside a blocking menu a tap that found no item is still queued on return. Inside one
        // it is dropped below, so it does not reach the game behind the menu.
        if (taps.empty() || !hud_.inmenu) return;
        taps.popfirst();
        if (taps.empty()) return;
    }
}

// Closes one layer per call: with both the end panel and the pause menu flagged, the first close
// drops `menu_won` and the second `menu_paused`.
void HudState::closerule() {
    if (hud_.menu_dev) {
        hud_.menu_dev = false;
    } else if (hud_.button_page0) {
        pages_.closepage();
    } else if (hud_.menu_won) {
        hud_.menu_won = false;
    } else {
        hud_.menu_paused = false;
    }
}

}  // namespace mg
