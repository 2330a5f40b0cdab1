/*
 * Drives the walking game around the rules object `world`, which calls back through WalkerScene
 * for tile objects, sounds and coins. An update copies the framework's game state into the rules,
 * lets them handle taps, walking and tile events, and copies score and state back. The figure is
 * then posed in a fixed order: the body sits on the feet's midpoint, the steps choose foot targets
 * from the body, and the legs move the feet and hang the limbs between the joints. The camera
 * comes last and scrolls the tile window, which also fills it for a new round.
 */
#include "games/arcade/moxd/moxd_controller.h"

#include "assets/r.h"
#include "assets/sound_synthesis.h"
#include "games/arcade/hud_hits.h"
#include "hud/steering.h"
#include "platform/device.h"
#include "shell/game_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mg::arcade {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr double kDrownSeconds = 1;  // from the splash to the end panel

/// Odd hashes among the six of m .. m + 5: per-sample noise in 0..6.
int hashbits(int m) {
    // Neighbouring m share five of their six hashes, so the count moves by at most 1 from one
    // sample to the next and the noise comes out smoothed.
    int n = 0;
    for (int k = 0; k < 6; ++k) n += r::qhash(m + k, 0) & 1;
    return n;
}

/// The volume factor of the gem and water sounds: a half-sine swell.
float swell(int n, int N) { return std::max(0.0f, std::sin(kPi * (float(n) / float(N)))); }

/// The rising (or falling) tone of the gem and water sounds, under its swell.
float glide(int n, int N, bool rising) {
    const float part = float(n) / float(N);
    // f multiplies the time from mid-clip, so the pitch heard is the slope of the phase, not f.
    // Rising, f runs from 440 to 1320, yet the slope is 1760 * n / N Hz: 0 at the start, 880 in
    // the middle, 1760 at the end. Falling runs the other way.
    const float f = 880 * std::max(0.0f, rising ? part : 1 - part) + 440;
    return swell(n, N) * std::sin(f * 2 * kPi * float(n - N / 2) / float(kSampleRate));
}

/// The debug line before a generator fills its block.
void blockline(int pos, int totlen, size_t len, const MoxDController::SoundDebug& debug) {
    if (debug)
        debug("pos:" + std::to_string(pos) + " len:" + std::to_string(len) + " " + std::to_string(pos + int(len)) +
              "/" + std::to_string(totlen));
}

/// The debug line after it: the last sample's index n, n / N and volume factor.
void lastline(int n, int totlen, float volume, const MoxDController::SoundDebug& debug) {
    if (debug)
        debug("lpos:" + std::to_string(n) + " lpart:" + std::to_string(float(n) / float(totlen)) +
              " lvol:" + std::to_string(volume));
}

}  // namespace

MoxDController::MoxDController(const ZevContext& context)
    : ZevController(context), scene(context.control.services().scene), world(*this, context.services.random.random()) {}

void MoxDController::preset() { theme.guiprimary = {0, 0, 0.25f, 0.75f}; }

// ------------------------------------------------------------------------------------------ sounds

void MoxDController::mksoundstep(int pos, int totlen, std::span<float> data) {
    for (size_t i = 0; i < data.size(); ++i) {
        const int n = pos + int(i);
        // Counts of 0 to 3 give zero or less and are cut to silence; 4, 5 and 6 give about 0.33,
        // 0.67 and 1. That leaves short bursts under a half-sine envelope.
        data[i] = std::sin(kPi * float(n) / float(totlen)) * std::max(0.0f, 2.0f * float(hashbits(n)) / 6 - 1);
    }
}

void MoxDController::mksoundgem(int pos, int totlen, std::span<float> data, const SoundDebug& debug) {
    blockline(pos, totlen, data.size(), debug);
    for (size_t i = 0; i < data.size(); ++i) data[i] = glide(pos + int(i), totlen, true);
    const int last = pos + int(data.size()) - 1;
    lastline(last, totlen, swell(last, totlen), debug);
}

void MoxDController::mksoundtree(int pos, int totlen, std::span<float> data, const SoundDebug& debug) {
    blockline(pos, totlen, data.size(), debug);
    auto volume = [totlen](int n) { return 1 - float(n) / float(totlen); };
    for (size_t i = 0; i < data.size(); ++i) {
        const int n = pos + int(i);
        data[i] = volume(n) * std::max(0.0f, 2.0f * float(hashbits(n / 8)) / 6 - 1);
    }
    const int last = pos + int(data.size()) - 1;
    lastline(last, totlen, volume(last), debug);
}

void MoxDController::mksoundwater(int pos, int totlen, std::span<float> data, const SoundDebug& debug) {
    blockline(pos, totlen, data.size(), debug);
    for (size_t i = 0; i < data.size(); ++i) data[i] = glide(pos + int(i), totlen, false);
    const int last = pos + int(data.size()) - 1;
    lastline(last, totlen, swell(last, totlen), debug);
}

void MoxDController::makeMaterials() {
    const SoundDebug debug = [this](const std::string& line) { zvdebug(line); };
    // The callback borrows gen and debug by reference, so it is good only for calls made while
    // clip runs.
    auto clip = [&](void (*gen)(int, int, std::span<float>, const SoundDebug&), int samples) {
        return std::make_shared<AudioClip>(
            mono44k([&](int pos, int totlen, std::span<float> data) { gen(pos, totlen, data, debug); }, samples));
    };
    snd_step = std::make_shared<AudioClip>(mono44k(mksoundstep, 250));
    snd_gem = clip(mksoundgem, 10000);
    snd_tree = clip(mksoundtree, 10000);
    snd_water = clip(mksoundwater, 40000);

    auto flat = [this](float r, float g, float b) { return materials.colormaterial(r, g, b, 0); };
    mat_oops = flat(0, 0.2f, 0.5f);
    mat_oops2 = flat(0, 0.2f, 0.7f);
    mat_oops3 = flat(0, 0.2f, 0.3f);
    x1 = flat(0.7f, 0.7f, 0.7f);
    x2 = flat(0.75f, 0, 0.75f);
    x22 = flat(0.8f, 0.6f, 0.8f);
    x3 = flat(0.15f, 0.5f, 0.15f);
    x4 = flat(0.45f, 0.45f, 0.12f);
    purp = flat(0.3f, 0.8f, 1);
    colorpant = flat(1, 0.6f, 0.8f);
    colorbelt = flat(0.3f, 0.3f, 0.3f);
    white = flat(0.7f, 0.7f, 0.7f);
    black = flat(0.2f, 0.2f, 0.2f);
    colorshoe = flat(1, 0.6f, 0.8f);
    colorlip = flat(0.5f, 0.1f, 0.3f);
}

// ------------------------------------------------------------------------------------------ models

GameObject MoxDController::sphere(GameObject parent, Vec3 position, Vec3 scale, const MaterialPtr& material) {
    GameObject o = scene.createPrimitive(PrimitiveType::Sphere);
    o.removeAllColliders();
    o.setSharedMaterial(material);
    // With a parent, the position and scale below are in the parent's units: a hip at y -0.3 under
    // a body stretched by 1.25 lies 0.375 below that body's centre.
    if (parent) o.setParent(parent, false);
    o.setLocalPosition(position);
    o.setLocalScale(scale);
    return o;
}

void MoxDController::makeplayer() {
    auto tile = [this](Vec3 size, float slant, const MaterialPtr& m) {
        GameObject o = shapes.MakeCubeCut(size.x, size.y, size.z, slant);
        o.setSharedMaterial(m);
        o.setActive(false);
        return o;
    };
    const float b = WalkerRules::btrams, c = WalkerRules::ctrams;
    baseobj = tile({1, b, 1}, 0.1f, x1);
    collobj = tile({1, c, 1}, 0.25f, x2);
    collobj2 = tile({1, c, 1}, 0.25f, x22);
    oopsobj = tile({1, b, 1}, 0, mat_oops);
    oopsobj2 = tile({1, b, 1}, 0, mat_oops2);
    oopsobj3 = tile({1, b, 1}, 0, mat_oops3);
    blockobj = tile({0.5f, b - 0.5f, 0.5f}, 0.16f, x4);
    GameObject crown = shapes.MakeCubeCut(1, 1, 1, 0.15f);
    crown.setSharedMaterial(x3);
    crown.setParent(blockobj, false);
    crown.setLocalPosition({0, (b - 0.5f) * 0.5f, 0});
    // The order has to match the numbers tiletemplate() returns, and each entry needs a material
    // of its own, because destroytile() finds the template by material. collobj2 stays out, so
    // collected gems are not kept as spares.
    tiletemplates = {baseobj, collobj, blockobj, oopsobj, oopsobj2, oopsobj3};

    const float L = maxleglen;
    const Vec3 body{1, 1.25f, 1}, eye{0.5f}, cover{0.51f}, lip{0.25f, 0.1f, 0.5f}, joint{0.35f},
        stick{0.15f, 0.85f, 0.15f};
    player = scene.create("player");
    player1 = sphere(player, {0, L - 0.25f, 0}, body, purp);
    sphere(player, {0, L - 0.45f, 0}, body, colorbelt);
    player2 = sphere(player, {0, L - 0.5f, 0}, body, colorpant);
    leye = sphere(player1, {0.3f, 0.2f, 0.2f}, eye, white);
    reye = sphere(player1, {0.3f, 0.2f, -0.2f}, eye, white);
    sphere(player1, {0.26f, 0.24f, 0.2f}, cover, purp);
    sphere(player1, {0.28f, 0.22f, 0.2f}, cover, black);
    sphere(player1, {0.26f, 0.24f, -0.2f}, cover, purp);
    sphere(player1, {0.28f, 0.22f, -0.2f}, cover, black);
    sphere(leye, {0.33f, 0, 0}, eye, black);
    sphere(reye, {0.33f, 0, 0}, eye, black);
    sphere(player1, {0.39f, 0, 0}, lip, colorlip);
    sphere(player1, {0.39f, -0.05f, 0}, lip, colorlip);
    sphere(player1, {0.39f, 0.1f, 0}, Vec3(0.25f), purp);
    sphere(player1, {0, 0.4f, 0.4f}, {0.25f, 0.65f, 0.5f}, purp);
    sphere(player1, {0, 0.4f, -0.4f}, {0.25f, 0.65f, 0.5f}, purp);
    playerlhip = sphere(player2, {0, -0.3f, 0.3f}, joint, purp);
    playerrhip = sphere(player2, {0, -0.3f, -0.3f}, joint, purp);
    playerlknee = sphere(player2, {0, -0.3f, 0.3f}, joint, purp);
    playerrknee = sphere(player2, {0, -0.3f, -0.3f}, joint, purp);
    playerlleg = sphere(player2, {0, -1, 0.2f}, stick, purp);
    playerrleg = sphere(player2, {0, -1, -0.2f}, stick, purp);
    playerlthigh = sphere(player2, {0, -1, 0.2f}, stick, purp);
    playerrthigh = sphere(player2, {0, -1, -0.2f}, stick, purp);
    // The feet have no parent, so a planted foot keeps its place while the body moves and turns
    // above it.
    playerlfoot = sphere({}, {0, -1, 0.4f}, {0.45f, 0.25f, 0.45f}, colorshoe);
    playerrfoot = sphere({}, {0, -1, -0.4f}, {0.45f, 0.25f, 0.45f}, colorshoe);
}

int MoxDController::tiletemplate(ttype kind, int shade) {
    switch (kind) {
        case ttype::floor:
            return 0;
        case ttype::yellow:
            return 1;
        case ttype::tree:
            return 2;
        default:
            return 3 + std::clamp(shade, 0, 2);
    }
}

GameObject MoxDController::maketile(ttype kind, int shade, Vec3 p) {
    const int k = tiletemplate(kind, shade);
    GameObject o;
    // The pop is the loop's step, so it also runs after a hit: the handle taken leaves the list,
    // and empty or destroyed handles are dropped on the way.
    for (auto& spare = sparetiles[size_t(k)]; !o && !spare.empty(); spare.pop_back())
        if (spare.back() && !spare.back().destroyed()) o = spare.back();
    if (!o) o = scene.instantiate(tiletemplates[size_t(k)]);
    o.setActive(true);
    o.setLocalPosition(p);
    o.setLocalScale(Vec3(1));
    return o;
}

void MoxDController::destroytile(GameObject o) {
    // A tile shares its template's material; a collected gem's object copies none of the templates, and goes.
    const MaterialPtr material = o.sharedMaterial();
    const auto t = std::find_if(tiletemplates.begin(), tiletemplates.end(),
                                [&](GameObject tmpl) { return tmpl.sharedMaterial() == material; });
    if (t == tiletemplates.end()) {
        scene.destroy(o);
        return;
    }
    o.setActive(false);
    sparetiles[size_t(t - tiletemplates.begin())].push_back(o);
}

void MoxDController::settileheight(const cpos& c) {
    GameObject o = c.go;
    if (!o) return;
    const Vec3 p = o.localPosition();
    o.setLocalPosition({p.x, c.z, p.z});
}

GameObject MoxDController::replaceobj(GameObject o, GameObject ins) {
    // The copy takes the old object's position, so a collected gem goes on sinking from the height
    // it had. The old object does not join the spare lists.
    GameObject copy = scene.instantiate(ins);
    copy.setActive(true);
    copy.setPosition(o.position());
    copy.setLocalScale(o.localScale());
    ZevController::hdestroy(o);
    return copy;
}

void MoxDController::collectgem(cpos& c) { c.go = replaceobj(c.go, collobj2); }

void MoxDController::gemmed() {
    control.progress.coins += 1;
    sound.playsound(snd_gem);
}

// ------------------------------------------------------------------------------------------- frame

void MoxDController::moxstart() {
    state.score_enabled = true;
    control.progress.coins_enabled = true;
    // The templates must exist before tiles are asked for. newgame() itself makes none; the first
    // followwithcamera() fills the window.
    makeplayer();
    world.newgame();
}

void MoxDController::moxupdate() {
    world.gameover = state.gameover;
    const float diffg = float(clocks.diffg);
    state.want_share = true;
    world.handlefall(diffg);
    happenmore(1);
    if (handlebuttons()) return;
    if (world.gameover == gamestate::wonending && clocks.nowg > world.gameovertime + kDrownSeconds) {
        world.gameover = gamestate::won;
    }
    // However many taps arrived this frame, the walker turns once; clearing the list keeps them
    // from counting again.
    if (!input.tapatlist.empty()) {
        world.turnontap();
        input.tapatlist.clear();
    }
    // This must follow the tap and precede the walk, or the walker would go one more frame the old
    // way. A bounce in entertile() therefore takes effect next frame.
    world.setdirs();
    if (world.gameover == gamestate::playing) world.walk(diffg);
    world.face(diffg);
    world.entertile(clocks.nowg);
    state.score = world.score;
    state.gameover = world.gameover;
    body();
    steps();
    legs();
    followwithcamera();
}

// True ends the frame early, without walking, posing or scrolling. Starting a round does not by
// itself, so the same update goes on to fill its window.
bool MoxDController::handlebuttons() {
    if (takehit(hud.button_play)) {
        zvdebug("playtime" + std::to_string(state.gameover));
        world.gameover = state.gameover = gamestate::playing;
        world.newgame();
        state.score = world.score;
    }
    if (takehit(hud.button_share)) {
        share();
        return true;
    }
    if (takehit(hud.button_toplist)) {
        control.services().log.debug("xz HODOR");
        return true;
    }
    return false;
}

void MoxDController::body() {
    const Vec3 m = (world.feet[0] + world.feet[1]) * 0.5f;
    player.setLocalPosition({world.playpos.x, m.y, world.playpos.y});
    player.setLocalScale(Vec3(1));
    // newgame() puts the feet at x and z 0, away from the start tile; the very first frame moves
    // them to the walker. In later rounds the leg-length limit in legs() pulls them in.
    if (!initedstuff) {
        world.feet[0] = world.feet[1] = player.localPosition();
        initedstuff = true;
    }
    // The player already has the midpoint's height, so for a root object l is horizontal. An
    // offset of 0.1 between feet and body tilts the figure by 3 degrees.
    const Vec3 l = m - player.position();
    const Quat tilt = eulerToQuat({-30 * l.z, 0, 30 * l.x});
    const float f = 90.0f * float(world.direction) * kPi / 180;
    const Vec3 d = world.feet[1] - world.feet[0];
    // The left-to-right foot vector, turned a quarter, points along the heading while the feet are
    // level, and sways the figure when one is ahead. Heading +x with d = (0.5, 0, -0.1) gives
    // front = (2.1, 0.5) and a yaw of about -13 degrees.
    const Vec2 front{2 * std::cos(f) - d.z, 2 * std::sin(f) + d.x};
    const float yaw = std::atan2(-front.y, front.x) * 180 / kPi;  // Euler(0, a, 0) turns +x to (cos a, -sin a)
    player.setLocalRotation(tilt * eulerToQuat({0, yaw, 0}));
    const Vec3 glance{0, std::clamp(world.eyedir, -45.0f, 45.0f), 0};
    leye.setLocalEulerAngles(glance);
    reye.setLocalEulerAngles(glance);
}

void MoxDController::steps() {
    const float f = 90.0f * float(world.direction) * kPi / 180;
    const Vec3 h{std::cos(f), 0, std::sin(f)}, left{-h.z, 0, h.x};
    const Vec3 root = player.position();
    const float side = world.speed ? 0.05f : 0.25f;
    auto ground = [this](Vec3 p) { return world.cell(int(std::floor(p.x + 0.5f)), int(std::floor(p.z + 0.5f))).tz; };
    // The ground under the midpoint counts too, so a foot over water keeps land height until the
    // middle of the stance is over water as well.
    const float mid = ground((world.feet[0] + world.feet[1]) * 0.5f);
    for (int i = 0; i < 2; ++i) {
        Vec3 t = root + h * (float(world.speed) * steplen) + left * (i == 0 ? side : -side);
        t.y = std::max(ground(world.feet[i]), mid) + (focusfoot == i ? stepheight : 0);
        world.feeto[i] = t;
    }
    // While a foot steps, the choice stands for steptime; with none stepping it is made anew every
    // frame, so a walk starts without delay.
    if (focusfoot == -1 || clocks.nowg - laststep > steptime) {
        auto gap = [this](int i) {
            return glm::length(Vec2(world.feet[i].x - world.feeto[i].x, world.feet[i].z - world.feeto[i].z));
        };
        const float g0 = gap(0), g1 = gap(1);
        // A foot within half a unit of its target may rest; otherwise the farther one steps. Gaps
        // 1.2 and 0.9 give 0, a tie at 0.7 also gives 0, and 0.4 and 0.3 give -1.
        focusfoot = g0 > 0.5f && g0 >= g1 ? 0 : g1 > 0.5f && g1 >= g0 ? 1 : -1;
        laststep = clocks.nowg;
        if (focusfoot >= 0) sound.playsound(snd_step);
    }
}

void MoxDController::legs() {
    const float diffg = float(clocks.diffg);
    struct Leg {
        GameObject hip, knee, foot, thigh, shin, eye;  // handles: copies reach the same objects
    };
    Leg sides[2] = {{playerlhip, playerlknee, playerlfoot, playerlthigh, playerlleg, leye},
                    {playerrhip, playerrknee, playerrfoot, playerrthigh, playerrleg, reye}};
    for (int i = 0; i < 2; ++i) {
        Leg& leg = sides[i];
        reaim(true, world.feet[i], world.feetd[i], world.feeta[i], world.feeto[i], WalkerRules::mul2);
        // A foot that is not stepping keeps only its vertical motion, so it can still settle to
        // its ground height. The zeroing belongs between reaim() and advance(): any later and the
        // foot would already have moved sideways.
        if (i != focusfoot) {
            world.feetd[i].x = world.feetd[i].z = 0;
            world.feeta[i].x = world.feeta[i].z = 0;
        }
        advance(diffg, world.feet[i], world.feetd[i], world.feeta[i], WalkerRules::mul2);
        const Vec3 p = leg.hip.position();
        const Vec3 v = world.feet[i] - p;
        const float reach = glm::length(v);
        // The hip wins over the foot: one left more than maxleglen behind is dragged along at full
        // stretch, even while planted.
        if (reach > maxleglen) world.feet[i] = p + normalizeSafe(v) * maxleglen;
        const Vec3 k = normalizeSafe(leg.eye.position() - player1.position());
        // Half the slack in the leg goes into the knee: a reach of 0.85 pushes it out by 0.2, full
        // stretch leaves it straight.
        const float bend = 0.5f * std::max(0.0f, maxleglen - reach);
        leg.foot.setPosition(world.feet[i]);
        leg.knee.setPosition((world.feet[i] + p) * 0.5f + k * bend);
        stretcha2b(leg.thigh, leg.knee, leg.hip);
        stretcha2b(leg.shin, leg.foot, leg.knee);
    }
}

void MoxDController::stretcha2b(GameObject go, GameObject ga, GameObject gb) {
    const Vec3 a = ga.position(), b = gb.position();
    go.setLocalScale({0.45f, 0.45f, glm::length(a - b)});
    go.setPosition((a + b) * 0.5f);
    go.lookAt(a);
}

void MoxDController::followwithcamera() {
    control.rig.originalFOV = 6;
    // Standing 50 back on both axes is about 70.7 along the ground; looking down 30 degrees from
    // height 40 at yaw 45 meets the ground close to the walker.
    control.rig.mcamo.setLocalPosition({world.playpos.x - 50, 40, world.playpos.y - 50});
    control.rig.mcamo.setLocalEulerAngles({30, 45, 0});
    // Scrolling after the walk centres the window on this frame's position; after newgame() it
    // regenerates every cell.
    world.fixpos();
    control.rig.lightq = eulerToQuat({60, 120, 0});
}

}  // namespace mg::arcade
