/*
 * Drives a game from its deferred start through its frames. Start prepares settings and the screen
 * and zeroes the start phase; Update then advances that phase, and pseudostart brings up sound,
 * materials, the game and the HUD in that order. From then on a frame runs input, HUD routing, the
 * game's moxupdate, the end-of-round check, texts and the banner, in the order Update2 fixes.
 * quitting_ marks an exit or a switch of game and cuts the frame short. The ads, HUD, menu and
 * page parts work on state held here and reach the rest through the small forwarding methods.
 */
#include "framework/zev_controller.h"

#include "engine/components.h"
#include "engine/png.h"
#include "framework/zvi18n.h"
#include "platform/ads.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/links.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "shell/game_controller.h"
#include "shell/url_text.h"
#include "shell/zvg.h"

#include <cmath>
#include <ctime>

namespace mg {

namespace {

/// Seconds from 0001-01-01 to 1970-01-01, for the engine's reseeding from a date-time in 100 ns ticks.
constexpr int64_t kEpochOffsetSeconds = 62135596800;
/// 100 ns ticks in a second.
constexpr int64_t kTicksPerSecond = 10000000;

/// The low 32 bits of the local date-time `unixnow` in 100 ns ticks since 0001-01-01. Whole seconds and the
/// fraction are counted apart: a double holding all the ticks would lose the lowest seven bits of the seed.
uint32_t localticks(double unixnow) {
    // Rounding down rather than towards zero keeps the fraction at or above 0 for times before
    // 1970 too.
    const double floored = std::floor(unixnow);
    const std::time_t whole = std::time_t(floored);
    std::tm local{};
    localtime_r(&whole, &local);
    // tm_gmtoff turns UTC into local time, so a zone one hour ahead adds 3600 seconds before the
    // scaling to ticks.
    const int64_t seconds = int64_t(whole) + int64_t(local.tm_gmtoff) + kEpochOffsetSeconds;
    const int64_t ticks = seconds * kTicksPerSecond + int64_t((unixnow - floored) * double(kTicksPerSecond));
    return uint32_t(uint64_t(ticks));
}

/// How a debug line names a scene object.
std::string objectname(GameObject o) { return o ? o.name() : std::string("null"); }

}  // namespace

/// The framework's tap queue as the HUD's tap routing sees it.
class ZevController::HudTaps final : public TapQueue {
public:
    // Holds a reference, so the TapInput must outlive this adapter.
    explicit HudTaps(TapInput& input) : input_(input) {}
    bool empty() const override { return input_.tapatlist.empty(); }
    // Needs a tap in the queue, as popfirst does: callers test empty() first, because front and
    // pop_front on an empty deque are undefined.
    Vec2 firstscreenpos() const override { return input_.tapatlist.front().screenpos; }
    void popfirst() override { input_.tapatlist.pop_front(); }
    // Clearing the press bit also stops the gesture timing, so a click the HUD has used does not
    // turn into a hold or a release for the game.
    void consumed() override { input_.clicktype = 0; }

private:
    TapInput& input_;
};

// The parts receive references to this object's own state, playtime and materials, and the ads
// callbacks capture this. The controller therefore has to stay at one address and outlive whatever
// calls those callbacks.
ZevController::ZevController(const ZevContext& c)
    : control(c.control),
      services(c.services),
      fontq(c.services.cache),
      materials(c.services.random.random()),
      shapes(c.control.services().scene, atlas, materials),
      texts(c.control.services().scene, c.services.cache, fontq, materials.material_gui0),
      sound(c.control.progress.setting_sfxmute),
      ads(AdServices{.flags = c.control.ads,
                     .store = c.control.services().store,
                     .provider = c.services.ads,
                     .gamesService = c.services.gamesService,
                     .progress = c.control.progress,
                     .state = state,
                     .playtime = playtime,
                     .log = c.control.services().log,
                     .zvdebug = c.control.zvdebug,
                     .beacon = [this](const std::string& x) { appbeamps(x); },
                     .online = [this] { return control.services().web.reachable(); }}),
      hud(HudContext{.scene = c.control.services().scene,
                     .rig = c.control.rig,
                     .banner = c.control.banner,
                     .text = texts,
                     .shapes = shapes,
                     .materials = materials,
                     .state = state,
                     .actions = *this}),
      menus(hud, c.control),
      pages(hud, *this, c.control),
      hudstate(hud, pages, *this, c.control) {
    // The registry's switches, as this game finds them.
    services.cache.nocache = zvg::nocache;
    texts.optimize2dmesh = zvg::optimize2dmesh;
}

ZevController::~ZevController() = default;

// ------------------------------------------------------------------------------------------------ hooks

bool ZevController::iscollection() const { return zvg::iscollection; }

bool ZevController::isprimary() const { return pbundle() == GameController::bundle; }

// Runs before preset(), so that the theme starts from the defaults and what preset() sets on it is
// kept.
void ZevController::presetpreset() { theme = ThemeColors{}; }

// ------------------------------------------------------------------------------------------- life cycle

double ZevController::now() const { return control.now; }

// Does the part of the start that needs no scene objects from the game; the heavier part waits for
// pseudostart, which the staged start runs from Update.
void ZevController::Start() {
    control.startphase = 0;
    zvdebug("XXxXXXX ispreview:" + bool_text(control.ispreview()));
    zvdebug("XXxXXXX iscollection:" + bool_text(iscollection()));
    presetpreset();
    preset();
    control.rig.checkdim(screen);
    ads.startads(services.adPublisherKey);
    zvi18n::mylang = zvi18n::lang::eng_us;
    zvdebug("Start()");
    control.loadsettings();
    appbeamps("&f=pstartA");
    appbeamps("&f=pstartB");
    // Zeroed once more after the calls above, so the next Update enters phase 1 whatever they did
    // to the counter.
    control.startphase = 0;
    zvdebug("~Start()");
}

void ZevController::Update() {
    const double t = control.services().realtime();
    const double gap = t - clocks.ptwt;
    // The gap is taken from real time between two Update calls, so it shows a stall of the whole
    // loop. A long one is reported and buys another second of drawing.
    if (gap > kStallSeconds) {
        happenmore(1);
        zvdebug("TERRIBLE TIME " + floattext(float(gap)));
        appbeamps("&f=timedet&tt=" + floattext(float(gap)));
    }
    clocks.ptwt = t;
    control.rig.checkdim(screen);
    Update2();
}

// The order matters: input comes before the game so it sees this frame's taps, and the round check
// comes after the game so a win is handled in the frame it happens.
void ZevController::Update2() {
    clocks.countframe(control.unixtimenow(), control.rig.rendcnt);
    control.now = control.services().enginetime();
    // Ends the step at once, before input, game or HUD work is done for this frame.
    if (services.input.backPressed()) {
        quitting_ = true;
        return;
    }
    // False during the first start phase, when neither the game nor the HUD exists yet.
    if (!stagedstart()) return;
    xonupdate();
    pauseclocks();
    hudstate.checkothergames();
    // gotogame sets this flag when another game is chosen during the calls above; the old game
    // must then not be updated or drawn further.
    if (quitting_) return;
    ads.sometimes(now());
    // Runs ahead of moxupdate, so lives or coins the game changes in this frame are saved in the
    // next one.
    if (livescheck.checklives(control.progress, pbundle(), control.unixtimenow()))
        zvdebug("saving life information lives:" + std::to_string(control.progress.lives) +
                " coins:" + std::to_string(control.progress.coins));
    ads.endofvideo(now());
    moxupdate();
    gameoverchanges();
    // Comes after the HUD and the game have had their chance at the queue, so a tap is dropped
    // only once both have passed it over.
    input.trimtaps();
    xafterupdate();
    RequestBanner();
    control.rig.setrender(draw, now(), [this] { control.maybeclean(); });
}

// Start leaves the phase at 0. The first Update makes it 1 and returns false; the second makes it
// 2, runs pseudostart and lets the frame go on; the third makes it 3, and later calls return at
// the first test.
bool ZevController::stagedstart() {
    if (control.startphase > 2) return true;
    const int phase = ++control.startphase;
    zvdebug("startphase entry " + std::to_string(phase));
    if (phase == 2) pseudostart();
    zvdebug("startphase end " + std::to_string(phase));
    return phase >= 2;
}

// Builds the game in dependent steps: the HUD root and sound first, then materials and prefabs in
// xonstart, then the game's own moxstart, and the HUD and pages last. Moving moxstart ahead of
// xonstart would leave it without materials.
void ZevController::pseudostart() {
    const std::string ids = "call pbundle:" + pbundle() + " pbundleroot:" + pbundleroot();
    zvdebug("TC4");
    zvdebug("PSEUDOSTART bundle:" + ids);
    Store& store = control.services().store;
    // Sets the reference time to now before the first activity call, which then measures a gap of
    // 0. Otherwise the engine time elapsed since launch could be counted as play.
    playtime.lastuserdidsomething = now();
    playtime.unflushedactivity = 0;
    playtime.userdidsomething(now(), store);
    control.rig.mcam().backgroundColor = {0, 0, 0, 1};
    hud.preparehudroot();
    zvdebug("TC5");
    zvdebug("dynga");
    zvdebug("dynga2");
    const GameObject owner = control.services().scene.find("GameController");
    zvdebug("GameController:" + objectname(owner));
    zvdebug("creating gostr");
    // The owner may be null when the scene has no such object; the clips are loaded all the same.
    sound.load(owner);
    zvdebug("aus:" + objectname(sound.aus));
    xonstart();
    zvdebug("calling moxstart");
    zvdebug("btw bundle:" + ids);
    // Cleared ahead of moxstart, so that a game which sets these flags there keeps its choice.
    control.ads.ad_anytime_incent = false;
    control.ads.ad_anytime_inter = false;
    moxstart();
    const PromoPage page =
        ads.maybepromo(now(), control.ispreview(), iscollection() && !isprimary(), control.unixtimenow(), pbundle());
    // The last argument is 1 for the rating page and 0 for another promotion.
    if (page != PromoPage::none) pages.nextpage(pages.defaultwithpreview, true, page == PromoPage::rating ? 1 : 0);
    // In a collection the primary bundle opens the page for choosing a game, while a member game
    // goes to the ads step instead. A single game does neither.
    if (iscollection()) {
        if (isprimary())
            pages.openchoice();
        else
            ads.makememoney(now(), control.catalogue.g_flags());
    }
    zvdebug("called moxstart");
    // Built after moxstart, so the menus can reflect what the game has set up.
    hud.buildhud(menus.menubuilders());
    zvdebug("TC1");
    pages.createothergames();
    zvdebug("TC2");
    control.finishedloading();
    zvdebug("end pseudostart");
}

void ZevController::xonstart() {
    appbeamps("&f=pstartC");
    zvdebug("xonstart+");
    zvdebug("finding shaders");
    // The debug hooks go in before the shaders are looked up and the atlas is built, so lines from
    // those steps reach the log too.
    materials.zvdebug = [this](const std::string& line) { zvdebug(line); };
    atlas.zvdebug = materials.zvdebug;
    atlas.normalqual = normalqual;
    materials.findshaders(control.services().log);
    // The first callback adds the game's own materials. The second makes the prefabs and has to
    // publish the atlas material beforehand, since they pick it up while being built.
    materials.remakematerials(
        atlas, theme, [this] { makeMaterials(); },
        [this] {
            // The builders' mesh objects wear the new atlas from the templates on.
            control.material = atlas.material;
            makePrefab();
        });
    control.material = atlas.material;
    control.banner.material_adblock = materials.material_adblock;
    shapes.makecubemeshes();
    // Seeds from the local clock before moxstart runs, so the game's random draws there differ
    // from launch to launch.
    services.random.reseed(localticks(control.services().unixtime()));
    // These two need the shaders that findshaders has looked up above.
    simplenonbumped = std::make_shared<Material>(materials.shader_textured);
    simplebumped = std::make_shared<Material>(materials.shader_textured_bumped);
    zvdebug("xonstart a1");
    appbeamps("&f=start");
    zvdebug("xonstart-");
}

// Flushes before reading the total, so the quit beacon includes the whole seconds of this session;
// a remaining fraction of a second is not stored.
void ZevController::mydestructor() {
    Store& store = control.services().store;
    playtime.flushuserdid(store);
    appbeamps("&f=quit&pt=" + std::to_string(store.getInt("activitys")));
}

int ZevController::getplaytime() { return playtime.getplaytime(control.services().store); }

// ---------------------------------------------------------------------------------------------- frame

void ZevController::xonupdate() {
    // Read again although Update2 has just done so: in the frame that runs pseudostart, loading
    // has taken time in between.
    control.now = control.services().enginetime();
    const Scene& scene = control.services().scene;
    const ScreenMetrics metrics{float(scene.screenWidth), float(scene.screenHeight), scene.screenDpi};
    const bool contact = input.read(services.input, metrics, now(), control.banner.bannerheight, bannermul);
    if (input.mousetap) zvdebug("add tapatlist ctapat");
    // The rig takes the usable size, not the full screen, and the banner geometry is later worked
    // out from these same values.
    control.rig.scrwidth = input.usable.scrwidth;
    control.rig.scrheight = input.usable.scrheight;
    control.rig.gui_hor = input.usable.gui_hor;
    // contact leaves out the mouse button read at the end of input.read. A contact counts as
    // activity and keeps drawing going for another 0.05 seconds.
    if (contact) {
        playtime.userdidsomething(now(), control.services().store);
        happenmore(0.05);
    }
    // Taps feed the debug pattern only while the pause menu button is active, so normal play does
    // not move the register. The tap is looked at here and left for the HUD.
    if (hud.button_pausemenu && hud.button_pausemenu->active && !input.tapatlist.empty()) {
        const bool matched = input.shifttapper(services.debugPattern);
        const Vec2 p = input.tapatlist.front().normalpos;
        zvdebug("inpause " + std::to_string(input.tapper) + "//" + floattext(p.x) + ":" + floattext(p.y));
        if (matched) setdebug(!dodebug());
    }
    if (services.ads.card().showing) input.tapatlist.clear();  // an ad covers the screen: its taps are its own
    // Lives on the stack for this one call, so handlegui must not keep a reference to it.
    HudTaps taps(input);
    hudstate.handlegui(taps);
}

// The flag is true when a menu is open over a round still in play; a menu opened after the round
// has ended does not count as a pause.
void ZevController::pauseclocks() { clocks.advance(now(), hud.inmenu && state.gameover == gamestate::playing); }

// Acts on a change of state by comparing with lgameover, the state handled last. Calling it again
// with the same state does nothing, so an end panel is raised once per round.
void ZevController::gameoverchanges() {
    const int g = state.gameover;
    if (g == lgameover) return;
    // Statistics go out when a round starts or ends: playing to won and won to playing both
    // qualify, won to lost does not.
    if (g == gamestate::playing || lgameover == gamestate::playing) {
        control.recalcstats();
        const PlayRecord& record = control.progress.record;
        appbeamps("&lgameover=" + std::to_string(lgameover) + "&gameover=" + std::to_string(g) +
                  "&ps=" + std::to_string(playtime.playseconds) + "&w100=" + std::to_string(record.W.n100) +
                  "&r100=" + std::to_string(record.R.n100));
    }
    // A new round leaves the last end panel behind: its close button would otherwise swallow the next tap.
    if (g == gamestate::playing) hud.menu_won = false;
    if (g == gamestate::won || g == gamestate::lost) {
        menus.ongameover(text_won(), text_gameover());
        ads.MaybeShowInterstitial(now(), false);
    }
    // Updated after the beacon, which reports the old and the new state together.
    lgameover = g;
    if (g == gamestate::playing) control.maybeclean();
}

// Rebuilds the text object only when the string differs from the one shown last, as making a text
// mesh each frame would be wasteful. The old object is destroyed before its handle is overwritten;
// afterwards nothing here could reach it.
void ZevController::showtext(const HudItemPtr& slot, const std::string& text, std::string& shown) {
    if (text == shown) return;
    shown = text;
    if (!slot) return;
    hdestroy(slot->o);
    slot->o = texts.GOstring(text);
    slot->replace = true;
    hud.fixparenthud(*slot);
}

void ZevController::xafterupdate() {
    if (quitting_) return;
    // An open menu blanks the centre text. Since the empty string is then what was shown last,
    // closing the menu counts as a change and brings the text back.
    showtext(hud.button_center, hud.inmenu ? std::string() : state.strcenter, strcenter_last);
    showtext(hud.button_topright, state.strtopright, strtopright_last);
    showtext(hud.button_topleft, state.strtopleft, strtopleft_last);
    // Unlike the other three, an empty string here leaves the previous text standing.
    if (!state.strtopcenter.empty()) showtext(hud.button_topcenter, state.strtopcenter, strtopcenter_last);
    hud.sethud();
    CameraRig& rig = control.rig;
    // The light is turned only when the wanted rotation differs from the one applied last.
    if (rig.lightq != rig.llightq) {
        rig.plighto.setRotation(rig.lightq);
        rig.llightq = rig.lightq;
    }
    hudstate.handlecoinsetc();
    hudstate.activategui();
    hud.positiongui(now(), clocks.diffr);
}

// Rebuilds the banner backing when the padding or the usable screen has changed. Those values are
// kept as the key of the last build, so a new value that should trigger a rebuild has to be added
// both to the test and to the copies below it.
void ZevController::RequestBanner() {
    BannerGeometry& b = control.banner;
    const CameraRig& rig = control.rig;
    if (b.bpadsize == b.padsize && b.xadsize == b.bxadsize && b.yadsize == b.byadsize &&
        b.bscrheight == rig.scrheight && b.bscrwidth == rig.scrwidth)
        return;
    b.bpadsize = b.padsize;
    b.bxadsize = b.xadsize;
    b.byadsize = b.yadsize;
    b.bscrheight = rig.scrheight;
    b.bscrwidth = rig.scrwidth;
    hdestroy(b.ZVBANNER);
    const float dpi = control.services().scene.screenDpi;
    // A 320 by 50 banner at 320 dpi is 640 by 100 pixels. The radius is then 10, and the mesh is
    // made 650 by 110.
    const float bw = b.bannerwidth * dpi / 160, bh = b.bannerheight * dpi / 160;
    const float r = std::min(bw, bh) / 10;
    b.ZVBANNER = shapes.MakeRoundBorderFilled(bw + r, bh + r, r, 10);
    b.ZVBANNER.setSharedMaterial(b.material_adblock);
    // It stays on the world layer under the HUD root, so the main camera draws it: hence the factor HUDSCALE,
    // which undoes the root's scale for that camera.
    b.ZVBANNER.setParent(rig.ZVHUD, false);
    // HUD units per pixel. With gui_width 5 and scrwidth 1000 it is 0.005, so the 110 pixel mesh
    // height pushes y out by 0.55 and the stored width becomes 3.25.
    const float d = rig.gui_width / rig.scrwidth;
    float y = rig.gui_height + (bh + r) * d;
    // The same distance measured downwards, for a banner at the bottom edge.
    if (b.adsonbottom) y = -y;
    b.ZVBANNER.setLocalRotation(Quat(1, 0, 0, 0));
    b.ZVBANNER.setLocalPosition({0, zvg::HUDSCALE * y, 0});
    b.ZVBANNER.setLocalScale({zvg::HUDSCALE * d, zvg::HUDSCALE * d, 1});
    b.bannerwidthnorm = (bw + r) * d;
}

// ------------------------------------------------------------------------------------------- services

void ZevController::gotogame(const std::string& id) {
    zvdebug("gotogame " + id);
    if (quitting_) return;
    // Set before the switch begins, so a second request, even one made while startgamename runs,
    // is turned away and the first choice stands.
    quitting_ = true;
    control.startgamename(id);
}

// Passes on real changes only, so repeating the current setting has no effect.
void ZevController::setdebug(bool on) {
    if (on != control.zvdebug.dodebug()) control.setdebug(on);
}

std::string ZevController::sharepayload() { return control.sharepayload(float(clocks.nowg), getshareamp()); }

void ZevController::share() {
    appbeamps("&f=share");
    const std::string payload = sharepayload();
    zvdebug("shareurl:" + payload);
    const std::string link = control.sharelink(payload);
    if (!link.empty()) services.links.open(link);  // no service host: nowhere to share to
}

void ZevController::appbeamps(const std::string& x) { control.appbeamps(x); }

void ZevController::happenmore(double seconds) { control.rig.happenmore(draw, now(), seconds); }

// A game without worlds reports each one as open. Otherwise world 3 is open once the local value
// "unlocked_3" is above 0, which unlockword(3) sets.
bool ZevController::isworldunlocked(int n) const {
    return !state.is_worlds || control.loadlocalint("unlocked_" + std::to_string(n)) > 0;
}

void ZevController::unlockword(int n) { control.setlocalint("unlocked_" + std::to_string(n), 1); }

void ZevController::hdestroy(GameObject o) { ZevBase::hdestroy(o); }

bool ZevController::dodebug() const { return control.zvdebug.dodebug(); }

// currqual changes after forcequal returns, so the old level can still be read while the new one
// is being applied.
void ZevController::setqual(int newqual) {
    if (newqual == currqual) return;
    forcequal(newqual);
    currqual = newqual;
}

// Flips the flag, so a second call undoes the first.
void ZevController::removebanners() { control.banner.bannerinscreen = !control.banner.bannerinscreen; }

// Runs for both gaining and losing focus; the beacon's last digit tells them apart.
void ZevController::onfocus(bool hasFocus) {
    appbeamps(std::string("&f=afocus&focus=") + (hasFocus ? "1" : "0"));
    control.maybeclean();
}

void ZevController::onpause(bool pauseStatus) {
    appbeamps(std::string("&f=apause&pause=") + (pauseStatus ? "1" : "0"));
    control.maybeclean();
}

std::string ZevController::thisgamename() { return control.thisgamename(); }

bool ZevController::ispreview() { return control.ispreview(); }

void ZevController::zvdebug(const std::string& line) { control.zvdebug(line); }

// Counts the time up to now, stores the whole seconds and drops the rest: with 7.6 seconds
// unflushed, 7 are stored and 0.6 is discarded, so the next count starts from zero.
void ZevController::flushactivity() {
    Store& store = control.services().store;
    playtime.userdidsomething(now(), store);
    playtime.flushuserdid(store);
    playtime.unflushedactivity = 0;
}

void ZevController::openurl(const std::string& url) { services.links.open(url); }

// Returns null for an unknown name and for data that is not a PNG, so callers have to check the
// result.
TexturePtr ZevController::loadtexture(const std::string& name) {
    // Built-in pictures are kept in the build cache; a name without a picture gives none. A picture is decoded at
    // its first draw, side by side with the others drawn first in that frame (see the renderer): the collection's
    // icons, built into a page that a launch straight into a game never shows, then cost nothing.
    return services.cache.GetFromCache<TexturePtr>("texture:" + name, [&]() -> TexturePtr {
        auto bytes = Resources::builtin().find(name);
        if (!bytes) return nullptr;
        TexturePtr texture = readPngWhenNeeded(*bytes);
        if (!texture) {
            control.services().log.warn("built-in picture {} is not a PNG", name);
            return nullptr;
        }
        texture->name = name;
        texture->mipmaps = true;
        // An icon is drawn a few dozen pixels wide: its full 512 x 512 level would be sampled only on a screen
        // where it stood over 360 pixels wide.
        texture->unseenLevels = 1;
        texture->readable = false;  // nothing reads a picture back: its pixels leave the CPU at its upload
        return texture;
    });
}

// Only fills the cache, which is why the results are ignored; decoding still waits for the first
// draw.
void ZevController::preloadtextures(const std::vector<std::string>& names) {
    for (const std::string& name : names) loadtexture(name);
}

}  // namespace mg
