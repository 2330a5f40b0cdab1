// The substitute engine driven through its two C entries, as the game drives it.
#include "recording_client.h"

#include <algorithm>
#include <set>

namespace quor::test {
namespace {

/// No line stands and no swap makes one.
constexpr const char* kNoMoveBoard =
    "abcdefabcdefabcdefabcdefabcdefabcdefabcdefabcdefabcdefabcdefabcdefabcdefabcdefabc";
/// No line stands; swapping (6, 3) with (6, 4) makes one line of four in row 4, from column 4 to 7.
constexpr const char* kFourBoard = "abcdefabcdefabcdefabcdefabcdefabcaefabcdaabacdefabcdefabcdefabcdefabcdefabcdefabc";

/// The same with a line of five from column 4 to 8.
constexpr const char* kFiveBoard = "abcdefabcdefabcdefabcdefabcdefabcaefabcdaabaadefabcdefabcdefabcdefabcdefabcdefabc";

std::string centre(Cell c) { return std::to_string(c.x) + ".5 " + std::to_string(c.y) + ".5"; }

/// Drags from the centre of cell a to the centre of cell b and lets go.
void drag(RecordingClient& client, Cell a, Cell b, std::vector<std::string>& heard) {
    ASSERT_EQ(client.send("user b " + centre(a)), 0);
    ASSERT_EQ(client.send("user m " + centre(b)), 0);
    heard = client.lastMessages;
}

class BoardEngine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(client.send("init 9 9 4"), 0);
        ASSERT_EQ(client.lastMessages, std::vector<std::string>{"killsprites"});
    }
    /// Loads a board and lets it fall in; the stages it took to settle.
    int load(const std::string& command) {
        EXPECT_EQ(client.send(command), 0);
        return client.settle();
    }
    RecordingClient client;
};

TEST_F(BoardEngine, LoadDealsEightyOnePiecesWithoutLinesButWithAMove) {
    ASSERT_EQ(client.send("gload 3288"), 0);
    EXPECT_EQ(client.find("killsprites").size(), 1u);
    EXPECT_EQ(client.find("create").size(), 81u);
    EXPECT_EQ(client.find("at", "move").size(), 81u);
    ASSERT_EQ(client.find("happ").size(), 1u);
    ASSERT_GT(client.settle(), 0);
    const Grid board = client.board();
    EXPECT_EQ(client.shownCount, 81);
    EXPECT_TRUE(board.lines().empty());
    EXPECT_TRUE(board.hasMove());

    // The same seed deals the same board; another seed another one.
    auto codes = [&] {
        std::string s;
        for (auto& [id, piece] : client.pieces) s += piece.code;
        return s;
    };
    const std::string first = codes();
    load("gload 3288");
    EXPECT_EQ(codes(), first);
    load("gload 3289");
    EXPECT_NE(codes(), first);
}

TEST_F(BoardEngine, DragThatMakesALineSwapsClearsRefillsAndSettles) {
    load("gload 3288");
    Grid before = client.board();
    Cell a, b;
    bool found = false;
    for (int y = 0; y < 9 && !found; ++y)
        for (int x = 0; x < 8 && !found; ++x)
            if (before.swapMakesLine({x, y}, {x + 1, y})) a = {x, y}, b = {x + 1, y}, found = true;
    ASSERT_TRUE(found);

    std::vector<std::string> heard;
    drag(client, a, b, heard);
    const auto swaps = client.find("at", "usermove");
    ASSERT_EQ(swaps.size(), 2u);
    EXPECT_EQ(std::stoi(swaps[0][5]), before.at(a).id);
    EXPECT_EQ(swaps[0][9] + " " + swaps[0][10], std::to_string(b.x) + " " + std::to_string(b.y));
    // While the board moves, touches are not taken.
    EXPECT_EQ(client.send("user b 0.5 0.5"), 1);

    ASSERT_EQ(client.send("happen"), 0);
    EXPECT_GE(client.find("at", "hocus").size(), 3u);
    ASSERT_EQ(client.send("happen"), 0);
    EXPECT_GE(client.find("create").size(), 3u);
    ASSERT_GE(client.settle(), 0);

    const Grid after = client.board();
    EXPECT_EQ(client.shownCount, 81);
    EXPECT_TRUE(after.lines().empty());
    EXPECT_TRUE(after.hasMove());
    EXPECT_EQ(client.send("happen"), 1);  // nothing is pending once ready
}

TEST_F(BoardEngine, DragThatMakesNoLineBouncesBack) {
    load("gsetup " + std::string(kFourBoard));
    std::vector<std::string> heard;
    drag(client, {0, 0}, {1, 0}, heard);
    const auto fails = client.find("at", "userfail");
    ASSERT_EQ(fails.size(), 2u);
    EXPECT_TRUE(client.find("at", "usermove").empty());
    EXPECT_EQ(client.settle(), 1);
    const Grid board = client.board();
    std::string codes;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) codes += board.at({x, y}).colour;
    EXPECT_EQ(codes, kFourBoard);
}

TEST_F(BoardEngine, DragOnlyCountsOncePerTouchAndNeedsANeighbour) {
    load("gsetup " + std::string(kFourBoard));
    ASSERT_EQ(client.send("user b 6.5 3.5"), 0);
    ASSERT_EQ(client.send("user m 6.6 3.9"), 0);  // still on its cell
    EXPECT_TRUE(client.lastMessages.empty());
    ASSERT_EQ(client.send("user m 6.7 4.2"), 0);  // onto the neighbour below
    EXPECT_EQ(client.find("at", "usermove").size(), 2u);
    ASSERT_GE(client.settle(), 0);
    ASSERT_EQ(client.send("user m 6.5 6.5"), 0);  // the same touch goes on: no second swap
    EXPECT_TRUE(client.lastMessages.empty());
    ASSERT_EQ(client.send("user e"), 0);

    // A touch first heard as a move (it began off the board) begins where it is heard.
    ASSERT_EQ(client.send("user m 0.5 0.5"), 0);
    EXPECT_TRUE(client.lastMessages.empty());
    ASSERT_EQ(client.send("user m -0.2 0.5"), 0);  // toward the edge: nothing to swap with
    EXPECT_TRUE(client.lastMessages.empty());
    ASSERT_EQ(client.send("user e"), 0);
}

TEST_F(BoardEngine, LongLinesLeaveAMarkedPiece) {
    struct Case {
        const char* board;
        size_t flown;      ///< pieces that fly off
        const char* mark;  ///< the code the moved piece turns into
    };
    const Case cases[] = {
        {kFourBoard, 3, "a-"},
        {kFiveBoard, 4, "a+"},
    };
    for (const Case& c : cases) {
        load("gsetup " + std::string(c.board));
        std::vector<std::string> heard;
        drag(client, {6, 3}, {6, 4}, heard);
        const int moved = std::stoi(client.find("at", "usermove")[0][5]);
        ASSERT_EQ(client.send("happen"), 0);
        EXPECT_EQ(client.find("at", "hocus").size(), c.flown);
        const auto transforms = client.find("at", "transform");
        ASSERT_EQ(transforms.size(), 1u);
        EXPECT_EQ(std::stoi(transforms[0][5]), moved);  // the piece the player moved stays
        EXPECT_EQ(transforms[0][6], c.mark);
        ASSERT_GE(client.settle(), 0);
        client.board();
        EXPECT_EQ(client.shownCount, 81);
        EXPECT_EQ(client.pieces.at(moved).code, c.mark);
    }
}

TEST_F(BoardEngine, BoardWithoutAMoveIsDealtAgain) {
    ASSERT_EQ(client.send("gsetup " + std::string(kNoMoveBoard)), 0);
    ASSERT_EQ(client.send("happen"), 0);  // the board has fallen in: no line, no move
    EXPECT_EQ(client.find("at", "away").size(), 81u);
    ASSERT_EQ(client.send("happen"), 0);
    EXPECT_EQ(client.find("killsprites").size(), 1u);
    EXPECT_EQ(client.find("create").size(), 81u);
    ASSERT_GE(client.settle(), 0);
    const Grid board = client.board();
    EXPECT_EQ(client.shownCount, 81);
    EXPECT_TRUE(board.hasMove());
    EXPECT_TRUE(board.lines().empty());
}

TEST_F(BoardEngine, EveryTuningFormIsAcceptedWithAPointInAnyLocale) {
    for (const char* line : {"setting kickdefault -0.15", "time usermove 5.5", "time gingersmash  2", "chaos 1",
                             "time xsyrupdur 0.0", "setting kickmax 0"})
        EXPECT_EQ(client.send(line), 0) << line;
    EXPECT_TRUE(client.lastMessages.empty());
}

TEST_F(BoardEngine, MalformedCommandsChangeNothingAndSayNothing) {
    load("gload 7");
    const auto piecesBefore = client.messages.size();
    for (const char* line : {"",
                             "   ",
                             "hello",
                             "init 9 9",
                             "init 9 x 4",
                             "init 2 9 4",
                             "init 99 9 4",
                             "init 9 9 2",
                             "gload",
                             "gload 3.5",
                             "gload 1 2",
                             "gsetup abc",
                             "gsetup " /* empty */,
                             "time usermove",
                             "time usermove 1,5",
                             "time usermove nan",
                             "time usermove inf",
                             "setting kickmax 1 2",
                             "chaos x",
                             "user",
                             "user q 1 1",
                             "user b 1",
                             "user m 1 x",
                             "user b nan 1",
                             "user e 1",
                             "happen now"})
        EXPECT_EQ(client.send(line), -1) << '"' << line << '"';
    EXPECT_EQ(client.messages.size(), piecesBefore);
    EXPECT_EQ(topel(nullptr), -1);
}

TEST_F(BoardEngine, CommandFromInsideTheCallbackIsRefused) {
    client.nestedCommand = "gload 1";
    ASSERT_EQ(client.send("gload 2"), 0);
    EXPECT_EQ(client.nestedResult, -2);
    client.nestedCommand.clear();
    EXPECT_EQ(client.find("create").size(), 81u);
}

TEST(BoardEngineWithoutClient, RunsWithNoCallbackAndGivesIdZero) {
    registercallback(nullptr);
    EXPECT_EQ(topel("init 9 9 4"), 0);
    EXPECT_EQ(topel("gload 5"), 0);
    EXPECT_EQ(topel("happen"), 0);
}

}  // namespace
}  // namespace quor::test
