// A shell on a real scene, store and web client, with clocks the test moves, and a small game that records what
// the controller does to it.
#pragma once

#include "engine/random.h"
#include "engine/scene.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "platform/web.h"
#include "shell/game_controller.h"
#include "shell/zvg.h"

#include <memory>
#include <string>
#include <vector>

namespace mg::test {

/// A catalogue text like the built-in one: "call" and two games.
inline const std::string kBuiltinConfig = R"({"games": [
    {"id": 0, "sho": "call", "name": "ALL", "active": 0, "desc": "every game", "flags": 0},
    {"id": 1, "sho": "alpha", "name": "ALPHA", "active": 1, "desc": "the first"},
    {"id": 2, "sho": "beta", "name": "BETA", "active": 1, "desc": "the second"}]})";

/// A game that records its life in the fixture's event list and does what the test asks at each frame.
class RecordingGame final : public Game {
public:
    RecordingGame(GameController& control, std::string id, std::vector<std::string>& events)
        : control(control), id(std::move(id)), events(events) {}
    ~RecordingGame() override { *alive = false; }

    void Start() override {
        events.push_back("Start " + id);
        control.loadsettings();
    }
    void Update() override {
        events.push_back("Update " + id);
        if (onUpdate) onUpdate(*this);
    }
    void mydestructor() override {
        events.push_back("mydestructor " + id);
        if (onEnd) onEnd(*this);
    }
    bool quitting() const override { return quit; }
    std::string pbundle() const override { return id; }
    void fixsettings(bool upgrade) override {
        events.push_back(std::string("fixsettings ") + (upgrade ? "true" : "false"));
        if (onFixsettings) onFixsettings(*this);
    }
    int gameover() const override { return state; }
    bool want_share() const override { return share; }
    bool dbg_alwaysupdatescreen() const override { return true; }
    int getplaytime() override { return playtime; }
    void clearhud() override {
        for (GameObject o : hud) ZevBase::hdestroy(o);
        hud.clear();
    }

    GameController& control;
    std::string id;
    std::vector<std::string>& events;
    std::function<void(RecordingGame&)> onUpdate;
    std::function<void(RecordingGame&)> onFixsettings;
    std::function<void(RecordingGame&)> onEnd;
    std::vector<GameObject> hud;  ///< stands for the HUD items' objects
    bool quit = false;
    int state = 3;
    bool share = false;
    int playtime = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

/// The devices of one app run, and the app controller on them.
struct Shell {
    explicit Shell(std::string serviceHost = {}, std::string caFile = {}, std::string config = kBuiltinConfig)
        : Shell(Store::inMemory(), std::move(serviceHost), std::move(caFile), std::move(config)) {}

    Shell(Store existing, std::string serviceHost, std::string caFile, std::string config)
        : store(std::move(existing)),
          web(webOptions(serviceHost, caFile)),
          builtinConfig(std::move(config)),
          resources(entries()),
          host(std::move(serviceHost)) {
        scene.screenWidth = 540;
        scene.screenHeight = 960;
    }

    /// Builds the controller, as the app does at start.
    GameController& start(ShellOptions options = {}) {
        options.version = "1.0.0";
        options.serviceHost = host;
        control = std::make_unique<GameController>(ShellServices{.scene = scene,
                                                                 .store = store,
                                                                 .web = web,
                                                                 .resources = resources,
                                                                 .log = log,
                                                                 .random = random,
                                                                 .enginetime = [this] { return engine; },
                                                                 .realtime = [this] { return real; },
                                                                 .unixtime = [this] { return unix; }},
                                                   options, table());
        return *control;
    }

    /// One frame of 1/60 s on every clock, with the scene's end of frame.
    void frame(double seconds = 1.0 / 60) {
        engine += seconds;
        real += seconds;
        unix += seconds;
        web.poll();  // as the frame loop does before the app's frame
        control->frame();
        scene.endFrame();
    }

    /// The running game, as the test's own type.
    RecordingGame* game() const { return static_cast<RecordingGame*>(control->thegame()); }

    GameTable table() {
        GameTable t;
        for (const char* id : {"call", "alpha", "beta"})
            t.push_back({id, [this, id](GameController& c) {
                             auto g = std::make_unique<RecordingGame>(c, id, events);
                             made.push_back(g.get());
                             if (onMake) onMake(*g);
                             return g;
                         }});
        return t;
    }

    static WebClient::Options webOptions(const std::string& host, const std::string& caFile) {
        WebClient::Options o;
        o.serviceHost = host;
        o.caFile = caFile;
        o.timeoutSeconds = 2;
        return o;
    }

    std::vector<ResourceEntry> entries() {
        resourceEntries.clear();
        if (!builtinConfig.empty())
            resourceEntries.push_back(
                {"s/config", {reinterpret_cast<const unsigned char*>(builtinConfig.data()), builtinConfig.size()}});
        return resourceEntries;
    }

    Scene scene;
    Store store;
    WebClient web;
    std::string builtinConfig;
    std::vector<ResourceEntry> resourceEntries;
    Resources resources;
    std::vector<std::string> logLines;
    Log log{[this](std::string_view line) { logLines.emplace_back(line); }};
    EngineRandom random{7};
    double engine = 0, real = 0, unix = 1700000000;
    std::string host;
    std::vector<std::string> events;
    std::vector<RecordingGame*> made;
    std::function<void(RecordingGame&)> onMake;
    std::unique_ptr<GameController> control;
};

}  // namespace mg::test
