// The settings file: one JSON object whose keys are all optional. It comes from --config, else
// $XDG_CONFIG_HOME/minigames/config.json, else ~/.config/minigames/config.json; a default file that does not exist
// gives the defaults. An unknown key, a wrong type or a value out of range is an error of one line that says what
// is wrong and what is accepted; the caller ends the program with kExitBadInput (command_line.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mg {

/// Everything the settings file can set, with its defaults.
struct Settings {
    std::string service_host;  ///< host, or host:port, of the web service; empty: none, and no request is made
    std::string ca_file;       ///< certificates to trust (absolute); empty: the system's
    int share_multiplier = 0;  ///< the share code's scrambling multiplier
    std::string package_prefix = "org.example.minigames.";  ///< prefix of store links
    std::string ad_publisher_key;                           ///< switches the ad provider on; empty: off. Never logged.
    int banner_width = 0;     ///< banner strip width in density-independent units; 320 is usual
    int banner_height = 0;    ///< banner strip height in density-independent units; 50 is usual
    int debug_pattern = 178;  ///< the eight hidden taps as bits, 1 to 255
};

/// Settings, or why they could not be had.
struct SettingsResult {
    Settings settings;  ///< the defaults when there is an error
    std::string error;  ///< one line, empty when all is well

    bool ok() const { return error.empty(); }
};

/// $XDG_CONFIG_HOME/minigames/config.json, else ~/.config/minigames/config.json; empty when no home is known.
std::filesystem::path defaultSettingsFile();

/// Reads `file` (from --config; it must exist), or with an empty path the default file (which may be missing).
SettingsResult loadSettings(const std::filesystem::path& file);

/// Parses settings text. `source` names it in messages; a relative ca_file is taken from `folder`.
SettingsResult parseSettings(std::string_view text, std::string_view source, const std::filesystem::path& folder);

/// One line for the log, with the publisher key shown only as set or not.
std::string describeSettings(const Settings& settings);

}  // namespace mg
