// The tower blocks' pictures: four sets of sixteen square tiles, one tile per hue of a colour wheel. The colour
// channels are the picture; the alpha channel is the height from which the atlas derives its normal map.
#pragma once

#include "engine/math.h"

#include <vector>

namespace mg::arcade {

/// The four sets, by the towers that wear them.
enum class BlockPattern {
    noise,   ///< tower 1: two shades blended by smooth noise
    rings,   ///< tower 2: concentric rings
    spiral,  ///< tower 3: a two-armed spiral
    plain,   ///< towers 4 and 5: one flat colour
};

/// The hue wheel at a (turns): three cosines a third of a turn apart, each 0..1.
Vec3 huewheel(float a);

/// The side of a tile of `pattern`, pixels, at texture quality q.
int blocktilesize(BlockPattern pattern, int q);

/// The pixels of hue j (0..15) of `pattern` at quality q, bottom row first.
std::vector<Color32> blocktile(BlockPattern pattern, int j, int q);
/// All sixteen hues of `pattern` at quality q, the pattern's shape computed once for all of them.
std::vector<std::vector<Color32>> blocktiles(BlockPattern pattern, int q);

}  // namespace mg::arcade
