// The texture atlas: every tile picture of a game packed into one colour texture, with a normal map computed from
// the tiles' alpha channels. Tile-textured meshes sample it through per-tile UV rectangles and are lit through the
// one atlas material.
//
// In every tile the colour channels are the picture and the alpha channel is a height field (0 low, 255 high)
// that only the normal map reads; the colour atlas itself carries alpha 0.
//
// A game owns one TextureAtlas and rebuilds it at each start: tiles are added (ids 0 to 8 are the standard
// tiles, a game's own follow from 9), then makeatlas packs them; from then on `rects` and `material` are valid.
#pragma once

#include "engine/atlas_packer.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/texture.h"

#include <functional>
#include <string>
#include <vector>

namespace mg {

class TextureAtlas {
public:
    /// Pixels of repeated edge around every tile, so that bilinear sampling never reads a neighbour tile.
    static constexpr int kPadding = 4;

    std::vector<TexturePtr> atlaslist;  ///< source pictures in tile-id order; a tile id is an index here
    TexturePtr atlas;                   ///< packed colour atlas, alpha 0 everywhere, no mip levels
    TexturePtr natlas;                  ///< normal-map atlas of the same size
    std::vector<Rect> rects;            ///< per tile id, its own pixels in `atlas` in UV units from the bottom left
    int normalqual = 2;                 ///< normal-map slopes are multiplied by 4 x normalqual
    MaterialPtr material;               ///< the bumped atlas material; the game also hands it to the app controller
    /// Receives the progress lines of a build, for the debug log; none is silent.
    std::function<void(const std::string&)> zvdebug;

    /// The same array as `rects` (colour and normal atlas share their layout).
    const std::vector<Rect>& nrects() const { return rects; }

    /// Appends a picture and returns its tile id. Throws std::invalid_argument for a missing picture.
    int addatlas(TexturePtr t);
    /// Appends an ow x oh picture made from c32 (bottom row first) and returns its tile id.
    /// Throws std::invalid_argument unless c32 holds exactly ow x oh pixels.
    int addatlas(std::vector<Color32> c32, int ow, int oh);
    /// addatlas for a tile that nothing reads back: its pixels are freed once makeatlas has packed them, and the
    /// list keeps its size alone.
    int addtile(std::vector<Color32> c32, int ow, int oh);

    /// Packs `atlaslist` into `atlas`, `natlas`, `rects` and `material` (a new material of `bumpedShader`), then
    /// frees the pixels of the pictures that are not readable. Throws std::runtime_error when the padded tiles do
    /// not fit into 8192 x 8192, and std::invalid_argument for a tile that holds no pixels, such as one that an
    /// earlier makeatlas freed (a rebuild clears the list and adds its tiles again); the atlas is then unchanged.
    void makeatlas(ShaderKind bumpedShader = ShaderKind::BumpedDiffuse);
    /// The last steps of makeatlas on already packed, padded pictures: the rectangles shrunk to each tile's own
    /// pixels, the normal map, the colour atlas and the material.
    void takepacked(PackedAtlas packed, ShaderKind bumpedShader);

    /// The UV rectangle of a tile. Throws std::out_of_range for an id without one (unknown, or the atlas not
    /// built yet).
    const Rect& rect(int tileId) const;

    /// Starts a rebuild: forgets the pictures, both atlases and the rectangles. The material stays until the
    /// next makeatlas replaces it.
    void clear();

    /// Replaces t by a copy with addw columns and addh rows of repeated edge pixels on every side; the corner
    /// blocks take the corner pixels. With no padding t stays the same object. Throws std::invalid_argument for
    /// negative padding or a missing or empty picture, or one that holds no pixels (a packed atlas, a freed tile).
    static void fixtexture(TexturePtr& t, int addw, int addh);
    /// The same padding done pixel by pixel, also for no padding.
    static void fixtexture_retire(TexturePtr& t, int addw, int addh);

private:
    void debug(const std::string& line) const {
        if (zvdebug) zvdebug(line);
    }
};

/// The normal map of a picture's alpha (see the atlas): for every inner pixel the slopes dx, dy of the alpha with
/// its diagonal neighbours at half weight (integer arithmetic), as (128 + m dx, 128 + m dy, 255, 255) clamped
/// to bytes, m = 4 x normalqual; the outermost ring of pixels stays (0, 0, 0, 0).
std::vector<Color32> normalmapfromalpha(const Texture& picture, int normalqual);

}  // namespace mg
