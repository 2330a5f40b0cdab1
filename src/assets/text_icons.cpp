#include "assets/text_icons.h"

#include "assets/mesh_edits.h"

#include <cmath>
#include <numbers>
#include <string>

namespace mg {

namespace {

// Slabs are flat pieces, pushed a little outward on their back face so that their sides catch the light.
constexpr float kSlabThickness = 0.01f;
constexpr int kRingSegments = 30;

// An outline in box corner order (x low then high, y low then high) of the rectangle from a to b.
std::vector<Vec2> rect(Vec2 a, Vec2 b) { return {{a.x, a.y}, {b.x, a.y}, {a.x, b.y}, {b.x, b.y}}; }
// A triangle pointing right, tip at x1; its two right corners coincide.
std::vector<Vec2> rightTriangle(float x0, float x1, float halfHeight) {
    return {{x0, -halfHeight}, {x1, 0}, {x0, halfHeight}, {x1, 0}};
}
// A bar of width w from a to b.
std::vector<Vec2> bar(Vec2 a, Vec2 b, float w) {
    const Vec2 d = glm::normalize(b - a), n = Vec2(-d.y, d.x) * (w / 2);
    return {a - n, b - n, a + n, b + n};
}

}  // namespace

GameObject TextIcons::slab(GameObject parent, std::vector<Vec2> outline, float bevel) {
    GameObject piece = shapes_.MakeZVCube(std::span<const Vec2>(outline), kSlabThickness, bevel);
    piece.setSharedMaterial(materials_.material_gold);
    piece.setParent(parent, false);
    return piece;
}

GameObject TextIcons::ring(GameObject parent) {
    // The cross-section of the band, diameter then height, walked so that its faces point out of the band.
    const Vec2 profile[8] = {{0.86f, -0.03f}, {0.88f, -0.05f}, {0.98f, -0.05f}, {1.0f, -0.03f},
                             {1.0f, 0.03f},   {0.98f, 0.05f},  {0.88f, 0.05f},  {0.86f, 0.03f}};
    GameObject r = shapes_.MakeLathe(profile, kRingSegments, false, false);
    r.setParent(parent, false);
    r.setLocalEulerAngles({90, 0, 0});  // from round the y axis to round the view axis
    return r;
}

GameObject TextIcons::GOsymbol1x1(char16_t a, gosymbolflags) {
    const bool solid = a == zev::CHAR_SOUNDON || a == zev::CHAR_SOUNDOFF || a == zev::CHAR_TOPLIST ||
                       (a >= zev::CHAR_PAUSE && a <= zev::CHAR_RESTART);
    if (!solid) {
        int width = 0, height = 0;
        // An ASCII character is its own text; an icon travels as its code point.
        const std::string glyph = a < 128 ? std::string(1, char(a)) : zev::icon(a);
        const FontRows rows = text_.fontq().getfont(glyph, width, height);
        GameObject o = text_.bitmapcubes2(*rows, 8, 8, 1, 1);
        o.setLocalScale({0.8f, 0.8f, 1});
        return o;
    }
    GameObject icon = scene_.create("zvsymbol");
    switch (a) {
        case zev::CHAR_SOUNDON:  // a small square over a trapezoid: the loudspeaker
            slab(icon, rect({-0.45f, -0.15f}, {-0.2f, 0.15f}));
            slab(icon, {{-0.2f, -0.15f}, {0.2f, -0.45f}, {-0.2f, 0.15f}, {0.2f, 0.45f}});
            break;
        case zev::CHAR_SOUNDOFF:  // two crossed bars
            slab(icon, bar({-0.35f, -0.35f}, {0.35f, 0.35f}, 0.14f));
            slab(icon, bar({-0.35f, 0.35f}, {0.35f, -0.35f}, 0.14f));
            break;
        case zev::CHAR_TOPLIST: {  // the podium: second, first, third
            const float bottom = -0.4f, x[4] = {-0.45f, -0.15f, 0.15f, 0.45f}, top[3] = {0.1f, 0.4f, -0.05f};
            for (int i = 0; i < 3; ++i) {
                std::vector<Vec3> corners;
                for (int k = 0; k < 8; ++k)
                    corners.push_back({k & 1 ? x[i + 1] : x[i], k & 2 ? top[i] : bottom, k & 4 ? 0.05f : -0.05f});
                GameObject box = shapes_.MakeZVCube(std::span<const Vec3>(corners));
                box.setSharedMaterial(materials_.material_gold);
                box.setParent(icon, false);
            }
            break;
        }
        case zev::CHAR_PAUSE:
            ring(icon);
            slab(icon, rect({-0.2f, -0.22f}, {-0.07f, 0.22f}));
            slab(icon, rect({0.07f, -0.22f}, {0.2f, 0.22f}));
            break;
        case zev::CHAR_PLAY:
            ring(icon);
            slab(icon, rightTriangle(-0.14f, 0.24f, 0.24f));
            break;
        case zev::CHAR_NEXTLEVEL:
            ring(icon);
            slab(icon, rightTriangle(-0.28f, -0.02f, 0.18f));
            slab(icon, rightTriangle(-0.02f, 0.2f, 0.18f));
            slab(icon, rect({0.2f, -0.18f}, {0.28f, 0.18f}));
            break;
        case zev::CHAR_RESTART: {  // eight slabs along three quarters of a circle
            constexpr int kPieces = 8;
            constexpr float kSweep = 1.5f * std::numbers::pi_v<float>, kInner = 0.17f, kOuter = 0.27f;
            constexpr float kArcBevel = 0.02f;  // a small bevel keeps the pieces from overlapping
            for (int i = 0; i < kPieces; ++i) {
                const float a0 = kSweep * float(i) / kPieces, a1 = kSweep * float(i + 1) / kPieces;
                const Vec2 u0(std::cos(a0), std::sin(a0)), u1(std::cos(a1), std::sin(a1));
                slab(icon, {u0 * kInner, u1 * kInner, u0 * kOuter, u1 * kOuter}, kArcBevel);
            }
            ring(icon);
            break;
        }
        default:
            break;
    }
    return icon;
}

GameObject TextIcons::bitmapcubes(const std::vector<std::string>& hello, int width, int height) {
    GameObject o = scene_.create("zvbitmapcube");
    for (int row = 0; row < int(hello.size()); ++row)
        for (int col = 0; col < int(hello[size_t(row)].size()); ++col) {
            if (hello[size_t(row)][size_t(col)] == ' ') continue;
            GameObject cube = shapes_.xcubered();
            cube.setParent(o, false);
            cube.setLocalPosition(
                {(float(col) - float(width - 1) / 2) * 0.1f, (float(row) - float(height - 1) / 2) * -0.1f, 0});
            cube.setLocalScale(Vec3(0.1f));
            cube.renderer()->castShadows = false;
            cube.renderer()->receiveShadows = false;
        }
    return o;
}

GameObject TextIcons::meshobject(MeshPtr m) {
    GameObject o = scene_.create("meshobject");
    o.setSharedMesh(std::move(m));
    o.setSharedMaterial(materials_.material_gold);
    fixtangentsetc(o);
    return o;
}

}  // namespace mg
