/*
 * Shows the board in the scene and connects it to the engine. Command lines go from the client
 * through the link; messages come back through a static entry that finds the running game in
 * `instance_`. The client's table decides what each piece looks like, and `syncpieces` copies it
 * into scene objects. That happens twice a frame, once after the animation and once after the
 * touch and play commands, whose answers may have changed the table.
 */
#include "games/arcade/board/moxpela_controller.h"

#include "engine/raycast.h"
#include "shell/game_controller.h"

#include <fmt/core.h>
#include <algorithm>

#include <exception>

namespace mg::arcade {
namespace {

// The offsets of 4 that centre the board in `moxstart` and `cellcentres` are written out for a
// size of 9 and do not follow this constant.
constexpr int kBoardSize = 9;
constexpr float kBackdropFront = 1.5f;  ///< world z of the backdrop's face toward the camera
constexpr float kTouchDistance = 100;   ///< how far a touch's ray reaches the backdrop
constexpr Vec3 kFraming{3, 3, 9};       ///< the area the camera shows: width, height, distance

}  // namespace

MoxPelAController::MoxPelAController(const ZevContext& context) : MoxPelAController(context, libraryfolders()) {}

MoxPelAController::MoxPelAController(const ZevContext& context, std::vector<std::filesystem::path> libraryFolders)
    : ZevController(context),
      scene(context.control.services().scene),
      link([&log = context.control.services().log](const std::string& line) { log.warn("{}", line); },
           BoardEngineLink::kLibraryFile, std::move(libraryFolders)),
      client([this](const std::string& line) { return link.topel(line); },
             [this](const std::string& line) { zvdebug(line); }) {}

MoxPelAController::~MoxPelAController() {
    // Clears the pointer only if it is still this object's, so that destroying an old game cannot
    // cut off a newer one that has registered itself.
    if (instance_ == this) instance_ = nullptr;
}

void MoxPelAController::mydestructor() {
    // The engine may keep the callback; with no game behind it, it answers 0.
    if (instance_ == this) instance_ = nullptr;
    ZevController::mydestructor();
}

// No exception may pass into the native engine, so every failure ends as the answer 0. The inner
// try is needed because writing the warning can itself throw, and an exception leaving a
// `noexcept` function ends the program.
int MoxPelAController::callbackentry(const char* message) noexcept {
    MoxPelAController* game = instance_;
    if (!game || !message) return 0;
    try {
        return game->frompel(message);
    } catch (const std::exception& e) {
        try {
            game->control.services().log.warn("The board engine's message \"{}\" could not be handled: {}", message,
                                              e.what());
        } catch (...) {
        }
    } catch (...) {
    }
    return 0;
}

int MoxPelAController::frompel(const std::string& s) { return client.frompel(s); }

void MoxPelAController::moxstart() {
    control.rig.lightq = eulerToQuat({30, 40, 0});

    bottom = scene.createPrimitive(PrimitiveType::Cube);
    bottom.setName("bottom");
    bottom.setLocalScale({kBoardSize, kBoardSize, 1});
    // Centred at z 2 with a depth of 1, the cube has its front face at 1.5, the value of
    // `kBackdropFront`; the two have to change together.
    bottom.setPosition({0, 0, 2});
    bottomcollider = bottom.colliders().at(0).id;

    // Board x grows to the right and board y downward: board point (x, y) lies at world (x - 4, 4 - y).
    offset = scene.create("offset");
    // The negative y scale lets cells and pieces use board coordinates directly: local (2, 1)
    // lands at world (-2, 3).
    offset.setLocalScale({1, -1, 1});
    offset.setPosition({-4, 4, 0});
    for (int i = 0; i < kBoardSize; ++i) {
        for (int j = 0; j < kBoardSize; ++j) {
            GameObject cell = shapes.MakeCubeCut(1, 1, 1, 0.05f);
            cell.setParent(offset, false);
            cell.setLocalPosition({float(j), float(i), 0.9f});
            // The lowest bit of the xor tells whether row and column differ in parity, which gives
            // a checkerboard: column 2, row 1 takes material 1, and column 2, row 2 takes material
            // 0.
            cell.setSharedMaterial(background[size_t((i ^ j) & 1)]);
            cell.setName(fmt::format("c{},{}", j, i));
        }
    }

    // Pointer first, then callback, then commands: a message sent in answer to the first command
    // must already find the game, or it is answered with 0 and lost.
    instance_ = this;
    link.registercallback(callback);
    client.start();
}

void MoxPelAController::moxupdate() {
    client.beginframe(now(), clocks.everysecond);
    control.rig.lookat = kFraming;
    handleobjects();
    if (hud.button_play && hud.button_play->hit) {
        // Reset here so that one press deals one game.
        hud.button_play->hit = false;
        client.play();
        state.gameover = gamestate::playing;  // the board never ends
    }
    control.rig.onemoreframe = true;
    touch();
    input.tapatlist.clear();
    syncpieces();  // pieces that messages made or moved during this frame's commands
}

void MoxPelAController::touch() {
    std::optional<Vec3> hit;
    // While the engine is busy the ray is skipped, as the client would ignore the hit. The client
    // is still called below, because it has to keep track of the finger count.
    if (!client.busy && input.fingerCount > 0) {
        const Ray ray = scene.screenPointToRay(control.rig.mcamo, input.dragposscreen);
        if (auto h = raycastCollider(bottom, bottomcollider, ray, kTouchDistance)) hit = h->point;
    }
    client.touch(input.fingerCount, hit, input.dragposscreen);
}

void MoxPelAController::handleobjects() {
    client.handleobjects();
    syncpieces();
}

// The first pass destroys models whose piece is gone or has flown off; the second makes missing
// ones, rebuilds those with an outdated version and copies visibility, position and rotation to
// each.
void MoxPelAController::syncpieces() {
    for (auto it = models.begin(); it != models.end();) {
        auto piece = client.mysp.find(it->first);
        if (piece == client.mysp.end() || !piece->second.hasmodel) {
            ZevController::hdestroy(it->second.o);
            it = models.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [key, p] : client.mysp) {
        if (!p.hasmodel) continue;
        // Creates an empty entry for a piece seen for the first time; its empty object then leads
        // to the build below.
        PieceModel& model = models[key];
        if (!model.o || model.version != p.modelversion) {
            if (model.o) ZevController::hdestroy(model.o);
            model.o = createsprite(p.code);
            model.o.setName(key + " " + p.code);
            model.o.setParent(offset, false);
            model.version = p.modelversion;
        }
        model.o.setActive(p.shown);
        model.o.setLocalPosition(p.local);
        model.o.setLocalEulerAngles(p.euler);
    }
}

GameObject MoxPelAController::pieceobject(const std::string& key) const {
    auto it = models.find(key);
    return it == models.end() ? GameObject{} : it->second.o;
}

// Goes row by row from the top left, so column 2 of row 1 is at index 11. The results are screen
// points for the camera as it stands now and go stale when it moves.
std::vector<Vec2> MoxPelAController::cellcentres() const {
    std::vector<Vec2> centres;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const Vec3 world(column - 4.0f, 4.0f - row, kBackdropFront);
            const Vec3 screen = scene.worldToScreenPoint(control.rig.mcamo, world);
            centres.emplace_back(screen.x, screen.y);
        }
    }
    return centres;
}

}  // namespace mg::arcade
