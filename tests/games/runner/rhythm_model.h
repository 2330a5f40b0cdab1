// A second, independent reading of the rhythm runner's track generator, written straight from the rules in a
// different shape (plain records, no memo, no scene), so that the game's generator can be compared with it row by
// row, draw by draw.
#pragma once

#include "assets/r.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace model {

using mg::r;
using mg::Vec2;
using mg::Vec3;

constexpr float kPi = 3.14159265358979f;

inline uint64_t sx(int v) { return uint64_t(int64_t(v)); }

// One obstacle as the model sees it.
struct Piece {
    // Holds the result of Track::kind and selects the branch in build; 0 builds nothing, and 4
    // yields two pieces, the posts and the bar.
    int kind = 0;
    bool bar = false;  // the gate's top bar
    // ttl is the home row. In pose, xpos and xradius give the middle and width of the sideways
    // swing, rnd and rnd2 its phase and speed, and rnd3 and rnd4 the starting turn and the turns
    // per row.
    float ttl = 0, xpos = 0, xradius = 0, rnd = 0, rnd2 = 0, rnd3 = 0, rnd3b = 0, rnd4 = 0, helioff = 0;
    int tock = 0, hammerlen = 0, i0 = 0, i1 = 0;
    bool heli = false, cubed = false, roll = false;
    // The z pair is the height span. reachm and reachp bound the moments, in rows relative to the
    // home row, at which the piece can matter to the guide.
    float zbot = -0.5f, ztop = 0.5f, reachm = 0, reachp = 0;
    std::array<std::pair<int, int>, 20> walk{};  // floor-eating cube: (lane, row offset)
    std::vector<Vec2> pts;
    // bounds
    Vec2 centre{0}, lo{0}, hi{0};
    float radius = 0;
    // pose
    bool moved = false;
    Vec2 at{0}, boxlo{0}, boxhi{0}, rc{0};
    float rot = 0;

    float reach() const { return std::max(reachp, -reachm); }

    // Adds two triangles. Corners a and b may both be swapped, as the gate does, since that is a
    // half turn and keeps the winding.
    void rect(Vec2 a, Vec2 b) {
        std::vector<Vec2> six = {a, {b.x, a.y}, {a.x, b.y}, {b.x, a.y}, b, {a.x, b.y}};
        pts.insert(pts.begin(), six.begin(), six.end());
    }
    void bounds() {
        // A gate with a = -3 and b = 3 has no posts and no bar, so both pieces arrive here empty;
        // returning early avoids reading pts[0] and dividing by zero.
        if (pts.empty()) return;
        lo = hi = pts[0];
        Vec2 sum(0);
        for (Vec2 q : pts) sum += q, lo = glm::min(lo, q), hi = glm::max(hi, q);
        // The mean weighs each rectangle equally, whatever its area. A hammer of length 1 has a
        // handle centred at x = 0.5 and a head at 1.25, so its centre is 0.875.
        centre = sum / float(pts.size());
        for (Vec2 q : pts) radius = std::max(radius, glm::length(q - centre));
    }
    Vec2 turn(Vec2 q) const {
        const float c = std::cos(-rot * 0.017453292519943295f), d = std::sin(-rot * 0.017453292519943295f);
        return {c * q.x - d * q.y, c * q.y + d * q.x};
    }
    // Must run before near, world or any use of rc and the box, which hold the last pose. `when`
    // counts rows left until the guide reaches the home row: positive before it, negative after.
    void pose(float when) {
        moved = true;
        if (kind == 6) {
            // The walk has 20 stops, one per unit of `when`, with straight lines between them:
            // 2.25 is a quarter of the way from stop 2 to stop 3. Outside 0..19 the cube rests at
            // the nearer end.
            const float t = std::clamp(when, 0.0f, 19.0f);
            const int k = int(std::floor(t)), n = std::min(k + 1, 19);
            const float f = t - float(k);
            at = Vec2(walk[k].first + f * float(walk[n].first - walk[k].first),
                      ttl + (walk[k].second + f * float(walk[n].second - walk[k].second)));
        } else {
            float s = std::sin(kPi * (rnd + rnd2 * when));
            // Cubing with two absolute values keeps the sign, so -0.5 becomes -0.125 and the piece
            // lingers near the middle.
            if (cubed) s = s * std::fabs(s) * std::fabs(s);
            if (heli) {
                // One cycle takes 16 rows. In the first half of the phase the sine term is clamped
                // and the piece sits at floor height; at phase 0.75 it peaks with zbot 2.5 and
                // ztop 3.5.
                const float h = (helioff - when) / 16;
                const float phase = h - std::floor(h);
                zbot = std::max(0.0f, -3 * std::sin(2 * kPi * phase)) - 0.5f;
                ztop = zbot + 1;
            }
            if (roll) {
                const float u = rnd2 * when + rnd;
                // A triangle wave replaces the sine computed above: u = 0 gives -1, 0.5 gives 0
                // and 1 gives 1, repeating every 2. With rnd2 = 0.05 that is 40 rows.
                s = 2 * (1 - std::fabs((u - 2 * std::floor(u / 2)) - 1)) - 1;
            }
            at = Vec2(s * xradius + xpos, ttl);
        }
        float a = rnd3 + rnd4 * when;
        if (tock >= 1) {
            // `a` is in turns. The cosine term makes the turning tick, swinging its speed between
            // about -0.57 and 2.57 times the steady rate for any tock. rnd3b is added afterwards,
            // so it turns the piece without shifting the ticks.
            a += 0.25f * std::cos(2 * kPi * (a * float(tock) - 1.0f / float(tock))) / float(tock);
            if (tock != 1) a += 0.125f;
        }
        rot = (a + rnd3b) * 360;
        rc = at + turn(centre);
        // Starting from zero keeps the home point inside the box even when the shape lies wholly
        // to one side of it, as a single gate post does.
        boxlo = boxhi = Vec2(0);
        for (Vec2 c : {lo, hi, Vec2(lo.x, hi.y), Vec2(hi.x, lo.y)}) {
            boxlo = glm::min(boxlo, turn(c));
            boxhi = glm::max(boxhi, turn(c));
        }
        boxlo += at;
        boxhi += at;
    }
    std::vector<Vec2> world() const {
        std::vector<Vec2> out;
        for (Vec2 q : pts) out.push_back(at + turn(q));
        return out;
    }
    float near(Vec2 q) const {
        const float dx = q.x < boxlo.x ? boxlo.x - q.x : (q.x > boxhi.x ? q.x - boxhi.x : 0);
        const float dy = q.y < boxlo.y ? boxlo.y - q.y : (q.y > boxhi.y ? q.y - boxhi.y : 0);
        // The larger of the box gap and the circle gap, and never below 0. The box gap adds both
        // axes, so a point 0.5 off in x and in y counts as 1.
        return std::max(dx + dy, glm::length(q - rc) - radius);
    }
};

// One floor tile as the model sees it.
struct Tile {
    int row = 0, lane = 0;
    bool heli = false, jump = false, drop = false;
    int dropwhen = 0;
};

// One decoration slab.
struct Deco {
    int row = 0, xpos = 0, slab = 0, quarters = 0;
};

struct Cell {
    // Flag bits: 1 floor, 2 hole, 4 jump pad, 16 heli. lasttouch is a row number and survives just
    // while the flag is exactly 2; see mark.
    int flag = 0, lasttouch = 0;
};

struct Track {
    uint64_t seed = 0;
    float ytime = 0;
    int third = -1;
    std::vector<Piece> pieces;
    std::vector<Tile> tiles;
    std::vector<Deco> decos;
    // A ring of 256 rows by five lanes. Row R clears the slot of R + 128 while marks reach at most
    // 20 rows from R and tiles are read at R - 32, so these uses do not meet.
    Cell grid[256][5];
    // Bits for the row in progress, by lane + 2: 1 needs floor, 2 hole, 4 pad.
    int need[5] = {};

    explicit Track(uint64_t s) : seed(s) {}

    // The double modulo maps negative rows into the ring, so -3 becomes 253. Lanes outside -2..2
    // fall on the edge lane.
    Cell& at(int row, int lane) { return grid[((row % 256) + 256) % 256][std::clamp(lane + 2, 0, 4)]; }
    void mark(int lane, int row, int bits, int when) {
        Cell& c = at(row, lane);
        c.flag |= bits;
        c.lasttouch = std::max(c.lasttouch, when);
        // Any other bit beats a hole: marking floor on a cell with flag 2 gives 3, which becomes 1
        // with its touch time cleared.
        if (c.flag != 2) c.lasttouch = 0, c.flag &= ~2;
    }

    // Take-offs begin at 16, 20, 24, then 32, 40, 48, 56, then 64, 68, 72. Row 28 is skipped
    // because 28 % 16 is 12.
    static bool takeoff(int r) { return r >= 16 && ((r & 32) ? r % 8 == 0 : (r % 4 == 0 && r % 16 != 12)); }
    static int hopfrom(int r) {
        for (int k = 0; k <= 3; ++k)
            if (takeoff(r - k)) return r - k;
        return -10;
    }
    float target(float h) const {
        if (h < 10) return 0;
        // The lane target is held for d steps, two rows each: for h = 56 to 59, n / 4 is 14 and
        // the guide keeps one target. The early return above also keeps negative h away from the
        // unsigned cast.
        const uint64_t n = uint64_t(h);
        const uint64_t d = h < 50 ? 8 : h < 100 ? 4 : (uint32_t(r::qhash(n / 8, seed)) & 7) + 1;
        return float(int(r::qhash(n / d, seed) % 11) - 5);
    }
    Vec3 guide(float t) const {
        const float h = t / 2, f = h - float(int(h));
        const float a = target(h) / 2, b = target(h + 1) / 2;
        // A hop lasts four rows: from row 16, u is 0.5 at row 18 and the height peaks at 2. With
        // no recent take-off, hopfrom's -10 pushes u to its cap of 1, which puts the guide on the
        // floor.
        const float u = std::min(1.0f, (t - float(hopfrom(int(t)))) / 4);
        return {a + (b - a) * (1 - std::cos(kPi * f)) / 2, t, 2 * std::sin(kPi * u)};
    }

    float interim() {  // the builders' provisional home row: only its draw matters
        return 2 * std::floor((ytime + 5 + 15 * r::randomvalue()) / 2);
    }
    static void fresh() { r::randomvalue(); }  // a new track object draws once

    // The logic phase of kind k; returns the candidates.
    std::vector<Piece> build(int k, int row) {
        // The draws share one random stream, so their number and order must stay as they are,
        // including those whose results are dropped; one draw more or less changes everything
        // after it in the row.
        std::vector<Piece> out(1);
        Piece& p = out[0];
        p.kind = k;
        fresh();
        if (k == 1) {
            const int n = r::randomrange(1, 4);
            r::randomvalue();
            const int lane = r::randomrange(0, 5);
            p.hammerlen = n, p.xradius = 2.5f - n, p.xpos = float(lane - 2);
            need[lane] |= 1;
            p.reachp = float(n + 1), p.reachm = -float(n + 1);
            interim();
            const int dir = r::randomrange(0, 2), u = r::randomrange(1, 3), v = r::randomrange(1, 3);
            // u and v are each 1 or 2, so tock is 4, 2 or 1.
            p.tock = 4 / u / v;
            p.rnd3b = 0.25f * float(r::randomrange(0, 4));
            p.rnd3 = r::randomvalue();
            p.rnd4 = (float(dir) - 0.5f) * 0.25f;
            const float d = float(n) + 0.25f;
            p.rect({-0.25f, -0.25f}, {d, 0.25f});
            p.rect({d - 0.25f, -1}, {d + 0.25f, 1});
        } else if (k == 2 || k == 5) {
            interim();
            p.zbot = -0.25f, p.ztop = 0.25f;
            r::randomvalue();
            p.cubed = true, p.xradius = 5;
            p.rnd = 8 * r::randomvalue();
            if (k == 5) {
                p.rnd2 = 0.15f;
            } else {
                r::randomvalue();
                p.rnd2 = 0.05f, p.roll = true;
            }
            p.rect({-2.5f, -0.5f}, {2.5f, 0.5f});
        } else if (k == 3) {
            p.heli = true;
            r::randomvalue();
            p.helioff = float(row) + 2 * float(r::randomrange(0, 4));
            int lane = r::randomrange(0, 5), draws = 1;
            while ((at(row, lane - 2).flag & 16) && draws < 5) lane = r::randomrange(0, 5), ++draws;
            p.i0 = lane, p.xpos = float(lane - 2);
            p.rect({0.5f, 0.5f}, {-0.5f, -0.5f});
        } else if (k == 4) {
            fresh();
            out.emplace_back();
            // emplace_back may move the vector's storage, so p must not be used past that point;
            // both references are taken after it.
            Piece& gate = out[0];
            Piece& bar = out[1];
            bar.kind = 4, bar.bar = true;
            interim();
            gate.ztop = 1.5f, bar.zbot = 1, bar.ztop = 1.5f;
            int a = 0, b = 0;
            // Lanes strictly between a and b stay open, and the loop insists on at least one. With
            // a = -1 and b = 2 after the shift, lanes 0 and 1 are open and lanes -2, -1 and 2 need
            // floor.
            do a = r::randomrange(0, 7), b = r::randomrange(0, 7);
            while (b - a <= 1);
            a -= 3, b -= 3;
            gate.i0 = a, gate.i1 = b;
            for (int x = -2; x <= 2; ++x)
                if (x <= a || x >= b) need[x + 2] |= 1;
            if (a >= -2) gate.rect({a + 0.3f, 0.3f}, {-2.3f, -0.3f});
            if (b <= 2) gate.rect({2.3f, 0.3f}, {b - 0.3f, -0.3f});
            if (a >= -2 && b <= 2) bar.rect({2.3f, 0.3f}, {-2.3f, -0.3f});
        } else if (k == 6) {
            r::randomrange(0, 1), r::randomrange(2, 3);
            int lane = r::randomrange(0, 5) - 2, off = 0, dir = -1;
            for (int i = 0; i < 20;) {
                if (r::randomrange(0, 15) == 0) dir = -1;
                if (dir < 0) dir = r::randomrange(0, 5);
                const int nl = lane + (dir == 2) - (dir == 3), no = off + (dir == 0) - (dir == 1);
                // A step off the track is dropped without advancing i. The direction persists, so
                // the loop repeats until the 1-in-15 draw picks a new one.
                if (nl < -2 || nl > 2) continue;
                lane = nl, off = no;
                p.walk[i++] = {lane, off};
            }
            p.reachp = 25, p.reachm = -25;
            interim();
            p.zbot = -0.25f, p.ztop = 0.25f;
            r::randomvalue();
            p.xpos = float(r::randomrange(-2, 3));
            p.xradius = 5;
            p.rnd = 8 * r::randomvalue();
            r::randomvalue();
            p.rnd2 = 0.05f;
            p.rect({-0.45f, -0.45f}, {0.45f, 0.45f});
        }
        return out;
    }

    bool hitsguide(Piece& c, const std::vector<int>& order) {
        for (int s : order) {
            const float w = float(s - 200) / 8;
            if (w < c.reachm - 0.75f || w > c.reachp + 0.75f) continue;
            // The guide passes row ttl - w at moment w, matching pose's clock; s = 200 is the home
            // row and each step is an eighth of a row.
            const Vec3 G = guide(c.ttl - w);
            c.pose(w);
            if (G.z > c.zbot - 0.3f && G.z < c.ztop + 0.3f && c.near({G.x, G.y}) < 0.75f) {
                const float x = G.x, y = G.y, h = 0.75f;
                const std::vector<Vec2> sq = {{x + h, y + h}, {x - h, y + h}, {x - h, y - h},
                                              {x - h, y - h}, {x + h, y - h}, {x + h, y + h}};
                if (r::TriTri2D(sq, c.world(), 0, true, true)) return true;
            }
        }
        return false;
    }

    bool hitsothers(Piece& c, int row, const std::vector<int>& order) {
        bool hit = false;
        for (size_t k = pieces.size(); k-- > 0;) {
            Piece& o = pieces[k];
            if (std::fabs(float(row) - o.ttl) > c.reach() + o.reach()) continue;
            for (int s : order) {
                const float w = float(s - 128) / 4;
                c.pose(w);
                // The same instant on the other piece's clock: for a candidate at row 40 and a
                // piece at 38, w = 0 becomes -2. Heights are not compared, so pieces that overlap
                // in plan count as a hit.
                o.pose(w + o.ttl - float(row));
                if (glm::length(c.rc - o.rc) < o.radius + c.radius &&
                    r::TriTri2D(o.world(), c.world(), 0, true, true)) {
                    hit = true;
                    break;
                }
            }
        }
        return hit;
    }

    int kind(int row) const {
        const uint32_t A = uint32_t(r::qhash(sx(int(float(row) / 35.0f)), seed)) + 34u;
        const uint32_t B = uint32_t(r::qhash(sx(int(float(row) / 27.0f)), seed)) + 511u;
        // Rows from 50 on choose by their own hash bit between a 35-row and a 27-row block, so two
        // kinds can alternate. Row 60 uses blocks 1 and 2.
        const uint32_t v = row <= 19 ? 0u : row <= 49 ? A : ((r::qhash(row, 0) & 1) ? B : A);
        return int(v % 7);
    }

    // Generates one row, as the game does when its front reaches it.
    void row(int R, const std::vector<int>& guideorder, const std::vector<int>& pairorder) {
        int kept[5] = {};
        std::fill(std::begin(need), std::end(need), 0);
        for (auto& c : grid[(R + 128) % 256]) c = {};
        const uint64_t rowseed = r::qhash(sx(R), seed);
        for (int slot = 0; slot < 2; ++slot) {
            for (int i = 0; i <= 4; ++i) {
                // Restores the needs of the last kept obstacle, discarding what a rejected
                // candidate asked for.
                std::copy(std::begin(kept), std::end(kept), std::begin(need));
                // The seed depends on the try and the row but not on the slot. Try 4 exists just
                // to reseed, so the draws that follow four failures start from a known state.
                r::randomseed(int32_t(uint32_t(r::qhash(sx(i), rowseed))));
                if (third != int(float(R) / 3.0f)) r::randomrange(0, 4), third = int(float(R) / 3.0f);
                if (i == 4) break;
                r::randomrange(0, 6);
                const int k = kind(R);
                if (k == 0 || ((k == 2 || k == 3 || k == 5) && R % 2) || (k == 6 && R % 4)) continue;
                std::vector<Piece> cands = build(k, R);
                for (Piece& c : cands) c.ttl = float(R), c.bounds();
                bool bad = false;
                for (Piece& c : cands)
                    if (!bad && hitsguide(c, guideorder)) bad = true;
                if (bad) continue;
                // The call stands before `|| bad` so that it runs for the second gate piece even
                // after the first has hit.
                for (Piece& c : cands) bad = hitsothers(c, R, pairorder) || bad;
                if (bad) continue;
                std::copy(std::begin(need), std::end(need), std::begin(kept));
                if (k == 1) r::randomvalue();
                Piece& first = cands[0];
                if (first.heli) mark(first.i0 - 2, R, 17, R);
                // The cube leaves floor at its first stop and holes at the others, each timed R -
                // s, the guide's row when pose(s) puts the cube there.
                if (k == 6)
                    for (int s = 0; s < 20; ++s) mark(first.walk[s].first, R + first.walk[s].second, s ? 2 : 1, R - s);
                for (Piece& c : cands) pieces.push_back(c);
                break;
            }
        }
        const Vec3 gm = guide(float(R) - 0.5f), g0 = guide(float(R)), gq = guide(float(R) + 0.5f);
        fresh();
        interim();
        r::randomvalue(), r::randomvalue(), r::randomvalue();
        Deco d;
        d.row = R;
        d.slab = r::randomrange(0, 2);
        d.quarters = r::randomrange(0, 8);
        d.xpos = r::randomrange(0, 21) - 10;
        decos.push_back(d);

        const bool ground = gm.z < 0.005f || g0.z < 0.005f || gq.z < 0.005f;
        const int from = [&] {
            for (int k = 0; k <= 3; ++k)
                if (takeoff(R - k)) return R - k;
            return -10;
        }();
        const int S = int32_t(uint32_t(seed));
        const int block = r::qhash(S, R / 16, 73);
        for (int x = -2; x <= 2; ++x) {
            const int q = r::qhash(S, R, x);
            const bool nearguide = std::fabs(gm.x - x) < 1 || std::fabs(g0.x - x) < 1 || std::fabs(gq.x - x) < 1;
            bool pad = q % 50 == 0, open = true;
            if (ground) {
                open = !nearguide;
                // Near a grounded guide the lane stays closed, and a chance pad is replaced by one
                // at the take-off row.
                if (!open) pad = R == from && std::fabs(g0.x - x) < 1;
            }
            // R - from is at most 3 during a hop, so this thinning applies just where no take-off
            // lies within the last three rows.
            if (open && R - from >= 5) open = block % 11 < q % 10;
            const bool hole = open && !(need[x + 2] & 1) && R > 19;
            need[x + 2] = hole ? (need[x + 2] | 2) & ~1 : need[x + 2] | 1;
            if (pad) need[x + 2] = (need[x + 2] | 5) & ~2;
            if (hole) mark(x, R, 2, R - 10 - r::randomrange(0, 15));
            // Coming after the hole mark, the pad mark cancels it, though the hole's random draw
            // has been spent.
            if (pad) mark(x, R, 4, 0);
        }
        for (int x = -2; x <= 2; ++x) {
            if (need[x + 2] & 1)
                mark(x, R, 1, R + 30);
            else
                mark(x, R, 0, R - 10 - r::randomrange(0, 15));
        }
        // Tiles wait 32 rows because a later cube can still change cells up to 20 rows behind its
        // own row.
        if (R >= 32) {
            for (int lane = -2; lane <= 2; ++lane) {
                const Cell c = at(R - 32, lane);
                fresh();
                interim();
                r::randomvalue(), r::randomvalue(), r::randomvalue();
                Tile t;
                t.row = R - 32, t.lane = lane, t.heli = c.flag & 16, t.jump = c.flag & 4;
                if (c.lasttouch > 0 || (c.flag & 2)) t.drop = !(c.flag & 1), t.dropwhen = c.lasttouch;
                tiles.push_back(t);
            }
        }
    }
};

}  // namespace model
