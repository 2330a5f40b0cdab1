/*
 * Logs four cache requests, then sets up a sphere beside a plane whose vertices are pushed into
 * dents.
 */
#include "games/runner/moxf_controller.h"

#include "platform/log.h"
#include "shell/game_controller.h"

namespace mg {

void MoxFController::moxstart() {
    test();
    Scene& scene = control.services().scene;
    control.rig.mcamo.setPosition({0, 0, -5});
    control.rig.lightq = eulerToQuat({160, 160, 0});
    s = scene.createPrimitive(PrimitiveType::Sphere);
    s.setLocalPosition({1, 0, 0});
    l = scene.createPrimitive(PrimitiveType::Plane);
    blirp(*l.mesh());
    l.setLocalScale(Vec3(0.2f));
    l.setLocalEulerAngles({-90, 0, 0});
    l.setSharedMaterial(materials.material_gold);
}

void MoxFController::moxupdate() {
    // Written every frame, so the scene never counts as over.
    state.gameover = gamestate::playing;
    control.rig.onemoreframe = true;
}

void MoxFController::blirp(Mesh& m) {
    static constexpr indent kDents[] = {{{-3, 0.2f, 2}, 2},        {{3, 0.2f, 2}, 2},        {{-3, 0.2f, -1}, 1.5f},
                                        {{-1, 0.2f, -1.5f}, 1.5f}, {{1, 0.2f, -1.5f}, 1.5f}, {{3, 0.2f, -1}, 1.5f}};
    std::vector<Vec3> vertices = m.vertices();
    for (Vec3& p : vertices) {
        for (const indent& dent : kDents) {
            const float d = glm::length(p - dent.v);
            // Moves the vertex along its ray from the centre: (3, 0, 2) lies 0.2 below the second
            // centre and ends at y = -1.8. Later dents see the moved vertex, so their order
            // matters.
            if (d < dent.size) p = dent.v + (p - dent.v) * dent.size / d;
        }
    }
    m.setVertices(std::move(vertices));
    m.recalculateNormals();
    m.recalculateBounds();
}

void MoxFController::test() {
    Log& log = control.services().log;
    // If a tag's callback runs just once, a fresh `cnt` of 100 logs 1101, 1102, 1101, 1102. A
    // rerun would show as a number above 2000.
    auto ask = [&](const char* tag, int addend, const char* label) {
        const int result = services.cache.GetFromCache<int>(tag, [&] {
            const int v = cnt + addend;
            cnt += 1;
            return v;
        });
        log.debug("{}{}", label, result);
    };
    ask("t1", 1001, "test1:");
    ask("t2", 1001, "test2:");
    ask("t1", 2001, "test1:");
    ask("t2", 2001, "test2:");
}

}  // namespace mg
