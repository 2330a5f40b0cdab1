/*
 * Builds each panel as a small tree of HUD items: a top-level panel, with its rows, glyphs and
 * buttons registered under it and their goals given in panel units. Nothing here reacts to a tap;
 * an item carries either a `command` that `HudState::handlegui` runs or a `hit` that other
 * `HudState` methods consume. The two menus start inactive and wait for `HudState::activategui`,
 * while the end panel starts above the screen and gets the centre as its goal from the layout once
 * it is shown.
 */
#include "hud/hud_menus.h"

#include "assets/font.h"
#include "shell/game_controller.h"

#include <algorithm>

namespace mg {

namespace {

using cmd = zvguic::cmd;

/// One row of the developer menu.
struct DevRow {
    const char* label;  ///< null: the version row
    cmd command;
    float y;  ///< panel units
};

// Rows step down by 0.075, the height of a row, so neighbours touch without a gap; the version row
// sits one step above the first, at 0.4. The jump from -0.2 to -0.425 is three steps and leaves
// two places empty.
constexpr DevRow kDevRows[] = {
    {"Reset", cmd::dev_reset, 0.325f},
    {"adsoff2", cmd::dev_adsoff2, 0.25f},
    {"adsoff", cmd::dev_adsoff, 0.175f},
    {"adsvideo", cmd::dev_adsvideo, 0.1f},
    {"adsinterstitial", cmd::dev_adsinterstitial, 0.025f},
    {"coins7", cmd::dev_coins7, -0.05f},
    {"lives++", cmd::dev_lives, -0.125f},
    {"previews on", cmd::dev_prevon, -0.2f},
    {"adtest", cmd::dev_adtest, -0.425f},
    {"togdebug", cmd::dev_togdebug, -0.5f},
};

/// Goal scale of a developer menu row: 0.075 panel units high, as wide as its text.
constexpr float kDevRowScale = 0.075f;

void setmaterial(GameObject o, const MaterialPtr& m) {
    if (MeshRenderer* r = o.renderer()) r->material = m;
}

}  // namespace

// Both callbacks capture `this`, so the object must stay at its address for as long as the HUD may
// call them.
MenuBuilders HudMenus::menubuilders() {
    return {.devmenu = [this] { builddevmenu(); }, .pausemenu = [this] { buildpausemenu(); }};
}

HudItemPtr HudMenus::closeglyph(const HudItemPtr& panel, Vec3 goal, Vec3 scale) {
    auto close = std::make_shared<zvguic>();
    close->o = hud_.text().GOonesymbol(zev::icon(zev::CHAR_CLOSEPAGE));
    close->command = cmd::close;
    close->goalposition = goal;
    close->goalscale = scale;
    hud_.addtohud(panel, close);
    return close;
}

void HudMenus::builddevmenu() {
    auto panel = std::make_shared<zvguic>();
    panel->o = hud_.scene().create("devmenu");
    GameObject backdrop = hud_.shapes().xcubegray();
    // Gives taps between the rows something to hit: `HudState::finditem` climbs from the backdrop
    // to the panel, and the tap does not go on to the world behind.
    backdrop.addBoxCollider();
    backdrop.setLocalPosition({0, 0, 0.01f});
    backdrop.setLocalScale({1, 1, 0.01f});
    backdrop.setParent(panel->o, false);
    panel->active = false;
    hud_.addtohud(panel);
    hud_.button_devmenu = panel;

    const auto row = [&](const std::string& label, cmd command, float y) {
        auto item = std::make_shared<zvguic>();
        item->o = hud_.text().GOstring(label);
        setmaterial(item->o, hud_.materials().material_guifg);  // dark on the light backdrop
        item->o.addBoxCollider();
        item->command = command;
        item->goalposition = {0, y, 0};
        item->goalscale = {kDevRowScale, kDevRowScale, 1};
        hud_.addtohud(panel, item);
    };
    row("v" + control_.bversion, cmd::dev_reset, 0.4f);
    closeglyph(panel, {0.5f, 0.5f, 0}, {kCloseScale, kCloseScale, 1});
    for (const DevRow& r : kDevRows) row(r.label, r.command, r.y);
}

void HudMenus::buildpausemenu() {
    const StdMaterials& m = hud_.materials();
    auto panel = std::make_shared<zvguic>();
    panel->o = hud_.scene().create("pausemenu");
    Hud::childparent(hud_.myback(), panel->o);
    GameObject label = hud_.text().GOstring("PAUSED");
    setmaterial(label, m.material_guifg2);
    Hud::childparent(label, panel->o);
    label.setLocalScale({0.125f, 0.125f, 0.125f});
    label.setLocalPosition({0, 0, -0.005f});
    panel->active = false;
    closeglyph(panel, {0.5f, 0.5f, 0}, {kCloseScale, kCloseScale, kCloseScale});
    hud_.addtohud(panel);
    hud_.button_pausemenu = panel;

    // Cleared first, so a rebuild with fewer than two choices does not keep the previous build's
    // item; `HudState` passes over a null button.
    hud_.button_gameslist = nullptr;
    if (control_.collchoices.size() >= 2) {
        auto list = std::make_shared<zvguic>();
        list->o = hud_.scene().create("gameslist");
        GameObject text = hud_.text().GOsymbol1x1("GAMELIST", true);
        setmaterial(text, m.material_guifg2);
        text.setLocalPosition({0, 0, 0});
        text.setLocalScale({2, 2, 1});
        text.setParent(list->o, false);
        GameObject outline = hud_.shapes().MakeRoundBorder(4, 1.5f, 0.1f, 0.5f, 7);
        setmaterial(outline, m.material_guifg2);
        outline.addBoxCollider();
        outline.setParent(list->o, false);
        list->o.setLocalScale({0.05f, 0.05f, 0.005f});
        list->goalposition = {0, -0.25f, 0};
        list->goalscale = {0.1f, 0.1f, 1};
        list->nonblocking = true;
        hud_.addtohud(panel, list);
        hud_.button_gameslist = list;
    }

    // No command is given here; `HudState::checkothergames` reads this item's `hit` to leave a
    // preview.
    auto previewclose = std::make_shared<zvguic>();  // no shape: registration gives it an empty object
    hud_.addtohud(panel, previewclose);
    hud_.button_preview_close = previewclose;
}

// The smaller factor serves both axes, so the text keeps its proportions. Half sizes 3 by 0.5 give
// 0.45 / 3 = 0.15 and 0.2 / 0.5 = 0.4; the result 0.15 makes the text 0.45 by 0.075.
float HudMenus::endtextfactor(float ex, float ey) {
    const float fx = ex > 0 ? kEndTextHalfWidth / ex : kEndTextHalfWidth;
    const float fy = ey > 0 ? kEndTextHalfHeight / ey : kEndTextHalfHeight;
    return std::min(fx, fy);
}

void HudMenus::ongameover(const std::string& wontext, const std::string& losttext) {
    hud_.menu_won = true;
    if (hud_.button_won) hud_.button_won->die = true;  // leaves once it has finished moving

    auto panel = std::make_shared<zvguic>();
    panel->o = hud_.scene().create("won");
    hud_.button_won = panel;

    const std::string& text = hud_.state().gameover <= 0 ? losttext : wontext;
    GameObject label = hud_.text().GOsymbol1x1(text, true);
    const Mesh* mesh = label.sharedMesh().get();
    const Bounds b = mesh ? mesh->bounds() : Bounds{};
    const float f = endtextfactor(b.extents.x, b.extents.y);
    label.setLocalScale({f, f, 1});
    // The ink's top edge at y 0.45, centred across: a text's bounds need not be centred on its origin (the blank
    // row under each line lies below the ink).
    label.setLocalPosition({-f * b.center.x, kEndTextTop - f * (b.center.y + b.extents.y), 0.005f});
    Hud::childparent(label, hud_.hudroot());
    setmaterial(label, hud_.materials().material_guifg2);
    Hud::childparent(label, panel->o);
    Hud::childparent(hud_.myback(), panel->o);

    // With a HUD half height of 0.5 and no banner strip this is 0.5 + 0.5 = 1, which keeps a panel
    // of half height up to 0.5 wholly out of sight. The goal is set before `starthere` so that the
    // slide begins here.
    panel->goalposition = {0, hud_.gui_hidetop + hud_.gui_height(), 0};  // just above the top of the HUD
    panel->starthere();
    panel->goalscale = {hud_.squaresafe, hud_.squaresafe, 1};
    hud_.addtohud(panel);
    closeglyph(panel, {0.5f, 0.5f, -0.005f}, {kCloseScale, kCloseScale, kCloseScale});
    // A tap that resolves to the panel itself closes it too, not just one on the glyph.
    panel->command = cmd::close;
}

}  // namespace mg
