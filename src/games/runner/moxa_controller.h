// The two-lane runner: a wheel rolls by itself along a winding, banked track with two sides. A tap makes it hop to
// the other side for four rows, in which no row can hurt it. A row without floor on the wheel's side, or with a
// wall there, ends the run. Spinning pickups on the wheel's side score a point each and fly to the top-left corner.
//
// The rules live in `LaneRun` (run without a scene); this class spawns the pieces of each row, meshes them once on
// the bent track, places the wheel and the camera and plays the sounds. Main thread only.
#pragma once

#include "framework/zev_controller.h"
#include "games/runner/lane_run.h"

#include <vector>

namespace mg {

/// One scenery piece of a row.
struct O {
    GameObject go;       ///< the piece's mesh object
    int orgz = 0;        ///< row
    int orgx = 0;        ///< lateral slot: -1 or +1; rails -2, -1, +1, +2
    int orgy = 0;        ///< height offset; 0
    int yesrotx = 0;     ///< 1: the piece spins (pickups)
    int placed = 0;      ///< 1 once positioned and meshed
    int makecube = 0;    ///< kind: 1 floor slab, 2 rail, 3 pickup, 4 wall
    int collect = 0;     ///< 1: scores when the wheel passes it on its side
    Vec3 colpos{0};      ///< world position where it was collected
    double coltime = 0;  ///< engine time at which it was collected
};

class MoxAController : public ZevController {
public:
    explicit MoxAController(const ZevContext& context);

    void preset() override;
    std::string getshareamp() override;
    std::string text_gameover() override;
    void makeMaterials() override;
    void moxstart() override;
    void moxupdate() override;
    std::string pbundleroot() const override { return "moxa"; }

    /// Clears the run, builds the wheel and spawns rows 0 to 60 on a new track.
    void startgame();
    /// Destroys every piece and the wheel.
    void DeleteMine();
    void makeplayer();
    /// Spawns the pieces of row cz.
    void newblocksprite(int cz);
    void newblocksprite(int cz, int t, int n);

    LaneRun run;                                                                                 ///< the rules
    int tid_0 = 0, tid_1 = 0, tid_2 = 0, tid_3 = 0, tid_4 = 0, tid_5 = 0, tid_6 = 0, tid_7 = 0;  ///< atlas tiles
    std::vector<O> rgObj;                                                                        ///< live pieces
    std::vector<O> rgColObj;                                 ///< collected pickups in flight or parked
    GameObject player, player1, player1b, player2, player3;  ///< the wheel and its parts
    AudioClipPtr snd_blip, snd_crash, snd_fall, snd_jump;    ///< the game's sounds

private:
    void meshpiece(O& piece);
    void placepieces();
    void placewheel();
    void placecamera();
    void flypickups();
    void spin(O& piece, double t) const;
    /// A line for the engine log (shown in debug mode or with --verbose).
    void log(const std::string& line) const;
    Scene& scene() const;
};

}  // namespace mg
