/*
 * Builds the pages out of HUD items and carries out what their buttons ask for. A builder first
 * sends the open page away, makes a root, hangs the parts under it, and registers the root last,
 * storing it in `hud_.button_page0`. That pointer is the one record of which page is open, and
 * `closepage` empties it. Parts carry a command and an argument, usually a game's `ingame` number,
 * so a tap can be acted on without knowing the page. Texts, icons and links come from the shell's
 * catalogue.
 */
#include "hud/popup_pages.h"

#include "assets/font.h"
#include "assets/mesh_edits.h"
#include "assets/shape_builder.h"
#include "assets/standard_materials.h"
#include "assets/text_objects.h"
#include "hud/hud.h"
#include "hud/hud_host.h"
#include "platform/log.h"
#include "platform/store.h"
#include "shell/game_controller.h"
#include "shell/url_text.h"

#include <algorithm>

namespace mg {

namespace {

/// The built-in picture of a game's icon.
std::string iconname(const games& e) { return "s/" + e.shortid + "-512x512"; }

using cmd = zvguic::cmd;

constexpr const char* kRatingTitle = "PLEASE HELP!";
constexpr const char* kRatingBody =
    "We would appreciate\nif you took some\ntime to rate this game.\nIt would encourage\nus to improve this\n"
    "and make more games";
constexpr const char* kRatingButton = "PLEASE RATE US!";
constexpr const char* kPromotionTitle = "Try our other game!";
constexpr const char* kDownloadButton = "Download!";
constexpr const char* kPreviewLabel = "Play preview instantly!";

/// The `special` value of `nextpage` that asks for the rating page.
constexpr int kRatingPage = 1;

void setmaterial(GameObject o, const MaterialPtr& m) {
    if (MeshRenderer* r = o.renderer()) r->material = m;
}

Bounds meshbounds(GameObject o) {
    const Mesh* mesh = o.sharedMesh().get();
    return mesh ? mesh->bounds() : Bounds{};
}

/// An item for `o`, registered as a child of `parent` (so it is active and shows with its parent).
HudItemPtr childitem(Hud& hud, const HudItemPtr& parent, GameObject o, cmd command, int argument) {
    auto item = std::make_shared<zvguic>();
    item->o = o;
    item->command = command;
    item->argument = argument;
    hud.addtohud(parent, item);
    return item;
}

}  // namespace

PopupPages::PopupPages(Hud& hud, HudHost& host, GameController& control) : hud_(hud), host_(host), control_(control) {}

const games* PopupPages::entry(int index) const {
    const std::vector<games>& list = control_.catalogue.rggames;
    // The sign is tested first because a negative index would turn into a huge one in the cast.
    // The pointer returned leads into the catalogue's own vector, so it must not be kept across a
    // change to that list.
    if (index < 0 || size_t(index) >= list.size()) return nullptr;
    return &list[size_t(index)];
}

// ------------------------------------------------------------------------------------------------ building blocks

HudItemPtr PopupPages::newroot(const std::string& comment) {
    // The root gets its object and its place under the HUD root at once, so parts can be attached
    // to it, but it is not registered here: `finishpage` or `openchoice` does that once the page
    // is complete.
    auto root = std::make_shared<zvguic>();
    root->o = hud_.scene().create("page");
    Hud::childparent(root->o, hud_.hudroot());
    root->comment = comment;
    return root;
}

HudItemPtr PopupPages::textitem(const HudItemPtr& parent, const std::string& text, const MaterialPtr& material,
                                cmd command, int argument, bool collider) {
    GameObject o = hud_.text().GOstring(text);
    setmaterial(o, material);
    if (collider) o.addBoxCollider();
    return childitem(hud_, parent, o, command, argument);
}

HudItemPtr PopupPages::glyphbutton(const HudItemPtr& parent, char16_t glyph, cmd command, int argument, Vec3 goal,
                                   Vec3 scale) {
    HudItemPtr item = childitem(hud_, parent, hud_.text().GOonesymbol(zev::icon(glyph)), command, argument);
    item->goalposition = goal;
    item->goalscale = scale;
    return item;
}

HudItemPtr PopupPages::backedtitle(const HudItemPtr& root, const std::string& text, cmd command, int argument) {
    const StdMaterials& m = hud_.materials();
    HudItemPtr title = textitem(root, text, m.material_gui0b, command, argument, false);
    // The plate reaches 0.25 text units beyond the ink on each side and hangs under the title, so
    // it shrinks with it. The fit measures the text alone: half sizes 5 by 0.5 give a factor of
    // min(0.0667, 0.25) = 0.0667, and the 5.25 wide plate ends up at 0.35 page units, slightly
    // more than the 1/3 asked for.
    const Bounds b = meshbounds(title->o);
    GameObject plate = hud_.shapes().MakeRoundBorderFilled(b.extents.x + 0.25f, b.extents.y + 0.25f, 0.5f, 7);
    setmaterial(plate, m.material_gui1b);
    plate.setLocalPosition({b.center.x, b.center.y, 0.005f});
    Hud::childparent(plate, title->o);
    float w = 0, h = 0;
    title->zdoscale(1.0f / 3, 1.0f / 8, w, h);
    title->goalposition = {0, 0.5f, 0};
    return title;
}

HudItemPtr PopupPages::greenbutton(const HudItemPtr& root, const std::string& text, const GreenButton& look,
                                   cmd command, int argument) {
    const StdMaterials& m = hud_.materials();
    GameObject label = hud_.text().GOstring(text);
    setmaterial(label, m.material_gui_green);
    label.setLocalScale(look.labelscale);
    GameObject fill = hud_.shapes().MakeRoundBorderFilled(look.half.x, look.half.y, look.radius, 7);
    // With z pointing away from the viewer, the label at 0 lies in front, the outline at 0.005
    // behind it and the fill at 0.01 last. The outline carries the collider but is no item itself;
    // a hit on it finds the label's item through the ancestor search of `finditem`.
    setmaterial(fill, m.material_gui_green2);
    fill.setLocalPosition({0, look.platey, 0.01f});
    Hud::childparent(fill, label);
    GameObject outline = hud_.shapes().MakeRoundBorder(look.half.x, look.half.y, look.thickness, look.radius, 7);
    setmaterial(outline, m.material_gui_green);
    outline.setLocalPosition({0, look.platey, 0.005f});
    outline.addBoxCollider();
    Hud::childparent(outline, label);
    HudItemPtr item = childitem(hud_, root, label, command, argument);
    item->nonblocking = true;
    return item;
}

HudItemPtr PopupPages::iconitem(const HudItemPtr& parent, const games& e, cmd command) {
    TexturePtr icon = host_.loadtexture(iconname(e));
    // Checked before the cube is made, so a missing picture leaves no stray object behind. Callers
    // must expect null and lay out the page without an icon.
    if (!icon) return nullptr;
    GameObject cube = hud_.scene().createPrimitive(PrimitiveType::Cube);  // comes with its box collider
    cube.setName("icon");
    auto material = std::make_shared<Material>(hud_.materials().shader_unlit);
    material->mainTexture = std::move(icon);
    cube.setSharedMaterial(std::move(material));
    HudItemPtr item = childitem(hud_, parent, cube, command, e.ingame);
    item->goalrotation = {0, 0, 180};  // the cube's front face shows a picture upright after a half turn
    return item;
}

void PopupPages::finishpage(const HudItemPtr& root) {
    // The close button sits on the top right corner, a little nearer to the viewer than the page.
    // It is added before the root is registered, like the other parts.
    glyphbutton(root, zev::CHAR_CLOSEPAGE, cmd::close, 0, {0.5f, 0.5f, -0.02f}, {0.125f, 0.125f, 1});
    hud_.addtohud(root);
    hud_.button_page0 = root;
}

// ------------------------------------------------------------------------------------ rating and promotion pages

void PopupPages::nextpage(bool withpreview, bool popup, int special) {
    // The open page goes away before it is known whether another can follow, so the early returns
    // below leave no page open.
    closepage();
    pageflipcnt += 1;
    int index = 0;
    if (special != kRatingPage) {
        index = control_.promogameindex();
        if (index < 1) return;  // nothing to promote (index 0 is never promoted)
    }
    const games* e = special == kRatingPage ? nullptr : entry(index);
    if (special != kRatingPage && !e) return;

    HudItemPtr root = newroot("page" + std::to_string(pageflipcnt));
    GameObject back = hud_.myback();
    Hud::childparent(back, root->o);
    root->active = true;
    root->goalposition = {0, 0, 0};
    root->goalscale = {hud_.squaresafe, hud_.squaresafe, 1};
    // `doinit` copies the goals into the from, to and current values and works only once. The
    // goals must therefore be set before it and the start position after it. Left to a later first
    // `doinit`, the current position would be overwritten with the goal and the page would appear
    // in place instead of sliding in.
    root->doinit();
    const Vec3 start{3 * hud_.gui_width(), 0, 0};  // slides in from the right
    root->fromposition = root->toposition = root->currposition = start;

    if (special == kRatingPage) {
        ratingpage(root, popup);
    } else {
        promotionpage(root, *e, withpreview, popup, special);
    }
    finishpage(root);
}

void PopupPages::ratingpage(const HudItemPtr& root, bool popup) {
    // Stored as the page is built, so being asked counts even if the player closes the page
    // without rating.
    control_.progress.store().setInt("tplease", static_cast<int>(control_.unixtimenow()));
    root->command = cmd::rate;
    const StdMaterials& m = hud_.materials();
    float w = 0, h = 0;

    backedtitle(root, kRatingTitle, cmd::rate, 0);

    HudItemPtr body = textitem(root, kRatingBody, m.material_guifg2, cmd::rate, 0, false);
    body->zdoscale(1.0f / 3, 1.0f / 4, w, h);
    body->goalposition = {0, 1.0f / 6, 0};

    HudItemPtr button = greenbutton(
        root, kRatingButton, {.labelscale = {0.1f, 0.1f, 0.1f}, .half = {7, 1.25f}, .radius = 2, .thickness = 0.1f},
        cmd::rate, 0);
    button->goalposition = {0, -0.2f, -0.01f};
    button->goalscale = {0.07f, 0.07f, 1};

    control_.appbeamps(std::string("&f=please&popup=") + (popup ? "1" : "0"));
}

void PopupPages::promotionpage(const HudItemPtr& root, const games& e, bool withpreview, bool popup, int special) {
    const int i = e.ingame;
    control_.zvdebug.f("gameindex:{}", i);
    root->command = cmd::download;
    root->argument = i;
    Collider& page = root->o.addBoxCollider();  // a tap anywhere else on the page downloads
    page.center = {0, 0, 0};
    page.size = {1, 1, 0};
    const StdMaterials& m = hud_.materials();
    float w = 0, h = 0;

    if (HudItemPtr icon = iconitem(root, e, cmd::download)) {
        // The fit writes the same factor to all three axes, so the depth is flattened afterwards.
        // A cube of half size 0.5 gets 0.125 / 0.5 = 0.25, a picture a quarter of the page wide.
        icon->zdoscale(1.0f / 8, 1.0f / 8, w, h);
        icon->goalscale.z = 0.01f;
        icon->goalposition = {-0.25f, 0.25f, 0};
    } else {
        control_.zvdebug("no texture");
    }

    backedtitle(root, kPromotionTitle, cmd::download, i);

    if (!e.description.empty()) {
        HudItemPtr desc = textitem(root, e.description, m.material_guifg2, cmd::download, i, true);
        desc->zdoscale(1.0f / 4, 1.0f / 6, w, h);
        // `h` is the fitted half height, so a text centred on its origin keeps its top edge at y =
        // 0.25 and grows downward. At the largest h, 1/6, its centre is at about 0.083.
        desc->goalposition = {0.15f, 0.25f - h, 0};
    }

    HudItemPtr name = textitem(root, e.name, m.material_guifg2, cmd::download, i, true);
    name->zdoscale(1.0f / 4, 1.0f / 12, w, h);
    // Placed by its right and top edges, x = 0.4 and y = 0.375, however long the name is. At the
    // full w = 0.25 the centre is at 0.15 and the text runs from -0.1 to 0.4.
    name->goalposition = {0.5f - w - 0.1f, 0.5f - h - 0.125f, 0};

    HudItemPtr button = greenbutton(
        root, kDownloadButton,
        {.labelscale = {0.1f, 0.1f, 1}, .half = {2.3f, 0.65f}, .radius = 2, .thickness = 0.025f, .platey = 0.1f},
        cmd::download, i);
    button->goalposition = {0, -0.25f, -0.01f};
    button->goalscale = {0.12f, 0.12f, 1};

    if (withpreview || control_.zvdebug.dodebug()) {
        HudItemPtr preview =
            glyphbutton(root, zev::CHAR_PLAYNOW, cmd::playnow, i, {-0.4f, -0.4f, -0.01f}, {0.125f, 0.125f, 0.125f});
        // The label is a plain object under the button, not an item of its own, so a tap on its
        // collider resolves to the `playnow` button.
        GameObject label = hud_.text().GOstring(kPreviewLabel);
        setmaterial(label, m.material_guifg2);  // the page's text colour: the plain GUI grey vanishes on the page
        label.setLocalScale({0.55f, 0.55f, 1});
        label.setLocalPosition({2.9f, 0, 0});
        label.addBoxCollider();
        Hud::childparent(label, preview->o);
    }

    // The command records whether this page offered a preview, so that choice is not lost when the
    // player asks for the next one.
    glyphbutton(root, zev::CHAR_NEXTPAGE, withpreview ? cmd::nextp : cmd::nextnp, 0, {0.5f, -0.5f, -0.02f},
                {0.125f, 0.125f, 1});

    control_.appbeamps("&f=promo&promo=" + percentencode(e.shortid) + "&popup=" + (popup ? "1" : "0") +
                       "&special=" + std::to_string(special));
}

// ------------------------------------------------------------------------------------------- game-choice page

void PopupPages::openchoice() {
    control_.services().log.debug("openchoice()");
    closepage();
    const StdMaterials& m = hud_.materials();

    HudItemPtr root = newroot("choice");
    // The rows hang under an item of their own, so the whole list can be centred by moving that
    // one item. The panel hangs under `holder` instead and stays put.
    auto list = std::make_shared<zvguic>();
    list->o = hud_.scene().create("choices");
    hud_.addtohud(root, list);
    GameObject holder = hud_.scene().create("panel");
    Hud::childparent(holder, root->o);

    const std::string running = control_.pbundle();
    std::vector<std::string> icons;
    // This filter must match the row loop below: a game needs a catalogue entry and a description
    // to get a row, and with it an icon.
    for (const std::string& id : control_.collchoices)
        if (const games* e = control_.catalogue.findgame(id); e && !e->description.empty())
            icons.push_back(iconname(*e));
    host_.preloadtextures(icons);
    // `y` runs downward from 0. A row takes 1.5 h above its centre and 1.5 h below. With h at its
    // limit of 1/22, two rows are centred at -0.068 and -0.205, and y ends at -0.273.
    float y = 0;
    for (const std::string& id : control_.collchoices) {
        if (const games* e = control_.catalogue.findgame(id)) {
            control_.zvdebug(id + " " + e->name);
            if (!e->description.empty()) {
                // The running game's own row gets `reallyclose`, since there is nothing to switch
                // to.
                const cmd command = id == running ? cmd::reallyclose : cmd::playnow;
                HudItemPtr label = textitem(list, e->name, m.material_guifg2, command, e->ingame, true);
                float w = 0, h = 0;
                label->zdoscale(3.0f / 11, 1.0f / 22, w, h);
                const float c = 1.5f * h;
                y -= c;
                // Every label's ink starts at x = -0.3 and is centred on the row (a text's bounds need not be
                // centred on its origin), level with its icon.
                const Bounds b = meshbounds(label->o);
                // The bounds are in text units, so their centre is scaled by the fitted factor
                // before it is subtracted. With w at most 3/11, the ink ends at -0.3 + 0.545 =
                // 0.245 or earlier, inside the panel's half width of 0.55.
                const float f = label->goalscale.x;
                label->goalposition = {w - 0.3f - f * b.center.x, y - f * b.center.y, 0};
                if (HudItemPtr icon = iconitem(list, *e, command)) {
                    icon->goalposition = {-0.4f, y, 0};
                    icon->goalscale = {0.07f, 0.07f, 0.01f};
                }
                y -= c;
            }
        }
        control_.zvdebug("QQ:" + id);
    }
    // Lifting the list by half its height centres it on the panel. The panel's half height is 0.55
    // of the full height, a tenth more than the rows need: y = -0.273 gives an offset of 0.136 and
    // H = 0.15.
    list->goalposition = {0, -y / 2, 0};
    const float H = -0.55f * y;

    GameObject panel = hud_.shapes().MakeRoundBorderFilled(0.55f, H, 0.03f, 5);
    setmaterial(panel, m.material_gui1);
    repaint(panel, 4);
    panel.setLocalPosition({0, 0, 0.1f});
    Hud::childparent(panel, holder);

    // Scales the panel's larger half size to 0.5. Up to seven rows of full height the width
    // decides, s = 0.909; eight give y = -1.09, H = 0.6 and s = 0.833.
    const float s = 0.5f / std::max(0.55f, H);
    root->goalscale = {s, s, 1};
    hud_.addtohud(root);
    hud_.button_page0 = root;
}

void PopupPages::closepage() {
    if (!hud_.button_page0) return;
    // The fields are set while `button_page0` still holds the page, as the reference comes from
    // it. `die` makes `isdeadgui` true for the page and the items below it while it flies out.
    // Emptying the pointer at once lets a new page open meanwhile, and makes a second call do
    // nothing.
    zvguic& page = *hud_.button_page0;
    page.goalposition = {-2 * hud_.gui_width(), 0, -0.5f};
    page.goalrotation = {0, 90, 0};
    page.die = true;
    hud_.button_page0 = nullptr;
}

// ------------------------------------------------------------------------------------------------ page actions

void PopupPages::dorate() {
    control_.progress.store().setInt("trated", static_cast<int>(control_.unixtimenow()));
    control_.appbeamps("&f=rate");
    host_.disturbed();
    host_.openurl(control_.storelink(GameController::bundle, false));
}

void PopupPages::download(int index) {
    const games* e = entry(index);
    if (!e) return;  // not an entry of this catalogue: nothing to open
    // The id is encoded for the beacons only; `storelink` receives the raw one. An unknown index
    // has already returned above, leaving the open page as it is.
    const std::string id = percentencode(e->shortid);
    control_.appbeamps("&f=downloadbegin&dbundle=" + id);
    host_.openurl(control_.storelink(e->shortid, true));
    control_.appbeamps("&f=downloadend&dbundle=" + id);
    closepage();
}

// ------------------------------------------------------------------------------------------ other-games labels

void PopupPages::createothergames() {
    const std::vector<games>& list = control_.catalogue.rggames;
    const size_t n = list.size();
    // Sized and filled with nulls before the early return, so the list has one slot for each
    // catalogue entry even when no label is built.
    othergames_.assign(n, nullptr);
    if (n < 1 || !hud_.button_background) return;
    for (size_t k = 0; k < n; ++k) {
        control_.zvdebug.f("cog #{}", k);
        const std::string& name = list[k].name;
        auto item = std::make_shared<zvguic>();
        item->o = hud_.text().GOstring(name);
        item->o.addBoxCollider();
        // Counts decoded glyphs, not bytes, so that accented names are not shrunk too far. Ten
        // glyphs give a scale of 0.1; fewer than three give 1/3, which also keeps an empty name
        // from dividing by zero.
        const size_t chars = decodeGlyphCodes(name).size();
        const float s = chars < 3 ? 1.0f / 3 : 1.0f / float(chars);
        item->o.setLocalScale({s, s, s});
        item->goalscale = {s, s, s};
        // Spreads the labels evenly without touching the edges: three of them land at -0.25, 0 and
        // 0.25.
        item->goalposition = {0, float(k + 1) / float(n + 1) - 0.5f, 0};
        hud_.addtohud(item);
        // Must follow the registration, which puts the object under the HUD root. Just the object
        // is hung here; the item's `parent` stays unset, so `isdeadgui` does not look at the
        // background's flags.
        Hud::childparent(item->o, hud_.button_background->o);
        othergames_[k] = item;
    }
}

void PopupPages::showothergames(bool maybe) {
    if (host_.quitting()) return;
    // Switched on even when `maybe` is false; nothing here switches it off again.
    if (hud_.button_background) hud_.button_background->active = true;
    for (const HudItemPtr& label : othergames_)
        if (label) label->active = maybe;
}

}  // namespace mg
