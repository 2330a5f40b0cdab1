#include "support/run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace mg {
namespace {

int lineCount(const std::string& s) { return int(std::count(s.begin(), s.end(), '\n')); }

TEST(Program, HelpAndVersionPrintAndEndWell) {
    test::ProgramResult help = test::runProgram(MINIGAMES_PROGRAM, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--size WxH"), std::string::npos) << help.out;
    test::ProgramResult version = test::runProgram(MINIGAMES_PROGRAM, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "minigames 1.0.0\n");
}

TEST(Program, ABadCommandLineOrSettingsFileEndsWithStatusTwoAndOneLine) {
    std::filesystem::path badConfig = std::filesystem::temp_directory_path() / "minigames-bad-config.json";
    std::ofstream(badConfig) << R"({"no_such_key": 1})";
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--size"},
        {"--size", "540"},
        {"--size", "0x960"},
        {"--size", "axb"},
        {"--game", "nosuchgame"},
        {"stray"},
        {"--config", "/nonexistent/config.json"},
        {"--config", badConfig.string()},
    };
    for (const auto& args : cases) {
        test::ProgramResult r = test::Program(MINIGAMES_PROGRAM, args).wait(std::chrono::seconds(10));
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_EQ(r.out, "");
    }
    std::filesystem::remove(badConfig);
}

TEST(Program, NoUsableDisplayEndsWithStatusOneAndOneLine) {
    test::ProgramResult r = test::runProgram(MINIGAMES_PROGRAM, {}, "", {"SDL_VIDEODRIVER=nonexistent"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
}

TEST(Program, QuitSignalsEndTheRunCleanly) {
    for (int sig : {SIGINT, SIGTERM}) {
        test::Program p(MINIGAMES_PROGRAM, {"--size", "64x64"}, "", {"SDL_VIDEODRIVER=offscreen"});
        // The store opens after the handlers are in place: once its folder is there, a signal is the app's to
        // handle. A fixed wait was too short for a sanitizer build on a loaded machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(p.dataFolder()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // into its frames
        p.signal(sig);
        test::ProgramResult r = p.wait(std::chrono::seconds(10));
        EXPECT_EQ(r.status, 0) << strsignal(sig) << ": " << r.err;
    }
}

}  // namespace
}  // namespace mg
