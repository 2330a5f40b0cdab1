// The link to the native engine: where it looks, what a missing library or entry does, and a whole game played
// by the rules half against the real substitute engine beside the test program.
#include "games/arcade/board/engine_link.h"
#include "games/arcade/board/board_client.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

namespace mg::arcade {
namespace {

namespace fs = std::filesystem;

struct Warnings {
    std::vector<std::string> lines;
    BoardEngineLink::Warn sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

TEST(BoardEngineLink, MissingLibraryWarnsOnceAndDoesNothing) {
    Warnings warnings;
    BoardEngineLink link(warnings.sink(), BoardEngineLink::kLibraryFile, {"/nonexistent/folder"});
    EXPECT_TRUE(warnings.lines.empty());  // nothing is opened before the first call
    EXPECT_EQ(link.topel("init 9 9 4"), 0);
    link.registercallback(nullptr);
    EXPECT_EQ(link.topel("gload 3288"), 0);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("libquorlib.so is in none of: /nonexistent/folder"), std::string::npos)
        << warnings.lines[0];
    EXPECT_TRUE(link.failed());
}

TEST(BoardEngineLink, NeverLooksInTheWorkingDirectory) {
    const fs::path folder = fs::temp_directory_path() / ("board_link_" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::copy_file(programfolder() / BoardEngineLink::kLibraryFile, folder / BoardEngineLink::kLibraryFile,
                  fs::copy_options::overwrite_existing);
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    Warnings warnings;
    BoardEngineLink link(warnings.sink(), BoardEngineLink::kLibraryFile, {"/nonexistent/folder"});
    link.topel("init 9 9 4");
    fs::current_path(before);
    fs::remove_all(folder);
    EXPECT_TRUE(link.failed());
    EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST(BoardEngineLink, LibraryWithoutTheEntryWarnsOnce) {
    // Any shared library without the engine's entries: the C library's math part.
    fs::path math;
    for (const char* folder : {"/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64", "/usr/lib"})
        if (fs::exists(fs::path(folder) / "libm.so.6")) math = folder;
    if (math.empty()) GTEST_SKIP() << "no libm.so.6 found";
    Warnings warnings;
    BoardEngineLink link(warnings.sink(), "libm.so.6", {math});
    EXPECT_EQ(link.topel("init 9 9 4"), 0);
    link.registercallback(nullptr);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("has no entry topel"), std::string::npos) << warnings.lines[0];
}

TEST(BoardEngineLink, DefaultFoldersStartBesideTheProgram) {
    const std::vector<fs::path> folders = libraryfolders();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], programfolder());
    EXPECT_EQ(folders[1], programfolder().parent_path() / "lib" / "minigames");
}

// ---- A game against the real engine, without a scene.

BoardClient* g_client = nullptr;
int forward(const char* message) { return g_client ? g_client->frompel(message) : 0; }

class RealEngine : public ::testing::Test {
protected:
    void SetUp() override {
        g_client = &client;
        link.registercallback(&forward);
        ASSERT_FALSE(link.failed()) << (warnings.lines.empty() ? "" : warnings.lines[0]);
    }
    void TearDown() override {
        link.registercallback(nullptr);
        g_client = nullptr;
    }
    /// Runs frames until the engine is idle and every step has run; false after a minute of engine time.
    bool settle() {
        for (int i = 0; i < 3600; ++i) {
            client.beginframe(now += 1.0 / 60, false);
            client.handleobjects();
            bool moving = client.busy;
            for (auto& [key, p] : client.mysp) moving = moving || !p.l.empty();
            if (!moving) return true;
        }
        return false;
    }
    /// The code on each cell of the shown pieces; fails where two share a cell or one is off its cell's centre.
    std::map<std::pair<int, int>, std::string> board() {
        std::map<std::pair<int, int>, std::string> cells;
        for (auto& [key, p] : client.mysp) {
            if (!p.hasmodel) continue;
            EXPECT_TRUE(p.shown) << key;
            const std::pair<int, int> cell{int(std::lround(p.pos.x)), int(std::lround(p.pos.y))};
            EXPECT_NEAR(p.pos.x, cell.first, 1e-4) << key;
            EXPECT_NEAR(p.pos.y, cell.second, 1e-4) << key;
            EXPECT_TRUE(cell.first >= 0 && cell.first < 9 && cell.second >= 0 && cell.second < 9) << key;
            EXPECT_TRUE(cells.emplace(cell, p.code).second) << "two pieces on " << cell.first << ", " << cell.second;
        }
        return cells;
    }
    /// The world point on the backdrop over the centre of a cell.
    static Vec3 over(int column, int row) { return {column + 0.5f - 4.5f, 4.5f - (row + 0.5f), 1.5f}; }

    Warnings warnings;
    BoardEngineLink link{warnings.sink()};
    BoardClient client{[this](const std::string& line) { return link.topel(line); }, [](const std::string&) {}};
    double now = 1000;
};

/// Whether the colour at a cell lies on a line of three after swapping a and b.
bool makesline(std::map<std::pair<int, int>, std::string> cells, std::pair<int, int> a, std::pair<int, int> b) {
    std::swap(cells[a], cells[b]);
    auto colour = [&](int x, int y) { return cells.count({x, y}) ? cells[{x, y}][0] : '?'; };
    for (auto [x, y] : {a, b}) {
        const char c = colour(x, y);
        auto run = [&](int dx, int dy) {
            int n = 0;
            while (colour(x + dx * (n + 1), y + dy * (n + 1)) == c) ++n;
            return n;
        };
        if (run(1, 0) + run(-1, 0) >= 2 || run(0, 1) + run(0, -1) >= 2) return true;
    }
    return false;
}

TEST_F(RealEngine, PlayDealsEightyOnePiecesAndADragSettlesToEightyOneAgain) {
    client.beginframe(now, false);
    client.start();
    client.play();
    EXPECT_TRUE(client.busy);
    ASSERT_TRUE(settle());
    auto cells = board();
    ASSERT_EQ(cells.size(), 81u);

    std::pair<int, int> a, b;
    bool found = false;
    for (int y = 0; y < 9 && !found; ++y)
        for (int x = 0; x < 8 && !found; ++x)
            if (makesline(cells, {x, y}, {x + 1, y})) a = {x, y}, b = {x + 1, y}, found = true;
    ASSERT_TRUE(found);
    const int idsBefore = client.spriteid;
    client.touch(1, over(a.first, a.second), {});
    client.touch(1, over(b.first, b.second), {});
    EXPECT_TRUE(client.busy);  // the swap is under way
    client.touch(0, std::nullopt, {});
    ASSERT_TRUE(settle());
    EXPECT_GE(client.spriteid, idsBefore + 3);  // at least a line of new pieces
    EXPECT_EQ(board().size(), 81u);
}

}  // namespace
}  // namespace mg::arcade
