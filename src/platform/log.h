// The log: one line for each message, on standard error. Real warnings are always written; debug lines only
// while the player has switched debug mode on or the app was started with --verbose.
//
// The app owns one Log and passes it by reference; the test rig gives it a sink that keeps the lines.
#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace mg {

enum class LogLevel { Debug, Warning };

class Log {
public:
    /// Receives each finished line, without its newline.
    using Sink = std::function<void(std::string_view line)>;

    /// A log on standard error.
    Log();
    explicit Log(Sink sink);

    /// The --verbose flag: debug lines are written.
    void setVerbose(bool on) { verbose_ = on; }
    /// The player's debug mode: debug lines are written.
    void setDebugMode(bool on) { debugMode_ = on; }
    /// Whether debug lines are written now.
    bool showsDebug() const { return verbose_ || debugMode_; }

    /// A line for the developer; formatted only when it is shown.
    template <typename... Args>
    void debug(fmt::format_string<Args...> format, Args&&... args) {
        if (showsDebug()) write(LogLevel::Debug, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    /// A line that something is wrong and the player may notice.
    template <typename... Args>
    void warn(fmt::format_string<Args...> format, Args&&... args) {
        write(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    /// Writes one line, whatever the switches; line breaks and other control characters in it become spaces, so
    /// that text from outside cannot forge further lines.
    void write(LogLevel level, std::string_view text);

private:
    Sink sink_;
    bool verbose_ = false;
    bool debugMode_ = false;
};

}  // namespace mg
