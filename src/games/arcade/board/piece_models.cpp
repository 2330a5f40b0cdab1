// The board game's materials and the 3D model of each piece code.
#include "games/arcade/board/moxpela_controller.h"

#include <string_view>

namespace mg::arcade {
namespace {

/// The cross of a special piece: its cube's material, its two bars' materials, and the bars' depth.
struct Special {
    char ch;
    int cube, horizontal, vertical;  ///< slots of `bleh`
    float depth;
};
// At depth 0.95 the bars stand 0.025 out of the 0.9 cube at front and back.
constexpr Special kSpecials[] = {
    {'g', 0, 1, 1, 0.9f}, {'o', 7, 7, 7, 0.95f}, {'^', 4, 5, 6, 0.95f}, {'#', 1, 0, 0, 0.95f}, {'!', 2, 3, 3, 0.95f},
};

/// A flattened sphere as a rim round the cube.
struct Rim {
    Vec3 position, scale;
};
// Each sphere is thin along x and round in y-z, so the three sit side by side across the cube, the
// middle one largest. kLevelRims is the same set with x and y exchanged.
constexpr Rim kUprightRims[] = {
    {{0, 0, 0}, {0.25f, 1.25f, 1.25f}}, {{-0.25f, 0, 0}, {0.25f, 1, 1}}, {{0.25f, 0, 0}, {0.25f, 1, 1}}};
constexpr Rim kLevelRims[] = {
    {{0, 0, 0}, {1.25f, 0.25f, 1.25f}}, {{0, -0.25f, 0}, {1, 0.25f, 1}}, {{0, 0.25f, 0}, {1, 0.25f, 1}}};

}  // namespace

// Fills the slots that createsprite2 reads, so it has to run before the first piece is built. The
// order of kColours is the order of the letters: 'a' takes mbc[0] and 'f' takes mbc[5].
void MoxPelAController::makeMaterials() {
    constexpr Color kBleh[] = {{0, 0, 0.5f},       {0.5f, 0, 0.5f},    {0.6f, 0.5f, 0.75f},
                               {0.5f, 0.3f, 0.5f}, {0.5f, 0.3f, 0.9f}, {0.5f, 0.3f, 0.5f},
                               {0.9f, 0.3f, 0.5f}, {0.2f, 0.2f, 0.5f}, {0.2f, 0.5f, 0.5f}};
    constexpr Color kColours[] = {{0.3f, 0.8f, 0.3f}, {0.4f, 0.8f, 0.8f}, {0.8f, 0.15f, 0.15f}, {0.8f, 0.4f, 0.3f},
                                  {0.8f, 0.8f, 0.3f}, {0.8f, 0.3f, 0.8f}, {0.3f, 0.3f, 0.3f},   {0.3f, 0.3f, 0.3f}};
    constexpr Color kBackground[] = {{0.4f, 0.4f, 0.4f}, {0.7f, 0.7f, 0.7f}};
    // The bound is the list's nine entries, not the array's ten slots: bleh[9] stays null, and a
    // loop up to bleh.size() would read past the list.
    for (size_t i = 0; i < std::size(kBleh); ++i)
        bleh[i] = materials.colormaterialshine(kBleh[i].r, kBleh[i].g, kBleh[i].b);
    for (size_t i = 0; i < mbc.size(); ++i)
        mbc[i] = materials.colormaterialshine(kColours[i].r, kColours[i].g, kColours[i].b);
    for (size_t i = 0; i < background.size(); ++i)
        background[i] = materials.colormaterialshine(kBackground[i].r, kBackground[i].g, kBackground[i].b);
}

GameObject MoxPelAController::createsprite(const std::string& type) {
    return services.cache.GetFromCache<GameObject>("pelsprite" + type, [&] { return createsprite2(type); });
}

// The first character picks the body and the second its marking. "b+" gives the mbc[1] cube with
// all six rims, "#" a bleh[1] cube with two bleh[0] bars, while "g-" and "a*" match nothing and
// end as the empty object.
GameObject MoxPelAController::createsprite2(const std::string& type) {
    // An empty code has no first character: it is an unknown code like any other.
    const char ch = type.empty() ? '\0' : type[0];
    // A code of one character counts as marked '.', so "a" and "a." build the same plain cube.
    const char m = type.size() > 1 ? type[1] : '.';
    auto cube = [&](const MaterialPtr& material) {
        GameObject o = shapes.MakeCubeCut(0.9f, 0.9f, 0.9f, 0.25f);
        o.setSharedMaterial(material);
        return o;
    };
    auto child = [](GameObject o, GameObject parent) {
        o.setParent(parent, false);
        o.setLocalPosition({0, 0, 0});
    };
    if (m == '.') {
        for (const Special& s : kSpecials) {
            if (s.ch != ch) continue;
            GameObject o = cube(bleh[s.cube]);
            GameObject h = shapes.MakeCubeCut(0.9f, 0.2f, s.depth, 0.05f);
            GameObject v = shapes.MakeCubeCut(0.2f, 0.9f, s.depth, 0.05f);
            h.setSharedMaterial(bleh[s.horizontal]);
            v.setSharedMaterial(bleh[s.vertical]);
            child(h, o);
            child(v, o);
            return o;
        }
    }
    const bool upright = m == '|' || m == '+' || m == '\'';
    const bool level = m == '-' || m == '+' || m == '\'';
    // The letter range keeps the index into mbc within 0 to 5.
    if (ch >= 'a' && ch <= 'f' && (m == '.' || upright || level)) {
        GameObject o = cube(mbc[size_t(ch - 'a')]);
        auto rims = [&](const auto& list) {
            for (const Rim& rim : list) {
                GameObject sphere = scene.createPrimitive(PrimitiveType::Sphere);
                child(sphere, o);
                // child() has just centred the sphere, so the rim's own position must be set after
                // it.
                sphere.setLocalPosition(rim.position);
                sphere.setLocalScale(rim.scale);
            }
        };
        if (upright) rims(kUprightRims);
        if (level) rims(kLevelRims);
        return o;
    }
    return scene.create("empty");
}

}  // namespace mg::arcade
