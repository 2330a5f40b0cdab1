#include "platform/quit_signals.h"

#include <SDL.h>

#include <csignal>

namespace mg {

namespace {
volatile std::sig_atomic_t quitFlag = 0;

extern "C" void onQuitSignal(int) { quitFlag = 1; }
}  // namespace

void installQuitSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocking read returns, so the rig notices too
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool quitSignalled() { return quitFlag != 0; }

}  // namespace mg
