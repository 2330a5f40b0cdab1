/*
 * Shows a `RhythmRun` in the scene: builds materials, sounds and templates, dresses the pieces the
 * run hands over, and moves them, the ball and the camera. `makeMaterials` has to come before
 * `makePrefab` and `moxstart`, which use its materials, atlas tiles and clips. In a frame
 * `moxupdate` advances the run, which reaches back through the `RhythmLooks` overrides, then
 * places the ball and publishes the result. The run holds the truth and `state` is a copy. The run
 * counts x across, y along and z up, so positions swap y and z on their way into the scene.
 */
#include "games/runner/moxe_controller.h"

#include "assets/mesh_edits.h"
#include "engine/perlin.h"
#include "games/runner/rhythm_assets.h"
#include "platform/device.h"
#include "platform/log.h"
#include "shell/game_controller.h"

#include <cmath>

namespace mg {

namespace {

// Reads and clears the flag in one go, so a press acts once. A missing item counts as not pressed.
bool takehit(const HudItemPtr& item) {
    if (!item || !item->hit) return false;
    item->hit = false;
    return true;
}

AudioClipPtr shared(AudioClip c) { return std::make_shared<const AudioClip>(std::move(c)); }

void keep(GameObject part, Vec3 position, Vec3 euler = Vec3(0), Vec3 scale = Vec3(1)) {
    part.setLocalPosition(position);
    part.setLocalEulerAngles(euler);
    part.setLocalScale(scale);
}

// Shadows of the track within the fog: a close fit, 20 units deep, at medium resolution.
void fitshadows(Light& light) {
    light.shadowDistance = 20;
    light.shadowResolution = 1024;
}

}  // namespace

MoxEController::MoxEController(const ZevContext& context) : ZevController(context) {}

Scene& MoxEController::scene() const { return control.services().scene; }

std::string MoxEController::getshareamp() { return "&s=" + std::to_string(state.score); }

std::string MoxEController::text_gameover() {
    std::string text = "Your score: " + std::to_string(state.score) + "\n-\nTry again or\ngo to next level";
    if (control.is_shareable()) text += "\n-\nShare your success\nwith your friends";
    return text;
}

// Sets the plain look first, a vertex light without shadows, and lifts it to hard shadows from
// `qual` 1 up. The fog takes the camera's background colour, so pieces fade into the black between
// 15 and 20 units.
void MoxEController::forcequal(int qual) {
    Camera& cam = control.rig.mcam();
    cam.backgroundColor = Color(0, 0, 0, 1);
    Light& light = control.rig.plight();
    light.shadows = LightShadows::None;
    light.renderMode = LightRenderMode::ForceVertex;
    fitshadows(light);
    RenderSettings& fog = scene().renderSettings;
    fog.fog = true;
    fog.fogColor = cam.backgroundColor;
    fog.fogStartDistance = 15;
    fog.fogEndDistance = 20;
    if (qual >= 1) {
        light.renderMode = LightRenderMode::Auto;
        light.shadows = LightShadows::Hard;
    }
}

void MoxEController::mydestructor() {
    // The light outlives the game: the next one starts from the light's own defaults.
    Light& light = control.rig.plight();
    const Light defaults;
    // These four fields are the ones `forcequal` and `fitshadows` write. A further light setting
    // changed there needs a line here too.
    light.shadows = defaults.shadows;
    light.renderMode = defaults.renderMode;
    light.shadowDistance = defaults.shadowDistance;
    light.shadowResolution = defaults.shadowResolution;
    ZevController::mydestructor();
}

// ---- Assets ----

void MoxEController::makeMaterials() {
    // Only the fence clip draws from this generator, one value per sample, so building the sounds
    // moves it on by 44100 values.
    EngineRandom& random = services.random.random();
    RhythmClips clips = makesounds([&random] { return random.value(); });
    snd_yellow = shared(std::move(clips.snd_yellow));
    snd_tick = shared(std::move(clips.snd_tick));
    snd_bonk = shared(std::move(clips.snd_bonk));
    snd_klirr = shared(std::move(clips.snd_klirr));
    snd_crash = shared(std::move(clips.snd_crash));
    snd_blip = shared(std::move(clips.snd_blip));
    snd_fall = shared(std::move(clips.snd_fall));
    snd_fence = shared(std::move(clips.snd_fence));
    snd_jump = shared(std::move(clips.snd_jump));

    StdMaterials& m = materials;
    material_ma0 = m.colormaterialshine(0.3f, 0.3f, 0.8f);
    material_ma1 = m.colormaterialshine(0.8f, 0.8f, 0.8f);
    material_ma2 = m.colormaterialshine(0.3f, 0.3f, 0.3f);
    material_de0b = m.colormaterial(0.15f, 0.1f, 0.15f, 0);
    material_de0 = m.colormaterial(0.15f, 0.15f, 0.1f, 0);
    material_de1 = m.colormaterial(0.3f, 0.3f, 0.3f, 0);
    material_player = m.colormaterialshine(0.8f, 0.8f, 0.3f);
    material_mahammer = m.colormaterialrugged(0.8f, 0.8f, 0.8f);
    material_mahammer2 = m.colormaterialshine(0.8f, 0.8f, 0.4f);
    material_debug = m.colormaterial(0.4f, 0.4f, 0.4f, 0.4f);
    material_wall = m.colormaterialshine(0.5f, 0.4f, 0.6f);
    material_diamond2 = m.colormaterialshine(0.2f, 0.2f, 0.2f);
    material_diamond = m.colormaterialshine(0.8f, 0.4f, 0.4f);
    material_wood0 = m.colormaterialrugged(0.8f, 0.6f, 0.4f);
    material_ghost0 = m.colormaterial(0.8f, 0.8f, 0.2f, 0);
    material_ghost1 = m.colormaterialshine(0.9f, 0.9f, 0.9f);
    material_net = m.colormaterial(1, 1, 1, 0);
    material_net2 = m.colormaterial(1, 1, 1, 0);
    material_jump = m.colormaterial(0.9f, 0.4f, 0, 0);
    material_jump2 = m.colormaterial(0.9f, 0.2f, 0, 0);
    material_heli2 = m.colormaterial(0.7f, 0.2f, 0.3f, 0);
    material_heli = m.colormaterialshine(0.8f, 0.4f, 0.6f);

    auto add = [this](Picture p) { return atlas.addtile(std::move(p.pixels), p.w, p.h); };
    idm_player = add(playerpicture());
    idm_floortile = add(floorpicture(perlinNoise));
    idm_floortileZ = add(stripepicture());
    idm_floortileXZ = add(floorborderpicture(perlinNoise));
}

GameObject MoxEController::slab(Vec2 lo, Vec2 hi, float t, float e) {
    const Vec2 corners[] = {{hi.x, hi.y}, {lo.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
    GameObject o = shapes.MakeZVCube(corners, t, e);
    // The turned mesh is requested under its six outline numbers, so a new parameter that changes
    // the shape has to join this key.
    o.setSharedMesh(shapes.sharedMesh("slab", {lo.x, lo.y, hi.x, hi.y, t, e}, [&] {
        turn90mesh(o);
        return o.sharedMesh();
    }));
    return o;
}

GameObject MoxEController::cubecut(Vec3 size, float slant, const MaterialPtr& material, bool casts) {
    GameObject o = shapes.MakeCubeCut(size.x, size.y, size.z, slant);
    o.setSharedMaterial(material);
    if (casts) CameraRig::setshad(o, true, false);
    return o;
}

// The templates stay inactive; `dressFloor` and `dressDeco` switch on the copies they make.
void MoxEController::makePrefab() {
    auto templ = [this](const char* name) {
        GameObject t = scene().create(name);
        t.setActive(false);
        return t;
    };
    auto under = [](GameObject part, GameObject parent, const MaterialPtr& material, bool cast, bool receive) {
        // A null material leaves the part its own, as for the floor tile painted from the atlas.
        if (material) part.setSharedMaterial(material);
        CameraRig::setshad(part, cast, receive);
        part.setParent(parent, false);
        return part;
    };
    pref_floor = templ("pref_floor");
    GameObject tile = shapes.MakeCubeCut(1, 1, 1, 0.1f);
    shapes.repaint(tile, idm_floortileXZ, 0, 0);
    keep(tile, {0, -0.625f, 0}, Vec3(0), {1.3f, 0.3125f, 1.3f});
    under(tile, pref_floor, nullptr, false, true);

    pref_floorH = templ("pref_floorH");
    for (auto [lo, hi] :
         {std::pair(Vec2(-0.3f, -0.3f), Vec2(-0.2f, 0.3f)), std::pair(Vec2(0.2f, -0.3f), Vec2(0.3f, 0.3f)),
          std::pair(Vec2(-0.3f, -0.05f), Vec2(0.3f, 0.05f))}) {
        // The three outlines form an H. With half thickness 0.125 at height -0.535 its top lies at
        // -0.41.
        GameObject bar = slab(lo, hi, 0.125f, 0);
        keep(bar, {0, -0.535f, 0});
        under(bar, pref_floorH, material_ma1, false, true);
    }

    pref_floorJ = templ("pref_floorJ");
    // Two large squares, one turned by 45 degrees, make an eight-pointed star with its top at
    // -0.4. The other two repeat it at half the width, 0.1 higher, in the second colour.
    for (int k = 0; k < 4; ++k) {
        GameObject square = slab({-0.3f, -0.3f}, {0.3f, 0.3f}, 0.125f, 0);
        const bool small = k >= 2;
        keep(square, {0, small ? -0.425f : -0.525f, 0}, {0, k % 2 ? 45.0f : 0.0f, 0},
             small ? Vec3(0.5f, 1, 0.5f) : Vec3(1));
        under(square, pref_floorJ, small ? material_jump2 : material_jump, false, true);
    }

    pref_deco = templ("pref_deco");
    pref_decob = templ("pref_decob");
    for (auto [t, material] : {std::pair(pref_deco, material_de0), std::pair(pref_decob, material_de0b)}) {
        GameObject s = shapes.MakeCubeCut(1, 10, 15, 0.125f);
        // Half of the height of 10 brings the top face to the template's origin, so a copy is
        // placed by its top.
        keep(s, {0, -5, 0});
        under(s, t, material, false, false);
    }
}

// ---- Start and frame ----

int32_t MoxEController::clockseed() const {
    // The low 32 bits of the local time in ticks of 100 ns since the year 1.
    const double unix = control.services().unixtime();
    // The count needs 64 bits; converting the double straight to 32 would be undefined. The low
    // half wraps every 2^32 ticks, about 429 seconds, and the seed can be negative.
    const uint64_t ticks = static_cast<uint64_t>((unix + 62135596800.0) * 1e7);
    return static_cast<int32_t>(static_cast<uint32_t>(ticks));
}

// Each call adds one more source to the node, so the order of calls sets the index by which
// `audioSource` finds it. A null `clip` is allowed and leaves the source silent.
GameObject MoxEController::addsound(GameObject node, const AudioClipPtr& clip) {
    AudioSource& s = node.addAudioSource();
    s.clip = clip;
    s.playOnAwake = false;
    s.maxDistance = 50;
    s.minDistance = 1;
    s.volume = 1;
    s.rolloff = RolloffMode::Logarithmic;
    s.spatialBlend = 1;
    return node;
}

void MoxEController::moxstart() {
    state.score_enabled = true;
    state.score_noanim = true;
    // The saved seed must be in the run before `start`; `publish` then copies the run's seed back
    // to the progress.
    run.seed_game = control.progress.seed_game;
    run.start(clockseed());
    clocks.nowp = 0;
    publish();

    goplay = scene().createPrimitive(PrimitiveType::Sphere);
    goplay.setName("ball");
    goplay.setSharedMaterial(atlas.material);
    shapes.repaint(goplay, idm_player, 0, 0);
    // This order must match the enum `Source`, by which `ballSound` picks the source.
    for (const AudioClipPtr& clip : {snd_crash, snd_fall, snd_jump, snd_bonk, snd_klirr}) addsound(goplay, clip);
    goplay.setLocalScale(Vec3(2 * run.playersizev));
    CameraRig::setshad(goplay, true, true);

    control.rig.lightq = eulerToQuat({120, -30, 0});
    // This camera pose holds until the first `placeball`, which sets both angles and position
    // anew.
    control.rig.mcamo.setLocalEulerAngles({-45, 0, 0});
    control.rig.mcamo.setLocalPosition({0, -10, -20});
    Light& light = control.rig.plight();
    light.shadows = LightShadows::Hard;
    fitshadows(light);
}

void MoxEController::publish() {
    state.gameover = run.gameover;
    state.score = run.score;
    state.is_restartable = run.is_restartable;
    control.progress.seed_game = run.seed_game;
}

// `restart` is true for the next-level button; play and the restart button pass false. It
// publishes by itself because `moxupdate` leaves the frame early after a button.
void MoxEController::restartgame(bool restart) {
    run.restartgame(restart, clockseed());
    clocks.nowp = 0;
    publish();
}

// Handles at most one button a frame, the first in this order. The chain stops at a hit, so a
// second pressed button keeps its flag for the next frame.
bool MoxEController::handlebuttons() {
    if (takehit(hud.button_play)) {
        restartgame(false);
    } else if (takehit(hud.button_share)) {
        share();
    } else if (takehit(hud.button_restart)) {
        restartgame(false);
    } else if (takehit(hud.button_nextlevel)) {
        restartgame(true);
    } else if (takehit(hud.button_toplist)) {
        log("xz HODOR");
    } else {
        return false;
    }
    return true;
}

void MoxEController::moxupdate() {
    state.is_menuwhileplay = false;
    state.want_share = run.gameover != 0 && run.score > 30 && playseconds() > 60;
    setqual(1);
    const float diffg = static_cast<float>(clocks.diffg);
    // `beginframe` stands first in the condition because it must run every frame, even when there
    // is no share button.
    if (run.beginframe(diffg) && hud.button_share) hud.button_share->attention(now(), 3);
    if (std::optional<BallSound> beat = run.beat()) ballSound(*beat);
    happenmore(0.05);
    if (handlebuttons()) return;
    input.tapatlist.clear();
    // Taken before `play` moves the ball, since `placeball` rolls it by the difference. A restart
    // returns earlier, so its jump in position never shows as a roll.
    const Vec3 before = run.playerpos;
    run.play(input.dragposnormal.x, diffg);
    placeball(before);
    publish();
}

void MoxEController::placeball(Vec3 before) {
    const Vec3 pp = run.playerpos;
    // At `gameover` 3 the ball keeps its last position, while its roll and the camera are still
    // updated. With `gameovertype` -1 it sinks one unit per unit of `xtime` since `gameoveratp`.
    if (run.gameover != 3) {
        const float sink = run.gameovertype == -1 ? run.xtime - run.gameoveratp : 0.0f;
        goplay.setLocalPosition({pp.x, pp.z - sink, pp.y});
    }
    // Roll about the ball's own centre: around x on the way, and around y as it steers, but not in a hop.
    const Quat spin = pp.z > 0.1f ? glm::angleAxis((pp.y - before.y) * 90 * kDegToRad, Vec3(1, 0, 0))
                                  : glm::angleAxis((pp.y - before.y) * 180 * kDegToRad, Vec3(1, 0, 0)) *
                                        glm::angleAxis((pp.x - before.x) * -90 * kDegToRad, Vec3(0, 1, 0));
    // Multiplying from the left turns the ball about the scene's axes; the other order would use
    // its own, already tilted ones. A step of 0.05 along the track gives 9 degrees on the ground
    // and 4.5 in a hop.
    goplay.setRotation(spin * goplay.rotation());

    // The camera flattens from 45 to 30 degrees as the ball rises to 2.5: at height 1.25, `u` is
    // 0.5 and the angle 37.5. The clamp holds it at 30 above that.
    const float u = std::clamp(pp.z / 2.5f, 0.0f, 1.0f);
    control.rig.mcamo.setLocalEulerAngles({45 + (30 - 45) * u, 0, 0});
    // Follows half of the ball's sideways way, so x = 2 moves the camera by 1. Along the track it
    // follows `ytime`, not the ball.
    control.rig.mcamo.setLocalPosition({pp.x * 0.5f, 3, run.ytime - 3});
}

// ---- Looks of the rules ----

void MoxEController::ballSound(BallSound s) {
    const int index = s == BallSound::crash  ? crash
                      : s == BallSound::fall ? fall
                      : s == BallSound::jump ? jump
                      : s == BallSound::bonk ? bonk
                                             : klirr;
    // The ball is created after `run.start` in `moxstart`, so it can still be empty here; then the
    // sound is skipped.
    if (AudioSource* source = goplay ? goplay.audioSource(index) : nullptr) sound.playobjsound(*source);
}

void MoxEController::log(const std::string& line) { control.services().log.debug("{}", line); }

// The same `sink` lowers the tile and feeds its tilt, so a dropping tile turns as it falls.
void MoxEController::placeFloor(gg& o, float sink) {
    o.om.setLocalPosition({o.p.x, -sink, o.p.y});
    o.om.setLocalEulerAngles(RhythmRun::floortilt(run.seed_game, o.ttl, o.p.x, sink, o.rot));
}

void MoxEController::placeObstacle(gg& o, float w) {
    // The request is cleared once handled, so it sounds once. It stays set while the piece has no
    // `zaus`.
    if (o.playsound1 && o.zaus) {
        if (AudioSource* s = o.zaus.audioSource()) sound.playobjsound(*s);
        o.playsound1 = false;
    }
    float y = 0;
    if (o.rice) {  // the gate comes up from below as it nears
        // The gate stands at height 0 until `w` exceeds `ztop - zbot`. Beyond that the depth grows
        // with the square: 4 units over gives -1, 8 units over gives -4.
        const float d = (o.ztop - o.zbot) - w;
        if (d < 0) y = -(d * 0.25f) * (d * 0.25f);
    }
    o.om.setLocalEulerAngles({o.barrelroll, o.rot, o.barrelrollz});
    if (o.heli) {
        // The rotor turns 47 degrees per unit of `w`, apart from the body, because it hangs on its
        // own node.
        if (o.om2) o.om2.setLocalEulerAngles({0, (w - o.heliposz2) * 47, 0});
        // Replaces any height from the gate branch and never goes below 0.
        y = std::max(o.heliposz, 0.0f);
    }
    o.om.setLocalPosition({o.p.x, y, o.p.y});
}

void MoxEController::dressDeco(gg& o, int slabkind, int quarters) {
    GameObject copy = scene().instantiate(slabkind == 0 ? pref_deco : pref_decob);
    // Kind 0 has its top at -2.625, kind 1 a unit lower at -3.625. Any kind but 0 takes the second
    // template.
    keep(copy, {0, -(float(slabkind) + 2.625f), 0}, {0, 90.0f * float(quarters), 0});
    copy.setActive(true);
    o.addo(copy, true);
}

// A hidden tile gets just the inactive square. Others get the floor tile, plus the H where `heli`
// is set and the star where `jumppad` is set.
void MoxEController::dressFloor(gg& o, bool hidden, bool heli, bool jumppad) {
    if (hidden || jumppad) {  // the jump tile's collision square
        GameObject s = slab({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.125f, 0);
        s.setSharedMaterial(material_ma1);
        keep(s, {0, -0.625f, 0});
        CameraRig::setshad(s, false, false);
        s.setActive(false);
        o.addo(s, false);
    }
    if (hidden) return;
    for (auto [want, templ] :
         {std::pair(true, pref_floor), std::pair(heli, pref_floorH), std::pair(jumppad, pref_floorJ)}) {
        if (!want) continue;
        GameObject copy = scene().instantiate(templ);
        copy.setActive(true);
        o.addo(copy, true);
    }
}

// Kinds 2 and 5 share one builder and differ by its `smooth` flag. Other numbers leave the piece
// without parts, and `second` is not dressed.
void MoxEController::dressObstacle(int kind, gg& first, gg* /*second*/) {
    switch (kind) {
        case 1:
            dresshammer(first);
            break;
        case 2:
            dresslog(first, false);
            break;
        case 3:
            dressheli(first);
            break;
        case 4:
            dressgate(first);
            break;
        case 5:
            dresslog(first, true);
            break;
        case 6:
            dressghost(first);
            break;
        default:
            break;
    }
}

void MoxEController::dresshammer(gg& o) {
    const float n = float(o.hammerlen), m = run.more1, d = n + 0.25f;
    auto part = [&](GameObject p, Vec3 at, const MaterialPtr& material) {
        p.setSharedMaterial(material);
        p.setLocalPosition(at);
        o.addo(p, true);
    };
    part(slab({0, -0.25f}, {n, 0.25f}, 0.2f, 0), Vec3(0), material_mahammer2);
    // Wider by `m` and thinner by `m` than the slab before it, so no two faces share a plane and
    // the edge gets a step. The upright pair below does the same, narrower and taller.
    part(slab({-m, -0.25f - m}, {n + m, 0.25f + m}, 0.2f - m, 0), Vec3(0), material_mahammer2);
    part(slab({-0.3f, -0.3f}, {0.3f, 0.3f}, 0.5f, 0), {0, -0.25f, 0}, material_mahammer2);
    part(slab({-(0.3f - m), -(0.3f - m)}, {0.3f - m, 0.3f - m}, 0.5f + m, 0), {0, -0.25f, 0}, material_mahammer2);
    GameObject head = shapes.MakeCubeCut(1, 1, 2, 0.25f);
    // The offset goes into the mesh, so the head's node stays at the hammer's pivot. For
    // `hammerlen` 3 the head is centred at 3.25 and reaches from 2.75 to 3.75.
    translatemesh(head, {d, 0, 0});
    part(head, Vec3(0), material_mahammer);
}

void MoxEController::dresslog(gg& o, bool smooth) {
    GameObject log = cubecut(smooth ? Vec3(5, 0.65f, 0.65f) : Vec3(5, 1, 1), 0.15f, material_wood0, true);
    o.addo(log, true);
    o.zaus = addsound(log, nullptr);  // a source without a clip: the log's clicks are due but silent
    if (!smooth) return;
    // The caps are centred on the ends of the log, which is 5 long, so each sticks out by 0.5.
    for (float x : {-2.5f, 2.5f}) {
        GameObject cap = cubecut(Vec3(1), 0.25f, material_mahammer, true);
        cap.setLocalPosition({x, 0, 0});
        o.addo(cap, true);
    }
}

void MoxEController::dressheli(gg& o) {
    const float m = run.more1;
    GameObject core = slab({-0.25f, -0.25f}, {0.25f, 0.25f}, 0.5f, 0.25f);
    core.setSharedMaterial(material_heli2);
    CameraRig::setshad(core, true, false);
    o.addo(core, true);
    o.zaus = addsound(core, snd_blip);
    // Each slab stands out by `m` along one axis and is inset by `m` along the other, so the
    // core's corners show as edges in the other colour.
    for (Vec2 half : {Vec2(0.25f + m, 0.25f - m), Vec2(0.25f - m, 0.25f + m)}) {
        GameObject side = slab(-half, half, 0.5f - m, 0.25f);
        side.setSharedMaterial(material_heli);
        CameraRig::setshad(side, true, false);
        o.addo(side, true);
    }
    o.om2 = scene().create("rotor");
    o.om2.setParent(o.om, false);
    struct Blade {
        Vec3 size, euler, at;
    };
    // Seen from the hub outwards, each blade is tilted by the same -30 degrees, which is why
    // opposite blades have opposite signs.
    const Blade blades[] = {{{0.75f, 0.05f, 0.2f}, {-30, 0, 0}, {0.3f, 0.6f, 0}},
                            {{0.2f, 0.05f, 0.75f}, {0, 0, -30}, {0, 0.6f, 0.3f}},
                            {{0.75f, 0.05f, 0.2f}, {30, 0, 0}, {-0.3f, 0.6f, 0}},
                            {{0.2f, 0.05f, 0.75f}, {0, 0, 30}, {0, 0.6f, -0.3f}}};
    for (const Blade& b : blades) {
        GameObject blade = cubecut(b.size, 0.02f, materials.material_cyan, true);
        keep(blade, b.at, b.euler);
        blade.setParent(o.om2, false);
    }
    GameObject hub = cubecut({0.4f, 0.25f, 0.4f}, 0.05f, materials.material_cyan, true);
    keep(hub, {0, 0.6f, 0}, {0, 45, 0});
    hub.setParent(o.om2, false);
}

// `i0` is the last closed lane on the left and `i1` the first on the right; below -2 or above 2
// that side has no panel. For -1 and 2 the panels span -2.5 to -0.5 and 1.5 to 2.5, leaving lanes
// 0 and 1 open.
void MoxEController::dressgate(gg& o) {
    const float c = float(o.i0), b = float(o.i1);
    const bool left = o.i0 >= -2, right = o.i1 <= 2;
    GameObject firstpart;
    auto put = [&](GameObject p, Vec3 at, const MaterialPtr& material) {
        p.setSharedMaterial(material);
        p.setLocalPosition(at);
        o.addo(p, true);
        if (!firstpart) firstpart = p;
    };
    auto fence = [&](float w, float h, Vec3 at) { put(shapes.MakeFence(0.05f, 0.25f, w, h), at, material_net); };
    auto post = [&](Vec3 size, Vec3 at) { put(shapes.MakeCubeCut(size.x, size.y, size.z, 0.05f), at, material_net2); };
    if (left) {
        fence(c + 2.8f, 2, {(c - 2) / 2, 0.5f, 0});
        post({0.2f, 2.1f, 0.2f}, {c + 0.4f, 0.55f, 0});
        post({0.2f, 2.1f, 0.2f}, {-2.4f, 0.55f, 0});
        post({c + 3, 0.2f, 0.2f}, {(c - 2) / 2, 1.5f, 0});
    }
    if (right) {
        fence(2.8f - b, 2, {(b + 2) / 2, 0.5f, 0});
        post({0.2f, 2.1f, 0.2f}, {b - 0.4f, 0.55f, 0});
        post({0.2f, 2.1f, 0.2f}, {2.4f, 0.55f, 0});
        post({3 - b, 0.2f, 0.2f}, {(b + 2) / 2, 1.5f, 0});
    }
    // The strip above the opening needs a panel on both sides to carry it. It is `b - c - 1` wide,
    // 2 in the example above, and hangs from height 1.5 down to 1.
    if (left && right) {
        fence(b - c - 1, 0.5f, {(c + b) / 2, 1.25f, 0});
        post({5, 0.2f, 0.2f}, {0, 1.5f, 0});
        post({5, 0.2f, 0.2f}, {0, 1, 0});
    }
    // With neither panel there is no part to hold the source, and the piece stays without sound.
    if (firstpart) {
        zvdebug("ADDSOUND fence");
        o.zaus = addsound(firstpart, snd_fence);
    }
}

void MoxEController::dressghost(gg& o) {
    GameObject body = cubecut(Vec3(0.75f), 0.15f, material_ghost0, true);
    o.addo(body, true);
    o.zaus = addsound(body, snd_yellow);
    const std::pair<Vec3, Vec3> bars[] = {
        {{0.5f, 0.35f, 0.35f}, {2, 1, 1}}, {{0.35f, 0.5f, 0.35f}, {1, 2, 1}}, {{0.35f, 0.35f, 0.5f}, {1, 1, 2}}};
    for (auto [size, scale] : bars) {
        GameObject bar = cubecut(size, 7.0f / 60, material_ghost1, true);
        // The stretch makes each bar 1 long, so it sticks out 0.125 from both sides of the 0.75
        // body. It stretches the slanted ends as well.
        bar.setLocalScale(scale);
        o.addo(bar, true);
    }
}

}  // namespace mg
