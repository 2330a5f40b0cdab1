#include "assets/texture_atlas.h"

namespace mg {

void TextureAtlas::makeatlas(ShaderKind bumpedShader) {
    debug("makeatlas0");
    std::vector<TexturePtr> padded = atlaslist;
    for (TexturePtr& t : padded) fixtexture(t, kPadding, kPadding);
    debug("makeatlas1");
    PackedAtlas packed = packTextures(padded, 8192);
    takepacked(std::move(packed), bumpedShader);
}

}  // namespace mg
