// The HUD's size on the screen and where every standard item goes: the button bar (bottom in portrait, left in
// landscape), the counter row along the top, the top texts, the centre by game state, and the menus and panels.
#include "hud/hud.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace mg {

namespace {

constexpr float kCounterRow = 0.1f;          ///< height of the counter row along the top
constexpr float kPlayTop = 0.25f;            ///< the play button's plate reaches 0.234 above the centre
constexpr float kLifeVideoAboveRow = 0.05f;  ///< the life video's place when a share button is below it

/// The bounds of an object's mesh; empty without one.
Bounds meshbounds(GameObject o) {
    const MeshPtr mesh = o ? o.sharedMesh() : nullptr;
    return mesh ? mesh->bounds() : Bounds{};
}

// Goal setters that pass over an item this game has not got (the menus are built elsewhere and may be absent).
void place(const HudItemPtr& item, Vec3 goal) {
    if (item) item->goalposition = goal;
}
void scale(const HudItemPtr& item, float s) {
    if (item) item->goalscale = {s, s, 1};
}
void scale3(const HudItemPtr& item, Vec3 s) {
    if (item) item->goalscale = s;
}
bool shown(const HudItemPtr& item) { return item && item->active; }
/// Takes an item out of the bar for a place of its own.
void unbar(const HudItemPtr& item, Vec3 goal, float s) {
    item->guipos = 0;
    item->goalposition = goal;
    scale(item, s);
}

}  // namespace

void Hud::sethud() {
    GameObject root = rig_.ZVHUD;
    if (!root) return;
    if (!hudvisible) {
        hudvisible = true;
        root.setActive(true);
    }
    gui_buttonsize = 0.1f;
    // The usable screen (without the banner strip) and the whole screen, pixels.
    const float usablew = std::max(rig_.scrwidth, 1.0f), usableh = std::max(rig_.scrheight, 1.0f);
    const float fullh = std::max(float(scene_.screenHeight), 1.0f);
    float w = 1, h = 1;
    if (usablew > usableh) w *= usablew / usableh;
    if (usableh > usablew) h *= usableh / usablew;
    rig_.gui_width = w / 2;
    rig_.gui_height = h / 2;
    const float H = rig_.gui_height;

    const float fov = rig_.mcamo && rig_.mcamo.camera() ? rig_.mcam().fieldOfView : 60;
    float k = huddist * std::tan(fov * kDegToRad / 2) / H;
    if (banner_.bannerinscreen) k *= usableh / fullh;
    k *= 1 / HUDSCALE;
    root.setLocalScale(Vec3(k));

    const float margin = (fullh - usableh) / usableh * 2 * H;
    gui_hidebottom = -H - margin;
    gui_hidetop = H + margin;
    gui_widthinner = rig_.gui_width;
    gui_heightinner = rig_.gui_height;
    if (rig_.gui_hor)
        gui_widthinner -= 2 * gui_buttonsize;
    else
        gui_heightinner -= 2 * gui_buttonsize;
}

void Hud::positiongui(double now, double diffr) {
    if (!rig_.ZVHUD || !rig_.ZVHUD.activeSelf()) return;
    const bool wasmoving = changemore;
    changemore = false;
    const bool due = detectchange();
    if (due) layoutrules();
    if (due || wasmoving) animate(now, diffr);
}

bool Hud::detectchange() {
    bool global = false;
    if (banner_.padsize != banner_.apg) {
        banner_.apg = banner_.padsize;
        global = true;
    }
    if (rig_.gui_width != last_gui_width) {
        debug(fmt::format("global change width {}->{}", last_gui_width, rig_.gui_width));
        last_gui_width = rig_.gui_width;
        global = true;
    }
    if (rig_.gui_height != last_gui_height) {
        debug(fmt::format("global change height {}->{}", last_gui_height, rig_.gui_height));
        last_gui_height = rig_.gui_height;
        global = true;
    }
    if (global) debug("global change");
    bool anyreplace = false;
    for (const HudItemPtr& item : zvguilist) {
        item->guipos = 0;
        if (item->active != item->lastactive) {
            item->lastactive = item->active;
            item->replace = true;
        } else if (global) {
            item->replace = true;
        }
        anyreplace = anyreplace || item->replace;
    }
    return global || anyreplace;
}

void Hud::layoutrules() {
    const float W = rig_.gui_width, H = rig_.gui_height, S = squaresafe;
    const int gameover = state_.gameover;

    // 1. Bar order; the pause button's point, which the collapsed pause menu follows.
    const std::array<const HudItemPtr*, 10> bar{&button_pause,     &button_soundon, &button_soundoff, &button_rating,
                                                &button_lifevideo, &button_dev,     &button_restart,  &button_share,
                                                &button_nextlevel, &button_toplist};
    for (size_t rank = 0; rank < bar.size(); ++rank)
        if (*bar[rank]) (*bar[rank])->guipos = int(rank) + 1;
    const Vec3 pausepoint =
        shown(button_pause) ? Vec3(0.0625f - W, 0.0625f - H, 0) : Vec3(0.0625f - W, gui_hidebottom - 0.0625f, 0);
    place(button_pause, pausepoint);

    // 2. Top corner texts, when asked for.
    if (button_topleft && button_topleft->replace) {
        scale(button_topleft, 0.05f);
        place(button_topleft, {0.25f - W, H - 0.1f, 0});
    }
    if (button_topright && button_topright->replace) {
        scale(button_topright, 0.05f);
        place(button_topright, {W - 0.25f, H - 0.1f, 0});
    }

    // 3. Counters.
    layoutcounters();

    // 4. End panel.
    place(button_won, shown(button_won) ? Vec3(0, 0, 0.01f) : Vec3(0, H + 1, 0.01f));

    // 5. Top-centre text, fitted to the strip along the top.
    if (button_topcenter) {
        const Bounds b = meshbounds(button_topcenter->o);
        const Vec3 e = b.extents;
        const float sx = e.x > 0 ? gui_widthinner / e.x : gui_widthinner;
        const float sy = e.y > 0 ? 0.25f * gui_heightinner / e.y : 0.25f * gui_heightinner;
        const float s = std::min(sx, sy);
        scale(button_topcenter, s);
        // A text's ink sits above its origin (each line is followed by a blank row), so its top and bottom edges
        // are placed, not its centre: the top just under the counter row, or the bottom just above the screen.
        const float top = s * b.max().y, bottom = s * b.min().y;
        place(button_topcenter, menu_paused ? Vec3(0, H - bottom, 0) : Vec3(0, H - 0.1f - top, 0));
    }

    // 6. World arrows.
    place(button_nextmap, shown(button_nextmap) ? Vec3(0.75f * gui_widthinner, 0, 0) : Vec3(1.5f * W, 0, 0));
    place(button_prevmap, shown(button_prevmap) ? Vec3(-0.75f * gui_widthinner, 0, 0) : Vec3(-1.5f * W, 0, 0));
    scale(button_nextmap, 0.25f);
    scale(button_prevmap, 0.25f);

    // 7. Centre text, preview buttons, play, title, developer menu.
    scale(button_center, 0.05f);
    place(button_center, Vec3(0));
    place(button_preview_close, {0, -0.3f, 0});
    place(button_preview_download, {0, -0.4f, 0});
    scale(button_play, 0.5f);
    layouttitle();
    place(button_devmenu, Vec3(0));
    if (shown(button_devmenu))
        scale(button_devmenu, S);
    else
        scale3(button_devmenu, Vec3(0));

    // 8. Pause menu: open at the centre, waiting above a page, or folded into the pause button.
    if (shown(button_pausemenu)) {
        place(button_pausemenu, Vec3(0));
        scale(button_pausemenu, S);
    } else if (button_page0) {
        place(button_pausemenu, {0, H + 1, 0});
        scale(button_pausemenu, S);
    } else {
        place(button_pausemenu, pausepoint + Vec3(0, 0, 0.01f));
        scale3(button_pausemenu, Vec3(0));
    }

    // 9. Play button at the centre, share beside it; smaller over a won end panel.
    if (shown(button_play)) {
        place(button_play, Vec3(0));
        if (shown(button_share)) {
            button_share->guipos = 0;
            place(button_share, {0.25f, -0.25f, 0});
        }
        if (menu_won && gameover > 0) {
            place(button_play, {0, -0.125f, 0});
            scale(button_play, 0.25f);
            scale3(button_nextmap, Vec3(0.1f));
            scale3(button_prevmap, Vec3(0.1f));
        }
    } else {
        place(button_play, {0, H + 1, 0});
    }

    // 10. Background, the coins video waiting above, the centre-capable bar buttons' scale.
    place(button_background, Vec3(0));
    place(button_coinsvideo, {0, gui_hidetop + 1, 0});
    scale3(button_coinsvideo, Vec3(0.075f));
    scale(button_nextlevel, 0.1f);
    scale(button_restart, 0.1f);
    scale(button_share, 0.1f);

    // 11. End panel with a coins video on offer.
    const bool ended = gameover == 2 || gameover == -2;
    if (ended && menu_won && shown(button_coinsvideo)) {
        place(button_coinsvideo, {0, -0.0625f, 0});
        scale3(button_coinsvideo, Vec3(0.075f));
        place(button_play, {-0.25f, -0.25f, 0});
        scale(button_play, 0.25f);
        if (shown(button_share)) unbar(button_share, {0.25f, -0.25f, 0}, 0.25f);
    }

    // 12. The restart row before play and after a loss.
    const bool waiting = gameover == -2 || gameover == 3;
    if (waiting && state_.is_restartable) {
        place(button_play, {-0.5f, 0.25f, 0});
        scale3(button_play, Vec3(0));
        if (shown(button_nextlevel)) unbar(button_nextlevel, {0.25f, -0.25f, 0}, 0.25f);
        if (shown(button_share)) unbar(button_share, {0, -0.25f, 0}, 0.25f);
        if (shown(button_restart)) unbar(button_restart, {-0.25f, -0.25f, 0}, 0.25f);
    }
    if (waiting && shown(button_lifevideo)) {
        // Over a share button in the restart row's middle place the offer would cover it: it goes above the row.
        const bool sharebelow = state_.is_restartable && shown(button_share);
        unbar(button_lifevideo, {0, sharebelow ? kLifeVideoAboveRow : -0.15f, -0.005f}, 0.35f);
    }

    // 13. Whatever is still in the bar.
    layoutbar();
}

void Hud::layouttitle() {
    const float H = rig_.gui_height;
    float s = 0.1f, y = 0.35f;
    const bool counters = shown(button_debug) || shown(button_countercoins) || shown(button_countermoves) ||
                          shown(button_counterlives) || shown(button_counterscore);
    if (counters && button_title && button_title->o && button_title->o.childCount() > 0) {
        // On a short HUD (landscape) the name would reach into the counter row: it shrinks to the room between
        // the row and the play button and its ink's top edge stays under the row.
        GameObject label = button_title->o.child(0);
        const Bounds b = meshbounds(label);
        const float f = label.localScale().y;
        const float ink = f * 2 * b.extents.y;
        if (ink > 0) {
            s = std::min(s, (H - kCounterRow - kPlayTop) / ink);
            y = std::min(y, H - kCounterRow - s * f * b.max().y);
        }
    }
    scale(button_title, s);
    place(button_title, shown(button_title) ? Vec3(0, y, 0) : Vec3(0, 2 * H, 0));
}

void Hud::layoutcounters() {
    // Places by the number of counters shown: position p and edge factor f (the counter's half width times f is
    // added, so an outer counter's edge touches p).
    struct Row {
        std::array<float, 4> p, f;
    };
    static constexpr std::array<Row, 4> kRows{{
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{-0.5f, 0.5f, 0, 0}, {1, -1, 0, 0}},
        {{0, -0.5f, 0.5f, 0}, {0, 1, -1, 0}},
        {{-0.5f, 0.5f, -0.25f, 0.25f}, {1, -1, 0, 0}},
    }};
    const std::array<const HudItemPtr*, 5> counters{&button_debug, &button_countercoins, &button_countermoves,
                                                    &button_counterlives, &button_counterscore};
    int n = 0;
    for (const HudItemPtr* c : counters) n += shown(*c) ? 1 : 0;
    if (n == 0) return;
    if (n > 4) debug(fmt::format("{} counters shown; the row has places for 4", n));
    const Row& row = kRows[size_t(std::min(n, 4) - 1)];
    size_t k = 0;
    for (const HudItemPtr* c : counters) {
        if (!shown(*c)) continue;
        if (k == 4) break;  // a fifth counter keeps its goal
        zvguic& item = **c;
        scale(*c, 0.1f);
        item.goalposition = {row.p[k] + row.f[k] * item.ext().x, rig_.gui_height - 0.05f, 0};
        ++k;
    }
}

void Hud::layoutbar() {
    const float W = rig_.gui_width, H = rig_.gui_height, B = gui_buttonsize;
    std::array<zvguic*, 11> slots{};
    int n = 0;
    for (const HudItemPtr& item : zvguilist) {
        if (item->guipos <= 0 || item->guipos >= int(slots.size())) continue;
        slots[size_t(item->guipos)] = item.get();
        n += item->active ? 1 : 0;
    }
    const bool landscape = rig_.gui_hor;
    float lo = landscape ? B - H : B - W;
    float hi = landscape ? H - B : W - B;
    if (landscape && W > 2 * B + banner_.bannerwidthnorm) {
        // The bar fits beside the centred banner, so it may reach into the banner band.
        const float band = banner_.bannerheight * scene_.screenDpi / 160 / std::max(rig_.scrheight, 1.0f);
        if (banner_.adsonbottom) lo -= band;
        if (banner_.adsontop) hi += band;
    }
    int i = 0;
    for (zvguic* item : slots) {
        if (!item) continue;
        if (item->active) {
            item->lyno = i;
            const float t = lo + (hi - lo) * float(i) / float(std::max(n - 1, 3));
            ++i;
            const Vec3 shownpoint = landscape ? Vec3(B - W, t, 0) : Vec3(t, B - H, 0);
            const Vec3 entry = landscape ? Vec3(-W - B, t, 0) : Vec3(t, -H - B, 0);
            if (item->invisible && !item->resetpos) {
                item->goalposition = item->currposition = entry;
                item->starthere();
                item->resetpos = true;
                debug("is not moving, but activated");
            }
            item->goalposition = shownpoint;
        } else {
            item->goalposition =
                landscape ? Vec3(-W - B, item->currposition.y, 0) : Vec3(item->currposition.x, -H - B, 0);
        }
        item->goalscale = {0.1f, 0.1f, 1};
    }
}

}  // namespace mg
