// The seeded monkey: random taps (on the buttons the app reports and anywhere), drags, back keys, game switches in
// the middle of a start, resizes from 1 x 1 to 4000 x 300, jumps of the clocks, debug mode switched on and off by
// the hidden taps, with and without a service host (one that answers nothing, one that answers) and with and
// without ads. A back key in the collection ends the app, which is then launched again on the same data. Every
// step must leave a state that reads as JSON and keeps its invariants; at the end the same tour of every game,
// twice over, must leave no more objects behind the second time than the first.
#include "platform/resources.h"
#include "platform/temp_folder.h"
#include "robustness/robustness_fixture.h"
#include "shell/loopback_server.h"

#include <fmt/core.h>

#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace mg::test {
namespace {

/// The web service the app is given.
enum class Service { none, silent, answering };

struct MonkeyRun {
    const char* name;
    uint32_t seed;
    Service service;
    bool ads;
    int debugPattern;  ///< the eight hidden taps, as the settings give them
    int steps;         ///< random steps before the closing tours
};

void PrintTo(const MonkeyRun& run, std::ostream* out) { *out << run.name; }

/// Screen sizes the monkey picks among; any other in between is drawn at random.
constexpr std::pair<int, int> kSizes[] = {{1, 1}, {4000, 300}, {300, 4000}, {540, 960}, {960, 540}, {2, 700}};
/// Clock jumps, seconds: a frame gap, the watchdog's gap, the ad spacing, a life; then a day and a month, which
/// only come in a collection: a game's clock replays every step of a jump, as the app open that long would have,
/// and the slug takes 120 steps a second.
constexpr double kAges[] = {0.02, 0.6, 3.5, 31, 601, 86400, 2.6e6};
constexpr int kAgesInAGame = 5;

class Monkey {
public:
    explicit Monkey(const MonkeyRun& run) : run_(run), random_(run.seed) {
        options_.dataDir = data_.path().string();
        options_.seed = run.seed;
        options_.settings.debug_pattern = run.debugPattern;
        if (run.ads) options_.settings.ad_publisher_key = "monkey-publisher";
        if (run.service == Service::silent) options_.settings.service_host = "127.0.0.1:9";  // nothing listens
        if (run.service == Service::answering) {
            service_.emplace([] { return 0.0; });
            options_.settings.service_host = service_->host();
            options_.settings.ca_file = certificates().ca.string();
            if (auto config = Resources::builtin().text("s/config")) service_->serveConfig(std::string(*config));
        }
        launch();
    }

    /// The random steps.
    void play() {
        /// How often each step comes, in hundredths.
        static const std::pair<int, void (Monkey::*)()> kSteps[] = {
            {24, &Monkey::tapbutton}, {14, &Monkey::tapanywhere}, {7, &Monkey::drag}, {4, &Monkey::back},
            {9, &Monkey::switchgame}, {6, &Monkey::resize},       {5, &Monkey::age},  {21, &Monkey::wait},
            {4, &Monkey::drawafew},   {5, &Monkey::hiddentaps},   {1, &Monkey::shot},
        };
        for (step_ = 0; step_ < run_.steps; ++step_) {
            int pick = between(0, 99);
            for (const auto& [weight, step] : kSteps) {
                if (pick < weight) {
                    (this->*step)();
                    break;
                }
                pick -= weight;
            }
            const json s = checkedstate(*rig_, where());
            if (s["quit"] == true) launch();  // the back key in the collection ended the app
        }
    }

    /// The same tour twice at the usual size; the objects alive in the collection after each.
    std::pair<int, int> tourtwice() {
        release();
        frames(2);  // a back key of the last step may still end the app
        if (run(*rig_, "state")["quit"] == true) launch();
        run(*rig_, "size 540 960");
        width_ = 540, height_ = 960;
        int after[2] = {0, 0};
        for (int& objects : after) {
            for (const char* id : kGameIds) {
                run(*rig_, std::string("game ") + id);
                run(*rig_, "frames 12");
                checkedstate(*rig_, where() + ", tour " + id);
            }
            run(*rig_, "game call");
            run(*rig_, "frames 40");
            const json s = checkedstate(*rig_, where() + ", after the tour");
            EXPECT_EQ(s["game"], "call");
            EXPECT_EQ(s["loading"], false);
            objects = s["objects"];
        }
        return {after[0], after[1]};
    }

    int launches() const { return launches_; }
    /// Times the hidden taps switched debug mode.
    int debugswitches() const { return debugswitches_; }
    /// Beacons the answering service received.
    size_t beacons() { return service_ ? service_->beaconsSoFar().size() : 0; }

private:
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    double pixel(int side) { return std::uniform_real_distribution<double>(0, std::max(side, 1))(random_); }
    std::string where() const { return fmt::format("{} step {} launch {}", run_.name, step_, launches_); }

    void launch() {
        rig_.reset();  // the last run's window and store close first
        rig_ = std::make_unique<Rig>(options_);
        ++launches_;
        width_ = options_.width, height_ = options_.height;
        fingerdown_ = false;
        run(*rig_, "frames 30");
    }

    void frames(int n) { run(*rig_, "frames " + std::to_string(n)); }
    void release() {
        if (fingerdown_) run(*rig_, "up");
        fingerdown_ = false;
    }
    void press(double x, double y) {
        release();
        run(*rig_, fmt::format("down {:.1f} {:.1f}", x, y));
        fingerdown_ = true;
    }
    void tap(double x, double y) {
        press(x, y);
        frames(between(0, 2));
        release();
        frames(between(1, 30));
    }

    void tapbutton() {
        const json s = run(*rig_, "state");
        if (s["buttons"].empty()) return tapanywhere();
        const json& b = s["buttons"][size_t(between(0, int(s["buttons"].size()) - 1))];
        tap(b["x"].get<double>(), b["y"].get<double>());
    }
    void tapanywhere() { tap(pixel(width_), pixel(height_)); }
    void drag() {
        press(pixel(width_), pixel(height_));
        for (int i = between(1, 8); i > 0; --i) {
            run(*rig_, fmt::format("move {:.1f} {:.1f}", pixel(width_), pixel(height_)));
            frames(between(1, 6));
        }
        release();
        frames(between(1, 10));
    }
    void back() {
        run(*rig_, "back");
        frames(between(0, 3));
    }
    /// A switch by id, often again before the new game has finished its start.
    void switchgame() {
        run(*rig_, std::string("game ") + kGameIds[between(0, int(std::size(kGameIds)) - 1)]);
        frames(between(0, 3));
        if (between(0, 2) == 0) {
            run(*rig_, std::string("game ") + kGameIds[between(0, int(std::size(kGameIds)) - 1)]);
            frames(between(0, 2));
        }
    }
    void resize() {
        const size_t pick = size_t(between(0, int(std::size(kSizes))));
        if (pick < std::size(kSizes)) {
            std::tie(width_, height_) = kSizes[pick];
        } else {
            width_ = between(1, 4000);
            height_ = between(1, 4000);
        }
        run(*rig_, fmt::format("size {} {}", width_, height_));
        frames(between(0, 3));
    }
    void age() {
        const json game = run(*rig_, "state")["game"];
        const bool collection = game.is_string() && game.get<std::string>().front() == 'c';
        run(*rig_, fmt::format("age {}", kAges[between(0, collection ? int(std::size(kAges)) - 1 : kAgesInAGame - 1)]));
        frames(between(1, 3));
    }
    /// A few frames drawn at the present size: the software rasteriser makes drawing the dearest step by far.
    void drawafew() {
        run(*rig_, "draw on");
        frames(between(1, 3));
        run(*rig_, "draw off");
    }
    void wait() { frames(between(1, 90)); }
    /// The pause button if there is one, then the settings' pattern as eight taps at the screen's left and right.
    void hiddentaps() {
        if (json pause = findbutton(run(*rig_, "state"), "button_pause"); !pause.is_null())
            tap(pause["x"].get<double>(), pause["y"].get<double>());
        const json before = run(*rig_, "get debug")["value"];
        for (int bit = 7; bit >= 0; --bit) {
            const double x = (run_.debugPattern >> bit) & 1 ? width_ * 0.95 : width_ * 0.05;
            press(x, height_ * 0.5);
            frames(1);
            release();
            frames(2);
        }
        frames(30);
        if (run(*rig_, "get debug")["value"] != before) ++debugswitches_;
    }
    void shot() { run(*rig_, "shot " + (data_.path() / "monkey.png").string()); }

    const MonkeyRun run_;
    std::mt19937 random_;
    TempFolder data_;
    std::optional<ServiceStandIn> service_;
    RigOptions options_;
    std::unique_ptr<Rig> rig_;
    int width_ = 540, height_ = 960;
    bool fingerdown_ = false;
    int step_ = 0, launches_ = 0, debugswitches_ = 0;
};

class SeededMonkey : public ::testing::TestWithParam<MonkeyRun> {};

TEST_P(SeededMonkey, PlaysWithoutCrashHangOrBrokenStateAndLeavesNothingBehindItsSwitches) {
    const auto started = std::chrono::steady_clock::now();
    Monkey monkey(GetParam());
    monkey.play();
    const auto [first, second] = monkey.tourtwice();
    EXPECT_LE(second, first) << "objects grew from one tour to the same tour again";
    EXPECT_GT(monkey.debugswitches(), 0) << "the hidden taps never switched debug mode";
    if (GetParam().service == Service::answering) {
        EXPECT_GT(monkey.beacons(), 0u) << "the service heard nothing";
    }
    fmt::print("{}: {} launches, debug switched {} times, {} beacons, {} then {} objects after the tours, {:.1f} s\n",
               GetParam().name, monkey.launches(), monkey.debugswitches(), monkey.beacons(), first, second,
               std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

INSTANTIATE_TEST_SUITE_P(Runs, SeededMonkey,
                         ::testing::Values(MonkeyRun{"offline", 1, Service::none, false, 178, 300},
                                           MonkeyRun{"silent_host_with_ads", 2, Service::silent, true, 178, 300},
                                           MonkeyRun{"answering_host_with_ads", 3, Service::answering, true, 178, 300},
                                           MonkeyRun{"answering_host_other_pattern", 4, Service::answering, false, 0x5a,
                                                     300}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mg::test
