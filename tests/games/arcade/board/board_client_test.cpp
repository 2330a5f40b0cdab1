// The board game's rules half against a scripted engine: every command it sends, every message and "at" kind it
// reads, the timing of steps, touches, and messages that are not what they should be.
#include "games/arcade/board/board_client.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

namespace mg::arcade {
namespace {

/// An engine that keeps every command line and answers chosen ones with messages, from inside the call.
struct ScriptedEngine {
    // Lines in the order sent. A command is stored before its replies run, so anything the client
    // sends while handling a reply lands after its cause.
    std::vector<std::string> sent;
    std::vector<std::pair<std::string, std::vector<std::string>>> replies;  ///< command, then what it causes
    // Not owned. BoardClientTest sets it before a test body runs, because topel hands the replies
    // to frompel through it.
    BoardClient* client = nullptr;
    std::vector<int> answers;  ///< the client's answers to the messages

    // Works through the matching replies before it returns, so frompel runs nested inside the
    // client call that sent the line.
    int topel(const std::string& line) {
        sent.push_back(line);
        for (auto& [command, messages] : replies)
            if (command == line)
                for (const std::string& m : messages) answers.push_back(client->frompel(m));
        return 0;
    }
};

// Ties a BoardClient to the scripted engine in both directions: commands go out to topel, and
// scripted replies come back through frompel. GoogleTest builds a new fixture for each test, so
// ids, queues and logs start afresh.
class BoardClientTest : public ::testing::Test {
protected:
    BoardClientTest() { engine.client = &client; }

    /// Runs the frame steps that need no scene at engine time `t`.
    void frame(double t) {
        // handleobjects takes no time of its own, so beginframe has to come first to hand over t.
        client.beginframe(t, false);
        client.handleobjects();
    }
    // The table's keys are "PelS_" and the id, such as PelS_1. at throws for a missing id, so a
    // wrong one fails the test instead of adding an empty sprite, as operator[] would.
    const sprite& piece(int id) { return client.mysp.at("PelS_" + std::to_string(id)); }
    /// A created piece of code "a", with its id.
    int make(const std::string& code = "a") { return client.frompel("create " + code); }
    // Finds a whole line at any place in the log, so a test need not know what else was logged
    // around it.
    bool logged(const std::string& line) const {
        for (const std::string& l : debug)
            if (l == line) return true;
        return false;
    }

    // engine and debug stand before client because members are built in this order and destroyed
    // in reverse: what the two callbacks use exists before the client and outlives it.
    ScriptedEngine engine;
    std::vector<std::string> debug;
    BoardClient client{[this](const std::string& line) { return engine.topel(line); },
                       [this](const std::string& line) { debug.push_back(line); }};
};

TEST_F(BoardClientTest, StartSendsInitTheExactTuningAndTheSwapPace) {
    // Compared as an ordered list of exact strings. ignite and usermove each appear twice with
    // different values, so their order matters, and the two blanks in the gingersmash line count
    // too.
    const std::vector<std::string> expected = {"init 9 9 4",
                                               "setting kickdefault -0.15",
                                               "setting kickstripe -0.2",
                                               "setting kickwrap 0.3",
                                               "setting kickdelay 0.1",
                                               "setting kickthreshold 0.05",
                                               "setting kickmax 0",
                                               "setting kickscissor -0.4",
                                               "time quantize 0.7",
                                               "time animdelay 1.2",
                                               "time subdelay 0.2",
                                               "time explode3x3 1.0",
                                               "time explode5x5 2.0",
                                               "time ycolorcolor 1.0",
                                               "time emit 1.0",
                                               "time hocus 1.0",
                                               "time pocus 1.0",
                                               "time transform 1.0",
                                               "time usermove 1.5",
                                               "time userfail 2.0",
                                               "time hocuspocus 1.2",
                                               "time lightning 1.0",
                                               "time explode 0.1",
                                               "time xexplode 2.9",
                                               "time ignite 0.3",
                                               "time grapple 15.0",
                                               "time minebug 12.5",
                                               "time scissor 3.5",
                                               "time yscissor 10.0",
                                               "time shuffle 10.0",
                                               "time yshuffle 10.0",
                                               "time shuffle2 5.0",
                                               "time yshuffle2 0.0",
                                               "time gingermove 6.0",
                                               "time ginger2move 10.0",
                                               "time ginger3move 5.0",
                                               "time ginger4move 5.0",
                                               "time ginger5move 2.0",
                                               "time whirl 5.0",
                                               "time gingersmash  2",
                                               "time ginger2smash 5",
                                               "time ginger3smash 2",
                                               "time ginger4smash 2",
                                               "time xgingersmash 1",
                                               "time xginger2smash 0",
                                               "time xginger3smash 0",
                                               "time xginger4smash 0",
                                               "time ipaintbrush 2.0",
                                               "time xpaintbrush 20.0",
                                               "time ppaintbrush 10.0",
                                               "time conveyor 4.0",
                                               "time happy0 30",
                                               "time happyc 1.5",
                                               "time semit 0.8",
                                               "time isemit 0.5",
                                               "time explodecb 0.5",
                                               "time icolorcolor 0.5",
                                               "time colorcolor 3.0",
                                               "time xcolorcolor 0.0",
                                               "time icolorother 1.0",
                                               "time colorother 3.0",
                                               "time xcolorother 0.0",
                                               "time icolorspecial 1.0",
                                               "time colorspecial 3.0",
                                               "time xcolorspecial 0.0",
                                               "time icolorspecial2 0.5",
                                               "time icolorcolor2 0.5",
                                               "time ignite 0.7",
                                               "time maxsyrup 9.0",
                                               "time spidermove 10.0",
                                               "time webmove 1.0",
                                               "time bossput 10",
                                               "time xsyrupdur 0.0",
                                               "chaos 1",
                                               "time usermove 5.5"};
    // Guards the list above, not the client: one init line, 73 lines of tuning and the final
    // usermove. A line lost in editing stops the test here.
    ASSERT_EQ(expected.size(), 1 + 73 + 1u);
    client.start();
    EXPECT_EQ(engine.sent, expected);

    // The lines from start are dropped so that play is judged alone; it sends init again before it
    // loads.
    engine.sent.clear();
    client.play();
    EXPECT_EQ(engine.sent, (std::vector<std::string>{"init 9 9 4", "gload 3288"}));
}

TEST_F(BoardClientTest, MessagesCreatePutKillAndAnswerIds) {
    EXPECT_EQ(make("c|"), 1);
    EXPECT_EQ(make(), 2);
    EXPECT_FALSE(piece(1).shown);
    EXPECT_EQ(piece(1).code, "c|");
    for (const sprite* p : {&piece(1), &piece(2)})
        for (float rate : {p->xr, p->yr, p->zr}) EXPECT_TRUE(rate >= -10 && rate < 10) << rate;

    EXPECT_EQ(client.frompel("put 2 3 4"), 0);
    EXPECT_TRUE(piece(2).shown);
    EXPECT_EQ(piece(2).pos, Vec2(3, 4));
    EXPECT_EQ(piece(2).local, Vec3(3, 4, 0));
    EXPECT_FALSE(piece(1).shown);

    EXPECT_EQ(client.frompel("killsprites"), 0);
    EXPECT_TRUE(client.mysp.empty());
    EXPECT_TRUE(logged("KILL ALL SPRITES!"));
    EXPECT_EQ(make(), 3);  // ids go on counting

    EXPECT_EQ(client.frompel("put 99 1 1"), 0);  // an id not in the table changes nothing
    EXPECT_EQ(client.mysp.size(), 1u);
    EXPECT_EQ(client.frompel("shuffle now"), 0);
    EXPECT_TRUE(logged("UNHANDLED shuffle now"));
}

TEST_F(BoardClientTest, HappAndReadyPaceTheHappenCommand) {
    frame(10);
    EXPECT_EQ(client.frompel("happ 4"), 0);
    EXPECT_TRUE(client.busy);
    EXPECT_TRUE(logged("*** happ 4"));
    engine.sent.clear();
    // One unit of "happ" is 0.26 s, so "happ 4" falls due at 10 + 4 x 0.26 = 11.04 and goes out on
    // the first frame from then on. The limit of 20 ends the loop if nothing is ever sent.
    double t = 10;
    while (engine.sent.empty() && t < 20) frame(t += 1.0 / 60);
    ASSERT_EQ(engine.sent, std::vector<std::string>{"happen"});
    // The sending frame can come up to 1/60 s after the due time, so the allowance has to be wider
    // than one frame.
    EXPECT_NEAR(t - 10, 1.04, 1.5 / 60);
    frame(t + 1);
    EXPECT_EQ(engine.sent.size(), 1u);  // once per "happ"
    EXPECT_TRUE(client.busy);           // until "ready"

    // Due at the time of the last frame, so the next frame sends it. The list was not cleared
    // since the first "happen", which makes two lines.
    client.frompel("happ 0");
    frame(t + 1 + 1.0 / 60);  // on the next frame
    EXPECT_EQ(engine.sent.size(), 2u);
    client.frompel("ready");
    EXPECT_FALSE(client.busy);
    EXPECT_EQ(client.callagain, 0);
}

TEST_F(BoardClientTest, MoveStepsFollowTheirCurveInStartOrder) {
    // Sets the time from which the "at" messages count. Their second number is the start and the
    // third the duration, both in units of 0.26 s, so the first step runs from 100.26 to 100.78.
    frame(100);
    const int id = make();
    client.frompel("at 1 1 2 move 1 0 0 4 0");  // straight, with no control points: constant speed
    client.frompel("at 2 1 2 move 1 9 9 9 9");  // the same start as one queued: dropped
    client.frompel("at 3 2 4 move 1 4 0 4 4 5 0 5 4");
    // Two of the three messages are queued, as the second shares its start with the first.
    EXPECT_EQ(piece(id).l.size(), 2u);
    frame(100.1);
    EXPECT_FALSE(piece(id).shown);         // hidden until the step has begun
    EXPECT_EQ(piece(id).pos, Vec2(0, 0));  // but already held on p0
    // 0.13 s into a step of 0.52 s is a quarter, so at constant speed x = 4 x 0.25 = 1.
    frame(100 + 0.26 + 0.13);              // a quarter of the way
    EXPECT_TRUE(piece(id).shown);
    EXPECT_NEAR(piece(id).pos.x, 1, 1e-4);
    frame(100 + 0.26 * 3 + 0.01);  // the first step is over
    EXPECT_EQ(piece(id).pos, Vec2(4, 0));
    EXPECT_EQ(piece(id).l.size(), 1u);
    // The second one should have begun at 100.52: it begins late, half over by 101.04. Its control points (5, 0)
    // and (5, 4) bow it out to the right.
    frame(100 + 0.26 * 4);
    // Half way, the four points weigh the same: x = (4 + 5 + 5 + 4) / 4 = 4.5 and y = (0 + 0 + 4 +
    // 4) / 4 = 2. A cubic Bezier curve would give x = 4.75 here.
    EXPECT_NEAR(piece(id).pos.x, 4.5f, 1e-4);
    EXPECT_NEAR(piece(id).pos.y, 2, 1e-4);
    // The second step lasts 1.04 s from its planned start at 100.52, so it is over at 101.56
    // although it began late.
    frame(100 + 0.26 * 6 + 0.01);
    EXPECT_TRUE(piece(id).l.empty());
    EXPECT_EQ(piece(id).local, Vec3(4, 4, 0));
}

// p0 and p1 are the ends of the path, p0c and p1c the control points next to them; a control pair
// that is absent takes the value of its end. Coordinates follow the id directly for move, but one
// field later for the other kinds, here after the x. userfail ends where it began and uses its
// target for both control points.
TEST_F(BoardClientTest, ControlFieldsOfEveryMoveKind) {
    frame(0);
    struct Case {
        const char* message;
        Vec2 p0, p0c, p1c, p1;
        bool die;
    };
    const Case cases[] = {
        {"at 0 0 1 move 1 1 2 3 4", {1, 2}, {1, 2}, {3, 4}, {3, 4}, false},
        {"at 0 0 1 move 1 1 2 3 4 5 6", {1, 2}, {5, 6}, {3, 4}, {3, 4}, false},
        {"at 0 0 1 move 1 1 2 3 4 5 6 7 8", {1, 2}, {5, 6}, {7, 8}, {3, 4}, false},
        {"at 0 0 1 move 1 1 2 3 4  6 7 8", {1, 2}, {1, 2}, {3, 4}, {3, 4}, false},  // first pair absent: no pair
        {"at 0 0 1 usermove 1 x 1 2 3 4 5 6 7 8", {1, 2}, {5, 6}, {7, 8}, {3, 4}, false},
        {"at 0 0 1 userfail 1 x 1 2 3 4 5 6 7 8", {1, 2}, {3, 4}, {3, 4}, {1, 2}, false},
        {"at 0 0 1 hocus 1 x 1 2 3 4 5 6", {1, 2}, {5, 6}, {3, 4}, {3, 4}, true},
        {"at 0 0 1 pocus 1 x 1 2 3 4 5 6 7 8 9 10", {1, 2}, {7, 8}, {9, 10}, {3, 4}, false},
        {"at 0 0 1 pocus 1 x 1 2 3 4 5 6", {1, 2}, {1, 2}, {3, 4}, {3, 4}, false},  // fields 11, 12 not read
    };
    for (const Case& c : cases) {
        // The rows all name piece 1 and start at the same time. Without this reset make would give
        // id 2 for the second row, and the step left over from the first would make the new one a
        // duplicate start, which is dropped.
        client.mysp.clear();
        client.spriteid = 0;
        make();
        client.frompel(c.message);
        // Stops before begin() of an empty queue is dereferenced below.
        ASSERT_EQ(piece(1).l.size(), 1u) << c.message;
        const anim& a = piece(1).l.begin()->second;
        EXPECT_TRUE(a.move) << c.message;
        EXPECT_EQ(a.die, c.die) << c.message;
        EXPECT_EQ(a.p0, c.p0) << c.message;
        EXPECT_EQ(a.p0c, c.p0c) << c.message;
        EXPECT_EQ(a.p1c, c.p1c) << c.message;
        EXPECT_EQ(a.p1, c.p1) << c.message;
    }
}

TEST_F(BoardClientTest, UserfailGoesHalfwayAndBack) {
    frame(0);
    make();
    client.frompel("at 0 0 2 userfail 1 x 2 2 3 2");
    frame(0.26);
    // Half of the 0.52 s step: (2 + 3 + 3 + 2) / 4 = 2.5, so the piece turns back half way to its
    // target at x = 3.
    EXPECT_NEAR(piece(1).pos.x, 2.5f, 1e-5);
    frame(0.53);
    EXPECT_EQ(piece(1).pos, Vec2(2, 2));
}

TEST_F(BoardClientTest, FlyOffStepsRemoveTheModelAtTheirEnd) {
    frame(0);
    make();
    make();
    client.frompel("put 1 2 3");
    client.frompel("put 2 5 5");
    client.frompel("at 0 0 1 hocus 1 x 2 3 4 3");  // moves while it flies toward the viewer
    client.frompel("at 0 0 1 away 2");             // flies from where it stands
    // Half of the 0.26 s step. Piece 1 is midway between x = 2 and x = 4, and both pieces have
    // reached z = -10; piece 2 was given no path, so its x and y stay as "put" left them.
    frame(0.13);
    EXPECT_NEAR(piece(1).local.x, 3, 1e-5);
    EXPECT_NEAR(piece(1).local.z, -10, 1e-4);
    EXPECT_EQ(piece(2).local, Vec3(5, 5, -10));
    frame(0.27);
    EXPECT_FALSE(piece(1).hasmodel);
    EXPECT_FALSE(piece(2).hasmodel);
    EXPECT_EQ(client.mysp.size(), 2u);  // the records stay
    // A step for a piece without a model runs out its time and shows nothing.
    client.frompel("put 2 1 1");
    // "put" does not give a piece its model back.
    EXPECT_FALSE(piece(2).hasmodel);
}

TEST_F(BoardClientTest, TransformChangesTheCodeOnceWhenItBegins) {
    frame(0);
    make("b");
    client.frompel("put 1 4 4");
    // Begins one unit on, at 0.26, and lasts until 0.52. The frame at 0.2 lies before it, those at
    // 0.27 and 0.4 inside it.
    client.frompel("at 0 1 1 transform 1 b-");
    frame(0.2);
    EXPECT_EQ(piece(1).code, "b");
    frame(0.27);
    EXPECT_EQ(piece(1).code, "b-");
    EXPECT_EQ(piece(1).modelversion, 2);
    frame(0.4);
    // The number would go on rising if the code were applied on each frame of the step instead of
    // at its start.
    EXPECT_EQ(piece(1).modelversion, 2);  // once
    // Past the end of the first step. The next transform counts from here, so it begins at 0.6,
    // and it carries no code field.
    frame(0.6);
    client.frompel("at 0 0 1 transform 1");
    frame(0.61);
    EXPECT_EQ(piece(1).code, "");  // an empty code: the empty model
}

TEST_F(BoardClientTest, ZeroDurationStepEndsAtOnceButShowsOnlyAfterItsStart) {
    frame(0);
    make();
    // Starts at 2 x 0.26 = 0.52 and takes no time. At 0.1 the piece is already held on the end
    // point (6, 6), but showing it and taking the step off the queue both wait for the start.
    client.frompel("at 0 2 0 move 1 0 0 6 6");
    frame(0.1);
    EXPECT_EQ(piece(1).pos, Vec2(6, 6));
    EXPECT_FALSE(piece(1).shown);
    EXPECT_EQ(piece(1).l.size(), 1u);
    frame(0.53);
    EXPECT_TRUE(piece(1).shown);
    EXPECT_TRUE(piece(1).l.empty());
}

TEST_F(BoardClientTest, SoundProgressAndUnknownKindsMakeNoStep) {
    make();
    for (const char* m : {"at 0 0 1 sound 1 pop", "at 0 0 1 progress 1 50", "at 0 0 1 twirl 1"})
        EXPECT_EQ(client.frompel(m), 0);
    EXPECT_TRUE(piece(1).l.empty());
    EXPECT_TRUE(logged("UNHANDLED AT twirl"));
    EXPECT_EQ(debug.size(), 1u);  // sound and progress are ignored silently
}

TEST_F(BoardClientTest, WobbleSwaysEachModelUpToFiveDegrees) {
    make();
    for (double t = 0; t < 5; t += 0.1) {
        frame(t);
        for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(piece(1).euler[axis]), 5.0f);
    }
    // A model that never turned would pass the limit above as well, so some angle has to be there
    // at the end.
    EXPECT_NE(piece(1).euler, Vec3(0));
}

TEST_F(BoardClientTest, MalformedMessagesReadAsZeroOrEmpty) {
    frame(50);
    make();
    struct Case {
        const char* message;
        Vec2 pos;  ///< where "put" leaves piece 1
    };
    // Fields are split at single blanks, and a field counts as a number only if the whole of it
    // reads as one: "2,5" and "1.5x" give 0, not 2 or 1.5, and nan and inf give 0 too. Fields
    // beyond the second coordinate are ignored, like the 4 in the last row.
    const Case puts[] = {
        {"put 1", {0, 0}},          {"put 1 2", {2, 0}},           {"put 1 2,5 3", {0, 3}},
        {"put 1 nan inf", {0, 0}},  {"put 1 -inf 1e3", {0, 1000}}, {"put 1 1.5x 2", {0, 2}},
        {"put 1 +2 .5", {2, 0.5f}}, {"put 1  3 4", {0, 3}},  // two blanks: an empty field 2
    };
    for (const Case& c : puts) {
        client.frompel(c.message);
        EXPECT_EQ(piece(1).pos, c.pos) << c.message;
    }
    // Keywords are exact: a leading blank, other case, a missing keyword.
    for (const char* m : {" put 1 5 5", "PUT 1 5 5", "", "   "}) {
        EXPECT_EQ(client.frompel(m), 0);
        EXPECT_TRUE(logged(std::string("UNHANDLED ") + m)) << '"' << m << '"';
    }
    // Where the last row of the table left the piece; none of the four lines above moved it.
    EXPECT_EQ(piece(1).pos, Vec2(0, 3));
    // Unparsable times: a step that starts now and takes no time.
    client.frompel("at 0 x y move 1 1 1 2 2");
    ASSERT_EQ(piece(1).l.size(), 1u);
    // Counted from the last frame at 50, with both unreadable times taken as 0.
    EXPECT_EQ(piece(1).l.begin()->second.start, 50);
    EXPECT_EQ(piece(1).l.begin()->second.duration, 0);
    // "at" with too few fields, and for a piece that is not there.
    EXPECT_EQ(client.frompel("at"), 0);
    EXPECT_EQ(client.frompel("at 0 0 1 move"), 0);
    EXPECT_EQ(client.frompel("at 0 0 1 move 42 1 1 2 2"), 0);
    // Still just the step queued before: the messages with a missing or unknown id added nothing.
    EXPECT_EQ(piece(1).l.size(), 1u);
    // "happ" without a number is due at once; a negative one too, rather than never.
    client.frompel("happ");
    EXPECT_EQ(client.callagain, 50);
    client.frompel("happ -3");
    // Three units back would be 50 - 0.78 = 49.22; the due time is held at the present instead.
    EXPECT_EQ(client.callagain, 50);
    // "create" without a code makes a piece with the empty code.
    EXPECT_EQ(client.frompel("create"), 2);
    EXPECT_EQ(piece(2).code, "");
}

TEST_F(BoardClientTest, NumbersUseAPointWhateverTheLocale) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale owns the new facet and frees it, so there is no delete. global returns the
    // previous locale, which is kept because the setting holds for the whole process and would
    // otherwise reach the tests that run later.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
    EXPECT_EQ(readnumber("1.5"), 1.5f);
    EXPECT_EQ(readnumber("1,5"), 0);
    EXPECT_EQ(writenumber(3.25f), "3.25");
    EXPECT_EQ(writenumber(4), "4");
    EXPECT_EQ(writenumber(0.5f), "0.5");
    // Seven significant digits; whole numbers and short fractions come without trailing zeros, as
    // 4 and 0.5 show.
    EXPECT_EQ(writenumber(1.0f / 3), "0.3333333");
    std::locale::global(before);
}

TEST_F(BoardClientTest, TouchesBecomeUserLinesUnlessBusy) {
    // Turns board coordinates into the point in the scene that a touch hits. The board is 9 wide
    // with its centre at the origin and y pointing up, so (3.25, 4) becomes (-1.25, 0.5). The
    // client has to convert back, so the lines it sends show the numbers given here.
    auto hitat = [](float X, float Y) { return std::optional<Vec3>(Vec3(X - 4.5f, 4.5f - Y, 1.5f)); };
    const Vec2 screen(100, 200);
    // The first argument is 1 while the touch lasts and 0 at its release. The first frame sends
    // "user b", later ones "user m" and the release "user e".
    client.touch(1, hitat(3.25f, 4), screen);
    client.touch(1, hitat(3.5f, 4.5f), screen);
    client.touch(1, std::nullopt, screen);  // off the board: nothing
    client.touch(0, std::nullopt, screen);
    EXPECT_EQ(engine.sent, (std::vector<std::string>{"user b 3.25 4", "user m 3.5 4.5", "user e"}));
    EXPECT_TRUE(logged("Z100, 200"));

    // First frame off the board: "user m" lines without a "user b".
    engine.sent.clear();
    client.touch(1, std::nullopt, screen);
    // The touch began with the call before, off the board, so this is no longer its first frame.
    client.touch(1, hitat(1, 1), screen);
    client.touch(0, std::nullopt, screen);
    EXPECT_EQ(engine.sent, (std::vector<std::string>{"user m 1 1", "user e"}));

    // While busy nothing is sent, not even the release; a touch that goes on past "ready" goes on as "user m".
    engine.sent.clear();
    client.frompel("happ 1");
    client.touch(1, hitat(2, 2), screen);
    client.touch(0, std::nullopt, screen);
    client.touch(1, hitat(2, 2), screen);
    client.frompel("ready");
    client.touch(1, hitat(2, 3), screen);
    EXPECT_EQ(engine.sent, std::vector<std::string>{"user m 2 3"});
}

TEST_F(BoardClientTest, EngineMessagesArriveInsideTheCommandThatCausedThem) {
    // The replies to gload run inside play and those to happen inside a frame, so the client's
    // table and queues change while its own call is still under way.
    engine.replies = {{"gload 3288", {"killsprites", "create a", "create b.", "put 1 0 0", "put 2 1 0", "happ 1"}},
                      {"happen", {"at 5 0 1 hocus 1 x 0 0 0 0", "happ 1"}}};
    frame(0);
    client.play();
    // One answer for each reply to gload, in order: the two "create" messages return the new ids 1
    // and 2, the others 0.
    EXPECT_EQ(engine.answers, (std::vector<int>{0, 1, 2, 0, 0, 0}));
    EXPECT_EQ(client.mysp.size(), 2u);
    EXPECT_TRUE(client.busy);
    // "happ 1" fell due at 0.26, so this frame sends "happen". The reply queues a step for piece 1
    // that starts 5 x 0.26 = 1.3 s later, which is why it is still waiting when the frame ends.
    frame(0.3);
    EXPECT_EQ(engine.sent.back(), "happen");
    EXPECT_EQ(piece(1).l.size(), 1u);
}

}  // namespace
}  // namespace mg::arcade
