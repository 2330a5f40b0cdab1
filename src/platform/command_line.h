// The program's command line:
//   minigames [--game ID] [--size WxH] [--fullscreen] [--data-dir DIR] [--config FILE] [--verbose] [--version] [--help]
// Parsing never ends the program itself: it hands back what to print and the exit status, and the caller (which
// also checks the game id against its table) ends the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace mg {

/// The exit status for a bad flag, an unknown game id or bad settings.
inline constexpr int kExitBadInput = 2;

/// What the flags ask for; every field keeps its default when its flag is absent.
struct CommandLine {
    std::string game;         ///< --game: the id to switch to once the collection has loaded; empty for none
    int width = 0;            ///< --size: window width in pixels; 0 when not given
    int height = 0;           ///< --size: window height in pixels; 0 when not given
    bool fullscreen = false;  ///< --fullscreen
    std::string dataDir;      ///< --data-dir: where the store lives; empty for the default folder
    std::string configFile;   ///< --config: the settings file; empty for the default file
    bool verbose = false;     ///< --verbose: log more than warnings
};

/// The outcome of parsing: run with `options`, or end at once.
struct CommandLineResult {
    CommandLine options;
    std::optional<int> exitStatus;  ///< set when the program should end now: 0 after --help or --version,
                                    ///< kExitBadInput for a bad command line
    std::string message;            ///< what to print before ending: for standard output with status 0, else one
                                    ///< line for standard error
};

/// Parses the arguments (argv[0] is the program). `version` is what --version prints after the program's name.
CommandLineResult parseCommandLine(int argc, const char* const argv[], std::string_view version);

/// "540x960" as width and height in pixels, each 1 to 16384; nothing for any other text.
std::optional<std::pair<int, int>> parseWindowSize(std::string_view text);

}  // namespace mg
