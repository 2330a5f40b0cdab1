// What a tap on a HUD item with a command does.
#include "hud/hud.h"
#include "hud/hud_host.h"
#include "hud/hud_state.h"
#include "hud/popup_pages.h"
#include "hud/zvguic.h"
#include "platform/log.h"
#include "platform/store.h"
#include "shell/game_controller.h"

namespace mg {

namespace {

/// The banner strip's next place for the developer's cycle: bottom, off, top, bottom.
void cyclebanner(BannerGeometry& banner) {
    // At most one flag is meant to be set, and neither set means the strip is off. The top flag is
    // tested first, so if both were set the step would end at bottom alone.
    if (banner.adsontop) {
        banner.adsontop = false;
        banner.adsonbottom = true;
    } else if (banner.adsonbottom) {
        banner.adsonbottom = false;
    } else {
        banner.adsontop = true;
    }
}

}  // namespace

void HudState::runcommand(const zvguic& item) {
    using cmd = zvguic::cmd;
    // There is no default case, so a command without its own case does nothing.
    switch (item.command) {
        case cmd::nop:
        case cmd::prev:
        case cmd::dev_off:
            break;
        case cmd::nextp:
            pages_.nextpage(true, false, 0);
            break;
        case cmd::nextnp:
            pages_.nextpage(false, false, 0);
            break;
        case cmd::playnow:
            // An argument for which entry() returns null makes the tap a no-op.
            if (const games* entry = pages_.entry(item.argument)) host_.gotogame(entry->shortid);
            break;
        case cmd::close:
            closerule();
            break;
        case cmd::reallyclose:
            // Cleared first so that closerule starts with the pause flag down; plain close calls
            // it with the flag as it stands.
            hud_.menu_paused = false;
            closerule();
            break;
        case cmd::rate:
            pages_.dorate();
            closerule();
            break;
        case cmd::download:
            pages_.download(item.argument);
            break;
        case cmd::dev_adsoff:
            cyclebanner(control_.banner);
            break;
        case cmd::dev_adsoff2:
            control_.banner.bannerinscreen = !control_.banner.bannerinscreen;
            break;
        case cmd::dev_reset: {
            control_.zvdebug("QQQQ");
            control_.zvdebug("QQQQ HODOR");
            // Counts the pending play seconds before the reset, so that a later flush doesn't add
            // them to the fresh values.
            host_.flushactivity();
            // More than logging: timesincelastinterstitial flushes the activity counter before it
            // answers.
            control_.zvdebug.f("tlsiA:{}", host_.timesincelastinterstitial());
            control_.resettodefaults();
            control_.zvdebug.f("tlsiB:{}", host_.timesincelastinterstitial());
            // Only asks for the switch and sets quitting, so the log line after it still runs in
            // the current game.
            host_.gotogame(std::string(GameController::bundle));
            control_.zvdebug.f("tlsi1:{}", host_.timesincelastinterstitial());
            break;
        }
        case cmd::dev_adsvideo:
            // Plays the rewarded video with nothing granted at its end.
            host_.showre(rewards::none);
            break;
        case cmd::dev_adsinterstitial:
            control_.services().log.debug("xx");
            host_.showadsinterstitial();
            break;
        case cmd::dev_coins7:
            control_.zvdebug("coins7");
            control_.progress.coins += 7;
            break;
        case cmd::dev_lives:
            control_.progress.lives += 1;
            break;
        case cmd::dev_prevon:
            pages_.defaultwithpreview = true;
            break;
        case cmd::dev_adtest:
            host_.showadtestscreen();
            break;
        case cmd::dev_togdebug:
            // Passes the negated current state, so each tap flips debug mode.
            control_.setdebug(!control_.zvdebug.dodebug());
            break;
    }
}

}  // namespace mg
