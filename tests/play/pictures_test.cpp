// One picture of every game and collection, drawn by the real renderer at 540 x 960 after a fixed run on the rig's
// virtual clock, against the reference kept beside this file. At most 0.1% of the pixels may differ by more than
// 5/255 in some channel; on failure the actual picture and a map of the differences go to the build folder.
//
// With MINIGAMES_RENEW_PICTURES=1 in the environment the references are written instead, and each is reported as
// new, changed or unchanged; tools/renew-pictures does that in one step.
#include "engine/png.h"
#include "player.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace mg::play {
namespace {

namespace fs = std::filesystem;

/// Screen size of every picture, pixels.
constexpr int kWidth = 540, kHeight = 960;
/// A channel may differ by this much, out of 255, before its pixel counts as different.
constexpr int kChannelTolerance = 5;
/// At most one pixel in this many may differ.
constexpr int kPixelsPerDifference = 1000;

/// A moment of play worth a picture: the game, and what is done after it has started.
struct Moment {
    const char* id;
    void (*reach)(Player&);
};

/// Names the moment in test output by its game.
void PrintTo(const Moment& m, std::ostream* out) { *out << m.id; }

/// Taps the play button and lets the game run for `frames`.
void playfor(Player& p, int frames) {
    p.tap("button_play", {}, frames);
    EXPECT_EQ(p.gameover(), 0);
}

/// A collection other than the first opens its game list from the pause menu.
void openlist(Player& p) {
    p.tap("button_pause");
    p.tap("button_gameslist", {}, 120);
}

/// A puzzle level is steady once its reveal (and a tutorial's demonstration) has played.
void playpuzzle(Player& p) {
    playfor(p, 2);
    EXPECT_TRUE(p.waitfor([&] { return p.detail()["animating"] == false; }, 1200, 10));
    p.frames(30);
}

const Moment kMoments[] = {
    {"call", [](Player& p) { p.frames(120); }},  // the game-choice page has flown in
    {"cpuzzle", openlist},
    {"carcade", openlist},
    {"moxc1", playpuzzle},
    {"moxc2", playpuzzle},
    {"moxc3", playpuzzle},
    {"moxc4", playpuzzle},
    {"moxc5", playpuzzle},
    {"wedgle",
     [](Player& p) {
         playfor(p, 40);
         for (int drop = 0; drop < 4; ++drop) p.tapat(270, 250, 45);  // four blocks, cut where they land
     }},
    {"moxb",
     [](Player& p) {
         p.frames(200);  // the start page fades
         playfor(p, 30);
         p.run("down 510 600");  // circling to the right
         p.frames(60);
         p.run("up");
     }},
    {"moxd1",
     [](Player& p) {
         p.frames(200);
         playfor(p, 30);
         p.tapat(270, 600, 45);  // walking
     }},
    {"moxe1", [](Player& p) { playfor(p, 90); }},
    {"moxa", [](Player& p) { playfor(p, 90); }},
    {"moxpela1", [](Player& p) { playfor(p, 300); }},  // the board has filled
    {"moxf1", [](Player& p) { p.frames(60); }},
};

/// Pixels, bottom row first, of a PNG file; empty when there is none.
std::vector<Color32> readpicture(const fs::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::shared_ptr<Texture> t = bytes.empty() ? nullptr : readPng(bytes);
    if (!t) return {};
    width = t->width();
    height = t->height();
    return t->pixels();
}

bool differs(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) > kChannelTolerance || std::abs(a.g - b.g) > kChannelTolerance ||
           std::abs(a.b - b.b) > kChannelTolerance;
}

class Pictures : public ::testing::TestWithParam<Moment> {};

TEST_P(Pictures, MatchTheReference) {
    const Moment& m = GetParam();
    const fs::path reference = fs::path(PICTURES_DIR) / (std::string(m.id) + ".png");
    const fs::path out = fs::path(PICTURES_OUT);
    fs::create_directories(out);
    const fs::path actual = out / (std::string(m.id) + ".png");

    RigOptions options;  // seed 1, Unix time 1700000000, a fresh data folder
    options.width = kWidth;
    options.height = kHeight;
    Player p(options);
    p.frames(30);
    if (std::string(m.id) != "call") {
        p.run(std::string("game ") + m.id);
        p.frames(30);
    }
    ASSERT_EQ(p.state()["game"], m.id);
    m.reach(p);
    ASSERT_EQ(p.state()["game"], m.id);
    p.run("shot " + actual.string());

    int w = 0, h = 0, rw = 0, rh = 0;
    const std::vector<Color32> now = readpicture(actual, w, h), was = readpicture(reference, rw, rh);
    ASSERT_EQ(now.size(), size_t(kWidth) * kHeight);
    size_t different = 0;
    std::vector<Color32> map(now.size(), Color32{0, 0, 0, 255});
    if (was.size() == now.size() && rw == w) {
        for (size_t i = 0; i < now.size(); ++i)
            if (differs(now[i], was[i])) {
                ++different;
                map[i] = Color32{255, 0, 255, 255};
            } else {
                const uint8_t grey = uint8_t((now[i].r + now[i].g + now[i].b) / 12);  // a faint copy for bearings
                map[i] = Color32{grey, grey, grey, 255};
            }
    }

    if (const char* renew = std::getenv("MINIGAMES_RENEW_PICTURES"); renew && std::string(renew) == "1") {
        const bool same = was == now;
        if (!same && !HasFailure()) fs::copy_file(actual, reference, fs::copy_options::overwrite_existing);
        std::string status = "unchanged";
        if (HasFailure())
            status = "left as it was: the run to its moment failed";
        else if (was.empty())
            status = "new";
        else if (was.size() != now.size())
            status = "changed (another size)";
        else if (!same)
            status = "changed (" + std::to_string(different) + " pixels differ by more than 5/255)";
        std::printf("picture %-9s %s\n", m.id, status.c_str());
        return;
    }

    ASSERT_FALSE(was.empty()) << "no reference picture " << reference << "; tools/renew-pictures makes it";
    ASSERT_EQ(was.size(), now.size()) << reference << " is " << rw << " x " << rh;
    const size_t allowed = now.size() / kPixelsPerDifference;
    const fs::path diff = out / (std::string(m.id) + "-diff.png");
    if (different > allowed)
        writePng(diff.string(), w, h, map);
    else
        fs::remove(diff);  // one a failed run left
    EXPECT_LE(different, allowed) << different << " of " << now.size() << " pixels differ by more than "
                                  << kChannelTolerance << "/255 from " << reference << "; see " << actual << " and "
                                  << diff;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, Pictures, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace mg::play
