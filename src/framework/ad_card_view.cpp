#include "framework/ad_card_view.h"

#include "engine/components.h"
#include "platform/ads.h"
#include "shell/camera_rig.h"
#include "shell/zvg.h"

#include <memory>

namespace mg {

namespace {
/// A calm slate blue, the same for both kinds of ad.
constexpr Color kCardColor{0.16f, 0.2f, 0.28f, 1};
/// Scale of the card: far wider than any view at its distance, whatever the field of view and zoom.
constexpr float kCardScale = 50;
}  // namespace

void AdCardView::update(Scene& scene, GameObject guicamera, const AdCard& card) {
    if (!card.showing) {
        if (card_) ZevBase::hdestroy(card_);
        card_ = {};
        return;
    }
    if (card_ || !guicamera) return;
    card_ = scene.createPrimitive(PrimitiveType::Cube);
    card_.setName("adcard");
    card_.removeAllColliders();
    card_.setLayer(CameraRig::kHudLayer);
    auto material = std::make_shared<Material>(ShaderKind::GuiText);
    material->color = kCardColor;
    material->renderQueue = 4000;  // over every HUD item
    card_.setSharedMaterial(material);
    card_.setParent(guicamera, false);
    card_.setLocalPosition({0, 0, kDistance});
    card_.setLocalRotation(Quat(1, 0, 0, 0));
    card_.setLocalScale({kCardScale, kCardScale, 0.001f});
}

}  // namespace mg
