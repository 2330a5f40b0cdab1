/*
 * Turns an object's own time into a pose and answers distance and overlap queries about that pose.
 * Parts and rectangles fill the local triangles, makecenter condenses them into a circle and a
 * box, and reposition then runs the motion law and carries both into the track plane. The queries
 * read what reposition stored, so they are meaningful only after makecenter and reposition have
 * run in that order. The subclass replaces the motion law and the marking of the floor, and keeps
 * the rest.
 */
#include "games/runner/track_object.h"

#include "assets/r.h"
#include "games/runner/rhythm_run.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

constexpr float kPi = 3.14159265358979f;

// Deactivates and destroys a node, if there is one, and forgets it.
void dropnode(GameObject& node) {
    if (node) {
        node.setActive(false);
        node.scene()->destroy(node);
    }
    node = {};
}

// A local track-plane point turned by the spin (c, d) = (cos, sin of -rot).
Vec2 turned(Vec2 q, Vec2 cd) { return {cd.x * q.x - cd.y * q.y, cd.x * q.y + cd.y * q.x}; }

// The triangle wave between 0 and 1 with period 2.
float pingpong(float u) { return 1.0f - std::fabs((u - 2.0f * std::floor(u / 2.0f)) - 1.0f); }

}  // namespace

gg::gg() { reset(); }

gg::~gg() {
    // Parts and rotor go before the root that holds them; each handle is emptied, so a repeated
    // drop does nothing.
    for (GameObject& part : o) dropnode(part);
    dropnode(om2);
    dropnode(om);
}

void gg::reset() {
    dropwhen = 0;
    t = type::unknown;
    anything = dontposition = deactivated = gothit = hodor = heli = rice = drop = jump = track = doublesin = false;
    playsound1 = playsound2 = false;
    zbot = -0.5f;
    ztop = 0.5f;
    barrelroll = barrelrollz = maxcarem = maxcarep = lastwhen = rot = 0;
    tock = 0;
    rnd = xradius = rnd2 = rnd3 = rnd3b = rnd4 = ttl = xpos = 0;
    zaus = zaus2 = {};
    // The draw itself matters: it advances the random sequence, and with it whatever is drawn
    // later, such as the walk of gg_ghost.
    stdrand = 10.0f * r::randomvalue();
    for (GameObject& part : o) dropnode(part);
    o.clear();
    dropnode(om2);
    dropnode(om);
    centerad = Vec3(0);
    tri.clear();
    sz = Vec2(1, 1);
    p = Vec2(0);
}

void gg::addo(GameObject no, bool disregard) {
    o.push_back(no);
    if (!om) om = no.scene()->create("gg");
    no.setParent(om, false);
    // A disregarded part is shown but adds nothing to collision. After adding others, makecenter
    // must run again.
    if (!disregard) {
        const std::vector<Vec2> footprint = r::getflattrianglesy(no);
        tri.insert(tri.begin(), footprint.begin(), footprint.end());
    }
}

void gg::addrect(Vec2 tl, Vec2 br) {
    const Vec2 tr(br.x, tl.y), bl(tl.x, br.y);
    // The shared corners tr and bl count twice in makecenter's mean, but they lie opposite each
    // other, so the centroid is still the rectangle's centre.
    const Vec2 six[] = {tl, tr, bl, tr, br, bl};
    tri.insert(tri.begin(), std::begin(six), std::end(six));
}

void gg::makecenter() {
    centerad = Vec3(0);
    pmin = pmax = Vec2(0);
    // Without points the bounds stay zero, which also avoids dividing by a zero count below.
    if (tri.empty()) return;
    pmin = pmax = tri.front();
    Vec2 sum(0);
    for (Vec2 q : tri) {
        sum += q;
        pmin = glm::min(pmin, q);
        pmax = glm::max(pmax, q);
    }
    const Vec2 centroid = sum / float(tri.size());
    float radius = 0;
    for (Vec2 q : tri) radius = std::max(radius, glm::length(q - centroid));
    centerad = Vec3(centroid, radius);
}

Vec2 gg::turn() const {
    const float a = -rot * kDegToRad;
    return {std::cos(a), std::sin(a)};
}

void gg::reposition(float when, float when2, bool forreal) {
    // An object that was hit keeps its last pose, and the bounds stored for it still match.
    if (dontposition || gothit) return;
    active = true;
    realreposition(when, when2, forreal);
    if (forreal && rice) {  // the gate's sound starts once, 8 rows ahead
        // `when` falls as the run advances, so 8.2 followed by 7.9 crosses the mark and sounds
        // once.
        if (when - 8 < 0 && lasttimecheck > 0) playsound1 = true;
        lasttimecheck = when - 8;
    }
    float a = rnd3 + rnd4 * when;
    if (tock >= 1) {
        const float k = float(tock);
        // The wobble repeats k times a turn and is at most 0.25 / k, so the spin hurries and
        // lingers without changing its mean rate. For tock 2 at a = 0 it is -0.125, which the next
        // line brings back to 0.
        a = a + 0.25f * std::cos(2 * kPi * (a * k - 1 / k)) / k;
        if (tock == 2 || tock == 4) a += 0.125f;
    }
    rot = (a + rnd3b) * 360;

    const Vec2 cd = turn();
    rcenterad = Vec3(p.x + sz.x * cd.x * centerad.x - sz.y * cd.y * centerad.y,
                     p.y + sz.y * cd.x * centerad.y + sz.x * cd.y * centerad.x, centerad.z);
    // Starting from zero keeps the object's origin inside the box. Corners are turned about that
    // origin, so p is added only afterwards.
    rpmin = rpmax = Vec2(0);
    for (Vec2 corner : {pmin, Vec2(pmax.x, pmin.y), Vec2(pmin.x, pmax.y), pmax}) {
        const Vec2 q = turned(corner, cd);
        rpmin = glm::min(rpmin, q);
        rpmax = glm::max(rpmax, q);
    }
    rpmin += p;
    rpmax += p;
}

void gg::realreposition(float when, float /*when2*/, bool forreal) {
    float s = std::sin(kPi * (rnd + rnd2 * when));
    // Cubing with the sign kept makes the object linger near the middle: 0.5 becomes 0.125.
    if (doublesin) s = s * std::fabs(s) * std::fabs(s);
    if (heli) {
        // One cycle lasts 16 rows, grounded for the first half and airborne for the second. With
        // helioff 0, `when` = 4 gives phase 0.75 and the peak height 3, so the band is 2.5 to 3.5.
        const float h = (helioff - when) / 16;
        helipos = h - std::floor(h);
        heliposz2 = -3 * std::sin(2 * kPi * helipos);
        heliposz = std::max(0.0f, heliposz2);
        zbot = heliposz - 0.5f;
        ztop = zbot + 1;
        // Trial calls must leave lastwhen alone, or the wrap would be missed or heard twice.
        if (forreal) {
            if (helipos < lastwhen) playsound1 = true;  // the phase wrapped: touch-down
            lastwhen = helipos;
        }
    }
    if (doublesin && !hodor) {  // the rolling log clicks at every whole sweep
        barrelroll = 15 * when;
        const float u = rnd2 * when + rnd;
        if (std::trunc(u) != std::trunc(lastwhen)) {
            playsound1 = true;
            lastwhen = u;
        }
        // Whole values of u are the turning points: 0 gives -1, 1 gives 1, and 1.5 is back at 0.
        s = 2 * pingpong(u) - 1;
    }
    p = Vec2(s * xradius + xpos, ttl);
}

float gg::distto(Vec2 q) const {
    float dx = 0, dy = 0;
    if (q.x < rpmin.x) dx = rpmin.x - q.x;
    if (q.x > rpmax.x) dx = q.x - rpmax.x;
    if (q.y < rpmin.y) dy = rpmin.y - q.y;
    if (q.y > rpmax.y) dy = q.y - rpmax.y;
    // The larger of two estimates wins: the box distance with dx and dy simply added, which can
    // exceed the straight line, and the distance to the circle. The result is never negative.
    return std::max(dx + dy, glm::length(q - Vec2(rcenterad.x, rcenterad.y)) - rcenterad.z);
}

// Circles that merely touch do not overlap, and the height band plays no part here.
bool gg::collidez(Vec3 q) const {
    return glm::length(Vec2(rcenterad.x, rcenterad.y) - Vec2(q.x, q.y)) < q.z + rcenterad.z;
}

std::vector<Vec2> gg::vectorsat() const {
    const Vec2 cd = turn();
    std::vector<Vec2> out;
    out.reserve(tri.size());
    for (Vec2 q : tri)
        out.emplace_back(p.x + sz.x * cd.x * q.x - sz.y * cd.y * q.y, p.y + sz.y * cd.x * q.y + sz.x * cd.y * q.x);
    return out;
}

void gg::fixfloor(RhythmRun& game) {
    if (heli) {
        const int row = int(ttl);
        // Subtracting 2 turns the pad index 0..4 into a lane -2..2.
        game.blockor(i0 - 2, row, blockinfo::f_musthave + blockinfo::f_heli, row);
    }
}

gg_ghost::gg_ghost() {
    r::randomrange(0, 1);  // two draws nothing uses; dropping them would change every track
    r::randomrange(2, 3);
    iVector2 at(r::randomrange(0, 5) - 2, 0);
    int direction = -1;  // unset
    int lowest = 0, highest = 0;
    for (size_t i = 0; i < v.size();) {
        if (r::randomrange(0, 15) == 0) direction = -1;
        // The result indexes kSteps, so it has to be 0..4; the last entry makes the cube stay
        // where it is.
        if (direction < 0) direction = r::randomrange(0, 5);
        constexpr iVector2 kSteps[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {0, 0}};
        const iVector2 next(at.x + kSteps[direction].x, at.y + kSteps[direction].y);
        // i and direction stay as they are, so a cube facing the edge keeps retrying until a new
        // direction is drawn.
        if (next.x < -2 || next.x > 2) continue;  // off the track: this cell is drawn again
        v[i++] = at = next;
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
    }
    maxcarem = float(lowest);
    maxcarep = float(highest);
}

void gg_ghost::realreposition(float when, float /*when2*/, bool /*forreal*/) {
    // As `when` falls from 19 to 0 the path is walked backwards, from v[19] to v[0], where the
    // cube then rests. At 3.25 it is a quarter of the way from v[3] to v[4].
    const float tt = std::clamp(when, 0.0f, 19.0f);
    const int k = int(std::floor(tt));
    const int n = std::min(k + 1, 19);
    const float f = tt - float(k);
    const Vec2 a(float(v[k].x), float(v[k].y)), b(float(v[n].x), float(v[n].y));
    const Vec2 at = a + f * (b - a);
    p = Vec2(at.x, ttl + at.y);
    if (!(v[k] == lv)) {  // every new cell clicks
        lv = v[k];
        playsound1 = true;
    }
    // A step changes only one coordinate, so the cube tips about one axis at a time, 90 degrees a
    // cell.
    barrelroll = 90 * f * float(v[n].y - v[k].y);
    barrelrollz = 90 * f * float(v[k].x - v[n].x);
}

void gg_ghost::fixfloor(RhythmRun& game) {
    const int row = int(ttl);
    for (int i = 0; i < int(v.size()); ++i)
        game.blockor(v[i].x, row + v[i].y, i == 0 ? blockinfo::f_musthave : blockinfo::f_drop, row - i);
}

}  // namespace mg
