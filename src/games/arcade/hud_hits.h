// The arcade games' one use of HUD buttons without a command: poll the latched hit and clear it.
#pragma once

#include "hud/zvguic.h"

namespace mg::arcade {

/// Whether the button was tapped since the last poll; clears the latch.
inline bool takehit(const HudItemPtr& item) {
    if (!item || !item->hit) return false;
    item->hit = false;
    return true;
}

}  // namespace mg::arcade
