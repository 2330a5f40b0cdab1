/*
 * Keeps an item's animation state, fits it into a box and ends its life, with `doinit` setting the
 * start values once and `isdeadgui` judging an item together with its ancestors.
 */
#include "hud/zvguic.h"

#include <algorithm>

namespace mg {

namespace {

/// Half sizes of the bounds of the object's mesh; zero without one.
Vec3 meshextents(GameObject o) {
    if (!o) return Vec3(0);
    const MeshPtr mesh = o.sharedMesh();
    return mesh ? mesh->bounds().extents : Vec3(0);
}

}  // namespace

zvguic::zvguic() = default;

void zvguic::attention(double now, float more) {
    // With now = 10 and more = 2, a stored 5 becomes 12, 11 becomes 13, and 13 stays, so repeated
    // calls cannot pile up time without limit.
    if (attentiont > now + more) return;
    if (attentiont < now) attentiont = now;
    attentiont += more;
}

void zvguic::doinit() {
    if (inited) return;
    fromactive = active;
    fromposition = toposition = currposition = goalposition;
    fromrotation = torotation = currrotation = goalrotation;
    fromscale = toscale = currscale = goalscale;
    inited = true;
    progress = 0;
    invisible = !active;
}

void zvguic::starthere() {
    doinit();
    fromposition = goalposition;
    fromrotation = goalrotation;
    fromscale = goalscale;
}

void zvguic::goodbye() {
    if (o) {
        o.setActive(false);
        o.scene()->destroy(o);
        o = {};
    }
    // Children are marked here, not destroyed; the weak links skip those already gone.
    for (auto kid = kids.rbegin(); kid != kids.rend(); ++kid)
        if (HudItemPtr k = kid->lock()) k->die = true;
}

Vec3 zvguic::ext() const { return meshextents(o) * goalscale; }

float zvguic::zdoscale(float sx, float sy, float& px, float& py) {
    const Vec3 e = meshextents(o);
    const float f = fitfactor(e.x, e.y, sx, sy);
    goalscale = Vec3(f);
    px = f * e.x;
    py = f * e.y;
    return f;
}

float fitfactor(float ex, float ey, float sx, float sy) {
    const float fx = ex > 0 ? sx / ex : sx;
    const float fy = ey > 0 ? sy / ey : sy;
    return std::min(fx, fy);
}

bool isdeadgui(const zvguic* a) {
    if (!a) return false;
    // One dying or inactive ancestor is enough; null counts as not dead.
    for (const zvguic* i = a; i; i = i->parent.get())
        if (i->die || !i->active) return true;
    return false;
}

}  // namespace mg
