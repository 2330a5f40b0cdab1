/*
 * Drives the app from frame to frame as a loop between two states, loading and playing, around one
 * owned game object. The constructor enters loading, the first frame() starts "call", and later
 * frames run the current game's Update and then act on its wish to quit. A switch goes through
 * startloading, endgame, the table's make function and the new game's Start; the game itself ends
 * loading through finishedloading. Stored values, beacons and share texts are keyed by pbundle(),
 * so what they read or name depends on which game is set in thegame_ at that moment. Ended games
 * wait in ended_ until no call of theirs can still be on the stack.
 */
#include "shell/game_controller.h"

#include "engine/random.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "platform/web.h"
#include "shell/splash.h"
#include "shell/url_text.h"
#include "shell/zvg.h"

#include <array>
#include <cmath>

namespace mg {

namespace {

/// Background of every loading screen.
constexpr Color kLoadingBackground{0, 1, 1, 1};
/// Field of view of every loading screen, degrees.
constexpr float kLoadingFOV = 50;
/// Seconds after the last catalogue download before the next launch downloads again.
constexpr int64_t kConfigRefreshSeconds = 60;
/// User ids are drawn from 1 to this, exclusive.
constexpr int kUidLimit = 100000000;
/// Root objects that a switch never destroys, by name.
constexpr std::array<std::string_view, 4> kKeptNames = {"GameController", "realgame", "zvhud", "zvsplash"};

}  // namespace

// Members are built in the order the class declares them, so services_ and options_ do not exist
// yet while rig, catalogue and beacons are set up. That is why these take the parameters services
// and options instead; reading the members here would read unbuilt objects.
GameController::GameController(const ShellServices& services, const ShellOptions& options, GameTable table)
    : zvdebug(services.log, services.realtime, services.enginetime),
      rig(services.scene, banner, zvdebug),
      progress(services.store),
      catalogue(services.random, options.menugames),
      beacons(services.web, options.serviceHost, zvdebug),
      services_(services),
      options_(options),
      table_(std::move(table)) {
    banner.bannerwidth = options.bannerWidth;
    banner.bannerheight = options.bannerHeight;
    firststart();
}

GameController::~GameController() = default;

// ---------------------------------------------------------------------------------------------- start and frames

void GameController::firststart() {
    Scene& scene = services_.scene;
    rig.scrheight = float(scene.screenHeight);
    rig.scrwidth = float(scene.screenWidth);
    bversion = options_.version;
    zvg::iscollection = false;  // a new app: no collection has started yet

    gamecontrollerobject = scene.find("GameController");
    if (!gamecontrollerobject) gamecontrollerobject = scene.create("GameController");
    // A scene object that was found may already carry its audio source, so one is added just when
    // there is none.
    if (gamecontrollerobject.audioSourceCount() == 0) gamecontrollerobject.addAudioSource().playOnAwake = false;

    zvsplash = scene.find("zvsplash");
    if (!zvsplash) zvsplash = makesplash(scene);
    // The splash handle must be set before this point and before startloading(), which activates
    // it; DeleteAll() spares the splash by its name.
    rig.onestartstuff([this] { DeleteAll(); });
    startloading();
}

void GameController::frame() {
    rig.nodraw();
    // The first frame starts the game but does not update it: Start() runs in this frame, the
    // first Update() in the next.
    if (!hasreallystarted) {
        hasreallystarted = true;
        StartXYZ();
    } else {
        handoff();
    }
    ended_.clear();  // the frames that ended them have returned
    // Tested after the handoff, so a game that called finishedloading() in this frame's Update no
    // longer gets the splash layout.
    if (isloading) layoutloadingscreen();
    beacons.poll(services_.enginetime());
    pollconfigdownload();
}

void GameController::layoutloadingscreen() {
    // No game frame lays the view out while loading: the splash follows the window on its own.
    const Scene& scene = services_.scene;
    rig.scrwidth = float(scene.screenWidth);
    rig.scrheight = float(scene.screenHeight);
    // A square window counts as horizontal: 1080 by 1080 gives true, 1080 by 1920 false.
    rig.gui_hor = rig.scrwidth >= rig.scrheight;
    dorender();
}

bool GameController::wantsDraw() const { return isloading || rig.drawthisframe(); }

// Destroys the game object at once instead of keeping it for a later frame, so this must not be
// called from inside the game's own Update().
void GameController::close() {
    if (thegame_) endgame();
    ended_.clear();
}

void GameController::StartXYZ() {
    // Returns at once on a normal start, because the constructor has already entered the loading
    // state.
    startloading();
    // Must come before startgamename(), so that the first game's Start() finds the catalogue and
    // the debug mode loaded.
    quickloadconfig();
    zvdebug("startloadstuff0");
    beacons.start(services_.enginetime());
    if (!loadedstuff) {
        loadedstuff = true;
        zvdebug("xz 11 starting general stuff");
    }
    zvdebug("startloadstuff1");
    zvdebug("xz uu HERE WE GO");
    zvdebug("starting game " + std::string(bundle));
    startgamename(std::string(bundle));
    zvdebug("xz GONEu");
}

void GameController::handoff() {
    if (!thegame_) return;
    thegame_->Update();
    // A command inside that frame may have switched games already; the old one waits in ended_.
    Game* running = thegame_.get();
    if (!running || !running->quitting()) return;
    // Quitting leads back one level: "moxc1" quitting starts "call", while "call" quitting sets
    // reallyquitting and leaves no game, so later handoffs return at their first test.
    bool wascall = running->pbundle() == bundle;
    endgame();
    if (wascall)
        reallyquitting = true;
    else
        startgamename(std::string(bundle));
}

// Needs a running game; callers test thegame_ first. Afterwards thegame_ is null and pbundle()
// answers "call" until another game is set.
void GameController::endgame() {
    // What changed in the game's last frame, or before its first full one, is not lost.
    if (!discardprogress_) progress.savelifeinfoifchanged(thegame_->pbundle());
    // The flag covers one ending; the next game's values are saved again.
    discardprogress_ = false;
    // It is still the running game while it ends, so that its quit beacon names it and carries its figures.
    thegame_->mydestructor();
    ended_.push_back(std::move(thegame_));
}

// ---------------------------------------------------------------------------------------------- switching

void GameController::startgamename(const std::string& id) {
    // Runs while the old game is still in thegame_, so that ClearAll() can reach its HUD.
    startloading();
    zvdebug("startgamename:" + id);
    if (thegame_) endgame();
    // While make runs, thegame_ is still null and pbundle() answers "call". Work that depends on
    // the new game's own id, such as loadsettings(), therefore belongs in Start(), not in the
    // game's constructor.
    if (const GameTableRow* row = findGameRow(table_, id); row && row->make) thegame_ = row->make(*this);
    if (thegame_) {
        // Counted before Start(), so a game sees its own number there: the first one reads 1.
        ++appswitches;
        thegame_->Start();
    }
    zvdebug("created");
}

void GameController::startloading() {
    if (isloading) return;
    zvdebug("startloading()");
    // Set before the clearing, so that a nested startloading() returns at once.
    isloading = true;
    ClearAll();
    rig.restartstuff();
    // Lives and coins are off for each new game until something turns them on again.
    progress.lives_enabled = false;
    progress.coins_enabled = false;
    if (zvsplash) zvsplash.setActive(true);
    rig.onemoreframe = true;
    rig.mcam().backgroundColor = kLoadingBackground;
    rig.originalFOV = kLoadingFOV;
    dorender();
}

void GameController::finishedloading() {
    if (!isloading) return;
    zvdebug("finishedloading()");
    isloading = false;
    if (zvsplash) zvsplash.setActive(false);
    // With isloading false, wantsDraw() rests on rig.drawthisframe() alone, so the change from
    // splash to game has to ask for its own frame.
    rig.onemoreframe = true;
    dorender();
}

void GameController::ClearAll() {
    // A game that quit by itself was moved to ended_ by handoff() before the loading state began,
    // so its HUD is reached here. In a direct switch the old game is still thegame_ and the next
    // line clears it.
    for (const auto& game : ended_) game->clearhud();
    if (thegame_) thegame_->clearhud();
    DeleteAll();
}

void GameController::DeleteAll() {
    for (GameObject o : services_.scene.roots()) {
        if (o.destroyed()) continue;
        // These are matched by handle, so they stay whatever their name; the list below matches by
        // name alone, so any root with one of those names stays as well.
        if (o == banner.ZVBANNER || o == rig.ZVHUD || o == rig.mcamo || o == rig.ccamo || o == rig.plighto) continue;
        if (std::find(kKeptNames.begin(), kKeptNames.end(), o.name()) != kKeptNames.end()) continue;
        // Inactive objects (templates, hidden tiles) go with their game; only the build cache's masters stay.
        if (!o.activeSelf() && iscachemaster && iscachemaster(o)) continue;
        destroyzvc(o);
    }
}

GameObject GameController::newzvc() {
    ++zevcachemiss;
    GameObject o = services_.scene.create("zvcube");
    o.addRenderer();
    o.setSharedMaterial(material);
    // Each object gets a mesh of its own, so building into one leaves the others alone; the
    // material is shared.
    o.setSharedMesh(std::make_shared<Mesh>());
    return o;
}

void GameController::destroyzvc(GameObject o) {
    if (o) hdestroy(o);
}

// The qualification is needed: a plain hdestroy(o) would call this method again without end.
void GameController::hdestroy(GameObject o) { ZevBase::hdestroy(o); }

void GameController::maybeclean() {
    if (!zvg::dogc) return;
    if (now - lastclean < 1) return;
    lastclean = now;
    zvdebug("cleaned up stuff");
}

std::string GameController::pbundle() const { return thegame_ ? thegame_->pbundle() : std::string(bundle); }

bool GameController::iscollection() const { return zvg::iscollection; }

bool GameController::ispreview() const { return pbundle() != bundle && !iscollection(); }

bool GameController::is_shareable() const {
    // A share link goes to the service: no host, nothing to share it with.
    return thegame_ && thegame_->gameover() != 0 && ads.is_online && beacons.hashost() && thegame_->want_share();
}

void GameController::dorender() { rig.dorender(thegame_ ? thegame_->dbg_alwaysupdatescreen() : false); }

// ---------------------------------------------------------------------------------------------- settings

int64_t GameController::unixtimenow() const { return static_cast<int64_t>(std::floor(services_.unixtime())); }

// Reads and writes under pbundle(), so the game must already be in thegame_; calling this earlier
// would load the values of "call".
void GameController::loadsettings() {
    Store& store = services_.store;
    PlayRecord& record = progress.record;
    progress.configversion = loadlocalint("configversion");
    // A negative stored value is sign-extended, so -1 becomes 18446744073709551615.
    progress.seed_game = static_cast<uint64_t>(static_cast<int64_t>(loadlocalint("seed_game")));
    progress.loadrecord(pbundle());
    awlsline();
    zvdebug.f("TRACK SAWRL:{},{},{},{},{}:{}", record.trackS, record.trackA, record.trackW, record.trackR,
              record.trackL, record.trackZ);
    progress.lives_regeneratestart = loadlocalint("regeneratestart");
    progress.lives = std::clamp(loadlocalint("lives"), 0, Progress::kMostCount);
    progress.coins = std::clamp(loadlocalint("coins"), 0, Progress::kMostCount);
    // Must run after the values above are loaded and before configversion is raised to 1. The hook
    // gets false on an id's first load and true on later ones; the other order would make a first
    // load look like a repeated one.
    if (thegame_) thegame_->fixsettings(progress.configversion > 0);
    if (progress.configversion == 0) {
        progress.configversion = 1;
        setlocalint("configversion", 1);
    }
    catalogue.newpromoagg(store);
    // Makes the next recalcstats() count and log again, even if the letters have not changed since
    // loading.
    record.needrecalc = true;
    progress.setting_uid = store.getInt("uid");
    // Added in 64 bits, since 2147483647 + 1 would overflow an int. It grows with each
    // loadsettings(), so a switch between games counts too, not just an app launch.
    store.setInt("appstarts", saturatedint(int64_t(store.getInt("appstarts")) + 1));
    banner.placeatbottom();
    // 0 stands for no id yet. The draw gives 1 to 99999999, so a drawn id is not mistaken for a
    // missing one and stays the same on later loads.
    if (progress.setting_uid == 0) {
        progress.setting_uid = services_.random.range(1, kUidLimit);
        store.setInt("uid", progress.setting_uid);
    }
    if (store.getInt("appfirstut") == 0) store.setInt("appfirstut", static_cast<int>(unixtimenow()));
    progress.setting_sfxmute = store.getInt("sfxmute") != 0;
    zvdebug("~loadsettings()");
}

void GameController::addtrackrecord(char letter) {
    progress.addtrackrecord(pbundle(), letter);  // the record counts itself afresh
    awlsline();
}

// PlayRecord moves the totals at once but just marks the window counts as stale, so recalcstats()
// must run before those are read. Example: "AWW" changed with 'W' takes trackA from 1 to 0 and
// trackW from 2 to 3, while trackR stays 3; winarow becomes 3 at the recount.
void GameController::modtrackrecord(char letter) { progress.modtrackrecord(pbundle(), letter); }

void GameController::recalcstats() {
    PlayRecord& record = progress.record;
    if (!record.needrecalc) return;
    record.recalcstats();
    awlsline();
}

void GameController::awlsline() {
    const PlayRecord& record = progress.record;
    zvdebug.f("AWLS:{},{},{},{}:{}", record.A.n1000, record.W.n1000, record.L.n1000, record.S.n1000, record.trackZ);
}

void GameController::setdebug(bool on) {
    if (on == zvdebug.dodebug()) return;
    zvdebug.setdodebug(on);
    services_.store.setInt("debug", on ? 1 : 0);
}

void GameController::resettodefaults() {
    services_.store.deleteAll();
    // Written back from the live flag, because deleteAll() has just removed the stored one.
    services_.store.setInt("debug", zvdebug.dodebug() ? 1 : 0);
    // The running game still holds its old values in memory; without this, endgame() would write
    // them into the emptied store.
    discardprogress_ = true;
}

// ---------------------------------------------------------------------------------------------- beacons and links

std::string GameController::appbeampsurl(const std::string& x) {
    zvdebug("appbeamps:" + x);
    std::string query = "id=" + std::to_string(progress.setting_uid);
    query += "&bundle=";
    query += bundle;
    query += "&version=" + percentencode(bversion);
    query += "&pbundle=" + percentencode(pbundle());
    if (!progress.record.trackZ.empty()) query += "&trkz=" + percentencode(progress.record.trackZ);
    // These three need a running game. The catalogue request made during StartXYZ() goes out
    // before one exists, so it lacks them and names "call" as pbundle.
    if (thegame_) {
        query += "&pt=" + std::to_string(thegame_->getplaytime());
        query += "&as=" + std::to_string(progress.getappstarts());
        query += "&ia=" + std::to_string(progress.installago(unixtimenow()));
    }
    query += "&now=" + floattext(static_cast<float>(services_.realtime()));
    query += "&pf=a";
    // Appended as it is: x must bring its own leading "&" and be encoded already.
    query += x;
    zvdebug.f("url:{}:{}", query.size(), query);
    return beacons.url(query);
}

void GameController::appbeamps(const std::string& x) {
    if (!beacons.hashost()) {
        // No service: nothing is built, queued or sent. The play time is still stored where the URL's "&pt=" would
        // have stored it, since the rating page and the ad spacing read it.
        if (thegame_) thegame_->getplaytime();
        return;
    }
    beacons.push(appbeampsurl(x));
}

std::string GameController::storelink(std::string_view id, bool referrer) const {
    std::string link = "market://details?id=" + percentencode(options_.packagePrefix) + percentencode(id);
    // "%3D" is an encoded "=", which keeps the pair inside the one referrer value; it decodes to
    // utm_source=call.
    if (referrer) link += "&referrer=utm_source%3D" + std::string(bundle);
    return link;
}

// For game "moxc1" and user 42 the text begins "s/p=moxc1&b=call&id=42&t=". The pairs in amp are
// added unencoded, so they must come with a leading "&".
std::string GameController::sharepayload(float nowg, std::string_view amp) const {
    std::string payload = "s/p=" + percentencode(pbundle());
    payload += "&b=";
    payload += bundle;
    payload += "&id=" + std::to_string(progress.setting_uid);
    payload += "&t=" + floattext(nowg);
    payload += "&pf=a";
    payload += amp;
    return payload;
}

std::string GameController::sharelink(std::string_view payload) {
    if (!beacons.hashost()) return {};
    std::string code = zCompress(payload, options_.shareMultiplier, &zvdebug);
    return "https://" + options_.serviceHost + "/mox/" + code;
}

// ---------------------------------------------------------------------------------------------- catalogue

void GameController::quickloadconfig() {
    Store& store = services_.store;
    // Comes first, so that the debug lines below already follow the stored mode.
    zvdebug.setdodebug(store.getInt("debug") != 0);
    zvdebug("loadsettings()");
    bool parsed = false;
    if (store.hasKey("configjson")) {
        zvdebug("***CONFIG had local");
        // handleconfigstring() is given no text, so configjson has to be filled before each call.
        catalogue.configjson = store.getString("configjson");
        parsed = catalogue.handleconfigstring(store, zvdebug);
    }
    if (!parsed) {  // none stored, or a stored copy that fails: the built-in one
        if (auto local = loadlocalconf()) {
            zvdebug("***CONFIG set local");
            catalogue.configjson = std::move(*local);
            catalogue.handleconfigstring(store, zvdebug);
        }
    }
    int64_t diff = unixtimenow() - progress.loadtimestamp("lastjsonfetch", unixtimenow());
    zvdebug.f("***CONFIG set diff:{}", diff);
    // Strictly more than the interval: a difference of 60 seconds does not download, 61 does.
    if (diff > kConfigRefreshSeconds && beacons.hashost()) updateconfig();
}

std::optional<std::string> GameController::loadlocalconf() const {
    if (auto text = services_.resources.text("s/config")) return std::string(*text);
    return std::nullopt;
}

void GameController::updateconfig() {
    configrequest_ = services_.web.get(appbeampsurl("&config=1"));
    configpending_ = true;
}

void GameController::pollconfigdownload() {
    if (!configpending_ || !configrequest_.done()) return;
    configpending_ = false;
    // The request is taken out and its member reset before the reply is handled, so each download
    // is dealt with once.
    WebRequest reply = std::move(configrequest_);
    configrequest_ = WebRequest();
    if (!reply.ok()) {  // no reply, an error status or a redirect: the next launch tries again
        services_.log.warn("catalogue download failed: {}", reply.error());
        return;
    }
    // An empty reply keeps the current catalogue and the old lastjsonfetch, so it does not put off
    // the next download.
    if (reply.text().empty()) return;
    zvdebug("tt:" + reply.text());
    catalogue.configjson = reply.text();
    catalogue.handleconfigstring(services_.store, zvdebug);
    services_.store.setInt("lastjsonfetch", static_cast<int>(unixtimenow()));
}

int GameController::promogameindex() { return catalogue.promogameindex(pbundle(), services_.store, zvdebug); }

}  // namespace mg
