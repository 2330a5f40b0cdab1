// The runners' 512 x 512 store and catalogue icons, drawn by code from the games' own pictures.
#pragma once

#include "games/runner/rhythm_assets.h"

#include <functional>

namespace mg {

/// The rhythm runner: the six-colour ball rolling on the blue noise floor between hazard stripes.
Picture rhythmicon(const std::function<float(float, float)>& noise2d);
/// The two-lane runner: the grey road curving into white fog, a brick wall and the wheel.
Picture laneicon(const std::function<float(float, float)>& noise2d);

}  // namespace mg
