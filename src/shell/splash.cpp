#include "shell/splash.h"

#include "assets/cacher.h"
#include "assets/font.h"
#include "assets/gui_shapes.h"
#include "assets/text_objects.h"

#include <memory>

namespace mg {

namespace {

/// Half sizes of the card, world units; the loading camera stands 30 units back with 50 degrees across.
constexpr float kCardHalfWidth = 10, kCardHalfHeight = 3, kCardRadius = 1.2f;
/// Height of the letters, world units.
constexpr float kLetterHeight = 2.4f;
constexpr Color kCardColour{1, 1, 1, 1};
constexpr Color kLetterColour{0.1f, 0.15f, 0.35f, 1};

}  // namespace

GameObject makesplash(Scene& scene) {
    GameObject splash = scene.create("zvsplash");

    GameObject card = scene.create("card");
    card.addRenderer();
    card.setSharedMesh(MakeRoundBorderFilledMesh(kCardHalfWidth, kCardHalfHeight, kCardRadius, 8));
    auto cardMaterial = std::make_shared<Material>(ShaderKind::Unlit);
    cardMaterial->color = kCardColour;
    card.setSharedMaterial(cardMaterial);
    card.setParent(splash, false);

    Cacher cache;  // the splash is built once; nothing of it is kept for later texts
    font letters(cache);
    auto letterMaterial = std::make_shared<Material>(ShaderKind::GuiText);
    letterMaterial->color = kLetterColour;
    MaterialPtr slot = letterMaterial;
    TextObjects texts(scene, cache, letters, slot);
    GameObject name = texts.GOstringUC("MINIGAMES");
    name.setName("title");
    name.setParent(splash, false);
    name.setLocalPosition({0, 0, -0.05f});
    name.setLocalScale({kLetterHeight, kLetterHeight, 1});
    return splash;
}

}  // namespace mg
