// The slug game "moxb": hold a finger to turn a slug that crawls over a round dish, eat the golden domes to grow,
// and keep the head off the body. The rules are SlugRules; this class is the frame flow, the dish, the domes, the
// slug's ribbon mesh, the chase camera and the sounds.
#pragma once

#include "framework/zev_controller.h"
#include "games/arcade/moxb/slug_rules.h"

namespace mg::arcade {

class MoxBController final : public ZevController, public SlugScene {
public:
    explicit MoxBController(const ZevContext& context);

    std::string pbundleroot() const override { return "moxb"; }
    void preset() override;
    void moxstart() override;
    void moxupdate() override;
    std::string text_won() override;
    std::string getshareamp() override { return "&s=" + std::to_string(state.score); }

    /// The rules, for drive and the tests.
    const SlugRules& rules() const { return slug; }
    /// The slug's ribbon object.
    GameObject snakeobject() const { return snake; }

private:
    // SlugScene.
    GameObject makegold(const gold& g) override;
    void destroygold(GameObject o) override { ZevController::hdestroy(o); }
    void goldeaten() override { sound.playsound(sound.audio_gold); }
    void died(const std::string& beacon) override;

    bool handlebuttons();
    void rebuildslug();
    void chasecamera();

    Scene& scene;
    SlugRules slug;     ///< the rules
    GameObject snake;   ///< the slug's ribbon
    GameObject plane;   ///< the dish
    GameObject plane2;  ///< the red ring at its rim
};

}  // namespace mg::arcade
