// bench: plays every game with its bot on drive's rig and prints how fast it ran, as a Markdown table: start, step and
// drawn-frame times, objects and peak memory, the frame as a multiple of one full-screen normal-mapped pass; then the
// app's launch, its shader compiles in mid-play, 300 game switches, its CPU while minimised and the program's size.
// Timings are wall time and vary with the machine's load: --runs repeats the games and reports medians.
#include "app/app_host.h"
#include "app/game_table.h"
#include "bench/machine.h"
#include "bench/reference_pass.h"
#include "bench/web_stalls.h"
#include "drive/bots/bot_player.h"
#include "drive/rig.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

/// The screen size the figures are measured at.
constexpr int kWidth = 540, kHeight = 960;
/// Frames a game may take to start before the bench gives up on it.
constexpr int kMostStartFrames = 300;
/// Frames the collection runs before the game is asked for.
constexpr int kSettleFrames = 20;

/// What one game's run measured.
struct GameFigures {
    double startMs = 0;                        ///< wall time of the frames from the switch until the game runs
    double stepMeanMs = 0, stepWorstMs = 0;    ///< the steps in play, drawing left out
    double frameMedianMs = 0, frameP99Ms = 0;  ///< steps and drawing together, in play
    int objects = 0;                           ///< scene objects at the end of play
    double peakMb = 0;                         ///< the process's peak resident memory while the game ran
    long shaderCompilesInPlay = 0;             ///< driver shader binaries added to the cache during play
    int drawCalls = 0, triangles = 0;          ///< what the last frame of play drew
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t k = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[k];
}

double median(std::vector<double> v) { return percentile(std::move(v), 0.5); }

mg::RigOptions rigOptions() {
    mg::RigOptions o;
    o.width = kWidth;
    o.height = kHeight;
    return o;
}

/// Store values that let the bots play at once: the tutorials done, lives to spare.
void preparestore(mg::bots::BotPlayer& p, const std::string& id) {
    if (!id.starts_with("moxc")) return;
    p.run("set " + id + "_didtutorial 1");
    p.run("set " + id + "_lives 99");
}

/// Frames from `game ID` until the game runs and the splash is gone; their wall time in ms, or -1.
double startgame(mg::bots::BotPlayer& p, const std::string& id) {
    double ms = 0;
    bool done = false;
    p.onFrame = [&](const json& a) { ms += a["step_ms"].get<double>() + a["draw_ms"].get<double>(); };
    p.run("game " + id);
    for (int f = 0; f < kMostStartFrames && !done; ++f) {
        p.frames(1);
        const json s = p.state();
        done = s["game"] == id && !s["loading"].get<bool>();
    }
    p.onFrame = nullptr;
    return done ? ms : -1;
}

/// A rig in the collection, its store ready for the game's bot.
struct Session {
    mg::Rig rig{rigOptions()};
    mg::bots::BotPlayer player{rig, kWidth};
    Session(const std::string& id, bool drawing) {
        player.run(drawing ? "draw on" : "draw off");
        player.frames(kSettleFrames);
        preparestore(player, id);
    }
};

/// The bot plays `frames` frames; a bot that stops early says so and leaves what it played.
void playfor(mg::bots::BotPlayer& p, const std::string& id, int frames) {
    try {
        p.play(id, frames);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: the bot stopped: %s\n", id.c_str(), e.what());
    }
    p.onFrame = nullptr;
}

GameFigures playgame(const std::string& id, int frames, const fs::path& shaderCache, bool stepsOnly) {
    GameFigures g;
    if (!stepsOnly) {
        // Drawn: the start, the frames, memory and the driver's compiles.
        Session drawn(id, true);
        mg::bots::BotPlayer& p = drawn.player;
        mg::resetPeakMemory();
        g.startMs = startgame(p, id);
        std::vector<double> ms;
        p.onFrame = [&](const json& a) { ms.push_back(a["step_ms"].get<double>() + a["draw_ms"].get<double>()); };
        const long cachedBefore = mg::filesUnder(shaderCache);
        playfor(p, id, frames);
        g.shaderCompilesInPlay = mg::filesUnder(shaderCache) - cachedBefore;
        g.frameMedianMs = median(ms);
        g.frameP99Ms = percentile(ms, 0.99);
        const json end = p.state();
        g.objects = end["objects"].get<int>();
        std::fprintf(stderr, "  %s after play: game %s, score %s, gameover %s\n", id.c_str(),
                     end["game"].dump().c_str(), end["score"].dump().c_str(), end["gameover"].dump().c_str());
        g.peakMb = mg::peakMemoryMb();
        g.drawCalls = drawn.rig.host().renderer.stats().drawCalls;
        g.triangles = drawn.rig.host().renderer.stats().triangles;
    }
    {
        // Not drawn: the steps alone, the same play again.
        Session steps(id, false);
        mg::bots::BotPlayer& p = steps.player;
        startgame(p, id);
        std::vector<double> ms;
        p.onFrame = [&](const json& a) { ms.push_back(a["step_ms"].get<double>()); };
        playfor(p, id, frames);
        double total = 0;
        for (double s : ms) total += s;
        g.stepMeanMs = ms.empty() ? 0 : total / double(ms.size());
        g.stepWorstMs = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    }
    return g;
}

/// Objects and resident memory in the collection after every 50 of 300 switches through all games.
std::string switches(int count) {
    mg::Rig rig(rigOptions());
    mg::bots::BotPlayer p(rig, kWidth);
    p.frames(kSettleFrames);
    std::vector<std::string> ids;
    for (const mg::GameRow& row : mg::builtingames()) ids.emplace_back(row.id);
    std::string out;
    for (int i = 0; i <= count; ++i) {
        const std::string& id = i % 2 ? ids[size_t(i / 2) % ids.size()] : std::string("call");
        if (i > 0) {
            p.run("game " + id);
            for (int f = 0; f < kMostStartFrames; ++f) {
                p.frames(1);
                const json s = p.state();
                if (s["game"] == id && !s["loading"].get<bool>()) break;
            }
            p.frames(5);
        }
        if (i % 50 == 0 || i == count)
            out += fmt::format("{}{} switches: {} objects, {:.0f} MB", out.empty() ? "" : "; ", i,
                               p.state()["objects"].get<int>(), mg::residentMemoryMb());
    }
    return out;
}

json tojson(const GameFigures& g) {
    return {{"start_ms", g.startMs},
            {"step_mean_ms", g.stepMeanMs},
            {"step_worst_ms", g.stepWorstMs},
            {"frame_median_ms", g.frameMedianMs},
            {"frame_p99_ms", g.frameP99Ms},
            {"objects", g.objects},
            {"peak_mb", g.peakMb},
            {"shader_compiles", g.shaderCompilesInPlay},
            {"draws", g.drawCalls},
            {"triangles", g.triangles}};
}

GameFigures fromjson(const json& j) {
    return {.startMs = j["start_ms"],
            .stepMeanMs = j["step_mean_ms"],
            .stepWorstMs = j["step_worst_ms"],
            .frameMedianMs = j["frame_median_ms"],
            .frameP99Ms = j["frame_p99_ms"],
            .objects = j["objects"],
            .peakMb = j["peak_mb"],
            .shaderCompilesInPlay = j["shader_compiles"],
            .drawCalls = j["draws"],
            .triangles = j["triangles"]};
}

/// Plays one game in a process of its own, so that its memory and its driver's state start from a fresh launch.
GameFigures playinchild(const std::string& id, int frames) {
    const std::string command = fmt::format("/proc/{}/exe --one {} --frames {}", ::getpid(), id, frames);
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    const json j = json::parse(out, nullptr, false);
    if (!j.is_object()) {
        std::fprintf(stderr, "%s: no figures from its run\n", id.c_str());
        return {.startMs = -1, .stepMeanMs = -1, .stepWorstMs = -1, .frameMedianMs = -1, .frameP99Ms = -1};
    }
    return fromjson(j);
}

std::string cell(double v, int decimals = 1) { return v < 0 ? "–" : fmt::format("{:.{}f}", v, decimals); }

}  // namespace

int main(int argc, char** argv) {
    int frames = 900, runs = 1, switchCount = 300;
    std::vector<std::string> only;
    bool skipProgram = false;
    std::string one;
    bool stepsOnly = false;
    bool web = false;
    CLI::App cli{"bench: every game played by its bot, timed"};
    cli.add_option("--frames", frames, "frames of play for each game (default 900)")->check(CLI::Range(60, 100000));
    cli.add_option("--runs", runs, "runs of every game; the table gives medians (default 1)")->check(CLI::Range(1, 20));
    cli.add_option("--switches", switchCount, "game switches watched for leaks (default 300)")
        ->check(CLI::Range(0, 100000));
    cli.add_option("--game", only, "only these games (default: all)");
    cli.add_flag("--no-program", skipProgram, "leave out the measurements of the real program");
    cli.add_option("--one", one, "plays this game alone and prints its figures as JSON (the bench's own runs)");
    cli.add_flag("--steps-only", stepsOnly, "with --one: only the play without drawing, for profiles of the step");
    cli.add_flag("--web", web,
                 "only the collection's steps while its beacons are retried against a failing loopback service");
    CLI11_PARSE(cli, argc, argv);

    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The GL driver's shader cache in a fresh folder: what it gains during play is what the driver compiled then.
    // A game's own run finds the folder in the environment.
    const char* given = std::getenv("MESA_SHADER_CACHE_DIR");
    const bool ownCache = one.empty() || !given;
    const fs::path shaderCache =
        ownCache ? fs::temp_directory_path() / fmt::format("bench-shaders-{}", ::getpid()) : fs::path(given);
    if (ownCache) {
        fs::create_directories(shaderCache);
        setenv("MESA_SHADER_CACHE_DIR", shaderCache.c_str(), 1);
        setenv("MESA_GLSL_CACHE_DIR", shaderCache.c_str(), 1);
    }

    if (web) {
        std::printf("%s", mg::webStalls(frames).c_str());
        return 0;
    }

    if (!one.empty()) {
        const json figures = tojson(playgame(one, frames, shaderCache, stepsOnly));
        std::error_code ignored;
        if (ownCache) fs::remove_all(shaderCache, ignored);
        std::printf("%s\n", figures.dump().c_str());
        return 0;
    }

    std::vector<std::string> ids;
    for (const mg::GameRow& row : mg::builtingames())
        if (only.empty() || std::find(only.begin(), only.end(), row.id) != only.end()) ids.emplace_back(row.id);

    std::string driver;
    std::vector<double> passes;
    // The yardstick keeps the driver's own drawing threads, one for each core, so that the core the program leaves
    // itself shows in the games' figures alone: the pass, one draw that the drawing threads share out, took 1.48 ms
    // with 15 threads on 15 cores and 1.505 with 14. The driver counts them as it starts, once in a process; the
    // games are played in processes of their own, which leave their core.
    auto measurePass = [&] {
        const bool given = std::getenv("LP_NUM_THREADS");
        if (!given) setenv("LP_NUM_THREADS", std::to_string(sysconf(_SC_NPROCESSORS_ONLN)).c_str(), 1);
        mg::Rig rig(rigOptions());
        if (!given) unsetenv("LP_NUM_THREADS");
        driver = rig.host().renderer.driver();
        passes.push_back(mg::normalMappedPassMs(rig.host().renderer, kWidth, kHeight));
    };
    // A first round on the fresh cache counts what the driver compiles in mid-play and leaves the cache warm, as a
    // player's is after the first launch; the table's timings come from the rounds after it.
    std::map<std::string, GameFigures> cold;
    for (const std::string& id : ids) {
        std::fprintf(stderr, "first round: %s\n", id.c_str());
        cold[id] = playinchild(id, frames);
    }
    measurePass();

    std::map<std::string, std::vector<GameFigures>> figures;
    for (int r = 0; r < runs; ++r) {
        for (const std::string& id : ids) {
            std::fprintf(stderr, "run %d: %s\n", r + 1, id.c_str());
            figures[id].push_back(playinchild(id, frames));
        }
        measurePass();
    }
    const double passMs = median(passes);

    std::printf("Measured on %s, %s; %s; screen %d x %d; %d frames of play a game%s.\n\n", mg::cpuModel().c_str(),
                mg::coreCount().c_str(), driver.c_str(), kWidth, kHeight, frames,
                runs > 1 ? fmt::format(", medians of {} runs", runs).c_str() : "");
    std::printf("One full-screen normal-mapped pass: %.2f ms (median of %zu measurements).\n\n", passMs, passes.size());
    std::printf(
        "| game | start ms | step mean ms | step worst ms | frame median ms | frame p99 ms | median / pass "
        "| objects | draws | triangles | peak MB |\n");
    std::printf("|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    long compiles = 0;
    for (const std::string& id : ids) {
        auto of = [&](auto member) {
            std::vector<double> v;
            for (const GameFigures& g : figures[id]) v.push_back(double(g.*member));
            return median(v);
        };
        compiles += cold[id].shaderCompilesInPlay;
        const double frameMedian = of(&GameFigures::frameMedianMs);
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %.0f | %.0f | %.0f | %.0f |\n", id.c_str(),
                    cell(of(&GameFigures::startMs)).c_str(), cell(of(&GameFigures::stepMeanMs), 2).c_str(),
                    cell(of(&GameFigures::stepWorstMs)).c_str(), cell(frameMedian).c_str(),
                    cell(of(&GameFigures::frameP99Ms)).c_str(), cell(frameMedian / passMs).c_str(),
                    of(&GameFigures::objects), of(&GameFigures::drawCalls), of(&GameFigures::triangles),
                    of(&GameFigures::peakMb));
    }
    std::string byGame;
    for (const std::string& id : ids)
        if (long n = cold[id].shaderCompilesInPlay)
            byGame += fmt::format("{} {} {}", byGame.empty() ? ":" : ",", id, n);
    std::printf(
        "\n- Shader binaries the GL driver compiled in mid-play (first round, on a cache filling from empty): %ld%s\n",
        compiles, byGame.c_str());
    if (switchCount > 0) std::printf("- Game switches: %s\n", switches(switchCount).c_str());
    if (!skipProgram) {
        const mg::ProgramFigures program = mg::measureProgram();
        std::printf("- The program: %s\n", program.summary.c_str());
    }
    std::error_code ignored;
    fs::remove_all(shaderCache, ignored);
    return 0;
}
