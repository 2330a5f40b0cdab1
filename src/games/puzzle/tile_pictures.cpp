/*
 * Computes all tile pictures in one sweep over the pixel positions and then hands the finished
 * canvases to the atlas. paintTilePictures sizes the canvases first, then derives one Pixel of
 * shared distances and bands per position, from which the flip and pipe painters choose colour and
 * height; the cube painter works from the raw coordinates. Two tables decide which flip and pipe
 * kinds are painted. A kind left out keeps an empty canvas, which count skips and addTilePictures
 * turns into the id -1. addTilePictures moves the pixels out of the set it is given, so it comes
 * last.
 */
#include "games/puzzle/tile_pictures.h"

#include "assets/texture_atlas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mg::puzzle {

namespace {

using Byte = unsigned char;

// The casts keep only the low eight bits, so arguments must already lie in 0..255.
constexpr Color32 rgba(int r, int g, int b, int a) {
    return {static_cast<Byte>(r), static_cast<Byte>(g), static_cast<Byte>(b), static_cast<Byte>(a)};
}
Color32 withalpha(Color32 c, int a) { return {c.r, c.g, c.b, static_cast<Byte>(a)}; }

const Color32 kFaceGreen = rgba(0, 204, 0, 255);
const Color32 kReverseRed = rgba(229, 76, 76, 255);
const Color32 kMarkGrey = rgba(204, 204, 204, 255);

/// Grid positions of the pit dots, bit (i + 1) + 3 (j + 1) for i west to east and j south to north.
constexpr int dot(int i, int j) { return 1 << ((i + 1) + 3 * (j + 1)); }
// Nine bits, from dot(-1, -1) = 1 through the centre dot(0, 0) = 16 to dot(1, 1) = 256.
constexpr int kAllDots = 0x1ff;
constexpr int kFourDots = dot(0, 1) | dot(0, -1) | dot(1, 0) | dot(-1, 0);
constexpr int kDiagonalDots = dot(1, 1) | dot(1, -1) | dot(-1, 1) | dot(-1, -1);

/// How a flip tile shows the cells it turns.
enum class Mark { Dots, VerticalBar, HorizontalBar, Cross };

struct FlipMarks {
    otypes kind;
    Mark mark;
    int dots;
};

// The dots restate by hand the cells that kFlipPatterns turns, with east as +i and north as +j, so
// a change to a pattern there needs the same change here. Kinds that turn whole rows have no fixed
// cells and get a bar instead.
constexpr FlipMarks kFlipMarks[] = {
    {ot_oneflip, Mark::Dots, dot(0, 0)},
    {ot_nineflip, Mark::Dots, kAllDots},
    {ot_eightflip, Mark::Dots, kAllDots & ~dot(0, 0)},
    {ot_fourflip, Mark::Dots, kFourDots},
    {ot_fourdflip, Mark::Dots, kDiagonalDots},
    {ot_fiveflip, Mark::Dots, kFourDots | dot(0, 0)},
    {ot_fivedflip, Mark::Dots, kDiagonalDots | dot(0, 0)},
    {ot_threefflip, Mark::Dots, dot(-1, -1) | dot(0, 0) | dot(1, 1)},
    {ot_threebflip, Mark::Dots, dot(1, -1) | dot(0, 0) | dot(-1, 1)},
    {ot_twofflip, Mark::Dots, dot(-1, -1) | dot(1, 1)},
    {ot_twobflip, Mark::Dots, dot(1, -1) | dot(-1, 1)},
    {ot_sixhflip, Mark::Dots, kAllDots & ~(dot(-1, 0) | dot(0, 0) | dot(1, 0))},
    {ot_sixvflip, Mark::Dots, kAllDots & ~(dot(0, -1) | dot(0, 0) | dot(0, 1))},
    {ot_vflip, Mark::Dots, dot(0, -1) | dot(0, 0) | dot(0, 1)},
    {ot_hflip, Mark::Dots, dot(-1, 0) | dot(0, 0) | dot(1, 0)},
    {ot_twovflip, Mark::Dots, dot(0, 1) | dot(0, -1)},
    {ot_twohflip, Mark::Dots, dot(1, 0) | dot(-1, 0)},
    {ot_rowvflip, Mark::VerticalBar, 0},
    {ot_rowhflip, Mark::HorizontalBar, 0},
    {ot_centerflip, Mark::Cross, 0},
};

/// One stretch of a pipe's groove.
enum class Groove { Vertical, Horizontal, HalfN, HalfS, HalfE, HalfW, Ball, BendNE, BendNW, BendSE, BendSW, None };

// Up to two pieces, merged by taking the deeper one at each pixel; None adds nothing. The pieces
// must agree with kPipeOpenings, or the picture would show openings the rules do not have.
struct PipeGrooves {
    otypes kind;
    Groove pieces[2];
};

constexpr PipeGrooves kPipeGrooves[] = {
    {ot_cbns, {Groove::Vertical, Groove::None}}, {ot_cbew, {Groove::Horizontal, Groove::None}},
    {ot_cbne, {Groove::BendNE, Groove::None}},   {ot_cbnw, {Groove::BendNW, Groove::None}},
    {ot_cbse, {Groove::BendSE, Groove::None}},   {ot_cbsw, {Groove::BendSW, Groove::None}},
    {ot_cbnn, {Groove::Ball, Groove::HalfN}},    {ot_cbss, {Groove::Ball, Groove::HalfS}},
    {ot_cbee, {Groove::Ball, Groove::HalfE}},    {ot_cbww, {Groove::Ball, Groove::HalfW}},
    {ot_cbcenter, {Groove::Ball, Groove::None}}, {ot_cbnone, {Groove::Ball, Groove::None}},
};

/// The seven segments: a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
enum Segment : int { kA = 1, kB = 2, kC = 4, kD = 8, kE = 16, kF = 32, kG = 64 };

// Indexed by the digit itself; entry 0 only fills the place so that 1 to 9 need no offset.
constexpr int kDigitSegments[10] = {
    0,
    kB | kC,
    kA | kB | kG | kE | kD,
    kA | kB | kG | kC | kD,
    kF | kG | kB | kC,
    kA | kF | kG | kC | kD,
    kA | kF | kG | kE | kC | kD,
    kA | kB | kC,
    kA | kB | kC | kD | kE | kF | kG,
    kA | kB | kC | kD | kF | kG,
};

/// The segments lit at mark band (row N, column M), both 0..4 from the bottom left.
int segmentsAt(int N, int M) {
    // Bands can belong to several segments: the top right corner (4, 4) gives kA | kB and lights
    // if the digit has either. Row 2 gives only kG, so a 1 shows a gap between its two strokes.
    int s = 0;
    if (N == 4) s |= kA;
    if (N == 2) s |= kG;
    if (N == 0) s |= kD;
    if (M == 0 && N >= 3) s |= kF;
    if (M == 4 && N >= 3) s |= kB;
    if (M == 0 && N <= 1) s |= kE;
    if (M == 4 && N <= 1) s |= kC;
    return s;
}

/// Groove depth g of one piece at normalised (nx, ny); 1 outside it.
float groove(Groove piece, float nx, float ny) {
    // Maps the distance from the centre line to a height, with a half width of 0.35: d = 0 gives
    // 0.5, d = 0.21 gives 0.6, and d = 0.35 or more gives the full surface 1.
    auto depth = [](float d) { return ballgroove(std::min(d / 0.35f, 1.0f)); };
    switch (piece) {
        case Groove::Vertical:
            return depth(std::fabs(nx));
        case Groove::Horizontal:
            return depth(std::fabs(ny));
        // The half pieces stop at the middle of the tile; the Ball paired with them in
        // kPipeGrooves covers the blunt end.
        case Groove::HalfN:
            return ny > 0 ? depth(std::fabs(nx)) : 1.0f;
        case Groove::HalfS:
            return ny < 0 ? depth(std::fabs(nx)) : 1.0f;
        case Groove::HalfE:
            return nx > 0 ? depth(std::fabs(ny)) : 1.0f;
        case Groove::HalfW:
            return nx < 0 ? depth(std::fabs(ny)) : 1.0f;
        case Groove::Ball:
            // Scaling the distance by 0.75 widens the ball to a radius of about 0.47, so it stands
            // out from the 0.35 of the pipe.
            return depth(0.75f * std::sqrt(nx * nx + ny * ny));
        case Groove::BendNE:
        case Groove::BendNW:
        case Groove::BendSE:
        case Groove::BendSW: {
            const float sx = piece == Groove::BendNE || piece == Groove::BendSE ? 1.0f : -1.0f;
            const float sy = piece == Groove::BendNE || piece == Groove::BendNW ? 1.0f : -1.0f;
            // A quarter circle of radius 0.75 about a point towards the corner: for BendNE the
            // centre is (0.75, 0.75), and the arc runs from (0, 0.75) to (0.75, 0). Past 0.75 the
            // two tests below replace it with straight stretches that reach the tile edge at its
            // middle, where the neighbour's groove continues.
            const float dx = nx - 0.75f * sx, dy = ny - 0.75f * sy;
            float d = std::fabs(std::sqrt(dx * dx + dy * dy) - 0.75f);
            if (sy * ny > 0.75f) d = std::fabs(nx);
            if (sx * nx > 0.75f) d = std::fabs(ny);
            return depth(d);
        }
        case Groove::None:
            break;
    }
    return 1.0f;
}

/// What every picture needs of one pixel position.
struct Pixel {
    // Pixel coordinates, then the same position scaled to run from -1 to just under 1 with 0 at
    // the middle.
    int x, y;
    float nx, ny;
    bool inbox;        ///< inside the mark box
    // Both are -1 outside the box, so comparing them with a band number fails there.
    int N, M;          ///< mark bands when inbox
    float dots[9];     ///< squared distance to each dot position, in units of n/24
    float vbar, hbar;  ///< the same to the capsule bars
};

// The grey spot is smaller than the recess around it: colour changes at squared distance 1, while
// the floor stays at height 0 up to 2 and the rim ends at 2.125. At n = 64 that is a grey radius
// of about 2.7 pixels in a pit of about 3.8.
Color32 pit(Color32 background, float d2) {
    const Color32 c = d2 < 1 ? kMarkGrey : background;
    return withalpha(c, bof(std::min(1.0f, ballgroove2(d2))));
}

Color32 flipPicture(const FlipMarks& m, const Pixel& p, Color32 background) {
    switch (m.mark) {
        case Mark::VerticalBar:
            return pit(background, p.vbar);
        case Mark::HorizontalBar:
            return pit(background, p.hbar);
        case Mark::Cross:
            // Both colours have alpha 255, so the cross is flat paint with no recess.
            return p.inbox && (p.N == 2 || p.M == 2) ? kMarkGrey : background;
        case Mark::Dots:
            break;
    }
    // Only the nearest dot in the mask counts. The huge start value means that no dot is near,
    // which pit turns into plain background at full height.
    float d2 = 1e30f;
    for (int k = 0; k < 9; k++)
        if (m.dots & (1 << k)) d2 = std::min(d2, p.dots[k]);
    return pit(background, d2);
}

Color32 pipePicture(const PipeGrooves& g, const Pixel& p, Color32 background) {
    float depth = 1.0f;
    for (Groove piece : g.pieces) depth = std::min(depth, groove(piece, p.nx, p.ny));
    // Lowers the outer rim a little: the height is 1 up to 0.95 from the middle and falls to 0.95
    // at the very edge.
    const float edge = std::min(1.95f - std::max(std::fabs(p.nx), std::fabs(p.ny)), 1.0f);
    // Grey covers only the deep part of the groove, within 0.21 of the centre line; the slopes up
    // to 0.35 keep the background colour.
    return withalpha(depth < 0.6f ? kMarkGrey : background, bof(std::min(edge, depth)));
}

Color32 gradient(Color32 bottom, Color32 top, int y, int n) {
    // Dividing by n - 1 makes the last row reach the top colour exactly. It needs n above 1.
    const float t = static_cast<float>(y) / static_cast<float>(n - 1);
    auto mix = [t](Byte a, Byte b) { return static_cast<int>((1 - t) * a + t * b); };
    return rgba(mix(bottom.r, top.r), mix(bottom.g, top.g), mix(bottom.b, top.b), 0);
}

/// The colour cube's face: a smiling mouth above two eyes, in texture space.
Color32 cubePicture(int m, int x, int y, int n) {
    const int c = n / 2, R = n / 4;
    auto inside = [&](int cx, int cy, int radius) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) < radius * radius;
    };
    bool light = false, dark = false;
    // The mouth is a crescent, one circle minus an equal one shifted by n / 4 in y. Its part
    // inside the middle circle is light and the rest dark.
    if (inside(c, c + n / 8, R) && !inside(c, c - n / 8, R)) (inside(c, c, R) ? light : dark) = true;
    for (int ex : {c - R, c + R}) {
        if (inside(ex, c - R, n / 10))
            dark = true;
        else if (inside(ex, c - R, n / 5))
            light = true;
    }
    // Bits 1, 2 and 4 of m switch red, green and blue. For m = 5 the plain face is (191, 63, 191),
    // light parts are (255, 223, 255) and dark parts (64, 0, 64).
    auto channel = [&](int bit) {
        const bool set = m & bit;
        return light ? (set ? 255 : 223) : dark ? (set ? 64 : 0) : (set ? 191 : 63);
    };
    return rgba(channel(1), channel(2), channel(4), dark && !light ? 0 : 255);
}

}  // namespace

unsigned char bof(float a) { return static_cast<unsigned char>(255.0f * std::clamp(a, 0.0f, 1.0f)); }

float ballgroove(float a) {
    // Without the cap, a distance beyond the rim would put a negative number under the root.
    const float m = std::min(a, 1.0f);
    return 0.5f + 0.5f * (1 - std::sqrt(1 - m * m));
}

float ballgroove2(float a) {
    // The rim takes up only 2 to 2.125: a = 2.0625 gives t = 0.5 and a height of about 0.13. The
    // clamp also keeps the root real for far pixels.
    const float t = std::clamp(8 * a - 16, 0.0f, 1.0f);
    return 1 - std::sqrt(1 - t * t);
}

int TilePictures::count() const {
    int k = 0;
    for (const auto& side : {&face, &back})
        for (const Canvas& c : *side) k += !c.empty();
    for (const Canvas* c : {&redgreen, &xgreen, &shiftside, &plate}) k += !c->empty();
    for (const Canvas& c : cube) k += !c.empty();
    return k;
}

TilePictures paintTilePictures(int normalqual) {
    TilePictures t;
    const int n = 64 * normalqual;
    t.n = n;
    const size_t size = static_cast<size_t>(n) * n;
    auto make = [size](Canvas& c) { c.resize(size); };
    // Canvases must have their full size before the pixel loop, which writes by index without
    // growing them. A kind newly painted there needs its make call here.
    for (otypes k : {ot_blank, ot_green, ot_hshift, ot_vshift}) {
        make(t.face[k]);
        make(t.back[k]);
    }
    for (const FlipMarks& m : kFlipMarks) {
        make(t.face[m.kind]);
        make(t.back[m.kind]);
    }
    for (const PipeGrooves& g : kPipeGrooves) {
        make(t.face[g.kind]);
        make(t.back[g.kind]);
    }
    for (int d = 1; d <= 9; d++) {
        // Relies on the digit kinds being consecutive from ot_su1.
        make(t.face[ot_su1 + d - 1]);
        make(t.back[ot_su1 + d - 1]);
    }
    for (Canvas* c : {&t.redgreen, &t.xgreen, &t.shiftside, &t.plate}) make(*c);
    for (Canvas& c : t.cube) make(c);

    // At n = 64, dots lie s = 10 pixels apart, at 22, 32 and 42, and q = 1. Since n is a multiple
    // of 64, q scales the mark box exactly.
    const int c = n / 2, q = n / 64, s = n / 6;
    const float half = static_cast<float>(n / 2), fn = static_cast<float>(n);
    for (int y = 0; y < n; y++) {
        for (int x = 0; x < n; x++) {
            Pixel p;
            p.x = x;
            p.y = y;
            p.nx = static_cast<float>(x - n / 2) / half;
            p.ny = static_cast<float>(y - n / 2) / half;
            // The bounds are strict: at q = 1 the box covers pixels 21 to 43, and 5 * (y - 20) /
            // 24 maps these to bands 0 to 4. Testing inbox first matters because integer division
            // would also round 19 to band 0.
            p.inbox = 20 * q < x && x < 44 * q && 20 * q < y && y < 44 * q;
            p.N = p.inbox ? 5 * (y - 20 * q) / (24 * q) : -1;
            p.M = p.inbox ? 5 * (x - 20 * q) / (24 * q) : -1;
            // Squared distance with n / 24 pixels as the unit, so marks keep their proportions at
            // every quality.
            auto d2 = [fn](float u, float v) { return 576 * (u / fn) * (u / fn) + 576 * (v / fn) * (v / fn); };
            for (int j = -1; j <= 1; j++)
                for (int i = -1; i <= 1; i++)
                    p.dots[(i + 1) + 3 * (j + 1)] =
                        d2(static_cast<float>(x - (c + i * s)), static_cast<float>(y - (c + j * s)));
            // Collapses the stretch from -s to s to zero, which turns the distance to a point into
            // the distance to a bar with round ends: with s = 10, v = -7 gives 0 and v = 14 gives
            // 4.
            auto barv = [s](int v) { return v > s ? v - s : v < -s ? v + s : 0; };
            p.vbar = d2(static_cast<float>(x - c), static_cast<float>(barv(y - c)));
            p.hbar = d2(static_cast<float>(barv(x - c)), static_cast<float>(y - c));
            const size_t at = static_cast<size_t>(y) * n + x;

            t.face[ot_blank][at] = kFaceGreen;
            t.back[ot_blank][at] = kReverseRed;
            t.plate[at] = rgba(0, 153, 0, 0);
            for (const FlipMarks& m : kFlipMarks) {
                t.face[m.kind][at] = flipPicture(m, p, kFaceGreen);
                t.back[m.kind][at] = flipPicture(m, p, kReverseRed);
            }
            // The outermost bands form a square ring, recessed through alpha 0.
            const bool outline = p.inbox && (p.N == 0 || p.N == 4 || p.M == 0 || p.M == 4);
            t.face[ot_green][at] = outline ? rgba(51, 127, 51, 0) : rgba(127, 229, 127, 255);
            t.back[ot_green][at] = outline ? rgba(229, 127, 127, 0) : rgba(229, 191, 191, 255);
            const bool vbar = p.inbox && p.M == 2, hbar = p.inbox && p.N == 2;
            t.face[ot_vshift][at] = vbar ? rgba(51, 51, 51, 0) : rgba(191, 191, 191, 255);
            t.back[ot_vshift][at] = vbar ? rgba(51, 0, 0, 0) : rgba(191, 76, 76, 255);
            t.face[ot_hshift][at] = hbar ? rgba(51, 51, 51, 0) : rgba(191, 191, 191, 255);
            t.back[ot_hshift][at] = hbar ? rgba(51, 0, 0, 0) : rgba(191, 76, 76, 255);
            t.shiftside[at] = rgba(128, 128, 128, 128);
            t.redgreen[at] = gradient(kReverseRed, kFaceGreen, y, n);
            t.xgreen[at] = gradient(rgba(229, 191, 191, 0), rgba(127, 229, 127, 0), y, n);
            for (const PipeGrooves& g : kPipeGrooves) {
                t.face[g.kind][at] = pipePicture(g, p, kFaceGreen);
                t.back[g.kind][at] = pipePicture(g, p, kReverseRed);
            }
            const int lit = p.inbox ? segmentsAt(p.N, p.M) : 0;
            for (int d = 1; d <= 9; d++) {
                // One shared segment is enough. Digits stand raised at alpha 255 on a ground of 0,
                // the reverse of the sunken dots and pipes.
                const bool on = lit & kDigitSegments[d];
                t.face[ot_su1 + d - 1][at] = on ? rgba(127, 127, 127, 255) : rgba(255, 255, 255, 0);
                t.back[ot_su1 + d - 1][at] = on ? rgba(127, 63, 63, 255) : rgba(255, 127, 127, 0);
            }
            for (int m = 0; m < 8; m++) t.cube[m][at] = cubePicture(m, x, y, n);
        }
    }
    return t;
}

TileIds addTilePictures(TilePictures pictures, TextureAtlas& atlas) {
    TileIds ids;
    const int n = pictures.n;
    // Empty canvases never reach the atlas; the others give up their pixels to it instead of being
    // copied here.
    auto add = [&](Canvas& c) { return c.empty() ? -1 : atlas.addtile(std::move(c), n, n); };
    for (int k = 0; k < ot_count; k++) {
        ids.face[k] = add(pictures.face[k]);
        ids.back[k] = add(pictures.back[k]);
    }
    ids.redgreen = add(pictures.redgreen);
    ids.xgreen = add(pictures.xgreen);
    ids.shiftside = add(pictures.shiftside);
    ids.plate = add(pictures.plate);
    for (int m = 0; m < 8; m++) ids.cube[m] = add(pictures.cube[m]);
    return ids;
}

}  // namespace mg::puzzle
