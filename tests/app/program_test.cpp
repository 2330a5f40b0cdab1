#include "platform/temp_folder.h"
#include "support/run_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
    // Certificates named by a FIFO that nobody writes: opening it to read would wait for ever.
    const std::string own = std::to_string(getpid());
    const std::filesystem::path fifo = std::filesystem::temp_directory_path() / ("minigames-ca-" + own + ".fifo");
    const std::filesystem::path fifoConfig =
        std::filesystem::temp_directory_path() / ("minigames-fifo-config-" + own + ".json");
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(fifoConfig) << R"({"ca_file": ")" << fifo.string() << R"("})";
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
        {"--config", fifoConfig.string()},
    };
    for (const auto& args : cases) {
        test::ProgramResult r = test::Program(MINIGAMES_PROGRAM, args).wait(std::chrono::seconds(10));
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_EQ(r.out, "");
    }
    std::filesystem::remove(badConfig);
    std::filesystem::remove(fifoConfig);
    std::filesystem::remove(fifo);
}

/// A display number with no X server behind it.
std::string absentDisplay() {
    for (int n = 4187;; ++n)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return ":" + std::to_string(n);
}

TEST(Program, NoUsableDisplayEndsWithStatusOneAndOneLineBeforeTheStoreIsOpened) {
    // No variable names a display (a user over ssh, a container); one names a display with no server; a driver
    // that does not exist is asked for. SDL's invisible drivers must not stand in for the missing display.
    const std::vector<std::string> noDisplay = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                                "XDG_RUNTIME_DIR"};
    struct Case {
        std::vector<std::string> env;
        std::string says;
    };
    const std::string absent = absentDisplay();
    std::vector<Case> cases = {
        {noDisplay, "no display could be opened (DISPLAY is not set, WAYLAND_DISPLAY is not set)"},
        {noDisplay, "no display could be opened (DISPLAY is \"" + absent + "\""},
        {{"SDL_VIDEODRIVER=nonexistent"}, "no usable display"},
        {noDisplay, "no usable display: SDL_VIDEODRIVER is \"wayland\", and no Wayland display can be reached"},
        {noDisplay, "no usable display: x11 not available; wayland was left out"},
    };
    cases[1].env.push_back("DISPLAY=" + absent);
    // Wayland asked for by name, alone or before X, with no compositor and nothing to find one by.
    cases[3].env.push_back("SDL_VIDEODRIVER=wayland");
    cases[4].env.push_back("SDL_VIDEODRIVER=wayland,x11");
    // Asked for a bus connection with a display named, the message-bus library keeps a buffer to the end; in a
    // sanitizer build that would be the only leak reported, and not ours.
    const std::filesystem::path leaks =
        std::filesystem::temp_directory_path() / ("minigames-bus-leaks-" + std::to_string(getpid()) + ".supp");
    std::ofstream(leaks) << "leak:libdbus-1.so\n";
    for (Case& c : cases) c.env.push_back("LSAN_OPTIONS=print_suppressions=0:suppressions=" + leaks.string());
    for (const Case& c : cases) {
        test::Program p(MINIGAMES_PROGRAM, {}, "", c.env);
        test::ProgramResult r = p.wait(std::chrono::seconds(10));
        EXPECT_EQ(r.status, 1) << c.says;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(std::filesystem::exists(p.dataFolder())) << c.says << ": the data folder was made";
    }
    std::filesystem::remove(leaks);
}

TEST(Program, ASecondCopyOnAHeldDataFolderEndsAndAKilledCopyHoldsNothing) {
    const std::vector<std::string> offscreen = {"SDL_VIDEODRIVER=offscreen"};
    test::Program first(MINIGAMES_PROGRAM, {"--size", "64x64"}, "", offscreen);
    const std::filesystem::path folder = first.dataFolder() / "minigames";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(folder / "store.sqlite") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(std::filesystem::exists(folder / "store.sqlite")) << "the first copy never opened its store";

    test::ProgramResult second =
        test::Program(MINIGAMES_PROGRAM, {"--size", "64x64", "--data-dir", folder.string()}, "", offscreen)
            .wait(std::chrono::seconds(10));
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(lineCount(second.err), 1) << second.err;
    EXPECT_NE(second.err.find("another copy of minigames is running on the data folder \"" + folder.string()),
              std::string::npos)
        << second.err;
    EXPECT_EQ(second.out, "");

    // Killed, the first copy leaves its lock file, which keeps nobody out: the next copy gets past it to its window
    // (it logs its settings once that is open) and runs until it is asked to end.
    first.signal(SIGKILL);
    first.wait();
    test::Program next(MINIGAMES_PROGRAM, {"--size", "64x64", "--data-dir", folder.string(), "--verbose"}, "",
                       offscreen);
    const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (next.errorsSoFar().find("settings: ") == std::string::npos && std::chrono::steady_clock::now() < started)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    next.signal(SIGTERM);
    test::ProgramResult r = next.wait(std::chrono::seconds(30));
    EXPECT_EQ(r.status, 0) << r.err;
}

/// Each program that opens a data folder and a settings file by the paths it is given.
struct Opener {
    const char* name;
    const char* path;
    std::vector<std::string> args;  ///< what it needs besides the paths
    std::string input;
};

const Opener kOpeners[] = {
    {"minigames", MINIGAMES_PROGRAM, {"--size", "64x64"}, ""},
    {"drive", DRIVE_PROGRAM, {}, "frames 3\nstate\n"},
};

TEST(Program, AFifoAsSettingsFileOrAsLockHoldsUpNeitherProgram) {
    const std::vector<std::string> offscreen = {"SDL_VIDEODRIVER=offscreen"};
    test::TempFolder dir;
    chmod(dir.path().c_str(), 0755);
    const std::filesystem::path fifo = dir / "config.json", data = dir / "data";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directories(data);
    chmod(data.c_str(), 0777);
    // Nobody may write it: a copy that is not root can open it only for reading, and a plain open for reading waits
    // for a writer.
    ASSERT_EQ(mkfifo((data / "lock").c_str(), 0444), 0);
    // As root, the copy beside the lock runs as another user, whom the FIFO's permissions bind.
    std::vector<std::string> asAnotherUser;
    if (geteuid() == 0) {
        if (!std::filesystem::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to run as another user";
        asAnotherUser = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    for (const Opener& opener : kOpeners) {
        SCOPED_TRACE(opener.name);
        std::vector<std::string> args = opener.args;
        args.insert(args.end(), {"--config", fifo.string()});
        test::ProgramResult settings =
            test::Program(opener.path, args, opener.input, offscreen).wait(std::chrono::seconds(20));
        EXPECT_EQ(settings.status, 2) << settings.err;
        EXPECT_EQ(lineCount(settings.err), 1) << settings.err;
        EXPECT_NE(settings.err.find("it is a FIFO"), std::string::npos) << settings.err;

        // Beside a lock that nobody can hold, the copy plays on and writes nothing.
        std::vector<std::string> command = asAnotherUser;
        command.push_back(opener.path);
        command.insert(command.end(), opener.args.begin(), opener.args.end());
        command.insert(command.end(), {"--data-dir", data.string()});
        test::Program beside(command.front(), {command.begin() + 1, command.end()}, opener.input, offscreen);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (beside.errorsSoFar().find("writes nothing") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        beside.signal(SIGTERM);
        test::ProgramResult r = beside.wait(std::chrono::seconds(30));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("the lock file " + (data / "lock").string() + " cannot be held (it is a FIFO)"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(std::filesystem::exists(data / "store.sqlite"));
    }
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
