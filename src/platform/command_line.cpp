/*
 * Turns the arguments into options, or into a message with an exit status. CLI11 splits them, and
 * its exceptions are caught and reworded here. What it lets through is checked afterwards in a
 * fixed order: leftover arguments, values that are missing or empty, and last the form of the
 * size. The first problem found is the one reported.
 */
#include "platform/command_line.h"

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <charconv>

namespace mg {

namespace {

constexpr int kMaxWindowSide = 16384;

constexpr const char* kUsage =
    "minigames [--game ID] [--size WxH] [--fullscreen] [--data-dir DIR] [--config FILE] [--verbose] [--version] "
    "[--help]";

constexpr const char* kHelp =
    "  --game ID        switch to the game ID once the collection has loaded\n"
    "  --size WxH       window size in pixels (540x960 unless the display is smaller)\n"
    "  --fullscreen     fill the screen\n"
    "  --data-dir DIR   keep stored progress in DIR (default $XDG_DATA_HOME/minigames)\n"
    "  --config FILE    read settings from FILE (default $XDG_CONFIG_HOME/minigames/config.json)\n"
    "  --verbose        log everything, not only warnings\n"
    "  --version        print the version and stop\n"
    "  --help           print this help and stop\n";

// Every rejection is built here, so each carries the same exit status and ends with the accepted
// flags, without a line break.
CommandLineResult bad(std::string what) {
    CommandLineResult result;
    result.exitStatus = kExitBadInput;
    result.message = fmt::format("{}; accepted: {}", what, kUsage);
    return result;
}

/// The value's placeholder in the usage line, for the messages.
std::string placeholder(const std::string& flag) {
    if (flag == "--game") return "ID";
    if (flag == "--size") return "WxH";
    if (flag == "--data-dir") return "DIR";
    // Of the options that take a value, only --config is left.
    return "FILE";
}

}  // namespace

std::optional<std::pair<int, int>> parseWindowSize(std::string_view text) {
    // Splits at the first x, so in "5x4x3" the height text is "4x3", which the number check then
    // refuses.
    auto cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // `from_chars` is content with a leading number, so the end check is what refuses "540p";
        // a number too large for an int comes back as an error.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        if (value < 1 || value > kMaxWindowSide) return std::nullopt;
        return value;
    };
    auto w = number(text.substr(0, cross)), h = number(text.substr(cross + 1));
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

CommandLineResult parseCommandLine(int argc, const char* const argv[], std::string_view version) {
    CLI::App app("minigames", "minigames");
    // Unknown arguments are collected instead of thrown, so that the check after parsing can tell
    // an unknown flag from a stray word.
    app.allow_extras();
    // Replaces CLI11's default pair, so -h is not a help flag here.
    app.set_help_flag("--help");
    CommandLine options;
    std::string size;
    bool printVersion = false;
    app.add_option("--game", options.game);
    app.add_option("--size", size);
    app.add_flag("--fullscreen", options.fullscreen);
    app.add_option("--data-dir", options.dataDir);
    app.add_option("--config", options.configFile);
    app.add_flag("--verbose", options.verbose);
    app.add_flag("--version", printVersion);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // This handler has to stand before the next one: `CallForHelp` derives from `ParseError`,
        // and --help would otherwise end as a bad command line.
        return {.options = {}, .exitStatus = 0, .message = fmt::format("usage: {}\n{}", kUsage, kHelp)};
    } catch (const CLI::ParseError& e) {
        // CLI11 names the option before a colon: "--game: 1 required TEXT missing".
        std::string what = e.what();
        std::string flag = what.substr(0, what.find(':'));
        // The cases are told apart by the wording of CLI11's messages; one that matches neither is
        // passed on as it is.
        if (what.find("missing") != std::string::npos)
            return bad(fmt::format("{} needs a value: {} {}", flag, flag, placeholder(flag)));
        if (what.find("At Most") != std::string::npos) return bad(fmt::format("{} is given more than once", flag));
        return bad(what);
    }
    if (std::vector<std::string> extra = app.remaining(); !extra.empty()) {
        const std::string& first = extra.front();
        return bad(first.starts_with("-") ? fmt::format("unknown flag {}", first)
                                          : fmt::format("unexpected argument {}", first));
    }
    // CLI11 would take the next flag as the value: "--game --fullscreen".
    for (const auto& [flag, value] : {std::pair{"--game", &options.game}, std::pair{"--data-dir", &options.dataDir},
                                      std::pair{"--config", &options.configFile}, std::pair{"--size", &size}}) {
        if (value->starts_with("--")) return bad(fmt::format("{} needs a value: {} {}", flag, flag, placeholder(flag)));
        // The count separates a flag given an empty value from an absent flag, since both leave
        // the string empty.
        if (app.count(flag) && value->empty()) return bad(fmt::format("{} needs a value that is not empty", flag));
    }
    // Comes after the leftover and value checks but before the size is read, so "--version --size
    // 5" still prints the version.
    if (printVersion) return {.options = {}, .exitStatus = 0, .message = fmt::format("minigames {}\n", version)};
    if (app.count("--size")) {
        auto wh = parseWindowSize(size);
        if (!wh)
            return bad(fmt::format("--size {} is not a size; give width x height in pixels (1 to {}), such as 540x960",
                                   size, kMaxWindowSide));
        std::tie(options.width, options.height) = *wh;
    }
    // The one result without an exit status, which tells the caller to go on and run.
    return {.options = options, .exitStatus = std::nullopt, .message = {}};
}

}  // namespace mg
