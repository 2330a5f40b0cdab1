/*
 * Turns the arguments into options in a single pass from left to right. The first argument that is
 * wrong, or that asks for help or the version, ends the pass with a message and an exit status;
 * without an exit status the options are there to run with. When an option is repeated, the later
 * value wins.
 */
#include "app/command_line.h"

#include <charconv>

namespace mg {

namespace {

constexpr const char* kUsage =
    "usage: minigames [--game ID] [--size WxH] [--fullscreen] [--data-dir DIR] [--config FILE] [--verbose] "
    "[--version] [--help]";

constexpr const char* kHelp = R"(minigames: small 3D games under one shell

  --game ID        switch to the game ID once the collection has loaded
  --size WxH       window size in pixels (default 540x960, smaller when the display is)
  --fullscreen     fill the screen
  --data-dir DIR   where progress is stored (default $XDG_DATA_HOME/minigames)
  --config FILE    settings file (default $XDG_CONFIG_HOME/minigames/config.json)
  --verbose        log more than warnings
  --version        print the version and stop
  --help           print this and stop
)";

/// Parses "WxH" with both sides 1 to 16384.
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* end = text.data() + text.size();
    auto a = std::from_chars(text.data(), text.data() + x, w);
    auto b = std::from_chars(text.data() + x + 1, end, h);
    // Both ptr checks demand that each side is a number and nothing else, so "540x960x2" and "540
    // x960" fail. A negative side parses, but fails the lower bound.
    return a.ec == std::errc() && a.ptr == text.data() + x && b.ec == std::errc() && b.ptr == end && w >= 1 && h >= 1 &&
           w <= 16384 && h <= 16384;
}

CommandLine fail(std::string what) { return {.options = {}, .exitStatus = 2, .message = what + "; " + kUsage}; }

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine result;
    AppOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // "--size=540x960" becomes the option "--size" and the value "540x960". The cut is at the
        // first '=', so a value such as a path may hold more of them.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg.resize(eq);
        }
        // Taking the value from the next argument advances i, so this must be called at most once
        // for each option, and only for one that takes a value.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        bool takesValue = arg == "--game" || arg == "--size" || arg == "--data-dir" || arg == "--config";
        if (!takesValue && inlineValue) return fail(arg + " takes no value");
        if (arg == "--help") return {.options = {}, .exitStatus = 0, .message = kHelp};
        if (arg == "--version") return {.options = {}, .exitStatus = 0, .message = "minigames 1.0.0\n"};
        if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (takesValue) {
            std::optional<std::string> v = value();
            // An empty value, as in "--game=", counts as missing. Whether a game or file of the
            // given name exists is not checked here.
            if (!v || v->empty()) return fail(arg + " needs a value");
            if (arg == "--game") {
                o.game = *v;
            } else if (arg == "--size") {
                // Parsed into locals, so the options get a size only when both sides are good.
                int w = 0, h = 0;
                if (!parseSize(*v, w, h)) return fail("--size wants WxH in pixels, as 540x960, not \"" + *v + "\"");
                o.width = w;
                o.height = h;
            } else if (arg == "--data-dir") {
                o.dataDir = *v;
            } else {
                o.config = *v;
            }
        } else {
            return fail("unknown option \"" + arg + "\"");
        }
    }
    return result;
}

}  // namespace mg
