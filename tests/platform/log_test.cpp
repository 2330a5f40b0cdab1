/*
 * Gives each Log a sink that collects its lines in a vector, so the tests can compare the written
 * text, prefix included.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mg {
namespace {

TEST(Log, DebugLinesOnlyWithVerboseOrDebugModeAndWarningsAlways) {
    std::vector<std::string> lines;
    Log log([&](std::string_view line) { lines.emplace_back(line); });
    int formatted = 0;
    auto costly = [&] { return ++formatted; };
    log.debug("hidden {}", costly());  // arguments are evaluated, the line is not formatted or written
    log.warn("store is read-only, playing on from memory");
    log.setVerbose(true);
    log.debug("verbose {}", 1);
    log.setVerbose(false);
    // Verbose is off again by now, so the next line gets through by debug mode alone.
    log.setDebugMode(true);
    log.debug("debug mode {}", 2);
    log.setDebugMode(false);
    log.debug("hidden again");
    EXPECT_EQ(lines, (std::vector<std::string>{"warning: store is read-only, playing on from memory",
                                               "debug: verbose 1", "debug: debug mode 2"}));
}

TEST(Log, TextCannotForgeFurtherLines) {
    std::vector<std::string> lines;
    Log log([&](std::string_view line) { lines.emplace_back(line); });
    log.warn("catalogue: {}", "bad\nwarning: forged\r\x1b[2J");
    ASSERT_EQ(lines.size(), 1u);
    // The line feed, the carriage return and the escape character each become one space, which is
    // why two spaces stand before "[2J".
    EXPECT_EQ(lines[0], "warning: catalogue: bad warning: forged  [2J");
}

}  // namespace
}  // namespace mg
