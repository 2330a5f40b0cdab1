/*
 * Runs the two-lane game inside the framework: it owns the scene objects and sounds, while the
 * rules and positions come from LaneRun. makeMaterials fills the clips and atlas tiles that later
 * steps use, moxstart builds a first track that stands still, and startgame rebuilds everything
 * for a real run. Each frame moxupdate handles the HUD buttons, advances the run, spawns the rows
 * that came into range, and then places pieces, wheel, camera and flying pickups from the new
 * state. Pieces live in rgObj until they are collected, when they move to rgColObj, or fall behind
 * and are destroyed.
 */
#include "games/runner/moxa_controller.h"

#include "assets/box_mesh.h"
#include "engine/perlin.h"
#include "games/runner/lane_assets.h"
#include "platform/device.h"
#include "platform/log.h"
#include "shell/game_controller.h"

#include <cmath>

namespace mg {

namespace {

constexpr float kPi = 3.14159265358979f;

// Clears the flag as it reads it, so one press acts once. An item that does not exist counts as
// not pressed.
bool takehit(const HudItemPtr& item) {
    if (!item || !item->hit) return false;
    item->hit = false;
    return true;
}

AudioClipPtr shared(AudioClip c) { return std::make_shared<const AudioClip>(std::move(c)); }

}  // namespace

MoxAController::MoxAController(const ZevContext& context) : ZevController(context) {}

Scene& MoxAController::scene() const { return control.services().scene; }

void MoxAController::log(const std::string& line) const { control.services().log.debug("{}", line); }

void MoxAController::preset() { theme.guiprimary = Color(0, 0.5f, 0, 0.75f); }

std::string MoxAController::getshareamp() { return "&s=" + std::to_string(state.score); }

std::string MoxAController::text_gameover() {
    std::string text =
        "GAME OVER\nscore: " + std::to_string(state.score) + " distance: " + std::to_string(run.distance);
    if (state.leaderboard_available) text += "\ncheck your ranking\non the leaderboards";
    return text;
}

void MoxAController::makeMaterials() {
    LaneClips clips = makelaneclips([this](const std::string& line) { zvdebug(line); });
    snd_blip = shared(std::move(clips.snd_blip));
    snd_crash = shared(std::move(clips.snd_crash));
    snd_fall = shared(std::move(clips.snd_fall));
    snd_jump = shared(std::move(clips.snd_jump));
    std::vector<Picture> pictures = lanepictures(perlinNoise);
    // Position i here receives picture i of lanepictures, so the two orders must change together;
    // meshpiece relies on tid_3 being the pickup, tid_4 the wall and tid_5 the rail. The list must
    // not hold more than these eight entries, as the loop below has no other bound.
    int* ids[] = {&tid_0, &tid_1, &tid_2, &tid_3, &tid_4, &tid_5, &tid_6, &tid_7};
    for (size_t i = 0; i < pictures.size(); ++i)
        *ids[i] = atlas.addtile(std::move(pictures[i].pixels), pictures[i].w, pictures[i].h);
}

void MoxAController::moxstart() {
    control.rig.lightq = eulerToQuat({50, 330, 0});
    scene().display.qualityLevel = 0;
    Camera& cam = control.rig.mcam();
    cam.backgroundColor = Color(1, 1, 1, 1);
    // The far plane and the end of the white fog both lie at 60, against a white background. The
    // camera trails the wheel by about 6 rows and new rows appear 60 ahead of it, so they enter
    // the scene out of sight.
    cam.farClipPlane = 60;
    RenderSettings& fog = scene().renderSettings;
    fog.fog = true;
    fog.fogColor = Color(1, 1, 1, 1);
    fog.fogStartDistance = 0;
    fog.fogEndDistance = 60;
    state.score_enabled = true;
    startgame();
    // startgame has just set the state to running. Both copies are put back, because moxupdate
    // overwrites state.gameover with run.gameover, and a nonzero run.gameover is what holds posz
    // at 0 until play is pressed.
    state.gameover = gamestate::notstarted;
    run.gameover = state.gameover;
}

void MoxAController::startgame() {
    const int32_t seed = static_cast<int32_t>(services.random.random().value() * 10000);
    DeleteMine();
    rgObj.clear();
    rgColObj.clear();
    log("startgame()");
    // Sets the generator's seed, so it has to precede the loop below, which asks the generator for
    // rows. Likewise makeplayer must follow DeleteMine, which destroys whatever is named "player".
    run.startgame(seed, clocks.nowg);
    state.gameover = run.gameover;
    state.score = 0;
    makeplayer();
    for (int cz = 0; cz <= LaneRun::aheadmax; ++cz) newblocksprite(cz);
}

void MoxAController::DeleteMine() {
    for (O& piece : rgObj) hdestroy(piece.go);
    for (O& piece : rgColObj) hdestroy(piece.go);
    rgObj.clear();
    rgColObj.clear();
    // Gathers the wheels first and destroys them afterwards, so the scene is not changed while
    // forEach walks it.
    std::vector<GameObject> wheels;
    scene().forEach([&](GameObject o) {
        if (o.name() == "player") wheels.push_back(o);
    });
    for (GameObject o : wheels) {
        log("xz LOLDEL" + o.name());
        hdestroy(o);
    }
}

void MoxAController::makeplayer() {
    player = scene().create("player");
    auto part = [&](const char* name, Vec3 scale, float grey) {
        GameObject p = scene().createPrimitive(PrimitiveType::Cube);
        p.setName(name);
        p.removeAllColliders();
        p.setLocalScale(scale);
        p.material()->color = Color(grey, grey, grey, 1);
        p.setParent(player, false);
        return p;
    };
    // These two cubes are the same size and place; placewheel turns them 45 degrees apart, so
    // together they show eight corners as they roll.
    player1 = part("player1", Vec3(0.5f), 0.2f);
    player1b = part("player1b", Vec3(0.5f), 0.2f);
    player2 = part("player2", {0.25f, 0.75f, 0.75f}, 0.5f);
    player3 = part("player3", {1, 0.125f, 0.125f}, 0.5f);
}

// Turns a row's bits into pieces. The last argument is the kind: 1 slab, 2 rail, 3 pickup, 4 wall.
// A side without floor gets two rails instead of a slab, and a wall stands on its slab because the
// generator sets wall bits together with floor bits.
void MoxAController::newblocksprite(int cz) {
    const int b = run.mox.peek(cz).bm;
    if (b & rowbits::floor0) {
        newblocksprite(cz, -1, 1);
    } else {
        newblocksprite(cz, -1, 2);
        newblocksprite(cz, -2, 2);
    }
    if (b & rowbits::floor1) {
        newblocksprite(cz, 1, 1);
    } else {
        newblocksprite(cz, 1, 2);
        newblocksprite(cz, 2, 2);
    }
    if (b & rowbits::pickup0) newblocksprite(cz, -1, 3);
    if (b & rowbits::pickup1) newblocksprite(cz, 1, 3);
    if (b & rowbits::wall0) newblocksprite(cz, -1, 4);
    if (b & rowbits::wall1) newblocksprite(cz, 1, 4);
}

void MoxAController::newblocksprite(int cz, int t, int n) {
    O piece;
    piece.orgz = cz;
    piece.orgx = t;
    piece.orgy = 0;
    piece.go = scene().create("zvcube");
    piece.go.addRenderer();
    piece.go.setSharedMaterial(atlas.material);
    // Only the kind is recorded here; the mesh and position follow in placepieces, which finds the
    // piece not yet placed.
    piece.makecube = std::max(n, 1);
    if (n == 3) piece.yesrotx = piece.collect = 1;
    rgObj.push_back(piece);
}

void MoxAController::meshpiece(O& piece) {
    const float z = float(piece.orgz), x = float(piece.orgx), y = float(piece.orgy);
    std::vector<Vec3> v;
    std::vector<Vec2> uv;
    const std::span<const Rect> rects = atlas.rects;
    switch (piece.makecube) {
        case 1:
            // The slab is 2 wide on top and 3 wide at the bottom, so the tops of the two sides
            // meet at lateral 0. Its ends are bent separately at z - 0.5 and z + 0.5, where the
            // neighbouring rows have theirs, which closes the track along the curve.
            v = GetVerticesVecz(z, {x - 1, y + 0.1f, z + 0.5f}, {x + 1, y + 0.1f, z + 0.5f},
                                {x - 1.5f, y - 0.4f, z + 0.5f}, {x + 1.5f, y - 0.4f, z + 0.5f},
                                {x - 1, y + 0.1f, z - 0.5f}, {x + 1, y + 0.1f, z - 0.5f},
                                {x - 1.5f, y - 0.4f, z - 0.5f}, {x + 1.5f, y - 0.4f, z - 0.5f});
            uv = GetUVsMap2(rects, tid_0, piece.orgx < 1 ? tid_1 : tid_2, tid_7, tid_0, tid_0, tid_7);
            break;
        case 2:
            // Lateral -1 and -2 become -0.67 and -1.33, which puts both rails within the width of
            // the missing slab's top.
            v = GetVerticesXX(0.1f, 0.1f, 1, z, x * 2 / 3, y);
            uv = GetUVsMap2(rects, tid_5);
            break;
        case 3:
            // A pickup turns on its own axis, so its cube is left unbent around the origin and
            // placepieces puts it on the track.
            v = GetVertices(0.25f, 0.25f, 0.25f);
            uv = GetUVsMap2(rects, tid_3);
            break;
        default:
            v = GetVerticesXX(1, 0.5f, 0.25f, z, x, 0.25f);
            uv = GetUVsMap2(rects, tid_4);
            break;
    }
    piece.go.setSharedMesh(boxmesh(std::move(v), std::move(uv)));
}

void MoxAController::spin(O& piece, double t) const {
    // J grows by 400 degrees a second on side +1 and falls as fast on side -1, so the sides spin
    // in opposite directions. Adding orgz gives neighbouring rows different angles.
    const float J = float(piece.orgx) * (8 * float(t - run.lstart) + float(piece.orgz)) * 50;
    piece.go.setLocalEulerAngles({J / 2, J / 3, J / 5});
}

void MoxAController::moxupdate() {
    if (quitting()) return;
    input.tapatlist.clear();
    if (takehit(hud.button_toplist)) {
        log("xz HODOR");
        return;
    }
    if (takehit(hud.button_share)) {
        share();
        return;
    }
    if (state.gameover == gamestate::playing) happenmore(3);
    // takehit runs first, so a press during play is used up and ignored instead of restarting the
    // game later.
    if (takehit(hud.button_play) && state.gameover != gamestate::playing) {
        hud.button_play->active = false;
        startgame();
        return;
    }

    // Only a new press is a tap: the release bit stays raised for as long as the finger is up, and would hop the
    // wheel on every frame after the first tap.
    const bool clicked = (input.clicktype & (clickbits::kPress | clickbits::kDoubleTap)) != 0;
    // Used up here so that one press counts for one frame.
    input.clicktype = 0;
    const LaneEvents e = run.advance(clocks.nowg, clicked);
    state.strtopright = "\nDistance:" + std::to_string(run.distance);
    if (e.jump) sound.playsound(snd_jump);
    if (e.crashed == 1) sound.playsound(snd_crash);
    if (e.crashed == 2) sound.playsound(snd_fall);
    state.gameover = run.gameover;

    // A slow frame can cross several rows, and each must be spawned once. If F goes from 9 to 12,
    // lz steps through 10, 11 and 12 and rows 70, 71 and 72 appear.
    while (run.lz < run.F()) {
        run.lz += 1;
        newblocksprite(run.lz + LaneRun::aheadmax);
    }
    // placepieces raises run.score, so the score is copied to the state after it. flypickups needs
    // the camera where placecamera has just put it, because its target is a point on the screen.
    placepieces();
    placewheel();
    placecamera();
    flypickups();
    state.score = run.score;
}

void MoxAController::placepieces() {
    const int F = run.F();
    const int c = run.collectside();
    const double t = clocks.nowg;
    // Walks backwards so that erasing an entry does not shift those still to be visited. After an
    // erase the reference piece is no longer valid, hence the continue in both branches.
    for (size_t k = rgObj.size(); k-- > 0;) {
        O& piece = rgObj[k];
        // During a lane change c is 0, which matches no pickup because they sit at -1 or +1.
        if (piece.orgz == F && piece.collect == 1 && piece.orgx == c) {
            run.score += 1;
            sound.playsound(snd_blip);
            piece.colpos = piece.go.position();
            piece.coltime = now();
            rgColObj.push_back(piece);
            rgObj.erase(rgObj.begin() + std::ptrdiff_t(k));
            continue;
        }
        if (piece.orgz < F - 15) {
            hdestroy(piece.go);
            rgObj.erase(rgObj.begin() + std::ptrdiff_t(k));
            continue;
        }
        if (!piece.placed) {
            // Slabs, rails and walls sit at the row centre, since their vertices are relative to
            // turning(0, 0, z) and already hold the lateral offset. A pickup's mesh has no offset,
            // so its own point on the track is used.
            piece.go.setPosition(piece.yesrotx ? turning(float(piece.orgx), float(piece.orgy) + 0.5f, float(piece.orgz))
                                               : turning(0, 0, float(piece.orgz)));
            meshpiece(piece);
            piece.placed = 1;
        } else if (piece.yesrotx) {
            piece.go.setPosition(turning(float(piece.orgx), float(piece.orgy) + 0.5f, float(piece.orgz)));
        }
        if (piece.yesrotx) spin(piece, t);
    }
}

void MoxAController::placewheel() {
    const Vec3 w = run.wheel(clocks.nowg);
    const float posz = run.posz;
    player.setPosition(turning(w.x, w.y + 1, w.z));
    // Faces along the line between track points half a row behind and ahead, with the track's
    // banked normal as up, so the wheel leans with the road.
    player.setRotation(lookRotation(turning(0, 0, posz + 0.5f) - turning(0, 0, posz - 0.5f),
                                    turning(0, 1, posz) - turning(0, 0, posz)));
    // A quarter turn per row makes a full turn every 4 rows.
    player1.setLocalEulerAngles({posz * 90, 0, 0});
    player1.setLocalPosition({0, -0.25f, 0});
    player1b.setLocalEulerAngles({posz * 90 + 45, 0, 0});
    player1b.setLocalPosition({0, -0.25f, 0});
    player2.setLocalEulerAngles({10 * std::cos(posz * kPi * 0.25f), 0, 90});
    player3.setLocalEulerAngles({posz * -90 * 0.25f, 0, 0});
}

void MoxAController::placecamera() {
    const float posz = run.posz;
    const Vec3 E = turning(0, 3, posz + 4), G = turning(0, 3, posz);
    // E lies 4 rows ahead and G above the wheel's row. Going 2.5 times the way from E to G ends
    // 1.5 times that distance behind G, about 6 units, looking forward along the same line.
    const Vec3 at = E + 2.5f * (G - E);
    GameObject cam = control.rig.mcamo;
    cam.setPosition(at);
    cam.setRotation(lookRotation(G - at, turning(0, 1, posz) - turning(0, 0, posz)));
    control.rig.originalFOV = 60;
}

void MoxAController::flypickups() {
    int arrived = 0;
    const Scene& s = scene();
    const float near = control.rig.mcam().nearClipPlane;
    const Vec3 target = s.screenToWorldPoint(control.rig.mcamo,
                                             Vec3(float(s.screenWidth / 8), float(s.screenHeight * 7 / 8), near + 6));
    // Pickups are appended as they are collected, so this runs from newest to oldest. The newest
    // one to have arrived stays at the target and the older ones after it are destroyed.
    for (size_t k = rgColObj.size(); k-- > 0;) {
        O& piece = rgColObj[k];
        if (arrived >= 1) {
            hdestroy(piece.go);
            rgColObj.erase(rgColObj.begin() + std::ptrdiff_t(k));
            continue;
        }
        // The flight takes 2 seconds. The clamp makes u exactly 1 on arrival, which the equality
        // test below depends on.
        const float u = std::clamp(float(now() - piece.coltime) * 0.5f, 0.0f, 1.0f);
        piece.go.setPosition(piece.colpos + (target - piece.colpos) * u);
        if (u == 1) arrived += 1;
        if (piece.yesrotx) spin(piece, clocks.nowg);
    }
}

}  // namespace mg
