/*
 * Wires the app controller to the device's services, passes each frame through it, and tells
 * watching tools what a tap could reach. The constructor gives the controller its services, clocks
 * and id table, then sets the hooks for cache templates and for drawing through a render texture.
 * Each frame runs the controller first, then the ad card, and last a waiting switch of game. That
 * switch and the list of buttons both depend on game(), which is null for a game outside the
 * framework: the switch then keeps waiting and the list is empty.
 */
#include "app/minigames_app.h"

#include "engine/raycast.h"
#include "engine/renderer.h"
#include "games/collection/collection_lists.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/resources.h"
#include "platform/settings.h"

#include <algorithm>
#include <utility>

namespace mg {

namespace {

/// The standard HUD items by the names outside tools know them by.
constexpr std::pair<const char*, HudItemPtr Hud::*> kNamedItems[] = {
    {"button_background", &Hud::button_background},
    {"button_play", &Hud::button_play},
    {"button_title", &Hud::button_title},
    {"button_won", &Hud::button_won},
    {"button_counterlives", &Hud::button_counterlives},
    {"button_debug", &Hud::button_debug},
    {"button_countercoins", &Hud::button_countercoins},
    {"button_countermoves", &Hud::button_countermoves},
    {"button_counterscore", &Hud::button_counterscore},
    {"button_topright", &Hud::button_topright},
    {"button_topleft", &Hud::button_topleft},
    {"button_topcenter", &Hud::button_topcenter},
    {"button_center", &Hud::button_center},
    {"button_preview_download", &Hud::button_preview_download},
    {"button_restart", &Hud::button_restart},
    {"button_share", &Hud::button_share},
    {"button_dev", &Hud::button_dev},
    {"button_nextlevel", &Hud::button_nextlevel},
    {"button_mapislocked", &Hud::button_mapislocked},
    {"button_nextmap", &Hud::button_nextmap},
    {"button_prevmap", &Hud::button_prevmap},
    {"button_pause", &Hud::button_pause},
    {"button_rating", &Hud::button_rating},
    {"button_lifevideo", &Hud::button_lifevideo},
    {"button_coinsvideo", &Hud::button_coinsvideo},
    {"button_toplist", &Hud::button_toplist},
    {"button_soundon", &Hud::button_soundon},
    {"button_soundoff", &Hud::button_soundoff},
    {"button_devmenu", &Hud::button_devmenu},
    {"button_pausemenu", &Hud::button_pausemenu},
    {"button_gameslist", &Hud::button_gameslist},
    {"button_preview_close", &Hud::button_preview_close},
    {"button_back", &Hud::button_back},
    {"button_page0", &Hud::button_page0},
};

/// The name of an item command, as the HUD's command table writes it.
const char* commandname(zvguic::cmd c) {
    switch (c) {
        case zvguic::cmd::nop:
            return "nop";
        case zvguic::cmd::nextp:
            return "nextp";
        case zvguic::cmd::nextnp:
            return "nextnp";
        case zvguic::cmd::prev:
            return "prev";
        case zvguic::cmd::playnow:
            return "playnow";
        case zvguic::cmd::close:
            return "close";
        case zvguic::cmd::reallyclose:
            return "reallyclose";
        case zvguic::cmd::rate:
            return "rate";
        case zvguic::cmd::download:
            return "download";
        case zvguic::cmd::dev_off:
            return "dev_off";
        case zvguic::cmd::dev_adsoff:
            return "dev_adsoff";
        case zvguic::cmd::dev_adsoff2:
            return "dev_adsoff2";
        case zvguic::cmd::dev_reset:
            return "dev_reset";
        case zvguic::cmd::dev_adsvideo:
            return "dev_adsvideo";
        case zvguic::cmd::dev_adsinterstitial:
            return "dev_adsinterstitial";
        case zvguic::cmd::dev_coins7:
            return "dev_coins7";
        case zvguic::cmd::dev_lives:
            return "dev_lives";
        case zvguic::cmd::dev_prevon:
            return "dev_prevon";
        case zvguic::cmd::dev_adtest:
            return "dev_adtest";
        case zvguic::cmd::dev_togdebug:
            return "dev_togdebug";
    }
    // Reached only by a value that matches no case. With no default above, compilers that check
    // enum switches can warn when a new command has no name here.
    return "nop";
}

/// Reach of a tap's ray, world units (the HUD's own).
constexpr float kTapReach = 1000;

ShellOptions shelloptions(const Settings& s) {
    return {.version = std::string(kAppVersion),
            .serviceHost = s.service_host,
            .shareMultiplier = s.share_multiplier,
            .packagePrefix = s.package_prefix,
            .bannerWidth = float(s.banner_width),
            .bannerHeight = float(s.banner_height),
            .menugames = {std::begin(kAllCollectionGames), std::end(kAllCollectionGames)}};
}

}  // namespace

// Members are built in the order the header declares them, and this list depends on it: cache_
// comes before services_, which is given it, and services_ before control_, whose id table borrows
// it. device_ is declared after control_, so the arguments here read the parameter `device`, not
// the member.
MinigamesApp::MinigamesApp(Scene& scene, Device& device, Renderer& renderer, const std::vector<GameRow>& extra)
    : scene_(scene),
      services_{.input = device.input,
                .ads = device.ads,
                .gamesService = device.games,
                .links = device.links,
                .cache = cache_,
                .random = device.random,
                .adPublisherKey = device.settings.ad_publisher_key,
                .debugPattern = device.settings.debug_pattern},
      control_(ShellServices{.scene = scene,
                             .store = device.store,
                             .web = device.web,
                             .resources = device.resources,
                             .log = device.log,
                             .random = device.random.random(),
                             .enginetime = [&clocks = device.clocks] { return clocks.engineTime(); },
                             .realtime = [&clocks = device.clocks] { return clocks.realTime(); },
                             .unixtime = [&clocks = device.clocks] { return clocks.unixTime(); }},
               shelloptions(device.settings), makegametable(services_, extra)),
      device_(device) {
    // A row's id is only a view, so the app keeps strings of its own for knowsGame(), valid even
    // when the caller's rows are gone.
    for (const GameRow& row : extra) extraids_.emplace_back(row.id);
    control_.iscachemaster = [this](GameObject o) { return cache_.ismaster(o); };
    // Both cameras draw into the same target, the main one first so that the GUI comes on top, and
    // the result is then copied to the window at the scene's screen size. The flag lets
    // drewFrame() report it.
    control_.rig.rendertexture = [this, &scene, &renderer](GameObject main, GameObject gui, RenderTexture& target) {
        renderer.renderCamera(scene, main, &target);
        renderer.renderCamera(scene, gui, &target);
        renderer.blit(target, scene.screenWidth, scene.screenHeight);
        drewframe_ = true;
    };
}

void MinigamesApp::frame() {
    // Cleared before the controller runs, so that a value set by the rendertexture hook during
    // this frame is still there when drewFrame() is asked.
    drewframe_ = false;
    control_.frame();
    adcard_.update(scene_, control_.rig.guicamo, device_.ads.card());
    if (pendinggame_.empty()) return;
    const ZevController* running = game();
    // A request waits, frame after frame, until the running game's bundle is
    // GameController::bundle and loading is over. Taking the id empties pendinggame_ before the
    // start, so one request makes one switch.
    if (running && running->pbundle() == GameController::bundle && !control_.isloading) {
        const std::string id = std::exchange(pendinggame_, {});
        control_.startgamename(id);
    }
}

bool MinigamesApp::knowsGame(const std::string& id) const {
    return hasbuiltingame(id) || std::find(extraids_.begin(), extraids_.end(), id) != extraids_.end();
}

// Answers for whichever game runs, so it can give an id while game() is null because that game is
// not a ZevController.
std::optional<std::string> MinigamesApp::gameId() const {
    if (!control_.thegame()) return std::nullopt;
    return control_.thegame()->pbundle();
}

const ZevController* MinigamesApp::game() const { return dynamic_cast<const ZevController*>(control_.thegame()); }

// Works by trial: it casts at candidate pixels as a tap would and lists an item only when a cast
// comes back to that same item. The list is empty with no framework game, while loading and while
// the game is quitting.
std::vector<TapTarget> MinigamesApp::buttons() const {
    std::vector<TapTarget> out;
    const ZevController* g = game();
    if (!g || control_.isloading || g->quitting()) return out;
    const CameraRig& rig = control_.rig;
    // Where a tap at this pixel lands: the GUI camera's layer first, then the world, as tap routing casts.
    auto landson = [&](Vec2 pixel) -> HudItemPtr {
        // A hit on the GUI layer ends the search even if it belongs to no listed item, so a GUI
        // collider in front hides the world behind it.
        auto hit = raycastFromCamera(scene_, rig.guicamo, pixel, kTapReach, CameraRig::kHudMask);
        if (!hit) hit = raycastFromCamera(scene_, rig.mcamo, pixel, kTapReach, CameraRig::kWorldMask);
        return hit ? g->hudstate.finditem(hit->object) : nullptr;
    };
    for (const HudItemPtr& item : g->hud.zvguilist) {
        if (!item->o || !item->o.activeInHierarchy() || isdeadgui(item.get())) continue;
        // Try the centre of each collider under the item's object until a tap there reaches the item.
        std::optional<Vec2> pixel;
        // A stack of objects still to look at, starting with the item's own; the walk stops at the
        // first pixel that works.
        std::vector<GameObject> pending{item->o};
        while (!pending.empty() && !pixel) {
            GameObject o = pending.back();
            pending.pop_back();
            for (const Collider& c : o.colliders()) {
                const Vec3 p = scene_.worldToScreenPoint(rig.guicamo, o.transformPoint(c.center));
                // A centre covered by another item fails this test, and the next collider gets its
                // turn.
                if (landson({p.x, p.y}) == item) {
                    pixel = Vec2(p.x, p.y);
                    break;
                }
            }
            // Testing activeSelf is enough here: the root was active in the hierarchy, and the
            // walk never goes below an inactive child.
            for (int i = 0; i < o.childCount(); ++i)
                if (o.child(i).activeSelf()) pending.push_back(o.child(i));
        }
        if (!pixel) continue;
        TapTarget t{.name = commandname(item->command), .pixel = *pixel, .game = {}};
        // Only items without a command get a name from their field. An item with the command
        // `close` is listed as "close" even if it is also button_preview_close, while a `nop` item
        // held in button_play becomes "button_play" whatever its comment says.
        if (item->command == zvguic::cmd::nop) {
            t.name = item->comment.empty() ? "item" : item->comment;
            for (const auto& [name, field] : kNamedItems)
                if (g->hud.*field == item) t.name = name;
        }
        // The game stays empty when the pages have no entry for the item's argument.
        if (item->command == zvguic::cmd::playnow || item->command == zvguic::cmd::download)
            if (const games* e = g->pages.entry(item->argument)) t.game = e->shortid;
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace mg
