// drive: runs the app offscreen on a virtual clock; one command a line on standard input, one JSON line for each on
// standard output. The commands and their answers are listed in the project's notes on the rig.
#include "platform/quit_signals.h"
#include "platform/settings.h"
#include "rig.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

int run(int argc, char** argv) {
    mg::RigOptions options;
    std::string size, config;
    CLI::App cli{"drive: the app on a virtual clock, one command a line on standard input"};
    cli.add_option("--size", size, "screen size in pixels, WxH (default 540x960)");
    cli.add_option("--data-dir", options.dataDir, "where the store lives (default: a fresh temporary folder)");
    cli.add_option("--config", config, "settings file (default: none)");
    cli.add_option("--seed", options.seed, "seed of the engine's random numbers (default 1)");
    cli.add_option("--unix-time", options.unixTime, "Unix time at the start, in seconds (default 1700000000)");
    cli.add_option("--fps", options.fps, "frames a second of the virtual clock (default 60)")
        ->check(CLI::Range(1.0, 1000.0));
    try {
        cli.parse(argc, argv);
        if (!size.empty()) {
            char x = 0;
            int consumed = 0;
            // %c takes the separator, and %n notes how far the scan got without adding to the
            // count of 3. So "540x960" uses 7 of 7 characters and passes, while "540x960p" uses 7
            // of 8 and is refused.
            if (std::sscanf(size.c_str(), "%d%c%d%n", &options.width, &x, &options.height, &consumed) != 3 ||
                x != 'x' || consumed != int(size.size()) || options.width < 1 || options.height < 1 ||
                options.width > 8192 || options.height > 8192)
                throw CLI::ValidationError("--size", "wants WxH in pixels, as 540x960");
        }
    } catch (const CLI::ParseError& e) {
        // A request for help arrives as a ParseError too, with exit code 0, and cli.exit prints
        // the text. Real errors, the --size one above among them, get one line on stderr and exit
        // code 2.
        if (e.get_exit_code() == 0) return cli.exit(e);
        std::fprintf(stderr,
                     "%s; usage: drive [--size WxH] [--data-dir DIR] [--config FILE] [--seed N] "
                     "[--unix-time SECONDS] [--fps N]\n",
                     e.what());
        return 2;
    }

    if (!config.empty()) {
        mg::SettingsResult settings = mg::loadSettings(config);
        if (!settings.ok()) {
            std::fprintf(stderr, "%s\n", settings.error.c_str());
            return 2;
        }
        options.settings = settings.settings;
    }

    // Has to come before the Rig is made, because its constructor opens the window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no window on screen unless a driver was asked for
    mg::installQuitSignals();
    try {
        mg::Rig rig(options);
        std::string line;
        // The signal is tested before each read, so no further command is taken once it has come;
        // the end of the input stops the loop as well.
        while (!mg::quitSignalled() && std::getline(std::cin, line)) {
            // An error answer repeats words of the command, which may not be valid UTF-8. By
            // default dump throws on such bytes, which would end the run; here they are replaced.
            // The indent of -1 keeps the answer on one line.
            std::string answer =
                rig.execute(line).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            std::fputs(answer.c_str(), stdout);
            std::fputc('\n', stdout);
            // Output to a pipe is buffered in blocks, so without the flush a caller waiting for
            // this answer before its next command would wait forever.
            std::fflush(stdout);
        }
        // Closed here rather than left to the destructor, so that an exception from closing
        // reaches the catch below; one leaving a destructor would terminate the process.
        rig.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
