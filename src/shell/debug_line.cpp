/*
 * Stamps debug lines with two clocks and passes them to the log, dropping them while debugging is
 * off.
 */
#include "shell/debug_line.h"

#include "platform/log.h"
#include "shell/url_text.h"

namespace mg {

ZvDebug::ZvDebug(Log& log, std::function<double()> realtime, std::function<double()> enginetime)
    : log_(log), realtime_(std::move(realtime)), enginetime_(std::move(enginetime)) {}

void ZvDebug::setdodebug(bool on) {
    dodebug_ = on;
    log_.setDebugMode(on);
}

bool ZvDebug::enabled() const { return dodebug_ || log_.showsDebug(); }

void ZvDebug::operator()(std::string_view text) {
    // Suppressed lines leave lastzvdebug_ untouched, so the next gap reaches back past them.
    if (!enabled()) return;
    double real = realtime_();
    std::string line = "ZVDEBUG *** +";
    // Subtracted as doubles before narrowing, so small gaps survive long runs.
    line += floattext(static_cast<float>(real - lastzvdebug_));
    line += ' ';
    line += floattext(static_cast<float>(real));
    line += "***";
    line += floattext(static_cast<float>(enginetime_()));
    line += ':';
    line += text;
    log_.write(LogLevel::Debug, line);
    lastzvdebug_ = real;
}

}  // namespace mg
