// A scene and an object builder over a stand-in atlas of a 3 x 3 grid of tiles and stand-in standard materials.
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
    ShapeFixture() {
        atlas.rects = gridRects();
        atlas.atlas = std::make_shared<Texture>(4, 4);
        atlas.natlas = std::make_shared<Texture>(4, 4);
        atlas.material = std::make_shared<Material>(ShaderKind::BumpedDiffuse);
        materials.material_gui0 = std::make_shared<Material>(ShaderKind::ParticlesAlphaBlended);
        materials.material_gui1 = std::make_shared<Material>(ShaderKind::ParticlesAlphaBlended);
        materials.material_gold = std::make_shared<Material>(ShaderKind::BumpedSpecular);
        materials.material_textblack = std::make_shared<Material>(ShaderKind::MobileDiffuse);
    }

    Scene scene;
    EngineRandom random;
    TextureAtlas atlas;
    StdMaterials materials{random};
    ShapeBuilder build{scene, atlas, materials};
    // Short names for the tests.
    const std::vector<Rect>& rects = atlas.rects;
    const MaterialPtr &material = atlas.material, &gui0 = materials.material_gui0, &gui1 = materials.material_gui1,
                      &gold = materials.material_gold, &textblack = materials.material_textblack;
};

}  // namespace mg
