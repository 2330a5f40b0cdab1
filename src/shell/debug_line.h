// The developer's debug log of the app: lines written only while debug mode is on (the stored key "debug", the
// developer menu, the hidden taps) or the app runs with --verbose. Each line carries the real seconds since the
// previous one, the real seconds since the app started and the engine time of the frame:
//   ZVDEBUG *** +0.25 12.5***11.9:startgamename:moxa
#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace mg {

class Log;

class ZvDebug {
public:
    /// `realtime` and `enginetime` give seconds now; the log must outlive this.
    ZvDebug(Log& log, std::function<double()> realtime, std::function<double()> enginetime);

    /// Whether the player's debug mode is on.
    bool dodebug() const { return dodebug_; }
    /// Switches debug mode (the log follows); nothing is stored here.
    void setdodebug(bool on);
    /// Whether lines are written now: debug mode, or --verbose.
    bool enabled() const;

    /// Writes one line when enabled.
    void operator()(std::string_view text);
    /// Formats and writes one line, only when enabled.
    template <typename... Args>
    void f(fmt::format_string<Args...> format, Args&&... args) {
        if (enabled()) (*this)(fmt::vformat(format, fmt::make_format_args(args...)));
    }

    /// The engine log, for the few lines that go there directly.
    Log& log() { return log_; }

private:
    Log& log_;
    std::function<double()> realtime_;
    std::function<double()> enginetime_;
    bool dodebug_ = false;
    double lastzvdebug_ = 0;  ///< real seconds of the previous line
};

}  // namespace mg
