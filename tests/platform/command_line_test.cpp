/*
 * Feeds argument lists to parseCommandLine() and checks the options, the exit status and the
 * message that come back. The parse() helper supplies the program name and a fixed version, so
 * each test lists only its own flags. Accepted flags leave the exit status unset or zero, while
 * refused ones give kExitBadInput and a message that names the fault and repeats the usage.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace mg {
namespace {

// Takes the list by value so that it can put the program name in front, where argv[0] belongs; the
// parser then sees the test's flags from index 1 on.
CommandLineResult parse(std::vector<const char*> args) {
    args.insert(args.begin(), "minigames");
    return parseCommandLine(static_cast<int>(args.size()), args.data(), "1.2.3");
}

TEST(CommandLine, EveryFlagReachesItsField) {
    // Covers both ways to give a value: as the next argument, and after an equals sign as with
    // --config.
    CommandLineResult r = parse({"--game", "moxa", "--size", "600x800", "--fullscreen", "--data-dir", "/tmp/d",
                                 "--config=/tmp/c.json", "--verbose"});
    ASSERT_FALSE(r.exitStatus) << r.message;
    EXPECT_EQ(r.options.game, "moxa");
    EXPECT_EQ(r.options.width, 600);
    EXPECT_EQ(r.options.height, 800);
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.configFile, "/tmp/c.json");
    EXPECT_TRUE(r.options.verbose);

    CommandLineResult none = parse({});
    ASSERT_FALSE(none.exitStatus);
    EXPECT_EQ(none.options.game, "");
    // A width of 0 can only mean that no size was given, since the cases below refuse 0x960.
    EXPECT_EQ(none.options.width, 0);
    EXPECT_FALSE(none.options.fullscreen);
}

TEST(CommandLine, HelpAndVersionEndWithStatusZero) {
    CommandLineResult help = parse({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    for (const char* flag : {"--game ID", "--size WxH", "--fullscreen", "--data-dir DIR", "--config FILE", "--verbose",
                             "--version", "--help"})
        EXPECT_NE(help.message.find(flag), std::string::npos) << flag;
    CommandLineResult version = parse({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.message, "minigames 1.2.3\n");
}

TEST(CommandLine, BadFlagsEndWithOneLineAndStatusTwo) {
    struct Case {
        std::vector<const char*> args;
        const char* says;
    };
    // Each text is only the start of the expected message. In the case of --game followed by
    // --fullscreen, the second flag must not be swallowed as the game's id.
    const Case cases[] = {
        {{"--bogus"}, "unknown flag --bogus"},
        {{"-g", "moxa"}, "unknown flag -g"},
        {{"moxa"}, "unexpected argument moxa"},
        {{"--game"}, "--game needs a value: --game ID"},
        {{"--game", "--fullscreen"}, "--game needs a value: --game ID"},
        {{"--config"}, "--config needs a value: --config FILE"},
        {{"--data-dir", ""}, "--data-dir needs a value that is not empty"},
        {{"--game", "a", "--game", "b"}, "--game is given more than once"},
        {{"--size", "540"}, "--size 540 is not a size"},
        {{"--size", "0x960"}, "--size 0x960 is not a size"},
        {{"--size", "-540x960"}, "--size -540x960 is not a size"},
        {{"--size", "540x960x2"}, "--size 540x960x2 is not a size"},
        {{"--size", "99999x960"}, "--size 99999x960 is not a size"},
        {{"--size", "540.5x960"}, "--size 540.5x960 is not a size"},
    };
    for (const Case& c : cases) {
        CommandLineResult r = parse(c.args);
        SCOPED_TRACE(c.says);
        EXPECT_EQ(r.exitStatus, kExitBadInput);
        EXPECT_TRUE(r.message.starts_with(c.says)) << r.message;
        EXPECT_NE(r.message.find("accepted: minigames [--game ID] [--size WxH]"), std::string::npos) << r.message;
        // Unlike the version text, an error has no line break at all, not even at its end.
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
    }
}

}  // namespace
}  // namespace mg
