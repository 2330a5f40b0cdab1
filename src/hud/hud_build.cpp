// The standard HUD every game gets at its deferred start: background, play button, title, the end panel's
// placeholder, counters, text slots, the bar buttons, the lock mark and coins-video plate, the two menus and the
// back label. Only initial values are set here; the layout and animation passes take it from there.
#include "assets/font.h"
#include "hud/hud.h"
#include "shell/zvg.h"

#include <array>
#include <string>

namespace mg {

namespace {

std::string icons(std::initializer_list<char16_t> codes) {
    std::string s;
    for (char16_t c : codes) s += zev::icon(c);
    return s;
}

const char* truefalse(bool b) { return b ? "True" : "False"; }

}  // namespace

void Hud::preparehudroot() {
    hudvisible = false;
    if (!rig_.ZVHUD) rig_.ZVHUD = scene_.create("zvhud");
    GameObject root = rig_.ZVHUD;
    root.setLayer(kLayer);
    root.setActive(false);
    if (newhud) {
        root.setParent(rig_.mcamo, false);
        root.setLocalPosition({0, 0, huddist});
    }
}

GameObject Hud::glyphbutton(const std::string& text) { return text_.GOonesymbol(text); }

GameObject Hud::textslot(const std::string& text) { return text_.GOsymbol1x1(text, true); }

HudItemPtr Hud::makeitem(GameObject o, bool active, bool nonblocking) {
    auto item = std::make_shared<zvguic>();
    item->o = o;
    item->active = active;
    item->nonblocking = nonblocking;
    return item;
}

void Hud::buildhud(const MenuBuilders& menus) {
    // An item whose object gets a scale at build time, then its goal; registered top-level.
    auto placed = [&](GameObject o, bool active, bool nonblocking, Vec3 objscale, Vec3 goal, Vec3 goalscale) {
        o.setLocalScale(objscale);
        HudItemPtr item = makeitem(o, active, nonblocking);
        item->goalposition = goal;
        item->goalscale = goalscale;
        addtohud(item);
        return item;
    };
    // A text slot that keeps its built transform until the layout places it.
    auto slot = [&](const std::string& text) {
        HudItemPtr item = makeitem(textslot(text), true, true);
        addtohud(item);
        return item;
    };
    constexpr Vec3 kBarScale{0.1f, 0.1f, 0.1f}, kBarFlat{0.1f, 0.1f, 1};
    constexpr Vec3 kAbove{0, 0.25f, 0}, kBelow{-0.25f, -0.65f, 0};

    // 1. The grey backdrop.
    {
        GameObject o = scene_.create();
        GameObject cube = shapes_.xcubegray();
        cube.setLocalPosition({0, 0, 0.1f});
        cube.setLocalScale({1, 1, 0.1f});
        cube.setParent(o, false);
        button_background = makeitem(o, true, false);
        addtohud(button_background);
    }
    // 2. The play button: a right-pointing triangle on a round plate.
    {
        constexpr std::array<Vec3, 3> triangle{Vec3(0.75f, 5, 0), Vec3(1.75f, 5, 0), Vec3(2.75f, 5, 0)};
        GameObject o = shapes_.Make2dLathe(triangle, 1);
        debug(std::string("creating BUTTON prev:") + truefalse(actions_.ispreview()) +
              " coll:" + truefalse(zvg::iscollection));
        addrealback(o, true, true, false, true, false, false);
        button_play = placed(o, false, false, {0.5f, 0.5f, 0.1f}, kAbove, {0.5f, 0.5f, 0.1f});
    }
    // 3. The title: an empty slot carrying the game's name, fitted into 4 by 1.
    {
        GameObject o = textslot("");
        GameObject label = textslot(actions_.thisgamename());
        label.setLocalScale({1, 1, 1});
        label.setLocalPosition({0, 0, -0.005f});
        label.setParent(o, false);
        odoscale(label, 4, 1);
        button_title = makeitem(o, true, true);
        addtohud(button_title);
    }
    // 4 to 13. The end panel's placeholder, the counters and the text slots.
    button_won = slot("YOU WON!");
    button_counterlives = slot("XLIVES");
    button_debug = slot("XDEBUG");
    button_countercoins = slot("XCOINS");
    button_countermoves = slot("XMOVES");
    button_counterscore = slot("XSCORE");
    button_topright = slot("");
    button_topleft = slot("");
    button_topcenter = slot("");
    button_center = slot("");
    // 14 to 18. The preview's download label and the glyph buttons over the centre.
    debug("TC10");
    button_preview_download =
        placed(textslot("DOWNLOAD"), true, true, {0.05f, 0.05f, 0.1f}, kAbove, {0.05f, 0.05f, 0.1f});
    button_restart = placed(glyphbutton(zev::icon(zev::CHAR_RESTART)), true, true, kBarScale, kAbove, kBarFlat);
    button_share = placed(glyphbutton(zev::icon(zev::CHAR_SHARE)), true, true, kBarScale, kAbove, kBarFlat);
    button_dev = placed(glyphbutton(zev::icon(zev::CHAR_DEV)), true, true, kBarScale, kAbove, kBarFlat);
    button_nextlevel = placed(glyphbutton(zev::icon(zev::CHAR_NEXTLEVEL)), true, true, kBarScale, kAbove, kBarScale);
    // 19. The lock mark under the play button: the world's price on an orange-on-blue plate.
    {
        GameObject mark = text_.GOstring(icons({zev::CHAR_LOCK}) + " " + std::to_string(state_.towerprice) +
                                         icons({zev::CHAR_TIMES, zev::CHAR_COIN}));
        mark.setSharedMaterial(materials_.material_gui0b);
        GameObject plate = shapes_.MakeRoundBorderFilled(4, 1.5f, 0.5f, 7);
        plate.setLocalPosition({0, 0, 0.01f});
        plate.setSharedMaterial(materials_.material_gui1b);
        plate.setParent(mark, false);
        GameObject outline = shapes_.MakeRoundBorder(4, 1.5f, 0.1f, 0.5f, 7);
        outline.setLocalPosition({0, 0, 0.005f});
        outline.setSharedMaterial(materials_.material_gui1);
        outline.setParent(mark, false);
        mark.setLocalScale(kBarScale);
        button_mapislocked = makeitem(mark, true, false);
        button_mapislocked->goalposition = {0, 0.25f, -0.025f};
        button_mapislocked->goalscale = kBarFlat;
        addtohud(button_play, button_mapislocked);
    }
    // 20 to 24. World arrows and the buttons that start in the bar.
    button_nextmap = placed(glyphbutton("NEXT"), false, false, kBarScale, kAbove, kBarScale);
    button_prevmap = placed(glyphbutton("PREV"), false, false, kBarScale, kAbove, kBarScale);
    button_pause = placed(glyphbutton(zev::icon(zev::CHAR_PAUSE)), false, true, kBarScale, kBelow, kBarScale);
    {
        std::array<Vec3, 10> star;
        for (int k = 0; k < 10; ++k) star[size_t(k)] = Vec3(float(k), k % 2 == 0 ? 5 : 2, 0);
        GameObject o = shapes_.Make2dLathe(star, 1);
        addrealback(o, false, true, true, true, false, false);
        button_rating = placed(o, false, true, kBarScale, kBelow, kBarScale);
    }
    button_lifevideo = placed(glyphbutton(icons({zev::CHAR_VIDEO, zev::CHAR_ARROWRIGHT, zev::CHAR_LIVES})), false, true,
                              kBarScale, kBelow, kBarScale);
    // 25. The coins-video plate: "video -> +N x coin" on green; the outline is the tap target.
    debug("TC12");
    {
        GameObject offer =
            text_.GOstring(icons({zev::CHAR_VIDEO, zev::CHAR_ARROWRIGHT, zev::CHAR_PLUS}) +
                           std::to_string(state_.numcoinsvideo) + icons({zev::CHAR_TIMES, zev::CHAR_COIN}));
        offer.setSharedMaterial(materials_.material_gui_green);
        GameObject plate = shapes_.MakeRoundBorderFilled(4, 1, 2, 7);
        plate.setLocalPosition({0, 0, 0.01f});
        plate.setSharedMaterial(materials_.material_gui_green2);
        plate.setParent(offer, false);
        GameObject outline = shapes_.MakeRoundBorder(4, 1, 0.1f, 2, 7);
        outline.setLocalPosition({0, 0, 0.005f});
        outline.setSharedMaterial(materials_.material_gui_green);
        outline.addBoxCollider();
        outline.setParent(offer, false);
        button_coinsvideo = placed(offer, false, true, kBarScale, {0, 0.25f, -0.005f}, kBarScale);
    }
    // 26 to 28. Top list and the two sound buttons keep their built scale until the first pass.
    auto barglyph = [&](char16_t glyph, Vec3 goalscale) {
        HudItemPtr item = makeitem(glyphbutton(zev::icon(glyph)), false, true);
        item->goalscale = goalscale;
        addtohud(item);
        return item;
    };
    button_toplist = barglyph(zev::CHAR_TOPLIST, kBarFlat);
    debug("TC12a");
    button_soundon = barglyph(zev::CHAR_SOUNDON, kBarFlat);
    button_soundoff = barglyph(zev::CHAR_SOUNDOFF, kBarScale);
    // The developer menu and the pause menu.
    if (menus.devmenu) menus.devmenu();
    debug("TC12b");
    if (menus.pausemenu) menus.pausemenu();
    debug("TC13");
    // 31. The "back" label rides on the background.
    debug("TC14");
    button_back = placed(text_.GOsymbol1x1("back", false), false, false, kBarScale, {-0.25f, 0.45f, 0}, kBarScale);
    button_back->o.setParent(button_background->o, false);
}

}  // namespace mg
