#include "assets/texture_atlas.h"

#include "engine/allocator.h"

namespace mg {

void TextureAtlas::makeatlas(ShaderKind bumpedShader) {
    debug("makeatlas0");
    // Every tile is packed with the padding that fixtexture would give it, written straight into the atlas: no
    // padded copy of the tiles is held beside them while the atlas is built.
    debug("makeatlas1");
    PackedAtlas packed = packTextures(atlaslist, 8192, kPadding);
    // Tiles that nothing reads back are in the atlas now, and need no pixels of their own beside it.
    bool released = false;
    for (const TexturePtr& t : atlaslist)
        if (!t->readable) {
            t->releasePixels();
            released = true;
        }
    // Their pages go back before the normal map, a buffer of its own, is made beside the atlas (under a
    // millisecond to 1.3 ms once a game start).
    if (released) handBackFreedMemory();
    takepacked(std::move(packed), bumpedShader);
}

}  // namespace mg
