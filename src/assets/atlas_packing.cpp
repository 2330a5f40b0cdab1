#include "assets/texture_atlas.h"

namespace mg {

void TextureAtlas::makeatlas(ShaderKind bumpedShader) {
    debug("makeatlas0");
    // Every tile is packed with the padding that fixtexture would give it, written straight into the atlas: no
    // padded copy of the tiles is held beside them while the atlas is built.
    debug("makeatlas1");
    PackedAtlas packed = packTextures(atlaslist, 8192, kPadding);
    // Tiles that nothing reads back are in the atlas now, and need no pixels of their own beside it.
    for (const TexturePtr& t : atlaslist)
        if (!t->readable) t->releasePixels();
    takepacked(std::move(packed), bumpedShader);
}

}  // namespace mg
