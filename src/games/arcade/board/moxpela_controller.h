// The board game "moxpela1": a 9 x 9 board whose rules run in a native board engine. The game forwards the
// player's touches to the engine and draws the pieces the engine orders. The protocol and the pieces' steps are
// BoardClient (no scene); this class holds the scene: the backdrop, the board root and its cells, the piece
// models, and the link to the engine library. It keeps no score, never ends, and stores nothing.
#pragma once

#include "engine/components.h"
#include "framework/zev_controller.h"
#include "games/arcade/board/board_client.h"
#include "games/arcade/board/engine_link.h"

#include <array>
#include <map>
#include <vector>

namespace mg::arcade {

class MoxPelAController : public ZevController {
public:
    /// The engine's message callback: one message in, the answer out. A plain function, so it lives as long as
    /// the app.
    using ProgressCallback = BoardEngineLink::Callback;

    explicit MoxPelAController(const ZevContext& context);
    /// The same, looking for the engine library in `libraryFolders` only.
    MoxPelAController(const ZevContext& context, std::vector<std::filesystem::path> libraryFolders);
    ~MoxPelAController() override;

    std::string pbundleroot() const override { return "moxpela"; }
    void makeMaterials() override;
    void moxstart() override;
    void moxupdate() override;
    void mydestructor() override;

    /// The running board game, which the engine's messages reach; null when none runs.
    static MoxPelAController* Instance() { return instance_; }
    /// The callback handed to the engine: forwards to the running game; 0 with none running, and no exception
    /// ever leaves it.
    static int callbackentry(const char* message) noexcept;

    /// Sends one command line to the engine; 0 without an engine.
    int topel(const std::string& line) { return link.topel(line); }
    /// Handles one engine message.
    int frompel(const std::string& s);

    /// A new copy of the cached model of a piece code.
    GameObject createsprite(const std::string& type);
    /// Builds the model of a piece code: a chamfered cube with its cross or rims, or an empty object.
    GameObject createsprite2(const std::string& type);

    /// The protocol, pieces and steps, for drive and the tests.
    const BoardClient& board() const { return client; }
    /// The model object of a piece key ("PelS_7"); null when it has none.
    GameObject pieceobject(const std::string& key) const;
    /// The screen point (pixels from the bottom left) where a tap lands on the backdrop over the centre of each
    /// cell, row by row from the top.
    std::vector<Vec2> cellcentres() const;
    /// The board root: cells and pieces are its children, mirrored so that board y grows downward.
    GameObject boardroot() const { return offset; }

    std::array<MaterialPtr, 10> bleh;       ///< the special pieces' cubes and bars (the last one is not made)
    std::array<MaterialPtr, 8> mbc;         ///< the six colours, then two unused greys
    std::array<MaterialPtr, 2> background;  ///< the board cells' checkerboard

private:
    /// Runs the pieces' steps and brings their models in line.
    void handleobjects();
    /// Makes, shows, places, turns and removes the piece models to match the table.
    void syncpieces();
    void touch();

    /// A piece's model and the version of the record it was made for.
    struct PieceModel {
        GameObject o;
        int version = 0;
    };

    Scene& scene;
    BoardEngineLink link;
    BoardClient client;
    ProgressCallback callback = &callbackentry;  ///< what the engine is given
    GameObject bottom;                           ///< the backdrop and touch target
    uint32_t bottomcollider = 0;                 ///< the backdrop's box collider
    GameObject offset;                           ///< the board root
    std::map<std::string, PieceModel> models;    ///< by piece key

    static inline MoxPelAController* instance_ = nullptr;
};

/// The board game under the id the shell starts.
class MoxPelA1Controller final : public MoxPelAController {
public:
    using MoxPelAController::MoxPelAController;
    std::string pbundleroot() const override { return "moxpela1"; }
};

}  // namespace mg::arcade
