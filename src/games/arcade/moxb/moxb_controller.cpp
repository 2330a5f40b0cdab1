/*
 * Each frame turns the finger contact into a steering choice, runs the slug's rules up to the game
 * clock, and then rebuilds the ribbon mesh and the camera from the resulting path. The rules call
 * back through SlugScene during the simulation to make and remove domes and to play sounds. The
 * game state and the centre text live both in the framework's state and in the rules: the state is
 * copied in at the start of a frame, and both are copied out after the steps.
 */
#include "games/arcade/moxb/moxb_controller.h"

#include "assets/curved_meshes.h"
#include "games/arcade/hud_hits.h"
#include "platform/device.h"
#include "shell/game_controller.h"

#include <cmath>

namespace mg::arcade {

namespace {

constexpr double kReplayDelay = 3;  // seconds after a game over before play starts a round
constexpr float kDishFar = 200;     // far clip and fog end

}  // namespace

// The rules receive this object while it is still being built; that works because their
// constructor just stores the references. The random generator must outlive the controller.
MoxBController::MoxBController(const ZevContext& context)
    : ZevController(context), scene(context.control.services().scene), slug(*this, context.services.random.random()) {}

void MoxBController::preset() { theme.guiprimary = {0, 0.5f, 0, 0.75f}; }

void MoxBController::moxstart() {
    CameraRig& rig = control.rig;
    rig.lightq = eulerToQuat({50, 330, 0});
    scene.display.qualityLevel = 0;
    rig.mcam().backgroundColor = {0, 0, 0, 1};
    rig.mcam().farClipPlane = kDishFar;
    scene.renderSettings.fog = true;
    // Fog has the background's colour and ends at the far clip distance, so the dish fades out
    // before it is cut off.
    scene.renderSettings.fogColor = rig.mcam().backgroundColor;
    scene.renderSettings.fogStartDistance = 0;
    scene.renderSettings.fogEndDistance = kDishFar;

    // The game clock stands at 0 until the game's first step and takes engine time there: the slug's clock starts
    // at that time, or its first frame would replay every 1/120 s of the app's uptime (a day open: ten million steps).
    slug.start(now(), now());
    snake = shapes.MakeSlug(SlugRules::slugsegs);
    snake.setLocalPosition({0, 0, 0});

    // The profile's x values are diameters. With d = 150 and s = 20 it climbs the outer wall at
    // 190 to height 5, comes in to 170, drops to the floor and runs to the centre.
    const float d = SlugRules::diarea, s = slug.diasafety;
    const Vec2 dish[] = {{d + 2 * s, 0}, {d + 2 * s, 5}, {d + 2 * s, 5}, {d + s, 5}, {d + s, 5},
                         {d + s, 0},     {d + s, 0},     {d, 0},         {d, 0},     {0, 0}};
    plane = shapes.MakeLathe(dish, 120, false, false);
    plane.setSharedMaterial(materials.material_cyan);
    plane.material()->color = {0.8f, 0.9f, 0.8f, 1};
    CameraRig::setshad(plane, false, true);

    // Between the diameters 163.3 and 156.7 the ring dips to -1, below the floor at 0, which
    // leaves two raised red bands with the floor showing between them.
    const float r1 = d + 2 * s / 3, r2 = d + s / 3;
    const Vec2 ring[] = {{d + s, 1}, {r1, 1}, {r1, 1}, {r1, -1}, {r2, -1}, {r2, 1}, {r2, 1}, {d, 1}, {d, 1}, {d, -1}};
    plane2 = shapes.MakeLathe(ring, 120, false, false);
    plane2.setSharedMaterial(materials.material_red);
    plane2.material()->color = {7, 0.3f, 0.3f, 1};
    CameraRig::setshad(plane2, false, true);
    // Without this copy the first moxupdate would overwrite the waiting state that start() has
    // just set.
    state.gameover = slug.gameover;
    state.strcenter = slug.strcenter;
}

void MoxBController::moxupdate() {
    slug.gameover = state.gameover;
    state.score = slug.dstlen;
    state.want_share = true;
    happenmore(3);
    input.tapatlist.clear();
    // A handled button ends the frame before any step. No game time is lost, since the next
    // simulate() catches up from the last step's time.
    if (handlebuttons()) return;
    const int k = slug.steer(input.fingerCount, input.clickpos);
    slug.simulate(clocks.nowg, now(), k);
    state.gameover = slug.gameover;
    state.strcenter = slug.strcenter;
    rebuildslug();
    chasecamera();
}

bool MoxBController::handlebuttons() {
    if (takehit(hud.button_toplist)) {
        control.services().log.debug("xz HODOR");
        return true;
    }
    if (takehit(hud.button_share)) {
        share();
        return true;
    }
    // The start also stamps gameoverat, so the delay holds for the first round too. Play does not
    // end the frame: the new round takes its first steps in the same moxupdate.
    if (state.gameover >= 1) {
        // A press made sooner stays latched until the delay has passed.
        if (now() - slug.gameoverat > kReplayDelay && takehit(hud.button_play)) {
            slug.restartgame();
            state.gameover = slug.gameover;
        }
        input.clicktype = 0;
    }
    return false;
}

// The size is the dome's radius and the profile takes diameters, hence the doubling. Size 2 gives
// a base 4 wide with 2 * 2 + 5 = 9 segments; the height stays 1.5 at every size.
GameObject MoxBController::makegold(const gold& g) {
    const float s = g.size;
    const Vec2 dome[] = {{2 * s, 0}, {2 * (s - 0.2f), 0.6f}, {2 * (s - 0.4f), 0.8f}, {0, 1.5f}};
    GameObject o = shapes.MakeLathe(dome, 2 * int(std::trunc(s)) + 5, true, false);
    CameraRig::setshad(o, true, false);
    o.setLocalPosition({g.realpos.x, 0, g.realpos.y});
    return o;
}

void MoxBController::died(const std::string& beacon) {
    sound.playsound(sound.audio_fail);
    appbeamps(beacon);
}

void MoxBController::rebuildslug() {
    const SlugShape s = slug.shape();
    const std::vector<Vec2> edges = makefatline(s.points, s.fat);
    Mesh& mesh = *snake.mesh();
    // The vertex count is taken from the mesh built once in moxstart, so shape() must keep
    // returning slugsegs points.
    std::vector<Vec3> vertices(mesh.vertices().size());
    shapes.MakeSlugVert(vertices, edges, s.hl, s.hr);
    mesh.setVertices(std::move(vertices));
    // The slug moves through its vertices, not its transform, so bounds and normals from the last
    // frame no longer fit.
    mesh.recalculateBounds();
    mesh.recalculateNormals();
    snake.setLocalRotation(Quat(1, 0, 0, 0));
    // The vertices already hold dish positions; the object is just lifted 0.5 off the floor.
    snake.setLocalPosition({0, 0.5f, 0});
}

void MoxBController::chasecamera() {
    const SlugView v = slug.view();
    GameObject cam = control.rig.mcamo;
    // The position goes first because lookAt aims from where the camera stands.
    cam.setPosition(v.eye);
    cam.lookAt(v.look);
    control.rig.mcam().orthographic = false;
}

std::string MoxBController::text_won() {
    std::string text = "Length: " + std::to_string(slug.dstlen);
    if (state.leaderboard_available) text += "\ncheck your position\non the leaderboard";
    return text;
}

}  // namespace mg::arcade
