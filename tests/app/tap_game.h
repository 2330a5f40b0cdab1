// A small game played by taps alone, for tests of the whole app: the play button starts the first round, a tap on
// empty space ends it (won on the right half of the screen, lost on the left); from then on restart and next level
// start a new round, and the share button shares the score.
#pragma once

#include "app/game_table.h"
#include "framework/zev_controller.h"
#include "shell/game_controller.h"

#include <memory>

namespace mg::test {

class TapGame final : public ZevController {
public:
    /// The game's id, listed in no menu.
    static constexpr std::string_view kId = "tapgame";

    using ZevController::ZevController;
    std::string pbundleroot() const override { return std::string(kId); }
    std::string text_won() override { return "RIGHT"; }
    std::string text_gameover() override { return "LEFT"; }
    std::string getshareamp() override { return "&s=" + std::to_string(state.score); }

    /// A hidden template, as games keep for their tiles: it must go with the game.
    void makePrefab() override { control.services().scene.create("tiletemplate").setActive(false); }

    void moxstart() override {
        state.score_enabled = true;
        control.setlocalint("moxstartphase", control.startphase);  // the staged start's frame
        control.setlocalint("hudbuilt", hud.button_play ? 1 : 0);  // the HUD comes after
    }

    void moxupdate() override {
        if (!sawfirstframe_) {
            // What the game clock did on the game's first full frame, for the tests to read from the store.
            sawfirstframe_ = true;
            control.setlocalint("firstdiffg_us", int(clocks.diffg * 1e6));
            control.setlocalint("firstdiffr_us", int(clocks.diffr * 1e6));
            control.setlocalint("firstnowg_ms", int(clocks.nowg * 1e3));
        }
        if (takehit(hud.button_share)) share();
        const bool start = takehit(hud.button_play) | takehit(hud.button_restart) | takehit(hud.button_nextlevel);
        if (start && state.gameover != gamestate::playing) {
            state.gameover = gamestate::playing;
            state.score = 0;
            return;
        }
        if (state.gameover != gamestate::playing || hud.inmenu || input.tapatlist.empty()) return;
        const ctapat tap = input.tapatlist.front();
        input.tapatlist.pop_front();
        state.score += 1;
        state.gameover = tap.normalpos.x > 0 ? gamestate::won : gamestate::lost;
        state.is_restartable = true;
        state.want_share = true;
    }

    /// The row of the id table that makes it.
    static GameRow row() {
        return {kId, [](GameController& control, FrameworkServices& services) -> std::unique_ptr<Game> {
                    return std::make_unique<TapGame>(ZevContext{control, services});
                }};
    }

private:
    bool sawfirstframe_ = false;

    static bool takehit(const HudItemPtr& item) {
        if (!item || !item->hit) return false;
        item->hit = false;
        return true;
    }
};

}  // namespace mg::test
