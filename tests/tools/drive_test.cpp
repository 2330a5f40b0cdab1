/*
 * Runs the DRIVE_PROGRAM executable on scripts of commands and checks its exit status, its JSON
 * answers and the PNG files it writes. answers() turns the output into one JSON value per line, so
 * the n-th answer belongs to the n-th command and the tests address answers by position. Shots go
 * to the temporary folder under fixed names and are decoded with stb_image for checks on single
 * pixels.
 */
#include "support/run_program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace mg {
namespace {

using nlohmann::json;

std::vector<json> answers(const std::string& out) {
    std::vector<json> lines;
    std::istringstream in(out);
    // A line that isn't valid JSON makes parse throw, which fails the calling test.
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

/// The answers without the wall-clock timings, which differ from run to run.
std::vector<json> withoutTimings(std::vector<json> lines) {
    // Values are overwritten rather than erased, so a timing key present in only one of two runs
    // still shows as a difference. The contains check keeps operator[] from adding the key to
    // answers that lack it.
    for (json& j : lines)
        for (const char* key : {"step_ms", "worst_step_ms", "draw_ms"})
            if (j.is_object() && j.contains(key)) j[key] = "timing";
    return lines;
}

// Answers are checked by position, counted from 0: `state` is 0, the second `up` is 17, the last
// `frames 5` is 24. A command added or removed here shifts the indices after it in the first test.
const char* kScript = R"(state
frames 3
draw on
frames 2
no such command
frames lots
set level 7
set ratio 0.25
set name "two words"
get level
get ratio
get name
get missing
set broken [1, 2]
down 5 470
move 6 471
up
up
size 300 400
age 3600
frames 1
back
frames 1
state
frames 5
)";

TEST(Drive, AnswersEachCommandWithOneJsonLineAndGoesOnAfterABadOne) {
    test::ProgramResult r = test::runProgram(DRIVE_PROGRAM, {"--size", "270x480"}, kScript);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<json> a = answers(r.out);
    ASSERT_EQ(a.size(), 25u) << r.out;

    // Before the first frame the app is loading: no game runs yet and no HUD item can be tapped.
    EXPECT_EQ(a[0]["game"], nullptr);
    EXPECT_EQ(a[0]["loading"], true);
    EXPECT_EQ(a[0]["quit"], false);
    EXPECT_EQ(a[0]["gameover"], nullptr);
    EXPECT_EQ(a[0]["links"], json::array());
    EXPECT_EQ(a[0]["buttons"], json::array());
    for (int i : {1, 3, 20, 22}) {
        for (const char* key : {"step_ms", "worst_step_ms", "draw_ms"}) {
            ASSERT_TRUE(a[i].contains(key)) << i << ": " << a[i];
            EXPECT_GE(a[i][key].get<double>(), 0);
        }
        // Holds when step_ms is the sum of the steps; a mean would fall below the worst step as
        // soon as two steps differed.
        EXPECT_LE(a[i]["worst_step_ms"].get<double>(), a[i]["step_ms"].get<double>());
    }
    EXPECT_EQ(a[1]["draw_ms"], 0);  // drawing is off at first
    EXPECT_EQ(a[2], json::object());
    // An unknown command, a count that isn't a number, an array as a value, and an `up` when the
    // pointer is already up.
    for (int i : {4, 5, 13, 17}) EXPECT_TRUE(a[i].contains("error")) << i << ": " << a[i];
    EXPECT_EQ(a[9], json::parse(R"({"value": 7})"));
    EXPECT_EQ(a[10], json::parse(R"({"value": 0.25})"));
    EXPECT_EQ(a[11], json::parse(R"({"value": "two words"})"));
    EXPECT_EQ(a[12], json::parse(R"({"value": null})"));
    for (int i : {6, 7, 8, 14, 15, 16, 18, 19, 21}) EXPECT_EQ(a[i], json::object()) << i;
    // The back key on the first screen ends the app; frames after that run nothing.
    EXPECT_EQ(a[23]["quit"], true);
    EXPECT_EQ(a[24]["step_ms"], 0);
}

TEST(Drive, TheSameCommandsGiveTheSameAnswers) {
    test::ProgramResult first = test::runProgram(DRIVE_PROGRAM, {"--seed", "5"}, kScript);
    test::ProgramResult second = test::runProgram(DRIVE_PROGRAM, {"--seed", "5"}, kScript);
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(withoutTimings(answers(first.out)), withoutTimings(answers(second.out)));
}

TEST(Drive, EndOfInputQuitsCleanlyAtAnyPoint) {
    // The input ends at once, in a last line without a newline, with the pointer still down, and
    // with drawing on.
    for (const char* script : {"", "frames 2", "down 5 5\nframes 1", "draw on\nframes 1\n"}) {
        test::ProgramResult r = test::runProgram(DRIVE_PROGRAM, {}, script);
        EXPECT_EQ(r.status, 0) << script << "\n" << r.err;
        EXPECT_EQ(r.err, "") << script;
    }
}

TEST(Drive, ShotWritesThePresentFrameAtTheScreenSize) {
    std::string file = (std::filesystem::temp_directory_path() / "drive-test-shot.png").string();
    // The second shot names a folder that doesn't exist: it has to give an error answer while the
    // program still ends with status 0.
    std::string script = "size 90 160\nshot " + file + "\nshot /nonexistent/folder/shot.png\n";
    test::ProgramResult r = test::runProgram(DRIVE_PROGRAM, {}, script);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<json> a = answers(r.out);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[1], json::object());
    EXPECT_TRUE(a[2].contains("error"));

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes each pixel 4 bytes whatever the file holds, so (x, y) starts at
    // (y * 90 + x) * 4. The offsets below are (45, 0), (45, 80) and the far corner (89, 159).
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 160);
    // No frame has run: the loading screen is one colour from corner to corner.
    for (int i : {45 * 4, (80 * 90 + 45) * 4, (159 * 90 + 89) * 4})
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixels[i + c], pixels[c], 1) << i;
    stbi_image_free(pixels);
    std::filesystem::remove(file);
}

/// A PNG's pixels, four bytes each from the top left.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Nothing checks x and y, so they must lie inside the picture. At a width of 960, (900, 270)
    // starts at byte (270 * 960 + 900) * 4 = 1040400.
    const unsigned char* at(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

Picture readPicture(const std::string& file) {
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
    // An unreadable file gives a picture with no pixels, which the caller's size assertions have
    // to catch before at() is used.
    if (!pixels) return p;
    p.rgba.assign(pixels, pixels + size_t(p.width) * size_t(p.height) * 4);
    stbi_image_free(pixels);
    return p;
}

TEST(Drive, AResizeAtRunTimeDrawsTheWholeNewScreenAsAStartAtThatSizeDoes) {
    std::string resized = (std::filesystem::temp_directory_path() / "drive-test-resized.png").string();
    std::string started = (std::filesystem::temp_directory_path() / "drive-test-started.png").string();
    // Portrait to landscape grows the width past the first window's: the surface has to follow it.
    test::ProgramResult r = test::runProgram(DRIVE_PROGRAM, {"--size", "540x960"},
                                             "draw on\nframes 90\nsize 960 540\nframes 30\nshot " + resized + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The 120 frames match the 90 + 30 of the resized run, so both shots are taken after equally
    // many frames.
    test::ProgramResult s =
        test::runProgram(DRIVE_PROGRAM, {"--size", "960x540"}, "draw on\nframes 120\nshot " + started + "\n");
    ASSERT_EQ(s.status, 0) << s.err;

    Picture a = readPicture(resized), b = readPicture(started);
    ASSERT_EQ(a.width, 960);
    ASSERT_EQ(a.height, 540);
    ASSERT_EQ(b.rgba.size(), a.rgba.size());
    // The far corner and the right edge are drawn, opaque, and the same as the near corner's background.
    for (auto [x, y] : {std::pair{959, 0}, std::pair{959, 539}, std::pair{900, 270}})
        for (int c = 0; c < 4; ++c) EXPECT_EQ(a.at(x, y)[c], a.at(0, 539)[c]) << x << "," << y << " channel " << c;
    // This covers the other two points as well: the loop has compared their alpha with the same
    // pixel, (0, 539).
    EXPECT_EQ(a.at(959, 0)[3], 255);
    int differing = 0;
    // Counts channel bytes, not pixels; a difference of up to 5 is let through.
    for (size_t i = 0; i < a.rgba.size(); ++i) differing += std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 5;
    EXPECT_EQ(differing, 0);
    std::filesystem::remove(resized);
    std::filesystem::remove(started);
}

TEST(Drive, BadOptionsEndWithStatusTwoAndOneLine) {
    for (std::vector<std::string> args :
         std::vector<std::vector<std::string>>{{"--bogus"},
                                               {"--size", "12"},
                                               {"--size", "0x10"},
                                               {"--seed", "x"},
                                               {"--unix-time"},
                                               {"--config", "/nonexistent/config.json"}}) {
        // An answer to `state` would appear in the output if commands were read, so empty output
        // shows the program stopped at its options.
        test::ProgramResult r = test::runProgram(DRIVE_PROGRAM, args, "state\n");
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
}  // namespace mg
