/*
 * Runs one round of stacking on integer grid coordinates. init sizes the grid for the tower,
 * appends the base block and lets newblock place it. While the game is in play, plupp computes the
 * sliding block's corner from the time, putta shows it there, and newblock freezes that corner,
 * cuts the block to its overlap with the one below and appends the next. The last entry in use of
 * rgCube is thus the block being dropped when newblock starts and a new sliding block when it
 * ends. xturningtorso works only on the blocks beneath that entry.
 */
#include "games/arcade/wedgle/tower_mechanics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace mg::arcade {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFixedAxisAngle = 5.4977875f;  // 7 pi / 4: towers 2 to 4 swing along the world diagonals
constexpr float kTwistStep = 8;                // degrees more for each level below the top
constexpr float kTwistSpeed = 5;               // degrees a second

/// Rounds a grid coordinate: add a half, truncate toward zero.
int roundgrid(float f) { return static_cast<int>(f + 0.5f); }

}  // namespace

const TowerShape& towershape(int tower) { return tower >= 1 && tower <= 5 ? kTowers[tower - 1] : kTowers[0]; }

// Integer division makes the help fade in steps: helper 2 and helpmax 4 give 2 over height 1, 1
// over heights 2 and 3, and 0 at 4. Much taller blocks give a negative result, which newblock's
// test d <= tol treats as no help.
int snaptolerance(int helper, int helpmax, int hbelow) {
    if (helpmax > 0) return ((helpmax - hbelow + 1) * helper) / helpmax;
    return helper;
}

DebrisPiece debrisof(int oldW, int oldH, Vec2 news0, Vec2 news1) {
    const float w2 = float(oldW) / 2, h2 = float(oldH) / 2;
    DebrisPiece p;
    // Strip A, cut in x: the larger side remainder over the full depth; a tie takes the right side.
    if (news0.x + w2 > w2 - news1.x) {
        p.amin = {-w2, -h2}, p.amax = {news0.x, h2};
    } else {
        p.amin = {news1.x, -h2}, p.amax = {w2, h2};
    }
    // Strip B, cut in y, over the full width.
    if (news0.y + h2 > h2 - news1.y) {
        p.bmin = {-w2, -h2}, p.bmax = {w2, news0.y};
    } else {
        p.bmin = {-w2, news1.y}, p.bmax = {w2, h2};
    }
    // In newblock's calls a side remainder is a whole number of units, so 0.1 tells an empty strip
    // from a real one. A 32 x 32 block that keeps x from -16 to 10 has strip A from 10 to 16 and
    // an empty strip B, which then becomes a copy of A.
    auto thin = [](float a, float b) { return std::abs(b - a) < 0.1f; };
    if (thin(p.amin.y, p.amax.y)) p.amin = p.bmin, p.amax = p.bmax;
    if (thin(p.amin.x, p.amax.x)) p.amin = p.bmin, p.amax = p.bmax;
    if (thin(p.bmin.y, p.bmax.y)) p.bmin = p.amin, p.bmax = p.amax;
    if (thin(p.bmin.x, p.bmax.x)) p.bmin = p.amin, p.bmax = p.amax;
    return p;
}

std::vector<Vec3> shearvertices(const std::vector<Vec3>& vertices, float s, float height, float px, float pz) {
    std::vector<Vec3> out(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 v = vertices[i];
        // f is 0 at the top face and 1 at the bottom. xturningtorso passes the yaw of the block
        // below minus this block's own, so yaw plus shear at the bottom face adds up to the yaw of
        // the block below.
        const float f = 1 - (v.y / height + 0.5f);
        const float phi = s * f * kPi / 180;
        const float c = std::cos(phi), sn = std::sin(phi);
        out[i] = {px + c * (v.x - px) + sn * (v.z - pz), v.y, pz + c * (v.z - pz) - sn * (v.x - px)};
    }
    return out;
}

std::vector<Vec2> projectuv(const std::vector<Vec3>& vertices, Rect tile, float repeat, float ox, float oy) {
    std::vector<Vec2> uv(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        // A shifted coordinate of 0 falls on the tile's centre and plus or minus repeat / 2 on its
        // edges. Height plays no part, so points above one another share a texel.
        uv[i] = {tile.x + ((vertices[i].x + ox) / repeat + 0.5f) * tile.width,
                 tile.y + ((vertices[i].z + oy) / repeat + 0.5f) * tile.height};
    }
    return uv;
}

void TowerMechanics::init(double nowg) {
    oldt = nowg;
    // Must run before zlevel is reset below, since zlevel still counts the previous round's blocks
    // here.
    for (int i = 0; i < zlevel && i < int(rgCube.size()); ++i) scene_.destroyblock(rgCube[i].o);

    const TowerShape& shape = towershape(tower);
    trakig = shape.trakig;
    blockheight = shape.blockheight;
    firstheight = shape.firstheight;
    helper = shape.helper;
    helpmax = shape.helpmax;
    swingSeconds = shape.swingSeconds;

    eachP = 3.2f / float(trakig);
    krakig = float(trakig) * 0.0625f;
    sblockW = sblockH = blockW = blockH = trakig;
    screenW = screenH = 4 * trakig;

    news0 = {-trakig / 2, -trakig / 2};
    news1 = {blockW / 2, blockH / 2};
    diffx = diffy = 0;

    posX = (screenW - blockW) / 2;
    posY = (screenH - blockH) / 2;
    fposX = float(posX);
    fposY = float(posY);
    lposX = lposY = 0;

    zlevel = ylevel = hitcnt = 0;
    starttime = nowg;

    // newblock works on the last entry in use, so the base block has to be appended first. If
    // gameover is above 0, newblock places the base and returns without a sliding block.
    newblocksprite();
    newblock(nowg);
}

void TowerMechanics::newblocksprite() {
    if (int(rgCube.size()) < zlevel + 1) rgCube.resize(zlevel + 1);
    mycube& block = rgCube[zlevel];
    block = mycube{};
    block.h = zlevel == 0 ? firstheight : 1;
    // The scene reads zlevel as the new block's index, so the count goes up only after this call.
    block.o = scene_.spawnblock(*this, block.h);
    ylevel += 1;
    zlevel += 1;
}

void TowerMechanics::plupp(double nowg) {
    rotum = (tower == 2 || tower == 3 || tower == 4) ? kFixedAxisAngle : float(nowg * std::numbers::pi / 7);
    const double period = (tower == 4 || tower == 5) ? 3.15 : 5.0;
    const double p = (nowg - pluppat) / period;
    const float f = float(p - std::trunc(p));
    const float g = f <= 0.5f ? f : 1 - f;
    // g rises from 0 to 0.5 and falls back, so fotum is a triangle wave. With a period of 5 s it
    // is -1 at the drop, 0 after 1.25 s, 1 after 2.5 s and -1 again after 5 s.
    fotum = 4 * g - 1;
    if (gameover > 0) return;

    float dx, dy;
    if (tower == 2 || tower == 3) {
        // Here rotum / 8, about 0.687, serves as a length and not as an angle: the swing follows
        // one grid axis, and skrotum swaps the axis from level to level.
        dx = skrotum == 0 ? rotum / 8 : 0;
        dy = skrotum == 0 ? 0 : rotum / 8;
    } else if (tower == 4) {
        dx = skrotum == 0 ? -rotum / 8 : 0;
        dy = skrotum == 0 ? 0 : -rotum / 8;
    } else if (tower == 5) {
        // The two cases differ by three quarters of a turn, so successive levels swing at right
        // angles while rotum slowly turns both directions.
        const float a = rotum + skrotum + (skrotum == 0 ? -kPi / 4 : kPi / 4);
        dx = std::sin(a), dy = std::cos(a);
    } else {
        dx = std::sin(rotum + skrotum), dy = std::cos(rotum + skrotum);
    }
    fposX = float(lposX) + fotum * dx * float(screenW) / 2;
    fposY = float(lposY) + fotum * dy * float(screenH) / 2;
    posX = roundgrid(fposX);
    posY = roundgrid(fposY);
}

float TowerMechanics::ltoppos() const {
    const int i = zlevel - 2;
    float t = 0;
    if (i >= 0 && i < int(rgCube.size()) && rgCube[i].o) {
        // Adds half the lower block's height to its centre to reach its top face. On tower 1 a
        // base centred at 4 has its top at 8, and the next centre is 12.
        t = std::max(0.0f, rgCube[i].y + krakig * (float(rgCube[i].h) * 0.5f * float(blockheight)));
    }
    return t + float(blockheight) * krakig * 0.5f;
}

void TowerMechanics::putta() {
    if (zlevel < 1 || gameover != 0) return;
    mycube& s = rgCube[zlevel - 1];
    s.y = ltoppos();
    scene_.placeblock(s.o, {fposX + float(blockW) / 2, fposY + float(blockH) / 2}, s.y);
}

void TowerMechanics::newblock(double nowg) {
    const int di = zlevel - 1;  // the dropped block D
    const float top = ltoppos();
    posX = roundgrid(fposX);
    posY = roundgrid(fposY);

    // Snap help.
    const int d = std::abs(posX - lposX) + std::abs(posY - lposY);
    const int hb = zlevel >= 2 ? rgCube[zlevel - 2].h : 0;
    const int tol = snaptolerance(helper, helpmax, hb);
    // A snapped block takes the exact corner of the block below, so the cut leaves it whole and it
    // counts as an exact drop.
    if (d >= 1 && d <= tol) posX = lposX, posY = lposY;

    const int oldW = blockW, oldH = blockH, dropX = posX, dropY = posY;
    const Vec2 c0{float(dropX) + float(oldW) / 2, float(dropY) + float(oldH) / 2};
    // The dropped block and its debris are still measured from the old centre c0 and need the old
    // offset; the next block is centred on the kept part and needs the new one.
    ldiffx = diffx;
    ldiffy = diffy;

    // Cut: the overlap with the block below.
    if (zlevel >= 2) {
        // The block below has the same width oldW. With oldW = 32 and lposX = 48, a drop at 54
        // keeps 48 + 32 - 54 = 26 units from 54, and a drop at 42 keeps 26 from 48. No overlap
        // gives 0 or less, which is the miss tested below.
        if (lposX < posX) {
            blockW = lposX + oldW - posX;
        } else if (posX < lposX) {
            blockW = oldW - (lposX - posX);
            posX = lposX;
        }
        if (lposY < posY) {
            blockH = lposY + oldH - posY;
        } else if (posY < lposY) {
            blockH = oldH - (lposY - posY);
            posY = lposY;
        }
    }
    // Moves the offset along with the centre: in the drop at 54 the centre goes from 70 to 67, so
    // diffx falls by 3 and the pattern stays in place.
    diffx -= c0.x - (float(posX) + float(blockW) / 2);
    diffy -= c0.y - (float(posY) + float(blockH) / 2);
    const bool uncut = blockW == oldW && blockH == oldH;

    if (soundon && zlevel >= 2) {
        if (uncut) hitcnt += 1;
        scene_.playtone(hitcnt % 7);
    }

    int dindex = di;
    // An exact drop merges both blocks into the lower slot, so zlevel shrinks while ylevel keeps
    // counting. Tower 3 is left out because its twist needs each level as a separate block.
    if (uncut && tower != 3 && zlevel >= 2) {
        mycube& below = rgCube[zlevel - 2];
        rgCube[di].h += below.h;
        scene_.destroyblock(below.o);
        below = std::move(rgCube[di]);
        rgCube[di] = mycube{};
        dindex = zlevel - 2;
        zlevel -= 1;
    }

    fposX = float(posX);
    fposY = float(posY);
    const Vec2 c1{float(posX) + float(blockW) / 2, float(posY) + float(blockH) / 2};

    if (gameover < 1 && (blockW < 1 || blockH < 1)) {
        gameover = 1;
        scene_.reportscore();
        if (ylevel >= 3 && soundon) scene_.playfail();
        animto = nowg + 1;
        animtomax = nowg + 3;
        scene_.collapse();
        // Undoes the cut, so that the missed block falls whole from where it was dropped.
        blockW = oldW, blockH = oldH, posX = dropX, posY = dropY;
        fposX = float(dropX), fposY = float(dropY);
        mycube& D = rgCube[dindex];
        D.y = top;
        scene_.placeblock(D.o, c0, top);
        scene_.missed();
        return;
    }

    const Vec2 half{float(blockW) / 2, float(blockH) / 2};
    news0 = c1 - half - c0;
    news1 = c1 + half - c0;

    if (zlevel >= 1) {
        mycube& D = rgCube[dindex];
        const int H = D.h;
        // top was taken before any fuse and is the centre for a block one unit high. A block H
        // units high has the same top face, so its centre lies (H - 1) / 2 units lower.
        D.y = zlevel >= 2 ? top - krakig * float(blockheight) * float(H - 1) / 2 : krakig * float(H * blockheight) / 2;
        scene_.placeblock(D.o, c0, D.y);
        scene_.reshapeblock(*this, D, news0, news1);
        if (ylevel % 10 == 0) scene_.addcoin();
    }

    if (gameover == 0 && !uncut && zlevel >= 2) scene_.dropdebris(*this, debrisof(oldW, oldH, news0, news1), c0, top);

    fposX = float(posX);
    fposY = float(posY);
    if (gameover > 0) return;

    lposX = posX;
    lposY = posY;
    // The scene keeps D's vertices as reshapeblock left them (mycube::vertices).
    newblocksprite();
    if (zlevel >= 2) turningtorso();
    pluppat = nowg;
    putta();
    // Depends on the ylevel that newblocksprite has just raised; set before it, the direction
    // would lag one level behind.
    skrotum = ylevel % 2 == 1 ? 0 : kPi;
}

void TowerMechanics::turningtorso() {
    if (tower != 3) return;
    for (int i = 0; i <= zlevel - 2; ++i) rgCube[i].destdeg0 = float(zlevel - i - 2) * kTwistStep;
}

void TowerMechanics::xturningtorso(double nowg) {
    if (gameover != 0) return;
    const float dt = float(nowg - oldt);
    // Brought up to date even when no block is placed yet, so that the wait does not turn into one
    // large twist step.
    oldt = nowg;
    if (zlevel - 1 < 1) return;
    for (int i = 0; i <= zlevel - 2; ++i) {
        mycube& b = rgCube[i];
        if (b.fixlevel == 0) {
            scene_.bake(b);
            b.fixlevel = 1;
        }
        // Only turningtorso sets a target other than 0, so on the other towers min holds the angle
        // at 0 and blocks are baked but never turned or sheared.
        const float a = std::min(b.currdeg0 + kTwistSpeed * dt, b.destdeg0);
        const float s = i > 0 ? rgCube[i - 1].currdeg0 - b.currdeg0 : 0;
        // The comparison spares the mesh rebuild once a block's shear has settled.
        if (b.currdeg1 != s) {
            b.currdeg1 = s;
            scene_.shear(b, s);
        }
        if (b.currdeg0 != a) {
            b.currdeg0 = a;
            scene_.turn(b, a);
        }
    }
}

}  // namespace mg::arcade
