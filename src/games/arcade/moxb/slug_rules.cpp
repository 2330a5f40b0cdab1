/*
 * Moves a slug's head in fixed steps and keeps its path as a queue of points, from which the body,
 * the collisions, the mesh and the camera are all derived. A frame calls steer() for a choice and
 * simulate() to run the steps that are due; shape() and view() then read the result without
 * changing it. Each step moves the head, tests it against the body, and then places and eats
 * golds. While gameover is above 0 the same steps run as a demo, with collisions and golds
 * switched off.
 */
#include "games/arcade/moxb/slug_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mg::arcade {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kRim = SlugRules::diarea / 2;  // steering turns back beyond this radius
constexpr int kDemoLength = 160;               // the waiting slug's length and chased point
constexpr int kStartPoints = 160;              // a new round's straight body
constexpr int kTail = 100;                     // points kept beyond the target length
constexpr int kSweep = 32;                     // the eating sweep has kSweep + 1 points
constexpr int kExactHead = 100;                // mesh points that follow the path one to one
constexpr int kHeadShape = 10;                 // mesh points shaped as the head

Vec2 headingstep(float h) { return {0.25f * std::sin(kTwoPi * h), 0.25f * std::cos(kTwoPi * h)}; }

Vec2 normalize2(Vec2 v) {
    const float l = glm::length(v);
    // Two coinciding points give a zero vector instead of a division by zero.
    return l < 1e-5f ? Vec2(0) : v / l;
}

}  // namespace

void SlugRules::start(double nowg, double now) {
    lastx = nowg;  // the clock runs from the game clock's value, not from zero
    strcenter.clear();
    // The slots are blanked without destroying domes, so this belongs before any dome exists.
    for (gold& g : golds) g = gold{};
    restartgame();
    // These values replace the ones restartgame() has just set, so they must follow it.
    gameover = 3;
    dstlen = kDemoLength;
    tailat = kDemoLength;
    gameoverat = now;
}

void SlugRules::restartgame() {
    strcenter = "Hold to turn!";
    dir = 0;
    gameover = 0;
    // currlevel is not reset here, so "LVL UP" shows again only once a round beats the best value
    // of the earlier ones.
    addscore = 1;
    dstlen = curlen = 10;
    xp = 0;
    yp = -40.000004f;
    // Lays 160 points from about y = -40 up to the centre, in line with heading 0. They go in
    // front of the old path, which the first step's trim to 10 + 100 points then drops.
    for (int i = 0; i < kStartPoints; ++i) {
        yp += 0.25f;
        slugbuffer.push_front({xp, yp});
    }
    for (gold& g : golds) {
        if (g.type > 0) scene_.destroygold(g.o);
        g.o = {};
        g.type = 0;
    }
}

// Each new press flips the side: from toggle 0 the first press turns right and the second left. A
// contact position beyond 0.5 to either side overrides the flip. It compares with the previous
// call, so it should run once a frame.
int SlugRules::steer(int fingerCount, Vec2 clickpos) {
    const int touching = fingerCount > 0 ? 1 : 0;
    if (touching != lasttouch) {
        if (touching) toggle = 1 - toggle;
        lasttouch = touching;
    }
    if (clickpos.x < -0.5f) {
        toggle = 0;
    } else if (clickpos.x > 0.5f) {
        toggle = 1;
    }
    if (!touching) return 1;
    return toggle == 0 ? 0 : 2;
}

void SlugRules::simulate(double nowg, double now, int k) {
    forced = false;
    lastchoice = k;
    // The last step may pass nowg by less than 1/120 s; lastx keeps that surplus, so rounding does
    // not build up over frames.
    while (lastx < nowg) {
        lastx += mydiff;
        // A choice forced in one step becomes the base of the next, so it lasts for the rest of
        // the frame unless it is overridden again.
        step(now, lastchoice);
    }
}

void SlugRules::step(double now, int base) {
    Vec2 c[3];
    float m[3];
    float h[3];
    // tailat is an index, not a place: as points enter at the front, the chased point moves along
    // the path, and the head keeps following its own body.
    const bool chase = gameover > 0 && tailat < int(slugbuffer.size());
    for (int i = 0; i < 3; ++i) {
        h[i] = dir + float(i - 1) * kTurnStep;
        c[i] = Vec2(xp, yp) + headingstep(h[i]);
        m[i] = chase ? glm::length(c[i] - slugbuffer[tailat]) : glm::length(c[i]);
    }
    int j = base;
    // Past the rim, or in the demo, the candidate nearest to the target wins: the centre in a
    // round, the chased point in the demo. The strict comparisons keep the base choice on a tie.
    if (m[base] > kRim || gameover > 0) {
        if (m[1] < m[j]) j = 1;
        if (m[0] < m[j]) j = 0;
        if (m[2] < m[j]) j = 2;
        forced = true;
    }
    lastchoice = j;
    xp = c[j].x;
    yp = c[j].y;
    dir = h[j];
    // The queue also gains a point each step until it is 100 longer than dstlen, so the shown
    // length never runs past the stored path.
    if (curlen < dstlen) curlen += 1;
    slugbuffer.push_front({xp, yp});
    while (int(slugbuffer.size()) > dstlen + kTail) slugbuffer.pop_back();  // the point at index dstlen + 100
    checktail(now);
    placegold(now);
}

// The head hits when a shown body point lies closer than the last step's length, about 0.25.
// Points below index 160 are skipped, so a slug no longer than that cannot die; the tightest full
// circle takes about 171 steps.
void SlugRules::checktail(double now) {
    if (gameover > 0 || slugbuffer.size() < 2) return;
    const float s = glm::length(slugbuffer[1] - slugbuffer[0]);
    const int end = std::min(curlen, int(slugbuffer.size()));
    for (int index = minlen; index < end; ++index) {
        if (glm::length(slugbuffer[0] - slugbuffer[index]) < s) {
            xgameover(index, now);
            return;
        }
    }
}

bool SlugRules::neargoal(Vec2 v, float dia) const {
    for (const gold& g : golds) {
        if (g.type > 0 && glm::length(g.realpos - v) < g.size + dia) return true;
    }
    return false;
}

void SlugRules::placegold(double now) {
    if (gameover > 0) return;
    const float span = diarea - diasafety;
    for (gold& g : golds) {
        if (g.type != 0) continue;
        g.size = std::sqrt(float(addscore));
        g.score = addscore;
        g.startgone = 0;
        // Draws from a square of side 130 and accepts points within radius 65 that are clear of
        // the head and the other domes. After ten misses the last point drawn is used.
        for (int attempt = 0; attempt < 10; ++attempt) {
            const float u = random_.value(), v = random_.value();
            g.realpos = {(u - 0.5f) * span, (v - 0.5f) * span};
            if (glm::length(g.realpos) < span * 0.5f && glm::length(Vec2(xp, yp) - g.realpos) > diasafeplayer &&
                !neargoal(g.realpos, g.size)) {
                break;
            }
        }
        // Set after the search, since neargoal() would otherwise test the gold against itself.
        g.type = 1;
        g.o = scene_.makegold(g);
    }
    if (slugbuffer.size() < 2) return;
    const Vec2 d = normalize2(slugbuffer[1] - slugbuffer[0]);
    const Vec2 n{-d.y, d.x};
    for (gold& g : golds) {
        if (g.type <= 0 || g.startgone != 0) continue;
        bool eaten = false;
        // Checks 33 points across the width of 10, square to the path, about 0.31 apart. A dome
        // counts as eaten when one of them comes within 0.3 of its edge.
        for (int j = 0; j <= kSweep && !eaten; ++j) {
            const Vec2 q = slugbuffer[0] + n * ((float(j) / kSweep - 0.5f) * playerwidth);
            eaten = glm::length(q - g.realpos) - g.size < playerwidth / 33;
        }
        if (!eaten) continue;
        g.startgone = now;
        dstlen += 8 * g.score;
        // The next value follows the gold eaten, not a running count: eating two golds of value 1
        // in a row leaves it at 2, and a low gold eaten late brings it back down.
        addscore = g.score + 1;
        scene_.goldeaten();
        strcenter = "score:" + std::to_string(dstlen);
        if (addscore > currlevel) {
            currlevel = addscore;
            strcenter = "LVL UP:" + std::to_string(addscore);
        }
        g.type = 0;
        scene_.destroygold(g.o);
        g.o = {};
    }
}

void SlugRules::xgameover(int i, double now) {
    strcenter = "GAME OVER" + std::to_string(dstlen);
    scene_.died("&f=gameover&score=" + std::to_string(dstlen) + "&level=" + std::to_string(addscore));
    // checktail() runs before placegold(), so a step that ends the round eats nothing. Steps left
    // in the frame already run as the demo.
    gameover = 2;
    tailat = i;
    gameoverat = now;
}

SlugShape SlugRules::shape() const {
    SlugShape s;
    s.points.resize(slugsegs);
    s.fat.resize(slugsegs);
    s.hl.resize(slugsegs);
    s.hr.resize(slugsegs);
    const int n = std::min({curlen, slugsegs, int(slugbuffer.size())});
    // Up to 800 points the mesh follows the path one to one. Beyond that the first 100 still do
    // and the rest are spread out: at curlen 1500, point 799 maps to 100 + 699 * 1399 / 699 =
    // 1499, the tail.
    const int D = std::max(n - 101, 1);
    for (int i = 0; i < slugsegs; ++i) {
        // Points past the tail repeat the last real one, which keeps the mesh's point count fixed.
        if (i >= n) {
            const int p = std::max(i - 1, 0);
            s.points[i] = s.points[p], s.fat[i] = s.fat[p], s.hl[i] = s.hl[p], s.hr[i] = s.hr[p];
            continue;
        }
        const int a = i < kExactHead ? i : kExactHead + ((i - kExactHead) * (curlen - 101)) / D;
        // Tapers from 0.75 of the width at the head to 0.25 at the tail. curlen is at least 10, so
        // the divisor is not zero.
        const float f = 0.75f - 0.5f * float(a) / float(curlen - 1);
        const float w = 0.85f + 0.15f * std::sin(float(a % 10) * std::numbers::pi_v<float> / 10);
        s.points[i] = slugbuffer[a];
        s.fat[i] = f * playerwidth * w;
        s.hl[i] = s.hr[i] = 0.25f * f * playerwidth * w;
    }
    // The head banks toward the side it turns to; running straight, toward the side the next press selects.
    const bool left = (forced || lastchoice == 1) != (toggle == 0);
    // Overwrites the taper of the first ten points, so it must follow the loop above: the width
    // swells from 5 at the tip to 10 at point 5 and is back to 6.5 at point 9.
    for (int i = 0; i < kHeadShape && i < n; ++i) {
        const float base = (1 + std::sin(float(i) * std::numbers::pi_v<float> / 10)) / 2 * playerwidth;
        s.fat[i] = base;
        s.hl[i] = s.hr[i] = 0.25f * base;
        (left ? s.hl[i] : s.hr[i]) *= 0.25f;
    }
    return s;
}

SlugView SlugRules::view() const {
    const int count = int(slugbuffer.size());
    // With fewer than three points both counts are 0 or less, the loop does not run, and the
    // checks below avoid dividing by them.
    const int A = std::min(count - 2, 200), B = std::min(count - 2, 160);
    Vec2 sumA{0}, sumB{0};
    for (int i = 1; i <= std::max(A, B); ++i) {
        const Vec2 e = normalize2(slugbuffer[i] - slugbuffer[i - 1]);
        if (i <= A) sumA += e;
        if (i <= B) sumB += e;
    }
    const Vec2 p0 = count > 0 ? slugbuffer[0] : Vec2(0);
    // The averages point backward along the path, so subtracting looks ahead. Averaging over many
    // steps keeps the camera from swinging with each turn.
    const Vec2 ahead = p0 - 30.0f * (A > 0 ? sumA / float(A) : Vec2(0));
    const Vec2 behind = p0 + 30.0f * (B > 0 ? sumB / float(B) : Vec2(0));
    SlugView v;
    v.look = {ahead.x, 0, ahead.y};
    v.eye = {behind.x, 10, behind.y};
    // On a straight path the eye is 60 behind and 10 above the look point, a distance of 60.8, and
    // is pushed out along that line to 100. The height of 10 keeps the vector from being zero when
    // a coiled path averages out.
    if (glm::length(v.eye - v.look) < 100) v.eye = v.look + 100.0f * glm::normalize(v.eye - v.look);
    return v;
}

}  // namespace mg::arcade
