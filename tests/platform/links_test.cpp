#include "platform/links.h"

#include "platform/log.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace mg {
namespace {

namespace fs = std::filesystem;

/// A scratch folder with an opener program that writes its arguments and its environment next to itself.
struct FakeOpener : ::testing::Test {
    fs::path dir;
    fs::path program;
    std::vector<std::string> lines;
    Log log{[this](std::string_view line) { lines.emplace_back(line); }};

    void SetUp() override {
        char pattern[] = "/tmp/links_test.XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
        program = dir / "opener";
        std::ofstream(program) << "#!/bin/sh\nenv > \"$0.env\"\n"
                                  "{ printf '%s\\n' \"$#\"; printf '%s' \"$1\"; } > \"$0.tmp\"\n"
                                  "mv \"$0.tmp\" \"$0.out\"\n";
        fs::permissions(program, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// What the opener wrote, waiting up to 5 s for it to run.
    std::string received() {
        for (int i = 0; i < 500 && !fs::exists(dir / "opener.out"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "opener.out");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(FakeOpener, TheUrlReachesTheOpenerAsOneArgumentWithoutAShell) {
    SystemLinkOpener opener(log, program.string());
    // Were a shell involved, each of these would create a file.
    std::string trap = (dir / "trap").string();
    std::string url = "https://example.org/mox/a?b=1&c=$(touch${IFS}" + trap + "1);touch${IFS}" + trap +
                      "2|`touch${IFS}" + trap + "3`'\"";
    EXPECT_TRUE(opener.open(url));
    EXPECT_EQ(received(), "1\n" + url);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(fs::exists(trap + std::to_string(i)));
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // no child left to reap
    EXPECT_EQ(errno, ECHILD);
}

// The app sets variables for the libraries it drives (the GL driver's threads among them) once it has started;
// the opener, and the browser it starts, get the environment the app was started with.
TEST_F(FakeOpener, TheOpenerGetsTheEnvironmentTheAppStartedWith) {
    const char* given = std::getenv("LP_NUM_THREADS");
    const std::string before = given ? given : "";
    leaveACoreToTheProgram();  // as the app does first
    setenv("MINIGAMES_SET_AFTER_START", "1", 1);
    const bool driverVariableSet = std::getenv("LP_NUM_THREADS") && before.empty();
    SystemLinkOpener opener(log, program.string());
    EXPECT_TRUE(opener.open("https://example.org/mox/abc"));
    received();
    std::ifstream in(dir / "opener.env");
    std::map<std::string, std::string> env;
    for (std::string line; std::getline(in, line);)
        env[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    unsetenv("MINIGAMES_SET_AFTER_START");
    if (driverVariableSet) unsetenv("LP_NUM_THREADS");

    EXPECT_FALSE(env.contains("MINIGAMES_SET_AFTER_START"));
    if (before.empty())
        EXPECT_FALSE(env.contains("LP_NUM_THREADS")) << env["LP_NUM_THREADS"];
    else
        EXPECT_EQ(env["LP_NUM_THREADS"], before);  // what the user set passes on
    EXPECT_EQ(env["PATH"], std::getenv("PATH"));
    if (!driverVariableSet) std::printf("LP_NUM_THREADS was set already, or this machine has 2 cores or fewer\n");
}

TEST_F(FakeOpener, AnOpenerThatCannotStartIsAWarning) {
    SystemLinkOpener opener(log, (dir / "missing").string());
    EXPECT_FALSE(opener.open("market://details?id=org.example.minigames.moxa"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("warning: could not start"), std::string::npos) << lines[0];
}

TEST_F(FakeOpener, WhatIsNotAUrlIsRefusedBeforeAnythingRuns) {
    SystemLinkOpener opener(log, program.string());
    RecordingLinkOpener recorder;
    for (const char* bad : {"", "-h", "--help:x", "no scheme", "example.org", "https://a b", "https://a\nb",
                            "1http://x", ":x", "https:", "https://a\tb"}) {
        EXPECT_FALSE(isOpenableUrl(bad)) << bad;
        EXPECT_FALSE(opener.open(bad)) << bad;
        EXPECT_FALSE(recorder.open(bad)) << bad;
    }
    EXPECT_TRUE(recorder.urls().empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir / "opener.out"));
}

TEST(RecordingLinkOpener, KeepsTheUrlsInOrderAndOpensNone) {
    RecordingLinkOpener recorder;
    EXPECT_TRUE(recorder.open("market://details?id=org.example.minigames.moxa&referrer=utm_source%3Dcall"));
    EXPECT_TRUE(recorder.open("https://example.org/mox/H4sIAAAA"));
    EXPECT_EQ(recorder.urls(),
              (std::vector<std::string>{"market://details?id=org.example.minigames.moxa&referrer=utm_source%3Dcall",
                                        "https://example.org/mox/H4sIAAAA"}));
}

}  // namespace
}  // namespace mg
