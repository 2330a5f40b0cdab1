// A scene and an object builder dressed in stand-in materials, over a 3 x 3 grid of atlas tiles.
#pragma once

#include "assets/shape_builder.h"

#include <vector>

namespace mg {

/// Nine equal tiles, ids 0-8, tile i at column i % 3 and row i / 3.
inline std::vector<Rect> gridRects() {
    std::vector<Rect> r;
    for (int i = 0; i < 9; ++i) r.push_back({float(i % 3) / 3, float(i / 3) / 3, 1.0f / 3, 1.0f / 3});
    return r;
}

struct ShapeFixture {
    Scene scene;
    std::vector<Rect> rects = gridRects();
    TexturePtr atlas = std::make_shared<Texture>(4, 4), natlas = std::make_shared<Texture>(4, 4);
    MaterialPtr material = std::make_shared<Material>(ShaderKind::BumpedDiffuse);
    MaterialPtr gui0 = std::make_shared<Material>(ShaderKind::ParticlesAlphaBlended);
    MaterialPtr gui1 = std::make_shared<Material>(ShaderKind::ParticlesAlphaBlended);
    MaterialPtr gold = std::make_shared<Material>(ShaderKind::BumpedSpecular);
    MaterialPtr textblack = std::make_shared<Material>(ShaderKind::MobileDiffuse);
    ShapeBuilder build{scene, {rects, atlas, natlas, material, gui0, gui1, gold, textblack}};
};

}  // namespace mg
