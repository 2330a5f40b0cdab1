#include "assets/texture_atlas.h"

#include "engine/allocator.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace mg {

namespace {

void checkPadding(const TexturePtr& t, int addw, int addh) {
    if (!t) throw std::invalid_argument("fixtexture: no picture");
    if (addw < 0 || addh < 0)
        throw std::invalid_argument("fixtexture: negative padding " + std::to_string(addw) + " x " +
                                    std::to_string(addh));
    if (t->width() == 0 || t->height() == 0)
        throw std::invalid_argument("fixtexture: an empty picture has no edge pixels to repeat");
    if (t->released())
        throw std::invalid_argument("fixtexture: the picture holds no pixels to pad: " + t->missingPixels());
}

TexturePtr sameLook(const Texture& like, int width, int height, std::vector<Color32> pixels) {
    auto t = std::make_shared<Texture>(width, height, std::move(pixels));
    t->name = like.name;
    t->filter = like.filter;
    t->wrap = like.wrap;
    t->mipmaps = like.mipmaps;
    return t;
}

static_assert(std::endian::native == std::endian::little, "the normal map writes pixels as little-endian words");
static_assert(sizeof(Color32) == 4);

/// Gives a texture of the atlas its name and the settings that every atlas has.
TexturePtr atlasTexture(const char* name, std::shared_ptr<Texture> t) {
    t->name = name;
    t->mipmaps = false;
    t->wrap = WrapMode::Clamp;
    // Nothing reads an atlas back once it is drawn: its pixels leave the CPU at its upload.
    t->readable = false;
    return t;
}

/// Pictures from this many pixels on are worked on by several threads, in bands of rows.
constexpr size_t kParallelPixels = 256 * 1024;

/// Runs work(first, last) over bands of the rows [0, rows), on up to 8 threads for a large picture; returns when
/// every band is done. A band that gets no thread runs on the calling one.
void forRowBands(int rows, size_t pixels, const std::function<void(int, int)>& work) {
    const int bands = pixels < kParallelPixels ? 1 : int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const int step = (rows + bands - 1) / std::max(bands, 1);
    std::vector<std::jthread> threads;
    for (int first = step; first < rows; first += step) {
        const int last = std::min(rows, first + step);
        try {
            threads.emplace_back(work, first, last);
        } catch (const std::system_error&) {
            work(first, last);
        }
    }
    work(0, std::min(rows, step));
}

/// The alpha of each pixel, in order.
std::vector<uint8_t> alphaPlane(const std::vector<Color32>& px) {
    std::vector<uint8_t> alpha(px.size());
    std::transform(px.begin(), px.end(), alpha.begin(), [](Color32 c) { return c.a; });
    return alpha;
}

/// Rows [first, last) of the normal map of a W x H alpha plane (see normalmapfromalpha) into `out`, which holds
/// those rows; the map's outermost ring is transparent black.
void normalRows(const uint8_t* alpha, int W, int H, int normalqual, int first, int last, Color32* out) {
    std::fill(out, out + size_t(last - first) * size_t(W), Color32{});
    if (W < 3 || H < 3) return;
    // Any slope of 1 or more saturates beyond a factor of 256, so this clamp changes no pixel and keeps the
    // arithmetic in 32 bits.
    const int m = int(std::clamp<int64_t>(4 * int64_t(normalqual), -256, 256));
    const size_t width = static_cast<size_t>(W);
    // Per row, the vertical sums and differences of the alpha below and above: the inner loop then runs on small
    // integers that the compiler can process many at a time.
    std::vector<int16_t> verticalSum(width), verticalDiff(width);
    std::vector<uint32_t> line(width);
    for (int y = std::max(first, 1); y < std::min(last, H - 1); ++y) {
        const uint8_t* __restrict below = alpha + size_t(y - 1) * width;
        const uint8_t* __restrict row = alpha + size_t(y) * width;
        const uint8_t* __restrict above = alpha + size_t(y + 1) * width;
        int16_t* __restrict sum = verticalSum.data();
        int16_t* __restrict diff = verticalDiff.data();
        for (int x = 0; x < W; ++x) {
            sum[x] = int16_t(below[x] + above[x]);
            diff[x] = int16_t(below[x] - above[x]);
        }
        uint32_t* __restrict o = line.data();
        for (int x = 1; x + 1 < W; ++x) {
            // dx = A(x-1,y) - A(x+1,y) + (A(x-1,y-1) + A(x-1,y+1) - A(x+1,y-1) - A(x+1,y+1)) / 2, dy likewise;
            // integer division truncates toward zero, as the corner terms require.
            const int dx = row[x - 1] - row[x + 1] + (sum[x - 1] - sum[x + 1]) / 2;
            const int dy = diff[x] + (diff[x - 1] + diff[x + 1]) / 2;
            const uint32_t r = uint32_t(std::clamp(128 + m * dx, 0, 255));
            const uint32_t g = uint32_t(std::clamp(128 + m * dy, 0, 255));
            o[x] = r | g << 8 | 0xFFFF0000u;  // (r, g, 255, 255) in memory order on a little-endian machine
        }
        std::memcpy(static_cast<void*>(out + size_t(y - first) * width + 1), o + 1, (width - 2) * sizeof(Color32));
    }
}

/// The packed picture on its way to the GPU as the two textures of the atlas. The colour texture's upload takes its
/// rows in order; each row's alpha is kept aside for the normal map before it goes up with alpha 0, and the packed
/// rows go back to the system once they are up. The driver fills a new texture with zeros at once, all of it: when
/// the colours go up, no alpha plane is held beside the packed picture yet, which lowers a game start's peak by its
/// size. A copy of the colours, before the upload, takes nothing.
class AtlasBands {
public:
    AtlasBands(std::vector<Color32> packed, int width, int height)
        : packed_(std::move(packed)), alpha_(new uint8_t[packed_.size()]), width_(size_t(width)), height_(height) {}

    /// Rows [first, first + count) of the colour texture. For the upload (RowUse::Last) they come once each, in
    /// order, and are let go.
    void colourRows(int first, int count, Color32* out, RowUse use) {
        if (first < served_ || (use == RowUse::Last && first != served_))
            throw std::logic_error("atlas: its colours are let go as they go up, in order; row " +
                                   std::to_string(first) + " was asked for after " + std::to_string(served_) + " rows");
        if (use == RowUse::Last) keepAlpha(first + count);
        const Color32* from = packed_.data() + size_t(first) * width_;
        const size_t pixels = size_t(count) * width_;
        for (size_t i = 0; i < pixels; ++i) out[i] = withoutAlpha(from[i]);
        if (use != RowUse::Last) return;
        served_ = first + count;
        handBackPages(packed_.data(), size_t(first + count) * width_ * sizeof(Color32));
    }

    /// The whole alpha plane, for the normal map.
    const uint8_t* alpha() {
        keepAlpha(height_);
        return alpha_.get();
    }

private:
    // Rows handed back are kept in the alpha plane first, so every row is in one of the two.
    void keepAlpha(int rows) {
        uint8_t* alpha = alpha_.get();
        for (size_t i = size_t(kept_) * width_; i < size_t(rows) * width_; ++i)
            alpha[i] = uint8_t(word(packed_[i]) >> 24);
        kept_ = std::max(kept_, rows);
    }

    // A pixel as a little-endian word, alpha its top byte: the compiler runs loops over words many at a time, and
    // over the bytes of a pixel one by one.
    static uint32_t word(const Color32& c) {
        uint32_t w;
        std::memcpy(&w, &c, sizeof w);
        return w;
    }
    static Color32 withoutAlpha(const Color32& c) {
        const uint32_t w = word(c) & 0x00FFFFFFu;
        Color32 out;
        std::memcpy(static_cast<void*>(&out), &w, sizeof out);
        return out;
    }

    std::vector<Color32> packed_;
    std::unique_ptr<uint8_t[]> alpha_;  ///< not zeroed: only the rows below kept_ are written and read
    size_t width_;
    int height_;
    int kept_ = 0;    ///< rows whose alpha is kept
    int served_ = 0;  ///< rows that went up and were handed back
};

/// normalRows over bands of the rows [first, last), several at a time for a large picture.
void normalRowsInBands(const uint8_t* alpha, int W, int H, int normalqual, int first, int last, Color32* out) {
    forRowBands(last - first, size_t(last - first) * size_t(W), [=](int a, int b) {
        normalRows(alpha, W, H, normalqual, first + a, first + b, out + size_t(a) * size_t(W));
    });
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
    return addatlas(std::make_shared<Texture>(ow, oh, std::move(c32)));
}

int TextureAtlas::addtile(std::vector<Color32> c32, int ow, int oh) {
    const int id = addatlas(std::move(c32), ow, oh);
    atlaslist[size_t(id)]->readable = false;
    return id;
}

void TextureAtlas::takepacked(PackedAtlas packed, ShaderKind bumpedShader) {
    if (!packed.texture) throw std::invalid_argument("atlas: no packed texture");
    const Texture& source = *packed.texture;
    const int W = source.width(), H = source.height();
    debug("makeatlas2");
    debug("atlas size:" + std::to_string(W) + "x" + std::to_string(H));
    // The packed pixels are read in place and the two result arrays made below; the progress lines of those
    // steps keep the debug log's usual order.
    for (const char* line : {"makeatlas2a", "makeatlas2b", "makeatlas3a", "makeatlas3b", "makeatlas3c", "makeatlas3"})
        debug(line);

    // Each rectangle shrinks to its tile's own pixels, inside the padding.
    debug("makeatlas4");
    const float p = kPadding;
    for (Rect& r : packed.rects) {
        r.x += p / float(W);
        r.y += p / float(H);
        r.width -= 2 * p / float(W);
        r.height -= 2 * p / float(H);
    }
    debug("makeatlas4a " + std::to_string(W) + "x" + std::to_string(H));

    // Both textures are made a band at a time as they go to the GPU: the colours from the packed picture, the
    // normal map from the alpha that the colours leave behind, a quarter of its size. The whole map beside the
    // colours was the largest thing of a game's start.
    debug("makeatlas4b");
    // The packed picture is the source of both: its pixels are taken where it is ours alone, copied otherwise.
    auto bands = std::make_shared<AtlasBands>(
        packed.texture.use_count() == 1 ? packed.texture->takePixels() : source.pixels(), W, H);
    debug("makeatlas4b2");
    debug("makeatlas4c");
    RowSource colourRows = [bands](int first, int n, Color32* out, RowUse use) {
        bands->colourRows(first, n, out, use);
    };
    TexturePtr newAtlas = atlasTexture("atlas", std::make_shared<Texture>(W, H, std::move(colourRows)));
    debug("makeatlas6");
    RowSource normalMapRows = [bands, W, H, q = normalqual](int first, int n, Color32* out, RowUse) {
        normalRowsInBands(bands->alpha(), W, H, q, first, first + n, out);
    };
    TexturePtr newNormals = atlasTexture("natlas", std::make_shared<Texture>(W, H, std::move(normalMapRows)));
    // Every normal pixel but the unsampled outer ring has blue and alpha 255: the GPU keeps red and green alone.
    newNormals->channels = GpuChannels::RG;
    debug("makeatlas7");
    // Both reach the GPU at their first draw, uncompressed and without mip levels: one level each.
    debug("makeatlas7b");
    debug("fmt1 mipmapcount:1");
    debug("fmt1 type:Texture");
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
    t = sameLook(*t, W, H, std::move(out));
}

void TextureAtlas::fixtexture_retire(TexturePtr& t, int addw, int addh) {
    checkPadding(t, addw, addh);
    const Texture& in = *t;
    const int w = in.width(), h = in.height();
    TexturePtr padded =
        sameLook(in, w + 2 * addw, h + 2 * addh, std::vector<Color32>(size_t(w + 2 * addw) * size_t(h + 2 * addh)));
    for (int Y = 0; Y < h + 2 * addh; ++Y)
        for (int X = 0; X < w + 2 * addw; ++X)
            padded->setPixel(X, Y, in.pixel(std::clamp(X - addw, 0, w - 1), std::clamp(Y - addh, 0, h - 1)));
    t = std::move(padded);
}

std::vector<Color32> normalmapfromalpha(const Texture& picture, int normalqual) {
    std::vector<Color32> out(picture.pixels().size());
    const std::vector<uint8_t> alpha = alphaPlane(picture.pixels());
    normalRowsInBands(alpha.data(), picture.width(), picture.height(), normalqual, 0, picture.height(), out.data());
    return out;
}

}  // namespace mg
