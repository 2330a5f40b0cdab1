// The program's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mg {

/// What the command line asks for.
struct AppOptions {
    std::optional<std::string> game;   ///< a game to switch to once the collection has loaded
    std::optional<int> width, height;  ///< window size in pixels; none takes the default
    bool fullscreen = false;
    std::optional<std::string> dataDir;  ///< where the store lives
    std::optional<std::string> config;   ///< the settings file
    bool verbose = false;                ///< log more than warnings
};

/// Either options to run with, or a message to print and an exit status: 0 for --help and --version (printed to
/// standard output), 2 for a bad command line (one line, to standard error).
struct CommandLine {
    AppOptions options;
    std::optional<int> exitStatus;
    std::string message;
};

CommandLine parseCommandLine(const std::vector<std::string>& args);

}  // namespace mg
