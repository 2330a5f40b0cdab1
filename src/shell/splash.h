// The plain splash shown while a game loads: the app's name in dark letters on a white rounded card, in front of
// the main camera's loading position and sized for its loading view. A root object named "zvsplash" on layer 0.
#pragma once

#include "engine/scene.h"

namespace mg {

/// Builds the splash, active.
GameObject makesplash(Scene& scene);

}  // namespace mg
