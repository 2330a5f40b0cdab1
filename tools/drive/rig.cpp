/*
 * Builds the app around a virtual clock, a loopback mixer and a recording link opener, then drives
 * it by text commands. execute splits a line into words and picks the method by the first; each
 * method checks its arguments and returns a JSON object, or throws CommandError, which execute
 * turns into the answer. Finger and key commands only hand events to the host's input; frames is
 * what steps the app. The finger's state, the drawing switch and the closed flag carry over from
 * one command to the next.
 */
#include "rig.h"

#include "app/app_host.h"
#include "drive/game_detail.h"
#include "engine/allocator.h"
#include "engine/png.h"
#include "engine/renderer.h"
#include "platform/clock.h"
#include "platform/data_folder_lock.h"
#include "platform/links.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/window.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace mg {

using json = nlohmann::ordered_json;

namespace {

/// Largest screen side the rig accepts, in pixels.
constexpr int kMaxSide = 8192;
/// The window's scan codes stand for keys; the rig's back key is Escape's.
constexpr uint32_t kEscapeCode = 41;

/// A bad command: its message becomes the answer {"error": ...}.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Cuts at runs of white space and knows no quoting, so a file name with a space in it becomes two
// words. A blank line gives an empty list, which execute refuses before it looks at args[0].
std::vector<std::string> split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// args[0] is the command itself, hence the one added to count.
void expectArgs(const std::vector<std::string>& args, size_t count, const char* usage) {
    if (args.size() != count + 1) throw CommandError(std::string("usage: ") + usage);
}

// Both bounds are allowed values. The whole word must be used up: "12x" stops at the x and is
// refused, as are an empty word, a leading "+" and a number too large for long long.
long long parseInteger(const std::string& text, long long lo, long long hi, const char* what) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
        throw CommandError(std::string(what) + ": \"" + text + "\" is not a whole number from " + std::to_string(lo) +
                           " to " + std::to_string(hi));
    return v;
}

// from_chars also reads "inf" and "nan", so the finite test is needed to keep them out of
// positions and times.
double parseNumber(const std::string& text, const char* what) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        throw CommandError(std::string(what) + ": \"" + text + "\" is not a number");
    return v;
}

json storeValueToJson(const StoreValue& v) {
    if (const float* f = std::get_if<float>(&v)) {
        // The float's shortest decimal form, so that 0.1 reads back as 0.1.
        char text[32];
        // Widening the float 0.1 straight to double would print 0.10000000149011612. to_chars
        // writes no closing zero, so the string is cut at end before strtod reads it.
        auto end = std::to_chars(text, text + sizeof text, *f).ptr;
        return json(std::strtod(std::string(text, end).c_str(), nullptr));
    }
    return std::visit([](const auto& x) { return json(x); }, v);
}

}  // namespace

// The order matters: the folder must be settled before it is locked, and the lock and the log must
// exist before the store opens with them. The host comes last, as it is given the clock, store,
// links and log by reference and needs the window's GL context.
Rig::Rig(const RigOptions& options) : options_(options) {
    tuneAllocator();  // as the program does
    leaveACoreToTheProgram();
    if (!options_.dataDir) {
        std::string pattern = (std::filesystem::temp_directory_path() / "drive-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's, so pattern holds the real path
        // afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
        // Set only for a folder made here; one named by the caller is therefore not deleted. If a
        // later step of the constructor throws, this member is still destroyed and the folder goes
        // with it.
        tempFolder_.path = pattern;
        options_.dataDir = pattern;
    }
    folderLock_ = std::make_unique<DataFolderLock>(*options_.dataDir);
    Window::Options windowOptions;
    windowOptions.width = options_.width;
    windowOptions.height = options_.height;
    windowOptions.fitDisplay = false;
    window_ = Window::open(windowOptions);
    // The clock takes seconds a frame: 60 frames a second gives about 0.0167.
    time_ = std::make_unique<VirtualTime>(options_.unixTime, 1.0 / options_.fps);
    log_ = std::make_unique<Log>();
    store_ = std::make_unique<Store>(Store::open(*folderLock_, *log_));
    links_ = std::make_unique<RecordingLinkOpener>();
    host_ = std::make_unique<AppHost>(HostServices{.time = *time_,
                                                   .settings = options_.settings,
                                                   .store = *store_,
                                                   .links = *links_,
                                                   .log = *log_,
                                                   .network = [] { return true; }},  // a device whose network is up
                                      AudioMixer::openLoopback(), options_.extraGames);
    // Pinned before any command can run, so the first frame already draws on the chosen seed.
    host_->seeding.pin(options_.seed);
    host_->runner.finishDrawing = true;
    host_->scene.screenWidth = options_.width;
    host_->scene.screenHeight = options_.height;
    host_->scene.screenDpi = options_.dpi;
}

// The error_code form reports a failed removal without throwing, which a destructor must not do.
Rig::TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

// Left to themselves, members go in reverse order of declaration, which would destroy log_ before
// the store that was opened with it. After these resets the folder lock is let go, and the
// temporary folder is removed last.
Rig::~Rig() {
    close();
    host_.reset();  // while the window's GL context is still there
    store_.reset();
    window_.reset();
}

// Works once: the flag is set before the app closes, so the destructor's call after an explicit
// close does nothing. The flag is not cleared again, and frames runs nothing from then on.
void Rig::close() {
    if (closed_ || !host_) return;
    closed_ = true;
    host_->app.close();
}

// Only CommandError becomes an answer. Other exceptions pass to the caller, and in the drive
// program they end the run.
json Rig::execute(const std::string& line) {
    Args args = split(line);
    try {
        if (args.empty()) throw CommandError("empty command");
        const std::string& c = args[0];
        if (c == "frames") return frames(args);
        if (c == "draw") return draw(args);
        if (c == "down") return down(args);
        if (c == "move") return move(args);
        if (c == "up") return up(args);
        if (c == "back") return back(args);
        if (c == "game") return game(args);
        if (c == "size") return size(args);
        if (c == "age") return age(args);
        if (c == "set") return set(args, line);
        if (c == "get") return get(args);
        if (c == "shot") return shot(args);
        if (c == "state") return state(args);
        if (c == "hud") return hud(args);
        throw CommandError(
            "unknown command \"" + c +
            "\"; known: frames, draw, down, move, up, back, game, size, age, set, get, shot, state, hud");
    } catch (const CommandError& e) {
        return {{"error", e.what()}};
    }
}

// Times are summed over the frames run, except the worst step: steps of 2, 5 and 3 ms give step_ms
// 10 and worst_step_ms 5. A count of 0 is allowed and gives zeros. The loop ends early when the
// app wants to quit, so fewer than N frames may have run.
json Rig::frames(const Args& args) {
    expectArgs(args, 1, "frames N");
    long long n = parseInteger(args[1], 0, 100000000, "frames");
    double step = 0, worst = 0, drawn = 0;
    for (long long i = 0; i < n && !closed_ && !host_->app.wantsQuit(); ++i) {
        // The clock moves first, so the frame sees its own time.
        time_->advanceFrame();
        FrameTiming t = host_->runner.run(drawing_);
        if (t.drawn) window_->swap();
        // Taken anew after each frame, since shot relies on it being about the last one.
        appPictureStands_ = host_->app.drewFrame();
        step += t.stepSeconds;
        worst = std::max(worst, t.stepSeconds);
        drawn += t.drawSeconds;
        if (host_->app.wantsQuit()) close();
    }
    return {{"step_ms", step * 1000}, {"worst_step_ms", worst * 1000}, {"draw_ms", drawn * 1000}};
}

// Takes effect from the next frames command. Drawing is off at the start, and shot can still draw
// a picture of its own.
json Rig::draw(const Args& args) {
    if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) throw CommandError("usage: draw on, draw off");
    drawing_ = args[1] == "on";
    return json::object();
}

json Rig::hud(const Args& args) {
    if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) throw CommandError("usage: hud on, hud off");
    host_->app.control().rig.guicam().enabled = args[1] == "on";  // pictures of the scene alone, for icons
    return json::object();
}

// Both numbers are parsed before the press is sent, so a bad Y leaves the input and the finger's
// state untouched.
json Rig::down(const Args& args) {
    expectArgs(args, 2, "down X Y");
    if (fingerDown_) throw CommandError("down: the finger is down already");
    Vec2 p(float(parseNumber(args[1], "down X")), float(parseNumber(args[2], "down Y")));
    host_->input.mouseDown(0, p);
    fingerDown_ = true;
    lastFinger_ = p;
    return json::object();
}

// Also allowed with the finger up: the input hears of the move, but lastFinger_ stays, as it
// belongs to a press.
json Rig::move(const Args& args) {
    expectArgs(args, 2, "move X Y");
    Vec2 p(float(parseNumber(args[1], "move X")), float(parseNumber(args[2], "move Y")));
    host_->input.mouseMove(p);
    if (fingerDown_) lastFinger_ = p;
    return json::object();
}

// The command carries no position, so the release happens where the finger was last put down or
// moved to.
json Rig::up(const Args& args) {
    expectArgs(args, 0, "up");
    if (!fingerDown_) throw CommandError("up: the finger is not down");
    host_->input.mouseUp(0, lastFinger_);
    fingerDown_ = false;
    return json::object();
}

// Press and release both go in before another frame can run.
json Rig::back(const Args& args) {
    expectArgs(args, 0, "back");
    host_->input.keyDown(kEscapeCode, KeyRole::Back);
    host_->input.keyUp(kEscapeCode);
    return json::object();
}

json Rig::game(const Args& args) {
    expectArgs(args, 1, "game ID");
    if (!host_->app.knowsGame(args[1])) throw CommandError("game: no game \"" + args[1] + "\" is built in");
    host_->app.startgamename(args[1]);
    return json::object();
}

// The window and the scene must change together, because shot reads back as many pixels as the
// scene's size says. The picture standing in the window has the old size, so the flag is cleared
// and the next shot draws afresh.
json Rig::size(const Args& args) {
    expectArgs(args, 2, "size W H");
    int w = int(parseInteger(args[1], 1, kMaxSide, "size W"));
    int h = int(parseInteger(args[2], 1, kMaxSide, "size H"));
    window_->resize(w, h);
    appPictureStands_ = false;
    host_->scene.screenWidth = w;
    host_->scene.screenHeight = h;
    return json::object();
}

json Rig::age(const Args& args) {
    expectArgs(args, 1, "age SECONDS");
    double s = parseNumber(args[1], "age");
    if (s < 0) throw CommandError("age: the clocks do not run backwards");
    host_->clocks.age(s);  // and the virtual time with it
    return json::object();
}

// Needs the raw line as well as the words, because splitting loses the spacing inside a string:
// for set name "a  b" the words are four, but the rest of the line still holds both spaces.
json Rig::set(const Args& args, const std::string& line) {
    if (args.size() < 3) throw CommandError("usage: set KEY VALUE");
    // The value is the rest of the line, as JSON: an integer, a float or a string.
    std::istringstream in(line);
    std::string command, key, text;
    in >> command >> key;
    std::getline(in, text);
    // With exceptions off, bad JSON gives a discarded value that fails each type test below and
    // ends in the usage error. The space left before the value does no harm to the parser.
    json value = json::parse(text, nullptr, false);
    // The way the number is written picks the stored type: 3 is stored as an int, 3.0 as a float.
    if (value.is_number_integer()) {
        long long v = value.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) throw CommandError("set: " + value.dump() + " is outside a 32-bit int");
        store_->setInt(args[1], int(v));
    } else if (value.is_number_float()) {
        store_->setFloat(args[1], value.get<float>());
    } else if (value.is_string()) {
        store_->setString(args[1], value.get<std::string>());
    } else {
        throw CommandError("set: the value must be a JSON integer, float or string, as 3, 0.5 or \"text\"");
    }
    return json::object();
}

// A key the store does not hold answers null, not an error.
json Rig::get(const Args& args) {
    expectArgs(args, 1, "get KEY");
    std::optional<StoreValue> v = store_->value(args[1]);
    return {{"value", v ? storeValueToJson(*v) : json(nullptr)}};
}

json Rig::shot(const Args& args) {
    expectArgs(args, 1, "shot FILE");
    // A frame the app drew itself (through its render texture) stands in the window; any other is drawn now.
    if (!appPictureStands_) host_->runner.draw();
    int w = host_->scene.screenWidth, h = host_->scene.screenHeight;
    try {
        writePng(args[1], w, h, host_->renderer.readPixels(w, h));
    } catch (const std::runtime_error& e) {
        // A picture that cannot be read or written becomes an error answer, and the run goes on.
        throw CommandError(std::string("shot: ") + e.what());
    }
    return json::object();
}

json Rig::state(const Args& args) {
    expectArgs(args, 0, "state");
    const MinigamesApp& app = host_->app;
    std::optional<std::string> id = app.gameId();
    const ZevController* game = app.game();
    const Progress& progress = app.control().progress;
    // Calls value only when a game runs; otherwise the field is null, so the answer has the same
    // keys in both cases.
    auto ofgame = [game](auto value) { return game ? json(value(*game)) : json(nullptr); };
    json buttons = json::array();
    for (const TapTarget& t : app.buttons()) {
        json b = {{"name", t.name}, {"x", t.pixel.x}, {"y", t.pixel.y}};
        // Only these two buttons carry a game, so the key is left out for the others.
        if (t.name == "playnow" || t.name == "download") b["game"] = t.game;
        buttons.push_back(std::move(b));
    }
    // The object keeps its keys in the order written here. "quit" stays true after close, whatever
    // the app itself says.
    return {{"game", id ? json(*id) : json(nullptr)},
            {"loading", app.loading()},
            {"quit", closed_ || app.quitting()},
            {"gameover", ofgame([](const ZevController& g) { return g.state.gameover; })},
            {"inmenu", ofgame([](const ZevController& g) { return g.hud.inmenu; })},
            {"score", ofgame([](const ZevController& g) { return g.state.score; })},
            {"moves", ofgame([](const ZevController& g) { return g.state.moves; })},
            {"moves_max", ofgame([](const ZevController& g) { return g.state.moves_max; })},
            {"moves_enabled", ofgame([](const ZevController& g) { return g.state.moves_enabled; })},
            {"lives", progress.lives},
            {"coins", progress.coins},
            {"objects", app.scene().objectCount()},
            {"links", links_->urls()},
            {"buttons", std::move(buttons)},
            {"detail", gamedetail(game, app.scene())}};
}

}  // namespace mg
