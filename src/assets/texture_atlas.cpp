#include "assets/texture_atlas.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace mg {

namespace {

void checkPadding(const TexturePtr& t, int addw, int addh) {
    if (!t) throw std::invalid_argument("fixtexture: no picture");
    if (addw < 0 || addh < 0)
        throw std::invalid_argument("fixtexture: negative padding " + std::to_string(addw) + " x " +
                                    std::to_string(addh));
    if (t->width() == 0 || t->height() == 0)
        throw std::invalid_argument("fixtexture: an empty picture has no edge pixels to repeat");
}

TexturePtr sameLook(const Texture& like, int width, int height) {
    auto t = std::make_shared<Texture>(width, height);
    t->name = like.name;
    t->filter = like.filter;
    t->wrap = like.wrap;
    t->mipmaps = like.mipmaps;
    return t;
}

uint8_t clampByte(int64_t v) { return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255)); }

TexturePtr atlasTexture(const char* name, int width, int height, std::vector<Color32> pixels) {
    auto t = std::make_shared<Texture>(width, height);
    t->name = name;
    t->mipmaps = false;
    t->wrap = WrapMode::Clamp;
    t->setPixels(std::move(pixels));
    return t;
}

}  // namespace

int TextureAtlas::addatlas(TexturePtr t) {
    if (!t) throw std::invalid_argument("addatlas: no picture");
    atlaslist.push_back(std::move(t));
    return static_cast<int>(atlaslist.size()) - 1;
}

int TextureAtlas::addatlas(std::vector<Color32> c32, int ow, int oh) {
    if (ow < 0 || oh < 0 || c32.size() != size_t(ow) * size_t(oh))
        throw std::invalid_argument("addatlas: " + std::to_string(c32.size()) + " pixels given for a " +
                                    std::to_string(ow) + " x " + std::to_string(oh) + " tile");
    auto t = std::make_shared<Texture>(ow, oh);
    t->setPixels(std::move(c32));
    return addatlas(std::move(t));
}

void TextureAtlas::takepacked(PackedAtlas packed, ShaderKind bumpedShader) {
    if (!packed.texture) throw std::invalid_argument("atlas: no packed texture");
    const Texture& source = *packed.texture;
    const int W = source.width(), H = source.height();
    debug("makeatlas2");
    debug("atlas size:" + std::to_string(W) + "x" + std::to_string(H));

    // Each rectangle shrinks to its tile's own pixels, inside the padding.
    const float p = kPadding;
    for (Rect& r : packed.rects) {
        r.x += p / float(W);
        r.y += p / float(H);
        r.width -= 2 * p / float(W);
        r.height -= 2 * p / float(H);
    }
    debug("makeatlas4a " + std::to_string(W) + "x" + std::to_string(H));

    std::vector<Color32> normals = normalmapfromalpha(source, normalqual);
    debug("makeatlas4b");
    std::vector<Color32> colours = source.pixels();
    for (Color32& c : colours) c.a = 0;
    debug("makeatlas4b2");

    TexturePtr newAtlas = atlasTexture("atlas", W, H, std::move(colours));
    TexturePtr newNormals = atlasTexture("natlas", W, H, std::move(normals));
    auto newMaterial = std::make_shared<Material>(bumpedShader);
    newMaterial->name = "atlas";
    newMaterial->mainTexture = newAtlas;
    newMaterial->bumpMap = newNormals;

    rects = std::move(packed.rects);
    atlas = std::move(newAtlas);
    natlas = std::move(newNormals);
    material = std::move(newMaterial);
    debug("makeatlas8");
}

const Rect& TextureAtlas::rect(int tileId) const {
    if (tileId < 0 || size_t(tileId) >= rects.size())
        throw std::out_of_range("atlas: tile id " + std::to_string(tileId) + " has no rectangle (" +
                                std::to_string(rects.size()) + " tiles packed" +
                                (rects.empty() ? "; the atlas is built after the game's materials)" : ")"));
    return rects[size_t(tileId)];
}

void TextureAtlas::clear() {
    atlaslist.clear();
    atlas.reset();
    natlas.reset();
    rects.clear();
}

void TextureAtlas::fixtexture(TexturePtr& t, int addw, int addh) {
    if (addw == 0 && addh == 0) return;
    checkPadding(t, addw, addh);
    const int w = t->width(), h = t->height();
    const int W = w + 2 * addw, H = h + 2 * addh;
    const std::vector<Color32>& in = t->pixels();
    std::vector<Color32> out(size_t(W) * size_t(H));
    for (int Y = 0; Y < H; ++Y) {
        const Color32* src = &in[size_t(std::clamp(Y - addh, 0, h - 1)) * size_t(w)];
        Color32* dst = &out[size_t(Y) * size_t(W)];
        std::fill(dst, dst + addw, src[0]);
        std::memcpy(dst + addw, src, size_t(w) * sizeof(Color32));
        std::fill(dst + addw + w, dst + W, src[w - 1]);
    }
    TexturePtr padded = sameLook(*t, W, H);
    padded->setPixels(std::move(out));
    t = std::move(padded);
}

void TextureAtlas::fixtexture_retire(TexturePtr& t, int addw, int addh) {
    checkPadding(t, addw, addh);
    const Texture& in = *t;
    const int w = in.width(), h = in.height();
    TexturePtr padded = sameLook(in, w + 2 * addw, h + 2 * addh);
    for (int Y = 0; Y < h + 2 * addh; ++Y)
        for (int X = 0; X < w + 2 * addw; ++X)
            padded->setPixel(X, Y, in.pixel(std::clamp(X - addw, 0, w - 1), std::clamp(Y - addh, 0, h - 1)));
    t = std::move(padded);
}

std::vector<Color32> normalmapfromalpha(const Texture& picture, int normalqual) {
    const int W = picture.width(), H = picture.height();
    const int64_t m = 4 * int64_t(normalqual);
    const Color32* px = picture.pixels().data();
    std::vector<Color32> out(size_t(W) * size_t(H), Color32{});
    for (int y = 1; y + 1 < H; ++y) {
        const Color32* below = px + size_t(y - 1) * size_t(W);
        const Color32* row = below + W;
        const Color32* above = row + W;
        Color32* dst = &out[size_t(y) * size_t(W)];
        for (int x = 1; x + 1 < W; ++x) {
            const int ld = below[x - 1].a, d = below[x].a, rd = below[x + 1].a;
            const int l = row[x - 1].a, r = row[x + 1].a;
            const int lu = above[x - 1].a, u = above[x].a, ru = above[x + 1].a;
            // Integer division truncates toward zero, as the corner terms require.
            const int dx = l - r + (ld + lu - rd - ru) / 2;
            const int dy = d - u + (ld + rd - lu - ru) / 2;
            dst[x] = {clampByte(128 + m * dx), clampByte(128 + m * dy), 255, 255};
        }
    }
    return out;
}

}  // namespace mg
