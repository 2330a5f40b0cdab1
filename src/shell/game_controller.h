// The app controller: the one part of the app that the frame loop drives. It builds the camera rig at start,
// launches the all-games collection "call" on its first frame, hands every later frame to the running game,
// switches games by their short id, clears the scene between games and quits the app. It owns everything that
// outlives a game: the running game (its only owner), the camera rig, the banner geometry and ad flags, the
// catalogue, the beacon queue, the loaded progress of the running id and the debug log.
//
// A switch asked for by a HUD command runs at once, nested inside the old game's frame; the old game object is
// kept alive until that frame has returned, then dropped. Everything runs on the main thread.
#pragma once

#include "engine/material.h"
#include "engine/scene.h"
#include "shell/banner.h"
#include "shell/beacons.h"
#include "shell/camera_rig.h"
#include "shell/catalogue.h"
#include "shell/debug_line.h"
#include "shell/game.h"
#include "shell/progress.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class EngineRandom;
class Log;
class Resources;
class Store;
class WebClient;

/// The device's services the shell uses; borrowed, they outlive the controller.
struct ShellServices {
    Scene& scene;                        ///< where the app's objects live
    Store& store;                        ///< the key-value store
    WebClient& web;                      ///< HTTPS for beacons and the catalogue
    const Resources& resources;          ///< built-in files ("s/config")
    Log& log;                            ///< the engine log
    EngineRandom& random;                ///< the engine's random numbers (user id, promotion accumulators)
    std::function<double()> enginetime;  ///< engine seconds of the current frame
    std::function<double()> realtime;    ///< real seconds since the app started
    std::function<double()> unixtime;    ///< seconds since 1970-01-01 UTC
};

/// The settings the shell reads, taken from the settings file by the app.
struct ShellOptions {
    std::string version;                                   ///< the app's version text, sent in beacons
    std::string serviceHost;                               ///< host or host:port of the web service; empty: none
    int shareMultiplier = 0;                               ///< the share code's scrambling multiplier
    std::string packagePrefix = "org.example.minigames.";  ///< prefix of store links
    float bannerWidth = 0, bannerHeight = 0;               ///< banner strip, density-independent units
    /// Ids the all-games collection offers on its choice page: a catalogue that gives none of them a row is
    /// refused. Empty: no such check.
    std::vector<std::string> menugames;
};

class GameController {
public:
    /// The game the app launches and returns to, also the app's own bundle id.
    static constexpr std::string_view bundle = "call";

    /// Starts the shell (`firststart`): records the screen, finds the splash "zvsplash" (or makes a plain one),
    /// builds the camera rig and enters the loading state. No game runs before the first frame.
    GameController(const ShellServices& services, const ShellOptions& options, GameTable table);
    /// Drops the running game without ending it; close() ends it properly.
    ~GameController();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // --- The frame loop's side (the app's frame entry forwards here).

    /// The first frame launches "call" (`StartXYZ`); every later one hands the frame to the running game and
    /// moves the beacon sender and the catalogue download on (the frame loop polls the web client before).
    void frame();
    /// Whether this frame is to be drawn.
    bool wantsDraw() const;
    /// The app asked to end (the back key in "call").
    bool wantsQuit() const { return reallyquitting; }
    /// The app is about to quit: a running game's values are saved and its `mydestructor` runs.
    void close();

    // --- Game switching (what outlives a game is kept; everything else in the scene goes).

    /// Switches to the game `id`: loading state, the old game ended, the new one made and started. An id not in
    /// the table makes no game and leaves the splash up.
    void startgamename(const std::string& id);
    /// Enters the loading state: HUD and scene cleared, view reset, splash shown; nothing while loading.
    void startloading();
    /// Leaves the loading state; called by the running game at the end of its deferred start.
    void finishedloading();
    /// Destroys every HUD item (through the running game) and then the scene's other objects (`DeleteAll`).
    void ClearAll();
    /// Destroys every root object but the rig, the HUD root, the banner, the splash and the build cache's masters.
    void DeleteAll();
    /// A new mesh object for the builders: "zvcube" with an empty mesh and the atlas material.
    GameObject newzvc();
    /// `hdestroy(o)`; nothing for a null handle.
    void destroyzvc(GameObject o);
    /// Deactivates, then destroys.
    void hdestroy(GameObject o);
    /// The memory clean-up, only when `zvg::dogc`: at most once a second.
    void maybeclean();

    /// The running game, or null.
    Game* thegame() const { return thegame_.get(); }
    /// The running game's id, "call" when none runs.
    std::string pbundle() const;
    /// `zvg::iscollection`.
    bool iscollection() const;
    /// A game other than "call" runs outside any collection (never, in practice).
    bool ispreview() const;
    /// The running game's play has ended, the device is online, a service host is set and the game has something to
    /// share.
    bool is_shareable() const;

    // --- Settings and progress of the running id.

    /// Loads the running id's stored values and runs its `fixsettings` hook; from the game's Start().
    void loadsettings();
    /// Whole seconds since 1970-01-01 UTC.
    int64_t unixtimenow() const;
    /// The running id's stored int of `tag` ("lives" of "moxc1" is "moxc1_lives"); 0 when absent.
    int loadlocalint(std::string_view tag) const { return progress.loadlocalint(pbundle(), tag); }
    /// The running id's stored text of `tag`; empty when absent.
    std::string loadlocalstring(std::string_view tag) const { return progress.loadlocalstring(pbundle(), tag); }
    /// Stores an int under the running id's key of `tag`.
    void setlocalint(std::string_view tag, int value) { progress.setlocalint(pbundle(), tag, value); }
    /// Stores a text under the running id's key of `tag`.
    void setlocalstring(std::string_view tag, std::string_view value) {
        progress.setlocalstring(pbundle(), tag, value);
    }
    /// Adds a record to the running id's play record and stores it.
    void addtrackrecord(char letter);
    /// Replaces the newest record of the running id; nothing on an empty record.
    void modtrackrecord(char letter);
    /// Recomputes the record's window counts when needed (with its debug line).
    void recalcstats();
    /// Switches debug mode and stores it as "debug".
    void setdebug(bool on);
    /// The developer's reset: every stored key is deleted but "debug", and the running game's values are not
    /// saved when it ends. The caller then switches to "call".
    void resettodefaults();

    // --- Beacons, links and the share code.

    /// A beacon URL for the event suffix `x` (which begins with "&"); catalogue ids in it must be percent-encoded.
    std::string appbeampsurl(const std::string& x);
    /// Queues the beacon of event suffix `x`.
    void appbeamps(const std::string& x);
    /// The store page of game `id`: "market://details?id=" + package prefix + id, with the referrer when asked.
    std::string storelink(std::string_view id, bool referrer) const;
    /// The share payload of the running game: its id, the app, the user, the game clock `nowg` and the game's own
    /// pairs `amp` (from its `getshareamp` hook).
    std::string sharepayload(float nowg, std::string_view amp) const;
    /// "https://" + host + "/mox/" + the share code of `payload`; empty with no service host.
    std::string sharelink(std::string_view payload);

    // --- Catalogue.

    /// Launch-time load of debug mode and catalogue, and the download when due.
    void quickloadconfig();
    /// The built-in catalogue text "s/config", or none.
    std::optional<std::string> loadlocalconf() const;
    /// Starts the catalogue download (`updateconfig`).
    void updateconfig();
    /// The catalogue download is out and not yet handled.
    bool configdownloading() const { return configpending_; }
    /// Name of the running game's catalogue entry, "" when none.
    std::string thisgamename() const { return catalogue.thisgamename(pbundle()); }
    /// The next catalogue index to promote, or -1.
    int promogameindex();

    // --- The view (all in `rig`): layout and drawing on demand.

    /// Layout and, on the render-texture path, drawing.
    void dorender();

    // --- Fields, by part.

    int appswitches = 0;                    ///< games started since launch; the first is 1
    int startphase = 0;                     ///< staged-start counter of the running game
    bool isloading = false;                 ///< loading state, splash shown
    bool hasreallystarted = false;          ///< the first frame was seen
    bool loadedstuff = false;               ///< the general start-up ran
    bool reallyquitting = false;            ///< the app was told to quit
    double now = 0;                         ///< engine time of the current frame, written by the running game
    double lastclean = 0;                   ///< engine time of the last memory clean-up
    GameObject zvsplash;                    ///< the splash, shown while loading
    GameObject gamecontrollerobject;        ///< the scene object "GameController", with the click's audio source
    int zevcachehit = 0, zevcachemiss = 0;  ///< pool hits and misses of newzvc
    MaterialPtr material;                   ///< the shared atlas material of newzvc objects
    std::vector<std::string> collchoices;   ///< game ids a collection lists
    std::string bversion;                   ///< the app's version text

    ZvDebug zvdebug;        ///< the debug log; `zvdebug("text")`
    BannerGeometry banner;  ///< the banner strip and its placeholder
    AdFlags ads;            ///< ad wishes and availabilities
    CameraRig rig;          ///< cameras, light, horizon, layout, drawing on demand
    Progress progress;      ///< the running id's stored values and the global keys
    Catalogue catalogue;    ///< the maker's games
    Beacons beacons;        ///< the beacon queue and its sender

    /// Whether a build-cache master is `o`; such inactive roots survive the clean-up. The app sets it.
    std::function<bool(GameObject o)> iscachemaster;

    /// The device's services, as given.
    const ShellServices& services() const { return services_; }
    /// The settings, as given.
    const ShellOptions& options() const { return options_; }

private:
    void firststart();
    void StartXYZ();
    void handoff();
    void layoutloadingscreen();
    void endgame();
    void awlsline();  ///< the debug line of the record's newest 1000 counts
    void pollconfigdownload();

    ShellServices services_;
    ShellOptions options_;
    GameTable table_;
    std::unique_ptr<Game> thegame_;
    std::vector<std::unique_ptr<Game>> ended_;  ///< ended games whose frame is still on the stack
    bool discardprogress_ = false;              ///< the reset ran: the ending game's values are not saved
    WebRequest configrequest_;                  ///< the catalogue download, while out
    bool configpending_ = false;
};

}  // namespace mg
