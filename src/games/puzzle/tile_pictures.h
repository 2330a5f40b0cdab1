// The tile pictures, painted pixel by pixel at every game start: faces and backs of every tile kind, the sides,
// the base plate and the faces of the colour cubes. Colour in r, g, b; a height in alpha (255 the surface, 0 a
// recess), from which the atlas makes its normal map. Pixel (x, y) at index y * n + x, row 0 at the bottom.
#pragma once

#include "engine/math.h"
#include "games/puzzle/board.h"

#include <array>
#include <vector>

namespace mg {
class TextureAtlas;
}

namespace mg::puzzle {

/// One square picture.
using Canvas = std::vector<Color32>;

/// Every picture of the game, by kind where a kind has one.
struct TilePictures {
    int n = 0;                                ///< side in pixels, 64 x normalqual
    std::array<Canvas, ot_count> face, back;  ///< empty for kinds without a picture (ot_null, the cubes)
    Canvas redgreen;                          ///< side of most tiles: red at the bottom row to green at the top
    Canvas xgreen;                            ///< side of the green ring tile
    Canvas shiftside;                         ///< side of the shift tiles, flat grey
    Canvas plate;                             ///< the base plate
    std::array<Canvas, 8> cube;               ///< colour-cube faces by colour
    /// The number of pictures.
    int count() const;
};

/// Atlas tile ids of the pictures, by kind where a kind has one; -1 for none.
struct TileIds {
    std::array<int, ot_count> face, back;
    int redgreen = -1, xgreen = -1, shiftside = -1, plate = -1;
    std::array<int, 8> cube;
    TileIds() {
        face.fill(-1);
        back.fill(-1);
        cube.fill(-1);
    }
};

/// Colour fraction to byte by truncation: trunc(255 clamp(a, 0, 1)) in single precision.
unsigned char bof(float a);
/// Cross-section of a round groove: 0.5 on its centre line (a = 0), rising to 1 at its rim (a >= 1).
float ballgroove(float a);
/// Rim of a pit whose squared radius is 2 units: 0 up to a = 2, a quarter circle up to 1 at a = 2.125.
float ballgroove2(float a);

/// Paints all pictures at side 64 x normalqual, in one pass over the pixel positions.
TilePictures paintTilePictures(int normalqual);
/// Adds every picture to the atlas (before it is packed) and returns their ids.
TileIds addTilePictures(TilePictures pictures, TextureAtlas& atlas);

}  // namespace mg::puzzle
