// The move primitives: each changes the board at once and, while `doanim` is set, queues the animation of the
// tiles it moved, starting no earlier than the cells' previous animations end.
#include "assets/r.h"
#include "games/puzzle/puzzle_rules.h"
#include "games/puzzle/tile_tables.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace mg::puzzle {

namespace {

constexpr float kFaceUpEnd[2] = {360, 180};  // a half turn ends at 360 face up, at 180 reversed

float restangle(int tcnt) { return tcnt ? 180.0f : 0.0f; }

/// A new animation over cell c's present animation times, moving its object from cell `from` to cell `to`.
anim cellanim(const block& c, int from, int to) {
    anim a;
    a.animstart = c.animstart;
    a.animend = c.animend;
    a.o = c.o;
    a.orgpos = from;
    a.destpos = to;
    return a;
}

/// Direction bit sets with which a tapped tile steers the turning axis of a cell it turns: P, and the candidates
/// A and B (bits 1 left, 4 right, 2 above, 8 below).
struct Steer {
    int P, A, B;
};
/// A pattern along a column turning toward q; a row; a diagonal.
Steer alongcolumn(int q) { return {q, q + 8, q + 2}; }
Steer alongrow(int q) { return {q, q + 4, q + 1}; }
Steer alongdiagonal(int q) { return {q, q & (1 | 4), q & (2 | 8)}; }

/// The steer of a tapped tile of kind k showing side tcnt, for a cell right of it (`right`) or below it
/// (`below`); none for the kinds that leave the direction from the tapped tile as it is.
std::optional<Steer> steerof(otypes k, int tcnt, bool right, bool below) {
    switch (k) {
        case ot_vflip:
        case ot_rowvflip:
            return alongcolumn(tcnt == 1 ? 1 : 4);
        case ot_sixvflip:
            return alongcolumn(right ? 4 : 1);
        case ot_hflip:
        case ot_rowhflip:
            return alongrow(tcnt == 1 ? 2 : 8);
        case ot_sixhflip:
            return alongrow(below ? 8 : 2);
        case ot_threefflip:
            return alongdiagonal(tcnt == 0 ? 12 : 3);
        case ot_threebflip:
            return alongdiagonal(tcnt == 0 ? 9 : 6);
        default:
            return std::nullopt;
    }
}

}  // namespace

bool PuzzleRules::will_flip(int pos) const { return pos != 0 && !isshift(s.kind(pos)); }

void PuzzleRules::doflip(int i, double startat, bool jump, int oi) {
    if (i < 1) return;
    block& c = s[i];
    c.lmodify = moves;
    if (!will_flip(i)) return;
    c.tcnt = 1 - c.tcnt;
    if (!doanim) return;
    c.animstart = std::max(startat, c.animend);
    c.animend = c.animstart + spintime;
    anim a = cellanim(c, i, i);
    a.axis = axisofi(i, oi);
    a.height = jump ? 1.0f : 0.0f;
    a.rotxend = kFaceUpEnd[c.tcnt];
    a.rotxstart = a.rotxend - 180;
    a.makesound0 = true;
    queue(a);
}

void PuzzleRules::doflipmove(int i0, int i1, double startat, bool flip, bool fast) {
    if (i0 < 1 || i1 < 1) return;
    s[i0].lmodify = s[i1].lmodify = moves;
    std::swap(s[i0].tcnt, s[i1].tcnt);
    if (flip) {
        s[i0].tcnt = 1 - s[i0].tcnt;
        s[i1].tcnt = 1 - s[i1].tcnt;
    }
    logicswap(i0, i1);
    const double m = std::max(s[i0].animend, s[i1].animend);
    if (!doanim) return;
    const double duration = fast ? stdtime / 4 : stdtime;
    // The two tiles pass each other at different heights.
    const int cells[2][3] = {{i0, i1, 1}, {i1, i0, 2}};
    for (const auto& [to, from, lift] : cells) {
        block& c = s[to];
        if (c.objtype == ot_null) continue;
        c.animstart = std::max(startat, m);
        c.animend = c.animstart + duration;
        anim a = cellanim(c, from, to);
        a.axis = axisofi(to, 0);
        a.height = fast ? 0.0f : static_cast<float>(lift);
        if (flip) {
            a.rotxend = kFaceUpEnd[c.tcnt];
            a.rotxstart = a.rotxend - 180;
        } else {
            a.rotxstart = a.rotxend = restangle(c.tcnt);
        }
        a.makesound1 = true;
        queue(a);
    }
}

void PuzzleRules::docubemove(int i0, int i1) {
    logicswap(i0, i1);
    const double start = std::max({s[i0].animend, s[i1].animend, nowg});
    if (!doanim) return;
    const bool rolledintoempty = s[i0].objtype == ot_null;
    const double duration = rolledintoempty ? downtime : uptime;
    const bool vertical = i0 == i1 + s.blocksw || i1 == i0 + s.blocksw;
    const float sweep = i0 > i1 ? 90.0f : -90.0f;
    auto roll = [&](int to, int from, int boxflip, float endangle) {
        block& c = s[to];
        c.animstart = start;
        c.animend = start + duration;
        anim a = cellanim(c, from, to);
        axisofi(to, 0);  // its draw is kept; the roll has an axis of its own
        a.axis = vertical ? Vec3{-1, 0, 0} : Vec3{0, -1, 0};
        a.boxflip = boxflip;
        a.height = 2;
        a.rotxstart = sweep;
        a.rotxend = endangle;
        a.makesound1 = true;
        queue(a);
    };
    if (iscube(s.kind(i0))) roll(i0, i1, 1, -sweep);
    if (iscube(s.kind(i1))) {
        if (rolledintoempty)
            roll(i1, i0, 1, 0);  // a quarter roll into the empty cell
        else
            roll(i1, i0, 2, -sweep);
    }
}

void PuzzleRules::dofallmove(int i0, int i1, double startat) {
    const double m = std::max(s[i0].animend, s[i1].animend);
    if (doanim && iscube(s.kind(i0))) {
        block& c = s[i0];
        c.animstart = std::max(startat, m);
        c.animend = c.animstart + stdtime / 4;
        s[i1].animend = c.animend;
        anim a = cellanim(c, i0, i1);
        a.axis = axisofi(i0, 0);
        a.makesound1 = true;
        queue(a);
    }
    logicswap(i0, i1);
}

void PuzzleRules::dotouch(int i, double startat) {
    if (!doanim) return;
    block& c = s[i];
    c.animstart = std::max(startat, c.animend);
    c.animend = c.animstart + downtime;
    anim a = cellanim(c, i, i);
    a.axis = axisofi(i, 0);
    a.height = -brickheight;
    a.rotxstart = a.rotxend = restangle(c.tcnt);
    a.makesound0 = true;
    queue(a);
}

void PuzzleRules::fubrick(int i, double startat) {
    if (!doanim) return;
    block& c = s[i];
    c.animstart = std::max(c.animend, startat);
    c.animend = c.animstart + stdtime;
    anim a = cellanim(c, i, i);
    a.animend = c.animstart + 2 * stdtime;  // the cell is free halfway through
    const float p = r::randomvalue();
    const float q = r::randomvalue();
    const float z = r::randomvalue();
    a.axis = {p, q, z};
    a.height = 3;
    a.die = true;
    a.rotxend = c.tcnt ? 180.0f : 360.0f;
    a.makesound0 = true;
    queue(a);
    c.objtype = ot_null;
    // The hidden object stays on the board in the empty cells, so that the next rebuild destroys it.
    const GameObject vanishing = c.o;
    for (int j = 1; j <= s.blockswh; j++)
        if (!s[j].o || s[j].o.destroyed()) s[j].o = vanishing;
    c.o = GameObject{};
}

void PuzzleRules::activatetile(int num, bool sudo) {
    const float rest = brickheight / 2;
    if (activatedtile > 0 && activatedtile <= s.blockswh && s[activatedtile].o)
        s[activatedtile].o.setLocalPosition({getrfloatxof(activatedtile), getrfloatyof(activatedtile), rest});
    if (num > 0 && num <= s.blockswh && s[num].o)
        s[num].o.setLocalPosition({getrfloatxof(num), getrfloatyof(num), sudo ? rest - 0.25f : rest + 0.25f});
    activatedtile = num;
}

Vec3 PuzzleRules::axisofi(int i, int oi) {
    const int w = s.blocksw;
    const int c = (i - 1) % w, row = (i - 1) / w;
    const int co = (oi - 1) % w, ro = (oi - 1) / w;  // truncating: -1 and 0 for no origin
    int P = (c < co ? 1 : 0) | (c > co ? 4 : 0) | (row < ro ? 2 : 0) | (row > ro ? 8 : 0);
    int A = P & (2 | 8), B = P & (1 | 4);
    if (oi >= 1) {
        if (const std::optional<Steer> steer = steerof(s.kind(oi), s[oi].tcnt, c > co, row > ro)) {
            P = steer->P;
            A = steer->A;
            B = steer->B;
        }
    }
    const otypes kind = s.kind(i);
    const TurnAxes axes = turnaxes(kind);
    auto allowed = [&](int b) { return std::find(axes.allowed.begin(), axes.allowed.end(), b) != axes.allowed.end(); };
    const float v = r::randomvalue();
    const int first = v < 0.5f ? A : B, second = v < 0.5f ? B : A;
    int choice = 0;
    for (int b : {first, second, P})
        if (b >= 1 && allowed(b)) choice = b;
    Vec3 axis;
    if (choice) {
        axis = {choice & 2 ? 1.0f : choice & 8 ? -1.0f : 0.0f, choice & 1 ? 1.0f : choice & 4 ? -1.0f : 0.0f, 0};
    } else if (!axes.fallback.empty()) {
        axis = axes.fallback[r::randomrange(0, static_cast<int>(axes.fallback.size()))];
    } else {
        axis = presetaxis(kind);
    }
    return normalizeSafe(axis);
}

double PuzzleRules::delaytor(std::initializer_list<int> cells) const {
    double t = nowg;
    for (int i : cells) t = std::max({t, s[i].animend, s[i].matchmarkedt});
    return t;
}

void PuzzleRules::STOPhammertime() {
    double t = nowg;
    for (int i = 1; i <= s.blockswh; i++) t = std::max(t, s[i].animend);
    for (int i = 1; i <= s.blockswh; i++) s[i].animend = t;
}

void PuzzleRules::thawit() {
    STOPhammertime();
    for (int i = 1; i <= s.blockswh; i++) {
        block& c = s[i];
        anim hold;
        hold.animstart = c.animend;
        hold.animend = c.animend + 1;
        hold.o = c.o;
        hold.orgpos = hold.destpos = c.orgpos;
        hold.rotxstart = hold.rotxend = restangle(c.orgtcnt);
        queue(hold);
        c.animend += 1;
    }
    STOPhammertime();
    for (int i = 1; i <= s.blockswh; i++) {
        block& c = s[i];
        if (c.orgpos == i && c.orgtcnt == c.tcnt) continue;
        const float v = r::randomvalue();
        anim a;
        a.animstart = nowg + 2 + static_cast<int>(5 * v) / 5.0;
        a.animend = a.animstart + stdtime;
        a.o = c.o;
        a.axis = axisofi(i, 0);
        a.height = 1;
        a.orgpos = c.orgpos;
        a.destpos = i;
        a.rotxstart = restangle(c.orgtcnt);
        a.rotxend = restangle(c.tcnt);
        a.makesound0 = true;
        queue(a);
        c.animend = std::max(c.animend, a.animend);
        s[c.orgpos].animend = std::max(s[c.orgpos].animend, a.animend);
    }
}

namespace {
// The digit board draws the three columns and rows of each box together, leaving gaps between the boxes.
float boxgap(int c) { return c % 3 == 2 ? -0.05f : c % 3 == 0 ? 0.05f : 0.0f; }
}  // namespace

float PuzzleRules::getfloatxof(int i) const {
    const int c = (i - 1) % s.blocksw;
    return static_cast<float>(c) + (gametype == kDigits ? boxgap(c) : 0.0f);
}

float PuzzleRules::getfloatyof(int i) const {
    const int c = (i - 1) / s.blocksw;
    return static_cast<float>(c) + (gametype == kDigits ? boxgap(c) : 0.0f);
}

}  // namespace mg::puzzle
