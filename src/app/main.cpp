// minigames: opens the window and runs the app until it ends.
#include "app/app_host.h"
#include "app/command_line.h"
#include "engine/audio.h"
#include "platform/links.h"
#include "platform/log.h"
#include "platform/quit_signals.h"
#include "platform/store.h"
#include "platform/window.h"
#include "platform/window_loop.h"

#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char** argv) {
    mg::CommandLine commandLine = mg::parseCommandLine({argv + 1, argv + argc});
    if (commandLine.exitStatus) {
        std::fputs(commandLine.message.c_str(), *commandLine.exitStatus == 0 ? stdout : stderr);
        if (*commandLine.exitStatus != 0) std::fputc('\n', stderr);
        return *commandLine.exitStatus;
    }
    const mg::AppOptions& options = commandLine.options;
    if (options.game && !mg::MinigamesApp::hasGame(*options.game)) {
        std::fprintf(stderr, "unknown game \"%s\"; no game is built in yet\n", options.game->c_str());
        return 2;
    }

    mg::installQuitSignals();
    std::unique_ptr<mg::Window> window;
    try {
        mg::Window::Options windowOptions;
        if (options.width) {
            windowOptions.width = *options.width;
            windowOptions.height = *options.height;
            windowOptions.fitDisplay = false;
        }
        windowOptions.fullscreen = options.fullscreen;
        window = mg::Window::open(windowOptions);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    mg::Log log;
    log.setVerbose(options.verbose);
    mg::SystemClock clock;
    mg::Store store = mg::Store::inMemory();
    mg::SystemLinkOpener links(log);
    mg::AppHost host({.clock = clock, .store = store, .links = links, .log = log}, mg::AudioMixer::open());
    mg::runWindowLoop(*window, host.scene, host.runner, host.input, host.clocks);
    return 0;
}
