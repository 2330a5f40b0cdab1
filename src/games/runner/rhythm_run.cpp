/*
 * Runs the rhythm runner frame by frame: two row clocks advance, the ball is steered, the track is
 * extended, and then objects are moved and tested against the ball. beginframe has to come before
 * play, because play works from the row the clocks have reached, and beat compares that row with
 * the one beginframe saved. Obstacle candidates are built in a logic phase, tested against a guide
 * path and the obstacles already placed, and only then dressed. Lane demands pass from the
 * builders to the floor step through musthave, and the resulting holes and pads reach the tiles
 * and the ball through the blocker ring.
 */
#include "games/runner/rhythm_run.h"

#include "assets/r.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace mg {

namespace {

constexpr float kPi = 3.14159265358979f;

// Sign-extends, so -1 becomes 64 one bits; low32signed gives the original int back. Seeds and rows
// must be widened the same way everywhere, or their hashes, and so the track, change.
uint64_t widen(int v) { return static_cast<uint64_t>(static_cast<int64_t>(v)); }
uint32_t low32(uint64_t v) { return static_cast<uint32_t>(v); }
int32_t low32signed(uint64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
// x modulo m in 0..m-1, for negative x too.
int wrap(int x, int m) { return ((x % m) + m) % m; }

}  // namespace

RhythmRun::RhythmRun(RhythmLooks& looks) : looks_(looks) {
    // The key array must not start at zero, or row 0 would look memoised. voidjump is negative,
    // and jumpbaser returns before the lookup for negative rows, so it never matches.
    jumpbcache.fill(voidjump);
    jumpbcachep.fill(voidjump);
}

// ---- Run loop ----

void RhythmRun::start(int32_t clockseed) {
    std::iota(rgcheckstepsi.begin(), rgcheckstepsi.end(), 0);
    // The shuffles draw from r before restartgame reseeds it, so they leave no trace in the draws
    // that follow.
    r::Shuffle(rgcheckstepsi);
    std::iota(rgcheckstepsfi.begin(), rgcheckstepsfi.end(), 0);
    r::Shuffle(rgcheckstepsfi);
    restartgame(false, clockseed);
    // Set after restartgame, which leaves gameover at 0, the running state.
    gameover = 3;
}

void RhythmRun::restartgame(bool restart, int32_t clockseed) {
    looks_.debug("seed_game " + std::to_string(seed_game));
    jumppos = voidjump;
    // Read before gamecnt is raised, so it is false for the first run and true from the second on.
    is_restartable = gamecnt > 0;
    clearjumpbcache();
    gamecnt += 1;
    gameover = 0;
    // A seed of 0 counts as not set, so the clock's seed replaces it even when the same track is
    // asked for.
    if (restart || seed_game == 0) seed_game = widen(clockseed);
    score = 0;
    ytime0 = ytime = xtime = 0;
    lwhen = 0;
    for (auto& row : blocker)
        for (blockinfo& c : row) c.reset();
    for (auto it = g.rbegin(); it != g.rend(); ++it) (*it)->reset();
    g.clear();
    for (auto it = gp.rbegin(); it != gp.rend(); ++it) (*it)->reset();
    gp.clear();
    r::randomseed(0);
    // Placing the end ten rows back makes the slow-down in stepclocks count as already over. The
    // attract state therefore starts at a standstill and gains speed over its first 30 rows of run
    // clock.
    gameoveratp = xtime - 10;
    gameovertype = 0;
}

bool RhythmRun::beginframe(float diffg) {
    lytime = ytime;
    return stepclocks(diffg);
}

// The order matters: updateobjects tests the ball position stepball has just set, and it moves the
// rows fixit has just added, whose obstacles may still stand where the placement tests left them.
void RhythmRun::play(float dragx, float diffg) {
    if (gameover == 0) score = int(xtime);
    stepball(dragx, diffg);
    fixit();
    updateobjects();
}

// At 85 beats a minute a game second is 4 * 85 / 60, about 5.67 rows. While a run is on both
// clocks are equal. After it ends the displayed row slows linearly to a stop, covering about 5
// rows while the run clock covers 10.
bool RhythmRun::stepclocks(float diffg) {
    const float d = diffg * 4 * BPM / 60;
    xtime += d;
    if (gameover == -1 || gameover == -2 || gameover == 3) {
        const float c = std::max(0.0f, 1 - (xtime - gameoveratp) / restartdemo);
        ytime0 += d * c;
        ytime = ytime0;
        if (c == 0) {  // stopped: catch up with the run clock over 30 rows
            const float t = std::clamp((xtime - (gameoveratp + restartdemo)) / 30, 0.0f, 1.0f);
            // The base speeds up with t while the blend closes the remaining gap, so the displayed
            // row moves off gently and meets the run clock when t reaches 1.
            ytime0 += d * t;
            ytime = ytime0 + (xtime - ytime0) * t;
        }
        // Moving on to -2 here makes the true result a one-time event for each ended run.
        if (gameover == -1 && xtime - gameoveratp > restartdemo) {
            gameover = -2;
            return true;
        }
    } else if (gameover == 0) {
        ytime0 = ytime = xtime;
    }
    return false;
}

// Fires only when the whole row number changes, so a row sounds once however many frames it lasts.
// In each 32 rows bonk falls on 0, 7, 10, 16, 23, 24 and 26, and klirr on 4, 12, 20, 28 and 31.
std::optional<BallSound> RhythmRun::beat() const {
    const int n = int(ytime);
    if (n == int(lytime)) return std::nullopt;
    if (n % 16 == 0 || n % 16 == 7 || n % 16 == 10 || n % 32 == 24) return BallSound::bonk;
    if (n % 8 == 4 || n % 32 == 31) return BallSound::klirr;
    return std::nullopt;
}

void RhythmRun::stepball(float dragx, float diffg) {
    if (gameover == 0) {
        // The factor 5 means half the drag range already reaches the track's edge: 0.5 * 5 = 2.5.
        const float target = std::clamp(dragx * 5, -paradius, paradius);
        const float most = diffg * 20;  // 20 units a game second
        playerpos.x += std::clamp(target - playerpos.x, -most, most);
    }
    // After a hit the ball stays at the row where it struck while the track rolls on; after a fall
    // it keeps moving with the displayed row.
    playerpos.y = gameovertype == 1 ? gameoveratp : ytime;
    if (gameover == 0) {
        // The hop peaks at height 2 two rows after take-off. With jumppos at -10 the fraction
        // clamps to 1, which puts the ball on the ground.
        const float h = std::clamp((ytime - float(jumppos)) / float(jumplength), 0.0f, 1.0f);
        playerpos.z = 2 * std::sin(kPi * h);
    }
}

// ---- Generator ----

void RhythmRun::fixit() {
    // Rows are added until the front passes ytime + 64, so the first call of a run, at row 0,
    // builds rows 1 to 65. Everything below depends on the row order, since each new obstacle is
    // tested against the earlier ones.
    while (g.size() <= maxobstacles) {
        musthave.fill(0);
        // Carries the lane marks of the first slot's accepted obstacle into the second slot, and
        // both into lanefloor.
        std::array<int, xmod> committed{};
        if (float(lwhen) > ytime + zmodgenerate) return;
        lwhen += 1;
        const int R = lwhen;
        // In a ring of 256 rows, row R + 128 shares its cells with row R - 128. Clearing it now
        // removes the old marks well before the front gets there.
        for (blockinfo& c : blocker[wrap(R + zmodclear, zmod)]) c.reset();
        seed_lwhen = r::qhash(widen(R), seed_game);
        // Both calls reseed from the same try numbers, but by the second one the first's obstacle
        // is in g, so the second is also tested against it.
        placeslot(R, committed);
        placeslot(R, committed);
        const Vec3 before = guidepositionat(float(R) - 0.5f);
        const Vec3 at = guidepositionat(float(R));
        const Vec3 after = guidepositionat(float(R) + 0.5f);

        auto deco = std::make_unique<gg>();
        trydeco(*deco);
        deco->ttl = float(R);
        deco->xpos = float(r::randomrange(0, 21) - 10);
        deco->makecenter();
        gp.push_back(std::move(deco));

        // Must follow both slots, because an obstacle's floor demands in musthave decide which
        // lanes may open.
        lanefloor(R, before, at, after);
        // Tiles are made 32 rows late and copy the cell's flags at that moment, so marks set on a
        // row after it was generated still show, as long as they come before this point.
        if (R - zmodfloor >= 0) floorrow(R - zmodfloor);
    }
}

// A kind holds over a stretch of rows. Rows 20 to 49 use the 35-row blocks alone; from row 50 a
// hash of the row picks between the 35-row and the 27-row block. Rows 54 to 69, for example, lie
// in blocks 1 and 2, so they mix at most two kinds. Kind 0 leaves the row without obstacles.
int RhythmRun::kindofrow(int R) const {
    const int q35 = int(float(R) / 35.0f), q27 = int(float(R) / 27.0f);
    const uint32_t A = low32(r::qhash(widen(q35), seed_game)) + 34u;
    const uint32_t B = low32(r::qhash(widen(q27), seed_game)) + 511u;
    uint32_t v = 0;
    if (R >= 20 && R <= 49) v = A;
    if (R >= 50) v = (r::qhash(R, 0) & 1) ? B : A;
    return int(v % 7);
}

// Tries up to four candidates and keeps the first that passes, so a slot may stay empty. A fifth
// pass only reseeds r before returning, and the decoration's draws then continue from that seed;
// after a success they continue from the accepted try.
void RhythmRun::placeslot(int R, std::array<int, xmod>& committed) {
    for (int i = 0;; ++i) {
        musthave = committed;  // undoes the lane marks of a rejected candidate
        seed_item = r::qhash(widen(i), seed_lwhen);
        r::randomseed(low32signed(seed_item));
        const int q3 = int(float(R) / 3.0f);
        if (cnt2x != q3) {
            r::randomrange(0, 4);  // unused draw; dropping it would change every track
            cnt2x = q3;
        }
        if (i > 3) return;
        r::randomrange(0, 6);  // unused draw
        const int kind = kindofrow(R);
        if (R <= 19 || kind == 0) continue;
        // These kinds are limited to even rows and kind 6 to every fourth row; other rows use up
        // their tries without placing anything.
        if ((kind == 2 || kind == 3 || kind == 5) && R % 2 != 0) continue;
        if (kind == 6 && R % 4 != 0) continue;

        std::unique_ptr<gg> ggg1, ggg2;
        trysome(false, kind, ggg1, ggg2);
        if (!ggg1 || (ggg2 && !ggg2->anything)) continue;
        for (gg* c : {ggg1.get(), ggg2.get()}) {
            if (!c) continue;
            c->ttl = float(R);
            c->makecenter();
        }
        // The logic phase is enough for these tests, so looks_ is asked to dress accepted
        // candidates only.
        if (!clearsguide(*ggg1) || (ggg2 && !clearsguide(*ggg2))) continue;
        bool clear = clearsothers(*ggg1, R);
        if (ggg2) clear = clearsothers(*ggg2, R) && clear;  // every pair is tried, as the detectors see it
        if (!clear) continue;

        if (ggg1->anything) {
            committed = musthave;
            trysome(true, kind, ggg1, ggg2);
            ggg1->fixfloor(*this);
            g.push_back(std::move(ggg1));
        }
        if (ggg2 && ggg2->anything) g.push_back(std::move(ggg2));
        return;
    }
}

// Slides the ball along the guide past the candidate, at offsets from -25 to 24.875 rows in steps
// of an eighth, and rejects it on any contact. The shuffled order tends to find a contact early.
// Offsets outside the candidate's care window are skipped: a window of -3 to 3 is sampled from
// -3.75 to 3.75.
bool RhythmRun::clearsguide(gg& c) {
    for (int value : rgcheckstepsi) {
        const float w = float(value - checkstepsi / 2) / float(granularity);
        if (w < c.maxcarem - playersizemargin || w > c.maxcarep + playersizemargin) continue;
        const Vec3 G = guidepositionat(c.ttl - w);
        if (!c.dontposition) c.reposition(w, w, false);
        // The height and distance checks are cheap filters ahead of the triangle test. The 0.75
        // square is wider than the ball's 0.3, which leaves the player room around the guide.
        if (G.z > c.zbot - 0.3f && G.z < c.ztop + 0.3f && c.active && c.distto(G.x, G.y) < playersizemargin) {
            if (r::TriTri2D(square(G.x, G.y, playersizemargin), c.vectorsat(), 0, true, true)) return false;
        }
    }
    return true;
}

bool RhythmRun::clearsothers(gg& c, int R) {
    bool clear = true;
    for (auto it = g.rbegin(); it != g.rend(); ++it) {
        gg& o = **it;
        if (o.deactivated || std::fabs(float(R) - o.ttl) > c.maxcare() + o.maxcare()) continue;
        for (int value : rgcheckstepsfi) {
            const float w = float(value - checkstepsfi / 2) / float(granularityf);
            if (!c.dontposition) c.reposition(w, w, false);
            // Shifts the other object to the same moment. With R = 100, the other at row 98 and w
            // = 3, the ball is at row 97 and the other object is 1 row ahead.
            const float wo = w + o.ttl - float(R);
            if (!o.dontposition) o.reposition(wo, wo, false);
            if (c.active && o.active && c.collidez(o.rcenterad) &&
                r::TriTri2D(o.vectorsat(), c.vectorsat(), 0, true, true)) {
                clear = false;
                break;
            }
        }
    }
    return clear;
}

void RhythmRun::lanefloor(int R, Vec3 before, Vec3 at, Vec3 after) {
    // Checking half a row on either side counts take-off and landing rows as grounded, so the
    // guide keeps floor beneath it there.
    const bool grounded = before.z < 0.005f || at.z < 0.005f || after.z < 0.005f;
    const int J = jumpbase(R);
    const int S32 = low32signed(seed_game);
    const int K = r::qhash(S32, R / 16, 73);
    std::array<bool, xmod> hole{};
    for (int x = -2; x <= 2; ++x) {
        const int i = x + 2;
        const float fx = float(x);
        const int Q = r::qhash(S32, R, x);
        bool pad = false, holeable = true;
        if (grounded) {
            // A guide between two lanes, say at x = 0.5, is within 1 of both, so both get a pad on
            // the take-off row.
            pad = R == J && std::fabs(at.x - fx) < 1;
            holeable = !(std::fabs(before.x - fx) < 1 || std::fabs(at.x - fx) < 1 || std::fabs(after.x - fx) < 1);
            if (holeable) pad = Q % 50 == 0;
        } else {
            pad = Q % 50 == 0;
        }
        // During a hop R - J is at most 3, so the density is skipped and each lane no obstacle
        // needs opens up. Elsewhere J is -10 and the test applies: with K % 11 = 4, a lane opens
        // when Q % 10 is 5 or more.
        if (R - J >= 5 && holeable) holeable = (K % 11) < (Q % 10);  // the block's hole density
        hole[i] = holeable && !(musthave[i] & 1) && R > 19;
        if (hole[i])
            musthave[i] = (musthave[i] | 2) & ~1;
        else
            musthave[i] |= 1;
        // A pad wins over a hole drawn for the same lane, here and in the grid, where blockor
        // cancels the drop once f_jump joins it.
        if (pad) musthave[i] = (musthave[i] | 5) & ~2;
        if (hole[i]) blockor(x, R, blockinfo::f_drop, R - 10 - r::randomrange(0, 15));
        if (pad) blockor(x, R, blockinfo::f_jump, 0);
    }
    for (int x = -2; x <= 2; ++x) {
        if (musthave[x + 2] & 1)
            blockor(x, R, blockinfo::f_musthave, R + 30);
        else
            blockor(x, R, 0, R - 10 - r::randomrange(0, 15));  // a second drop row; the later one counts
    }
}

void RhythmRun::floorrow(int m) {
    for (int i = 0; i < xmod; ++i) {
        const blockinfo c = cell(m, i - 2);
        auto tile = std::make_unique<gg>();
        tryfloor(*tile, false, c.flag & blockinfo::f_heli, c.flag & blockinfo::f_jump);
        // A tile sinks only if its cell has a drop and no obstacle or guide demanded floor there;
        // dropwhen is the run-clock row at which it starts.
        if (c.lasttouch > 0 || (c.flag & blockinfo::f_drop)) {
            tile->drop = !(c.flag & blockinfo::f_musthave);
            tile->dropwhen = c.lasttouch;
        }
        tile->ttl = float(m);
        tile->xpos = float(i - 2);
        tile->makecenter();
        gp.push_back(std::move(tile));
    }
}

// ---- Track grid ----

blockinfo& RhythmRun::cell(int y, int x) { return blocker[wrap(y, zmod)][std::clamp(x + 2, 0, xmod - 1)]; }
// Rows 256 apart share a cell: 300 maps to 44 and -1 to 255. Lanes beyond the edge fall on the
// outermost lane, so no index leaves the grid.
const blockinfo& RhythmRun::cell(int y, int x) const { return blocker[wrap(y, zmod)][std::clamp(x + 2, 0, xmod - 1)]; }

// A lasttouch of 0 means the cell does not drop. For a lone drop the later row wins, so 85
// followed by 88 gives 88; adding f_jump then resets it to 0 and removes the drop flag.
void RhythmRun::blockor(int x, int y, int or_, int when) {
    blockinfo& c = cell(y, x);
    c.flag |= or_;
    if (c.lasttouch < when) c.lasttouch = when;
    if (c.flag != blockinfo::f_drop) {
        c.lasttouch = 0;
        c.flag &= ~blockinfo::f_drop;
    }
}

int RhythmRun::blockget(int x, int y) const { return cell(y, x).flag; }

// ---- Guide ----

Vec3 RhythmRun::guidepositionat(float t) {
    // The path has one lane target per two rows and eases between neighbours with a cosine, so it
    // has no sideways speed at the targets. At t = 31, h is 15.5 and x lies midway between the
    // targets of 15 and 16. Halving rat's -5..5 keeps x within the track.
    const float h = t / 2;
    const float f = h - float(int(h));
    const float a = rat(h) / 2, b = rat(h + 1) / 2;
    const float x = a + (b - a) * (1 - std::cos(kPi * f)) / 2;
    const int j = jumpbase(int(t));
    const float u = std::min(1.0f, (t - float(j)) / float(jumplength));
    return {x, t, 2 * std::sin(kPi * u)};
}

float RhythmRun::rat(float h) const {
    if (h < 10) return 0;
    const uint64_t n = toword(h);
    uint64_t d = 0;
    // d is how many half-row steps share a target: 8 steps are 16 rows, so h from 24 to 31 (rows
    // 48 to 63) holds one lane. From h = 100 each block of 8 steps draws its own d of 1 to 8; the
    // + 1 keeps the division from meeting zero.
    if (h < 50)
        d = 8;
    else if (h < 100)
        d = 4;
    else
        d = (low32(r::qhash(n / 8, seed_game)) % 8) + 1;
    return float(int(r::qhash(n / d, seed_game) % 11) - 5);
}

// Take-offs fall on 16, 20, 24, then 32, 40, 48, 56, then 64, 68, 72, 80 and so on. They are never
// closer than the four rows of a hop, so each hop lands before the next begins.
bool RhythmRun::isjumprow(int r) {
    if (r < 16) return false;
    if (r & 32) return r % 8 == 0;
    return r % 4 == 0 && r % 16 != 12;
}

int RhythmRun::jumpbase(int r) {
    const int b = jumpbaser(r);
    return isjumprow(r) && b == voidjump ? r : b;
}

int RhythmRun::jumpbaser(int r) {
    if (r < 0) return voidjump;
    const int slot = r % int(jumpbcache.size());
    // Rows 1337 apart share a slot, so the stored key must match before the value is used.
    if (jumpbcachep[slot] == r) return jumpbcache[slot];
    const int v = jumpbaser2(r);
    jumpbcachep[slot] = r;
    jumpbcache[slot] = v;
    return v;
}

// Looks back three rows, the rest of a four-row hop. Row 19 finds take-off 16, while row 28 finds
// none and gives -10. If the take-off found lies inside an earlier hop, that hop's start is
// returned instead.
int RhythmRun::jumpbaser2(int r) {
    for (int w = r - 1; w >= r - 3; --w) {
        if (!isjumprow(w)) continue;
        const int b = jumpbaser(w);
        return b < -9 ? w : b;
    }
    return voidjump;
}

void RhythmRun::clearjumpbcache() {
    jumpbcache.fill(voidjump);
    jumpbcachep.fill(voidjump);
}

// ---- Builders ----

void RhythmRun::trysome(bool really, int nnn, std::unique_ptr<gg>& ggg1, std::unique_ptr<gg>& ggg2) {
    switch (nnn) {
        case 1:
            return tryhammer1(really, ggg1, 1);
        case 2:
            return tryhblock(really, ggg1, false);
        case 3:
            return tryheli(really, ggg1, lwhen);
        case 4:
            return tryport(really, ggg1, ggg2);
        case 5:
            return tryhblock(really, ggg1, true);
        case 6:
            return tryghost(really, ggg1, false);
        default:
            return;  // the generator asks for no other kind
    }
}

void RhythmRun::provisionalrow(gg& o) {
    o.ttl = ytime + 5 + 15 * r::randomvalue();  // the generator sets the real row; only the draw remains
    o.ttl = 2 * std::floor(o.ttl / 2);
}

void RhythmRun::tryhammer1(bool really, std::unique_ptr<gg>& ggg, int /*version*/) {
    if (really) {
        r::randomvalue();  // drawn in both phases; unused
        looks_.dressObstacle(1, *ggg, nullptr);
        return;
    }
    ggg = std::make_unique<gg>();
    gg& o = *ggg;
    const int n = r::randomrange(1, 4);
    o.hammerlen = n;
    r::randomvalue();  // unused
    const float d = float(n) + 0.25f;
    const int k = r::randomrange(0, 5);
    o.xradius = paradius - float(n);
    o.rnd = o.rnd2 = 0;
    o.xpos = float(k - 2);
    // The lane index is x + 2, so this demands floor under the hammer's centre.
    musthave[k] |= blockinfo::f_musthave;
    // The head's far corner is at (n + 0.5, 1), about 3.64 from the centre for n = 3, so a care
    // window of n + 1 covers the full turn.
    o.maxcarep = float(n + 1);
    o.maxcarem = -float(n + 1);
    o.anything = true;
    provisionalrow(o);
    const int direction = r::randomrange(0, 2);
    const int u = r::randomrange(1, 3), v = r::randomrange(1, 3);
    // Gives 4, 2 or 1; 2 comes from two of the four draw pairs.
    o.tock = (4 / u) / v;
    o.rnd3b = 0.25f * float(r::randomrange(0, 4));
    o.rnd3 = r::randomvalue();
    o.rnd4 = (float(direction) - 0.5f) * 0.25f;          // a turn every 8 rows, either way
    o.addrect(Vec2(-0.25f, -0.25f), Vec2(d, 0.25f));     // the arm
    o.addrect(Vec2(d - 0.25f, -1), Vec2(d + 0.25f, 1));  // the head, two rows long
}

void RhythmRun::tryhblock(bool really, std::unique_ptr<gg>& ggg, bool fix) {
    if (really) {
        looks_.dressObstacle(fix ? 5 : 2, *ggg, nullptr);
        return;
    }
    ggg = std::make_unique<gg>();
    gg& o = *ggg;
    o.anything = true;
    provisionalrow(o);
    o.zbot = -0.25f;
    o.ztop = 0.25f;
    r::randomvalue();  // unused
    o.doublesin = true;
    o.xradius = 2 * paradius;
    o.rnd = 8 * r::randomvalue();
    if (fix) {
        o.hodor = true;
        o.rnd2 = 0.15f;
    } else {
        r::randomvalue();  // unused
        o.rnd2 = 0.05f;
    }
    // As wide as the track and low: with the ball's 0.3 margin, a hop height of 0.55 or more
    // clears it.
    o.addrect(Vec2(-2.5f, -0.5f), Vec2(2.5f, 0.5f));
}

void RhythmRun::tryheli(bool really, std::unique_ptr<gg>& ggg, int w) {
    if (really) {
        looks_.dressObstacle(3, *ggg, nullptr);
        return;
    }
    ggg = std::make_unique<gg>();
    gg& o = *ggg;
    o.anything = true;
    o.heli = true;
    o.helioff = r::randomvalue();  // replaced at once; the draw remains
    o.helioff = float(w);
    o.helioff += 2 * float(r::randomrange(0, 4));
    o.i0 = 0;
    o.i0 = r::randomrange(0, 5);
    // Redraws a lane whose cell in this row already has f_heli, but stops after five draws in all,
    // so the loop ends even if no free lane turns up.
    for (int draws = 1; (blockget(o.i0 - 2, w) & blockinfo::f_heli) && draws < 5; ++draws) o.i0 = r::randomrange(0, 5);
    o.xpos = float(o.i0 - 2);
    o.addrect(0.5f, 0.5f, -0.5f, -0.5f);
}

void RhythmRun::tryport(bool really, std::unique_ptr<gg>& ggg, std::unique_ptr<gg>& ggg2) {
    if (really) {
        looks_.dressObstacle(4, *ggg, ggg2.get());
        return;
    }
    ggg = std::make_unique<gg>();
    ggg2 = std::make_unique<gg>();
    gg& gate = *ggg;
    gg& bar = *ggg2;
    gate.anything = bar.anything = true;
    provisionalrow(gate);
    gate.rice = bar.rice = true;
    gate.zbot = -0.5f;
    gate.ztop = 1.5f;
    bar.zbot = 1;
    bar.ztop = 1.5f;
    int i0 = 0, i1 = 0;
    // Repeats until at least one lane lies between the two ends. Draws 1 and 4 become i0 = -2 and
    // i1 = 1: the fences cover x from -2.3 to -1.7 and from 0.7 to 2.3, and lanes -1 and 0 stay
    // open.
    while (i1 - i0 <= 1) {
        i0 = r::randomrange(0, 7);
        i1 = r::randomrange(0, 7);
    }
    i0 -= 3;
    i1 -= 3;
    gate.i0 = i0;
    gate.i1 = i1;
    for (int x = -2; x <= i0; ++x) musthave[x + 2] |= blockinfo::f_musthave;
    for (int x = i1; x <= 2; ++x) musthave[x + 2] |= blockinfo::f_musthave;
    if (i0 >= -2) gate.addrect(Vec2(float(i0) + 0.3f, 0.3f), Vec2(-2.3f, -0.3f));
    if (i1 <= 2) gate.addrect(Vec2(2.3f, 0.3f), Vec2(float(i1) - 0.3f, -0.3f));
    // The top bar spans the track only when both sides have a fence to carry it.
    if (i0 >= -2 && i1 <= 2) bar.addrect(Vec2(2.3f, 0.3f), Vec2(-2.3f, -0.3f));
}

void RhythmRun::tryghost(bool really, std::unique_ptr<gg>& ggg, bool /*fix*/) {
    if (really) {
        looks_.dressObstacle(6, *ggg, nullptr);
        return;
    }
    ggg = std::make_unique<gg_ghost>();
    gg& o = *ggg;
    // A window of 25 rows each way matches the range in which updateobjects tests hits, so the
    // guide test uses all 400 samples.
    o.maxcarep = 25;
    o.maxcarem = -25;
    o.anything = true;
    provisionalrow(o);
    o.zbot = -0.25f;
    o.ztop = 0.25f;
    r::randomvalue();  // unused
    o.xpos = float(r::randomrange(-2, 3));
    o.xradius = 2 * paradius;
    o.rnd = 8 * r::randomvalue();  // the cube's own motion ignores the slide; the draws remain
    r::randomvalue();
    o.rnd2 = 0.05f;
    o.addrect(-0.45f, -0.45f, 0.45f, 0.45f);
}

void RhythmRun::stillpiece(gg& o) {
    provisionalrow(o);
    o.stdrand = r::randomvalue();
    o.sz = Vec2(1, 1);
    r::randomvalue();  // unused
    o.rnd3 = o.rnd4 = 0;
    r::randomvalue();  // unused
}

void RhythmRun::trydeco(gg& o) {
    stillpiece(o);
    const int slab = r::randomrange(0, 2);
    const int quarters = r::randomrange(0, 8);
    looks_.dressDeco(o, slab, quarters);
}

void RhythmRun::tryfloor(gg& o, bool hidden, bool heli, bool jump) {
    o.zbot = -0.5f;
    o.ztop = 0;
    stillpiece(o);
    looks_.dressFloor(o, hidden, heli, jump);
}

// ---- Object update and collision ----

void RhythmRun::updateobjects() {
    // Walking backwards lets an erase shift only entries already visited.
    for (size_t k = gp.size(); k-- > 0;) {
        gg& o = *gp[k];
        const float w = o.ttl - xtime, w2 = o.ttl - ytime;
        if (w2 < -25) {
            o.reset();
            gp.erase(gp.begin() + std::ptrdiff_t(k));
            continue;
        }
        if (o.dontposition) continue;
        o.reposition(w, w2, false);
        if (!o.om) continue;
        // Rows since the drop by the run clock; the sink grows with their square, so 8 rows give 4
        // units.
        const float b = o.dropwhen > 0 && o.drop ? xtime - float(o.dropwhen) : 0.0f;
        looks_.placeFloor(o, b > 0 ? (b * 0.25f) * (b * 0.25f) : 0.0f);
    }

    int result = 0;
    const std::vector<Vec2> ball = square(playerpos.x, playerpos.y, playersize);
    for (size_t k = g.size(); k-- > 0;) {
        gg& o = *g[k];
        const float w = o.ttl - xtime, w2 = o.ttl - ytime;
        o.reposition(w, w2, true);
        if (o.om) looks_.placeObstacle(o, w);
        // gothit lets an obstacle count once. The cheap height, range and distance checks come
        // before the triangle test.
        if (playerpos.z > o.zbot - playersize && playerpos.z < o.ztop + playersize && w2 > -25 && w2 < 25 &&
            w2 < o.maxcare() + playersize && o.active && o.distto(playerpos.x, playerpos.y) < playersize &&
            r::TriTri2D(ball, o.vectorsat(), 0, true, true) && !o.gothit) {
            o.gothit = true;
            result = 1;
        }
        if (w2 < -25) {
            o.reset();
            g.erase(g.begin() + std::ptrdiff_t(k));
        }
    }

    // The clamp and the min put x = 2.5, which would give 5, into the last lane, 4.
    auto lane = [](float x) { return std::min(4, int(std::clamp(x, -2.5f, 2.5f) + 2.5f)); };
    const int ipl = lane(playerpos.x - 0.25f), ip = lane(playerpos.x), ipr = lane(playerpos.x + 0.25f);
    const int H = int(ytime + 0.5f), J = int(ytime + 1);
    // Holes and pads are ignored for the four rows of a hop; jumppos = H below also keeps a pad
    // from firing twice.
    if (H - jumppos >= jumplength) {
        auto droprow = [&](int row, int lanei) {
            const int t = blocker[wrap(row, zmod)][lanei].lasttouch;
            return t == 0 ? H + 10 : t;
        };
        const int left = droprow(H, ipl), centre = droprow(H, ip), right = droprow(H, ipr), next = droprow(J, ip);
        // The ball falls only if the lanes under its centre and 0.25 to either side are open, and
        // its lane in the next row too, so a floor edge still holds it. A solid cell reads as H +
        // 10 and never passes.
        if (left < H && centre < H && right < H && next < J && gameover == 0) {
            looks_.log("ipl:" + std::to_string(ipl) + " ip:" + std::to_string(ip) + " ipr:" + std::to_string(ipr) +
                       " intypos:" + std::to_string(H));
            looks_.log("ltl:" + std::to_string(left) + " lt:" + std::to_string(centre) +
                       " ltr:" + std::to_string(right));
            result = -1;  // a fall overrides a hit of the same frame
        }
        if (blocker[wrap(H, zmod)][ip].flag & blockinfo::f_jump) {
            jumppos = H;
            looks_.ballSound(BallSound::jump);
        }
    }
    // Outside a running game, contacts change nothing here. The stored row starts the slow-down in
    // stepclocks and is where stepball holds the ball after a hit.
    if (result != 0 && gameover == 0) {
        gameovertype = result;
        gameover = -1;
        gameoveratp = ytime;
        looks_.ballSound(result == 1 ? BallSound::crash : BallSound::fall);
    }
}

// ---- Helpers ----

std::vector<Vec2> RhythmRun::square(float x, float y, float h) {
    return {{x + h, y + h}, {x - h, y + h}, {x - h, y - h}, {x - h, y - h}, {x + h, y - h}, {x + h, y + h}};
}

uint64_t RhythmRun::toword(float v) {
    // Written as a negation so that NaN is caught too; converting a float outside the integer's
    // range is undefined in C++, hence both guards.
    if (!(v > 0)) return 0;
    if (v >= 18446744073709551616.0f) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(v);
}

Vec3 RhythmRun::floortilt(uint64_t seed, float ttl, float px, float D, float rot) {
    // Hashing seed, row and lane gives a tile the same lean each frame without storing it. The
    // last word, 9 or 7, separates the two axes, and both tilts scale with D, so a tile that has
    // not sunk lies flat.
    const int a = low32signed(r::qhash(seed, toword(ttl), toword(px), uint64_t{9}));
    const int c = low32signed(r::qhash(seed, toword(ttl), toword(px), uint64_t{7}));
    return {D * float((a % 301) - 150) * 0.1f, rot, D * float((c % 301) - 150) * 0.1f};
}

}  // namespace mg
