// The app's registry of switches and constants, and the one way scene objects are destroyed.
//
// The switches are among the app's few mutable globals; the app controller itself is reached by reference
// (`ZevController::control`), never through here, so two apps can run one after the other in a test.
#pragma once

#include "engine/scene.h"

#include <string_view>

namespace mg {

/// Static registry of the app.
struct zvg {
    zvg() = delete;

    /// Set by the first collection game that starts and never cleared while the app runs.
    static inline bool iscollection = false;
    /// Bypasses the build cache; nothing sets it.
    static inline bool nocache = false;
    /// Allows the memory clean-up `maybeclean`; nothing sets it.
    static inline bool dogc = false;
    /// Enables the 2D mesh reduction; nothing sets it.
    static inline bool optimize2dmesh = false;

    /// Scale between the HUD root and the GUI camera's zoom.
    static constexpr float HUDSCALE = 4;
    /// The app's own bundle id, which is also the all-games collection's game id.
    static constexpr std::string_view loadedbundle = "call";
};

/// Static helper for destroying scene objects.
struct ZevBase {
    ZevBase() = delete;
    /// Deactivates `o`, then destroys it (at the end of the frame); harmless for a null or destroyed handle.
    static void hdestroy(GameObject o);
};

}  // namespace mg
