// The full-screen card of an ad being shown: while the ad service reports one, a plain card covers the whole view,
// HUD included, and taps do not reach the game. It hangs under the GUI camera, which outlives every game, so a card
// that is showing at a game switch stays up until its time is over.
#pragma once

#include "engine/scene.h"

namespace mg {

struct AdCard;

class AdCardView {
public:
    /// Distance of the card in front of the GUI camera: nearer than the HUD (0.75), beyond the near plane.
    static constexpr float kDistance = 0.6f;

    /// Once a frame: shows the card under `guicamera` while `card` is showing, and removes it after.
    void update(Scene& scene, GameObject guicamera, const AdCard& card);
    /// The card's object while it shows; null otherwise.
    GameObject object() const { return card_; }

private:
    GameObject card_;
};

}  // namespace mg
