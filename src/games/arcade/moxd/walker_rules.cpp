/*
 * Decides what each tile is, keeps the part of the endless grid around the walker in a fixed array
 * of cells, and moves the walker over it. newgame() only resets state and shifts the window away;
 * the scrolling fixpos() then generates the tiles. In a frame, setdirs() has to run before walk(),
 * and entertile() after it. Activated cells are queued in `falling`, where handlefall() uses
 * `dosomething` to tell live entries from stale ones.
 */
#include "games/arcade/moxd/walker_rules.h"

#include <algorithm>
#include <cmath>

namespace mg::arcade {

namespace {

constexpr uint32_t kHashModulus = 3137827;
constexpr int kHalfWindow = WalkerRules::gridsize / 2;
constexpr float kSinkRate = 2;         // units a second
constexpr float kCrossPull = 1.5f;     // tiles a second onto the tile line
constexpr float kWaterGround = -2.5f;  // the feet's ground on water
constexpr float kTurnRate = 20 * 6;    // degrees a second of the displayed facing
constexpr float kGlance = 60;          // degrees the eyes look into a turn
constexpr float kGlanceRate = 300;     // degrees a second

/// A multiple of 4 in 32-bit two's complement.
bool onfour(int v) { return (uint32_t(v) & 3u) == 0; }

}  // namespace

uint32_t calchodorhash(uint32_t gameseed, uint32_t a, uint32_t b) {
    return (gameseed + a * 17353541u + b * (a * 2133731u + 19123129u)) % kHashModulus;
}

bool iswater(uint32_t gameseed, int x, int y) {
    if (x >= 0 && x <= 10 && y >= 0 && y <= 10) return false;       // the start square
    // Beyond the start square, land needs both x and y outside 5 .. 400: (-1, 7) is water, while
    // (-1, 3) goes on to the hash.
    if ((x >= 5 && x <= 400) || (y >= 5 && y <= 400)) return true;  // the water bands
    // Block coordinates by logical shifts of the 32-bit patterns: tiles 4m + 1 .. 4m + 4 form block m.
    const uint32_t xm = (uint32_t(x) - 1u) >> 2, ym = (uint32_t(y) - 1u) >> 2;
    // xb differs from xm only on multiples of 4: x = 4 has xm 0 and xb 1. Testing all four pairs
    // gives an open block both its borders, 5 x 5 tiles from 4m to 4m + 4.
    const uint32_t xb = uint32_t(x) >> 2, yb = uint32_t(y) >> 2;
    const uint32_t h = calchodorhash(gameseed, xm, ym);
    const uint32_t k = h % 17;
    const bool line =
        (k % 2 == 1 && onfour(y)) || (k == 0 && (onfour(x) || onfour(y))) || (k % 2 == 0 && k != 0 && onfour(x));
    const bool open = h % 9 == 0 || calchodorhash(gameseed, xm, yb) % 9 == 0 ||
                      calchodorhash(gameseed, xb, ym) % 9 == 0 || calchodorhash(gameseed, xb, yb) % 9 == 0;
    return !line && !open;
}

glm::ivec2 WalkerRules::tileunder(Vec2 p) { return {int(std::floor(p.x + 0.5f)), int(std::floor(p.y + 0.5f))}; }

void WalkerRules::fixpos(int xa, int ya) {
    cpos& c = cell(xa, ya);
    c.reset();
    const int r = random_.range(0, 100);
    const ttype t = r < 5 ? ttype::yellow : r == 5 ? ttype::tree : ttype::floor;
    const bool water = iswater(uint32_t(gameseed), xa, ya);
    const bool start = xa >= 0 && xa <= startxy && ya >= 0 && ya <= startxy;
    c.type = water ? ttype::oops : start ? ttype::floor : t;

    const float h = c.type == ttype::yellow ? ctrams : btrams;
    c.tz = water ? kWaterGround : 0;
    // Trees and gems start above the height they sink to: a tree goes from -1 to -2.5, a gem from
    // -0.25 to -0.75.
    c.dz = c.z = -0.5f * h - (water ? 0.5f : 0);
    if (c.type == ttype::tree) c.z += 1.5f;
    if (c.type == ttype::yellow) c.z += 0.5f;
    createpos(xa, ya);
}

void WalkerRules::createpos(int xa, int ya) {
    // The cell may still hold the object of the tile it showed before, which must be given back
    // before the handle is overwritten.
    destroypos(xa, ya);
    cpos& c = cell(xa, ya);
    int shade = 0;
    if (c.type == ttype::oops && random_.value() < 0.33f) shade = random_.value() < 0.5f ? 1 : 2;
    c.go = scene_.maketile(c.type, shade, {float(xa), c.z, float(ya)});
}

void WalkerRules::destroypos(int xa, int ya) {
    cpos& c = cell(xa, ya);
    if (c.go) scene_.destroytile(c.go);
    c.go = {};
}

void WalkerRules::fixpos() {
    const int fx = int(std::floor(playpos.x)), fy = int(std::floor(playpos.y));
    // Moving the centre from 10 to 9 brings in column -23, which takes over the cells of column
    // 41, as both are 41 modulo 64. The centre moves one tile at a time so that no column is
    // skipped.
    auto column = [&](int x) {
        for (int y = viewposy - kHalfWindow; y < viewposy + kHalfWindow; ++y) fixpos(x, y);
    };
    auto row = [&](int y) {
        for (int x = viewposx - kHalfWindow; x < viewposx + kHalfWindow; ++x) fixpos(x, y);
    };
    while (viewposx > fx) column(--viewposx - kHalfWindow);
    while (viewposx < fx) column(++viewposx + kHalfWindow - 1);
    while (viewposy > fy) row(--viewposy - kHalfWindow);
    while (viewposy < fy) row(++viewposy + kHalfWindow - 1);
}

void WalkerRules::handlefall(float diffg) {
    // Going backwards lets erase() drop an entry without skipping another.
    for (int index = int(falling.size()) - 1; index >= 0; --index) {
        cpos& c = pos[falling[index]];
        if (!c.dosomething) {
            falling.erase(falling.begin() + index);
            continue;
        }
        if (c.z < c.dz) c.z = std::min(c.z + kSinkRate * diffg, c.dz);
        if (c.z > c.dz) c.z = std::max(c.z - kSinkRate * diffg, c.dz);
        if (c.z == c.dz) c.dosomething = false;
        scene_.settileheight(c);
    }
}

void WalkerRules::newgame() {
    gameseed = random_.range(0, 65535);
    score = 0;
    playpos = {startxy, startxy};
    for (int i = 0; i < 2; ++i) {
        feet[i] = feetd[i] = feeta[i] = feeto[i] = Vec3(0);
        feet[i].y = 10;
    }
    // Being 64 tiles off makes the next fixpos() replace the whole window. `falling` is not
    // emptied: the resets below clear dosomething, so handlefall() discards the old entries.
    viewposx = int(std::floor(playpos.x - gridsize));
    viewposy = int(std::floor(playpos.y - gridsize));
    direction = 3;
    speed = 0;
    for (cpos& c : pos) c.reset();
}

void WalkerRules::turnontap() {
    speed = 1;
    // After a bounce, a tap resumes the way taken before: 2 became 0, and 0 turns to 2 again; 3
    // became 1, and 1 turns to 3.
    direction = (direction == 1 || direction == 2) ? 3 : 2;
    turndirection = 0;
}

void WalkerRules::setdirs() {
    static constexpr int kDx[] = {1, 0, -1, 0}, kDy[] = {0, 1, 0, -1};
    dirx = kDx[direction & 3];
    diry = kDy[direction & 3];
}

void WalkerRules::walk(float diffg) {
    playpos += Vec2(float(dirx), float(diry)) * (diffg * mul1 * float(speed));
    auto pull = [&](float& v) {
        const float line = std::floor(v + 0.5f), most = kCrossPull * diffg;
        v = v < line ? std::min(v + most, line) : std::max(v - most, line);
    };
    if (diry == 0) pull(playpos.y);
    if (dirx == 0) pull(playpos.x);
}

void WalkerRules::face(float diffg) {
    const float f = 90.0f * float(direction);
    float g = f - showdirection;
    while (g > 180) g -= 360;
    while (g < -180) g += 360;
    float e;
    if (g > -10 && g < 10) {
        showdirection = f;
        turndirection = 0;
        e = g;
    } else {
        // A half turn could go either way, so turndirection fixes the side after a bounce. Its 45
        // is not above 45 and turns at 120 degrees a second, while a free gap of 90 passes both
        // tests and turns at 240.
        e = turndirection < 0 ? -45 : turndirection > 0 ? 45 : g;
        const float s = kTurnRate * diffg;
        if (e > 45) showdirection += s;
        if (e > 0) showdirection += s;
        if (e < -45) showdirection -= s;
        if (e < 0) showdirection -= s;
    }
    while (showdirection >= 360) showdirection -= 360;
    while (showdirection < 0) showdirection += 360;
    const float target = e < -1 ? kGlance : e > 1 ? -kGlance : 0;
    const float step = kGlanceRate * diffg;
    eyedir = eyedir < target ? std::min(eyedir + step, target) : std::max(eyedir - step, target);
}

void WalkerRules::falls(cpos& c) {
    c.activated = true;
    c.dosomething = true;
    falling.push_back(int(&c - pos.data()));
}

void WalkerRules::entertile(double nowg) {
    const glm::ivec2 t = tileunder(playpos);
    cpos& c = cell(t.x, t.y);
    if (c.type == ttype::oops && !c.activated) {
        speed = 0;
        if (gameover == 0) {
            gameover = 1;
            gameovertime = nowg;
            scene_.splashed();
        }
    } else if (c.type == ttype::tree && !c.activated) {
        // Activating the tree keeps it from bouncing the walker again next frame, when the walker
        // may still be on its tile.
        falls(c);
        direction = (direction + 2) % 4;
        turndirection = (direction == 0 || direction == 3) ? 1 : -1;
        scene_.bumped();
    } else if (c.type == ttype::yellow && c.go && !c.activated) {
        falls(c);
        scene_.collectgem(c);
        // The gem's cell goes into the falling list a second time, so it sinks at twice the rate of a tree.
        falling.push_back(int(&c - pos.data()));
        score += 1;
        scene_.gemmed();
    }
}

}  // namespace mg::arcade
