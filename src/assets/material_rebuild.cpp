/*
 * Rebuilds the standard sounds and materials from an emptied atlas, then runs the caller's steps
 * before and after the atlas is built.
 */
#include "assets/standard_materials.h"

namespace mg {

void StdMaterials::remakematerials(TextureAtlas& atlas, const ThemeColors& theme,
                                   const std::function<void()>& makeMaterials,
                                   const std::function<void()>& makePrefab) {
    atlas.clear();
    debug("makeStdMaterials");
    makeStdSounds();
    makeStdMaterials(atlas, theme);
    debug("makeMaterials");
    // Either callback may be empty, and its step is then skipped.
    if (makeMaterials) makeMaterials();
    debug("makeatlas");
    atlas.makeatlas(shader_textured_bumped);
    debug("done atlas");
    if (makePrefab) makePrefab();
    debug("done prefab");
}

}  // namespace mg
