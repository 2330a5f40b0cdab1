/*
 * Builds each line from a level prefix and cleaned text, then passes it to the sink whole.
 */
#include "platform/log.h"

#include <cstdio>

namespace mg {

Log::Log()
    : sink_([](std::string_view line) {
          std::fwrite(line.data(), 1, line.size(), stderr);
          std::fputc('\n', stderr);
      }) {}

Log::Log(Sink sink) : sink_(std::move(sink)) {}

void Log::write(LogLevel level, std::string_view text) {
    std::string line = level == LogLevel::Warning ? "warning: " : "debug: ";
    line.reserve(line.size() + text.size());
    // Without the cast, UTF-8 bytes could be negative and turn into spaces.
    for (char c : text) line += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
    sink_(line);
}

}  // namespace mg
