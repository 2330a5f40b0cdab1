/*
 * Each frame, moxupdate copies the round state into the rules object mech, handles the menu
 * buttons, turns a fresh press into a dropped block, then poses the tower, moves the camera and
 * rewrites the texts. The round state lives twice, in state.gameover and mech.gameover, and each
 * step that may change one copies it to the other. A restart goes through init(), which hands
 * tower, state and sound setting to mech before mech.init runs and takes the resulting state back.
 */
#include "games/arcade/wedgle/wedgle_controller.h"

#include "assets/mesh_edits.h"
#include "assets/solid_meshes.h"
#include "assets/sound_synthesis.h"
#include "framework/zvi18n.h"
#include "games/arcade/hud_hits.h"
#include "games/arcade/wedgle/block_textures.h"
#include "shell/game_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace mg::arcade {

namespace {

constexpr Color kSkyGrey{0.8f, 0.8f, 0.8f, 1};
constexpr double kPressGap = 0.1;  // seconds between two recorded press changes
constexpr float kCameraRise = 4;   // units a second of game time while the tower grows
constexpr float kCameraFall = 40;  // units a second after a collapse
constexpr float kCameraBelowTop = 6;
// Must not exceed the size of acup, since makeMaterials fills that array by this count.
constexpr int kTonesUp = 7;

}  // namespace

WedgleController::WedgleController(const ZevContext& context)
    : ZevController(context), scene(context.control.services().scene) {}

// ------------------------------------------------------------------------------------------- start

void WedgleController::makeMaterials() {
    for (int i = 0; i < kTonesUp; ++i) acup[i] = std::make_shared<AudioClip>(a2bx(i, i + 1));
    zvdebug("makeMaterials() moxc");
    const int q = atlas.normalqual;
    struct Set {
        BlockPattern pattern;
        // A reference, so the ids reach the controller's own arrays although the loop copies each
        // Set.
        std::array<int, 16>& ids;
    };
    for (Set set : {Set{BlockPattern::noise, colorid}, Set{BlockPattern::rings, colorid2},
                    Set{BlockPattern::spiral, colorid3}, Set{BlockPattern::plain, colorid4}}) {
        const int n = blocktilesize(set.pattern, q);
        std::vector<std::vector<Color32>> tiles = blocktiles(set.pattern, q);
        // The 16 ids per pattern need at least 16 tiles from blocktiles. Each tile's pixels are
        // moved out, so `tiles` is spent afterwards.
        for (int j = 0; j < 16; ++j) set.ids[j] = atlas.addtile(std::move(tiles[j]), n, n);
    }
}

void WedgleController::fixsettings(bool upgrade) {
    // Runs before `is_worlds` is set, so the stored unlock is read directly.
    const bool defaultopen = control.loadlocalint("unlocked_" + std::to_string(defaulttower)) > 0;
    // An upgrade without a stored unlock for the default tower opens every tower; with one, only
    // the default tower is unlocked again below.
    if (upgrade && !defaultopen) {
        for (int t = mintower; t <= maxtower; ++t) unlockword(t);
    }
    unlockword(defaulttower);
}

void WedgleController::moxstart() {
    control.ads.ad_anytime_incent = true;
    createmenu();
    if (control.appswitches == 1) pages.openchoice();
    state.numcoinsvideo = 20;
    control.progress.coins_enabled = true;
    state.is_worlds = true;
    state.is_menuwhileplay = false;
    zvdebug("moxstart()");
    setfogandstuff();

    phyma = std::make_shared<PhysicsMaterial>(
        PhysicsMaterial{.dynamicFriction = 0.5f, .staticFriction = 0.5f, .bounciness = 0.5f});
    ground = scene.createPrimitive(PrimitiveType::Cube);
    ground.setName("ground");
    ground.setLocalScale({1000, 1, 1000});
    // The cube is one unit thick, so a centre at -0.5 puts its upper face exactly at height 0.
    ground.setPosition({0, -0.5f, 0});
    ground.renderer()->enabled = false;
    thetower = scene.create("thetower");

    state.tower = defaulttower;
    init();
    // Set after init(), which overwrites state.gameover with the state mech.init leaves behind.
    // Both copies are set so that they agree.
    state.gameover = gamestate::notstarted;
    mech.gameover = state.gameover;
}

void WedgleController::setfogandstuff() {
    CameraRig& rig = control.rig;
    Camera& cam = rig.mcam();
    zvdebug("DLX 1");
    const bool near = state.tower <= 3;
    // Towers 1 to 3 are seen from about 11 units away with a wide lens, the others from about 51
    // units with a 7 degree lens, which nearly removes perspective. The far clip plane has to grow
    // with that distance.
    cameradistx = near ? 9.0f : 36.0f;
    cameradisty = near ? 6.0f : 36.0f;
    rig.originalFOV = near ? 60.0f : 7.0f;
    cam.nearClipPlane = 0.5f;
    cam.farClipPlane = near ? 20.0f : 100.0f;
    cam.backgroundColor = kSkyGrey;
    zvdebug("DLX 2");
    rig.lightq = eulerToQuat({50, 330, 0});
    rig.lightq = eulerToQuat({10, 50, 0});
    scene.display.qualityLevel = 0;
    zvdebug("DLX 11");
    zvdebug("DLX 3a");
    RenderSettings& rs = scene.renderSettings;
    zvdebug("DLX 4");
    if (near) {
        zvdebug("DLX 9");
        rs.fog = true;
        rs.fogColor = kSkyGrey;
        rs.fogStartDistance = 10;
        // Fog is complete at the distance where the far clip plane cuts, and it has the
        // background's grey, so geometry fades out instead of ending at a visible edge.
        rs.fogEndDistance = 20;
        zvdebug("DLX 10");
    } else {
        zvdebug("DLX 6");
        rs.fog = false;
        zvdebug("DLX 7");
        zvdebug("DLX 8");
    }
    zvdebug("DLX 5");
}

void WedgleController::init() {
    setfogandstuff();
    hudstate.resetmenu();
    camerapos = 0;
    // The pieces are destroyed before the deque is cleared, because the deque holds the handles
    // used to reach them.
    for (GameObject o : rgdebris) control.destroyzvc(o);
    rgdebris.clear();
    mech.tower = state.tower;
    mech.gameover = state.gameover;
    mech.soundon = !control.progress.setting_sfxmute;
    mech.init(clocks.nowg);
    state.gameover = mech.gameover;
    setfogandstuff();
}

// ------------------------------------------------------------------------------------------- frame

void WedgleController::moxupdate() {
    mech.gameover = state.gameover;
    mech.tower = state.tower;
    mech.soundon = !control.progress.setting_sfxmute;
    const double nowg = clocks.nowg;

    state.score = mech.ylevel - 1;
    state.want_share = state.gameover != 0 && state.score != 0;
    happenmore();
    input.tapatlist.clear();
    // The ending lasts until the earlier of the two times. followwithcamera pushes animto back
    // while the camera travels, and animtomax caps that: with animto at 12 and animtomax at 10,
    // the round becomes won just after 10.
    if (state.gameover == gamestate::wonending && (nowg > mech.animto || nowg > mech.animtomax)) {
        state.gameover = mech.gameover = gamestate::won;
    }
    mech.plupp(nowg);
    mech.xturningtorso(nowg);
    if (state.gameover == gamestate::playing) happenmore(5);
    // A share, tower change or toplist hit ends the frame here, so it drops no block and leaves
    // camera and texts for the next frame.
    if (handlebuttons()) return;
    droponpress();
    mech.putta();

    // rotum is in radians and turns the opposite way to the scene's y angle: a quarter turn, pi/2,
    // gives -90 + 270 = 180 degrees.
    thetower.setLocalEulerAngles({0, -mech.rotum * 180 / std::numbers::pi_v<float> + 270, 0});
    thetower.setLocalScale(Vec3(mech.eachP));
    followwithcamera();
    state.is_selectnextmap = state.is_selectprevmap = true;
    settexts();
    mech.plupp(nowg);
    mech.putta();
    Camera& cam = control.rig.mcam();
    cam.orthographic = false;
    cam.orthographicSize = 5;
    control.rig.mcamo.setEulerAngles({40, 0, 0});
}

bool WedgleController::handlebuttons() {
    if (takehit(hud.button_play)) {
        state.cangetcoinreward = false;
        if (isworldunlocked(state.tower)) {
            // Set before init(), which passes the state on to the rules. On a locked tower the
            // price is paid first, and with too few coins the press changes nothing.
            state.gameover = gamestate::playing;
            init();
        } else if (control.progress.coins >= state.towerprice) {
            control.progress.coins -= state.towerprice;
            unlockword(state.tower);
            state.gameover = gamestate::playing;
            init();
        }
    }
    if (takehit(hud.button_share)) {
        share();
        return true;
    }
    const bool prev = takehit(hud.button_prevmap);
    // When the previous-tower button was hit, the next-tower hit is not even asked for, so one
    // frame moves by one tower at most.
    if (prev || takehit(hud.button_nextmap)) {
        state.tower += prev ? -1 : 1;
        // Wraps at both ends: back from 1 gives 0 and becomes 5, forward from 5 gives 6 and
        // becomes 1.
        if (state.tower < mintower) state.tower = maxtower;
        if (state.tower > maxtower) state.tower = mintower;
        state.gameover = gamestate::notstarted;
        init();
        state.gameover = mech.gameover = gamestate::notstarted;
        return true;
    }
    if (takehit(hud.button_toplist)) {
        control.services().log.debug("xz HODOR");
        return true;
    }
    return false;
}

void WedgleController::droponpress() {
    // The difference of the two times is the camera's time step. A frame that handlebuttons ended
    // early is included in the next step.
    lasttime = storetime;
    storetime = clocks.nowg;
    // Any click flag counts as a press. Cleared here every frame, the flags hold only what a press that began in
    // this frame set: the input step adds its hold and release bits only while the press bit stands.
    const int pressed = input.clicktype != 0 ? 1 : 0;
    input.clicktype = 0;
    // Only a change of the press state more than kPressGap after the last recorded change counts.
    // During play, a tap at 5.00 drops a block, its release is recorded after 5.10 at the
    // earliest, and the next drop needs another 0.1 seconds after that.
    if (state.gameover != gamestate::playing || hud.inmenu || clocks.nowg - lastclick <= kPressGap ||
        pressed == lfingerCount) {
        return;
    }
    lastclick = clocks.nowg;
    lfingerCount = pressed;
    if (pressed == 1) {
        mech.newblock(clocks.nowg);
        // The drop may have ended the round, so the rules' state is copied back at once, before
        // the next frame overwrites it with the old one.
        state.gameover = mech.gameover;
    }
}

void WedgleController::followwithcamera() {
    if (mech.zlevel >= 2) {
        mycube& below = mech.rgCube[mech.zlevel - 2];
        if (below.o) below.y = below.o.localPosition().y;  // follows the block when it falls
    }
    // ltoppos() times eachP is the tower top in world units. The camera stays at 0 until the top
    // passes 6; a top at 8 gives a target of 2.
    const float target = std::max(0.0f, mech.ltoppos() * mech.eachP - kCameraBelowTop);
    const float dt = float(storetime - lasttime);
    // The clamp stops the camera exactly on the target, so the falling branch below cannot fire in
    // the same frame and make it jitter.
    if (camerapos < target) camerapos = std::min(camerapos + kCameraRise * dt, target);
    if (camerapos > target) camerapos = std::max(camerapos - kCameraFall * dt, target);
    if (camerapos != lastcamerapos) {
        // Every move of more than one unit since the last push holds the round's ending open for
        // another second, so a long camera fall can finish first, within the limit of animtomax.
        if (std::abs(camerapos - animtopos) > 1) {
            mech.animto = clocks.nowg + 1;
            animtopos = camerapos;
        }
        lastcamerapos = camerapos;
    }
    control.rig.mcamo.setPosition({0, cameradistx + camerapos, -cameradisty});
}

void WedgleController::settexts() {
    const std::string t = std::to_string(state.tower);
    // ylevel runs one ahead of the level shown, so 2 is the first level and gets the tap hint. In
    // the other states the title names the tower only if level 2 was not reached, and is blank
    // otherwise.
    if (state.gameover <= 0) {
        state.strtopcenter = mech.ylevel == 2
                                 ? zvi18n::xlate("Tower") + " " + t + "\nTap anywhere\nat the\nright moment"
                                 : "Tower " + t + "\nLevel " + std::to_string(mech.ylevel - 1);
    } else {
        state.strtopcenter = mech.ylevel < 3 ? "Tower " + t : "";
    }
}

std::string WedgleController::text_won() {
    std::string text = "Game Over\nTower " + std::to_string(state.tower) + " Level " + std::to_string(mech.ylevel - 1);
    if (control.is_shareable()) text += "\nShare your progress\nwith your friends!";
    return text;
}

void WedgleController::reportscore() {
    appbeamps("&xlevel=" + std::to_string(mech.ylevel - 1) + "&tower=" + std::to_string(mech.tower));
}

void WedgleController::missed() {
    // Stays set until the play button clears it in handlebuttons.
    state.cangetcoinreward = true;
    if (hud.button_share) hud.button_share->attention(now(), 3);
}

float WedgleController::lowest() const {
    float low = std::numeric_limits<float>::max();
    auto consider = [&](GameObject o) {
        if (!o || !o.sharedMesh()) return;
        // Every vertex is taken to world space, because a tumbling piece can have any of its
        // corners lowest. The cost grows with the total vertex count.
        const Mat4& m = o.localToWorld();
        for (const Vec3& v : o.sharedMesh()->vertices()) low = std::min(low, (m * Vec4(v, 1)).y);
    };
    // Bounded by both zlevel and the array size, so a level count ahead of the stored blocks
    // cannot read past the end.
    for (int i = 0; i < mech.zlevel && i < int(mech.rgCube.size()); ++i) consider(mech.rgCube[i].o);
    for (GameObject o : rgdebris) consider(o);
    return low == std::numeric_limits<float>::max() ? 0 : low;
}

}  // namespace mg::arcade
