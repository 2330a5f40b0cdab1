// The objects of a level: the base plate with its caption, one object per occupied cell, and the scheduler that
// poses them along their queued animations.
#include "games/puzzle/puzzle_controller.h"
#include "shell/game_controller.h"

#include <cmath>
#include <numbers>

namespace mg::puzzle {

void MoxCController::makeplane() {
    control.destroyzvc(plane);  // its caption goes with it
    const int w = rules.s.blocksw, h = rules.s.blocksh;
    const float bh = rules.brickheight;
    plane = control.newzvc();
    plane.setSharedMesh(buildPlateMesh(shapes, tids, w, h, planeheight));
    // Tiles fill the layer from z 0 to brickheight; the plate starts right behind it.
    plane.setPosition({0, 0, planeheight / 2 + bh});
    // The collider covers the plate's area in the tiles' layer, where the tap rays meet it.
    Collider& box = plane.addBoxCollider();
    // The shift brings the box centre from the plate's middle to bh / 2, the height of the tile
    // centres. With bh 0.4 and planeheight 0.2 that is 0.5 - 0.3 = 0.2.
    box.center.z -= (bh + planeheight) / 2;
    box.size.z = bh;
    GameObject caption = texts.GOstring("Level " + std::to_string(control.progress.record.trackLevel() + 1));
    caption.setParent(plane, false);
    caption.setLocalPosition({0, h / 2.0f + 0.5f, -0.25f});
    caption.setLocalScale({0.5f, 0.5f, 1});
}

void MoxCController::fillobj() {
    // Old objects go first, since the loop below overwrites the handles.
    for (block& c : rules.s.rgBlock) {
        if (c.o) hdestroy(c.o);
        c.o = GameObject{};
    }
    const int w = rules.s.blocksw, h = rules.s.blocksh;
    zvdebug("fillobj" + std::to_string(w) + "*" + std::to_string(h));
    Scene& scene = control.services().scene;
    for (int b = 0; b < h; b++) {
        for (int i = 0; i < w; i++) {
            const int j = i + b * w + 1;
            // The object is placed at cell j but takes its kind from cell p and is stored there.
            // This needs orgpos to hold each cell number once; a repeated one would overwrite the
            // handle of an earlier object.
            const int p = rules.s[j].orgpos;
            const otypes k = rules.s.kind(p);
            GameObject o;
            if (iscube(k)) {
                o = scene.instantiate(go_ma[k - ot_ma0]);  // keeps the template's material
            } else if (k != ot_null) {
                o = control.newzvc();
                o.setSharedMaterial(atlas.material);
                o.setSharedMesh(meshes.kind[k]);
            }
            if (o) {
                // Centres the board on the origin: with 4 columns x runs from -1.5 to 1.5. Rows go
                // down as y falls.
                o.setPosition({i - (w - 1) / 2.0f, (h - 1) / 2.0f - b, rules.brickheight / 2});
                o.setRotation(glm::angleAxis(glm::radians(45.0f), rules.axisofi(p, 0)));
                CameraRig::setshad(o, false, false);
                // Hidden until myanimator starts the first animation queued for it.
                o.setActive(false);
            }
            rules.s[p].o = o;
        }
    }
}

void MoxCController::playoneshot(const AudioClipPtr& clip) {
    if (control.progress.setting_sfxmute) return;
    zvdebug("playoneshot");
    sound.playsound(clip);
}

void MoxCController::myanimator() {
    const int w = rules.s.blocksw, h = rules.s.blocksh;
    const double nowg = clocks.nowg;
    // Runs from the back so that erasing entry n shifts only entries already handled.
    for (size_t n = rules.lanim.size(); n-- > 0;) {
        anim& a = rules.lanim[n];
        const double t = (nowg - a.animstart) / (a.animend - a.animstart);
        // Queued for later; the entry waits untouched.
        if (t < 0) continue;
        if (!a.activated) {
            a.activated = true;
            if (a.o) a.o.setActive(true);
        }
        if (a.makesound0) {
            a.makesound0 = false;
            playoneshot(sound.audio_turnblock);
        }
        // The pose uses the clamped time and so ends exactly on its goal, while the raw t still
        // tells when the entry is over.
        const float tc = static_cast<float>(std::min(t, 1.0));
        const float pi = std::numbers::pi_v<float>;
        // Eases the slide in and out: a quarter of the time covers about 0.15 of the way, half the
        // time 0.5. The angle below runs evenly instead.
        const float e = (1 - std::cos(pi * tc)) / 2;
        // A dying tile stays down for the first half, then rises steadily to full height; any
        // other tile makes an arc and lands again.
        const float lift = a.die ? 2 * std::max(tc - 0.5f, 0.0f) * a.height : std::sin(pi * tc) * a.height;
        // Negative z leads away from the plate. With boxflip 1 or more the arc has a fixed peak
        // and a.height is ignored.
        const float dz = a.boxflip <= 0   ? -lift
                         : a.boxflip == 1 ? -0.5f * std::sin(pi * tc)
                                          : -1.5f * std::sin(pi * tc);
        if (a.o) {
            const float x = e * rules.getfloatxof(a.destpos) + (1 - e) * rules.getfloatxof(a.orgpos);
            const float y = e * rules.getfloatyof(a.destpos) + (1 - e) * rules.getfloatyof(a.orgpos);
            a.o.setPosition({x - (w - 1) / 2.0f, (h - 1) / 2.0f - y, rules.brickheight / 2 + dz});
            a.o.setLocalScale(Vec3{1 + std::fabs(std::sin(pi * tc)) * a.tsize});
            float angle = (1 - tc) * a.rotxstart + tc * a.rotxend;
            if (a.boxflip >= 1) {  // a cube looks the same after a quarter turn
                while (angle < -45) angle += 90;
                while (angle > 45) angle -= 90;
            }
            const Vec3 axis = normalizeSafe(a.axis);
            // A zero axis has no direction to turn about, so it gives the identity rotation.
            a.o.setRotation(axis == Vec3{0} ? Quat{1, 0, 0, 0} : glm::angleAxis(glm::radians(angle), axis));
        }
        if (t > 1) {
            if (a.makesound1) {
                a.makesound1 = false;
                playoneshot(sound.audio_tock);
            }
            // The object is only hidden; its handle stays valid for whoever holds it.
            if (a.die && a.o) a.o.setActive(false);
            rules.lanim.erase(rules.lanim.begin() + static_cast<long>(n));
        }
    }
    // Asks for further frames while entries remain, including those not yet started.
    if (!rules.lanim.empty()) happenmore(0.05);
}

}  // namespace mg::puzzle
