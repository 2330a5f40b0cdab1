// The item tree: registration under the HUD root, re-parenting onto the GUI layer, the fit helpers, the back panel
// and the button dressing.
#include "assets/mesh_edits.h"
#include "hud/hud.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace mg {

namespace {

/// The bounds of the object's mesh; empty without one.
Bounds meshbounds(GameObject o) {
    const MeshPtr mesh = o.sharedMesh();
    return mesh ? mesh->bounds() : Bounds{};
}

}  // namespace

Hud::Hud(const HudContext& c)
    : scene_(c.scene),
      rig_(c.rig),
      banner_(c.banner),
      text_(c.text),
      shapes_(c.shapes),
      materials_(c.materials),
      state_(c.state),
      actions_(c.actions) {
    // The callback holds `this`, so the destructor swaps in an empty one before the HUD goes away.
    text_.setAddRealBack([this](GameObject main, bool round, bool prop, bool center, bool background, bool strike,
                                bool border) { addrealback(main, round, prop, center, background, strike, border); });
}

Hud::~Hud() { text_.setAddRealBack({}); }

// Needs the HUD root: without it this throws before the item is listed. An item that comes without
// an object gets an empty one, and the object starts switched off whatever the item's `active`
// flag says.
void Hud::addtohud(const HudItemPtr& a) {
    if (!rig_.ZVHUD) throw std::logic_error("HUD items are registered once the HUD root is prepared");
    zvguilist.push_back(a);
    if (!a->o) a->o = scene_.create();
    a->o.setActive(false);
    childparent(a->o, rig_.ZVHUD);
}

void Hud::addtohud(const HudItemPtr& parent, const HudItemPtr& a) {
    // Registration comes first because it hangs the object under the HUD root; the last line then
    // moves it under its parent, and the other order would undo that. `parent` owns the parent
    // item while `kids` holds weak links, so the two do not keep each other alive.
    addtohud(a);
    parent->kids.push_back(a);
    a->parent = parent;
    a->active = true;
    a->nowobble = true;
    childparent(a->o, parent->o);
}

void Hud::childparent(GameObject child, GameObject parent) {
    child.setParent(parent, false);
    ChangeLayersRecursively(child, parent.layer());
}

void Hud::ChangeLayersRecursively(GameObject o, int n) {
    o.setLayer(n);
    for (int i = 0; i < o.childCount(); ++i) ChangeLayersRecursively(o.child(i), n);
}

void Hud::fixparenthud(zvguic& r) { childparent(r.o, rig_.ZVHUD); }

void Hud::odoscale(GameObject o, float sx, float sy) {
    const Vec3 e = meshbounds(o).extents;
    // The smaller of the two factors wins, so the shape keeps its proportions: half sizes 2 by 0.5
    // fitted into 1 by 1 give min(0.5, 2) = 0.5.
    const float f = fitfactor(e.x, e.y, sx, sy);
    o.setLocalScale({f, f, 1});
}

GameObject Hud::myback() {
    GameObject panel = scene_.create();
    GameObject plate = shapes_.MakeRoundBorderFilled(0.5f, 0.5f, 0.0625f, 7);
    plate.setLocalPosition({0, 0, 0.035f});
    childparent(plate, panel);
    plate.setSharedMaterial(materials_.material_gui1);
    repaint(plate, 4);
    return panel;
}

void Hud::addrealback(GameObject main, bool round, bool prop, bool center, bool background, bool strike, bool border) {
    if (MeshRenderer* r = main.renderer()) r->material = materials_.material_guibutfg;
    make1(main, 0.5f, prop, center);
    // Every dressed button gets the same plate, whatever its glyph: the reference box is fixed.
    constexpr float m = 0.5f;
    if (Mesh* mesh = main.mesh()) mesh->setBounds({Vec3(0), Vec3(m)});
    // The plate stays 1/16 of the half size inside the box: w = 0.5 - 0.03125 = 0.46875. The tap
    // target below is therefore 0.9375 square, with or without a plate.
    const float w = m - m / 16;
    const float radius = round ? m : m / 2;
    const int segments = round ? 14 : 7;

    if (background) {
        GameObject plate = shapes_.MakeRoundBorderFilled(w, w, radius, segments);
        plate.setLocalPosition({0, 0, 0.005f});
        plate.setParent(main, false);
        repaint(plate, 4);  // the tiling lands on the builder's material, as it always has
        plate.setSharedMaterial(materials_.material_guibutbg);
    }
    if (border) {
        GameObject outline = shapes_.MakeRoundBorder(w, w, m / 16, radius, segments);
        outline.setParent(main, false);
        outline.setSharedMaterial(materials_.material_gui0);
    }
    if (strike) {
        constexpr std::array<Vec3, 4> bar{Vec3(0.45f, 1, 0), Vec3(0.55f, 1, 0), Vec3(2.45f, 1, 0), Vec3(2.55f, 1, 0)};
        GameObject slash = shapes_.Make2dLathe(bar, 0.5f);
        slash.setParent(main, false);
        slash.setSharedMaterial(materials_.material_guibutfg);
    }
    Collider& target = main.addBoxCollider();
    target.center = Vec3(0);
    target.size = {2 * w, 2 * w, 0};
}

void Hud::addback(GameObject o) {
    const Bounds b = meshbounds(o);
    // The outline is square and built on the larger side: half sizes 3 by 1.5 give t = 0.5, w = 3
    // + 1 = 4 and a corner radius of 4. A missing mesh gives zeros throughout.
    const float ax = std::max(b.extents.x, 0.0f), ay = std::max(b.extents.y, 0.0f);
    const float t = std::min(ax, ay) / 3;
    const float w = std::max(ax, ay) + 2 * t;
    GameObject outline = shapes_.MakeRoundBorder(w, w, t, 8 * t, 7);
    outline.setLocalPosition(b.center);
    outline.setParent(o, false);
}

void Hud::clearhud() {
    for (const HudItemPtr& item : zvguilist) {
        // Items whose object `goodbye` has already emptied may still be listed; they are skipped.
        if (!item->o) continue;
        item->o.setActive(false);
        scene_.destroy(item->o);
    }
    zvguilist.clear();
}

}  // namespace mg
