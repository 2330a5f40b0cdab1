// The tower-stacking game "wedgle": a block swings over the top of the tower and a tap drops it; what overhangs
// is cut off and falls, an exact drop fuses with the block below, a miss collapses the tower under physics. Five
// towers, four of them bought with coins. The rules are TowerMechanics; this class is the round flow (states,
// taps, towers, camera, light, fog, texts) and the scene the rules act on (blocks, debris, collapse, twist,
// textures, tones).
#pragma once

#include "engine/components.h"
#include "framework/zev_controller.h"
#include "games/arcade/wedgle/tower_mechanics.h"

#include <array>
#include <deque>

namespace mg::arcade {

class WedgleController final : public ZevController, public TowerScene {
public:
    static constexpr int mintower = 1;      ///< the first tower; a world change wraps around
    static constexpr int maxtower = 5;      ///< the last tower
    static constexpr int defaulttower = 5;  ///< the tower of every game start, always open

    explicit WedgleController(const ZevContext& context);

    std::string pbundleroot() const override { return "wedgle"; }
    void makeMaterials() override;
    void fixsettings(bool upgrade) override;
    void moxstart() override;
    void moxupdate() override;
    std::string text_won() override;
    std::string getshareamp() override { return "&s=" + std::to_string(state.score); }

    /// Camera, light and fog of the current tower.
    void setfogandstuff();
    /// The level beacon of a miss.
    void reportscore() override;

    /// The rules, for drive and the tests.
    const TowerMechanics& mechanics() const { return mech; }
    /// The world height of the lowest block or piece of debris (0 when there is none).
    float lowest() const;
    /// Pieces of debris alive, oldest first.
    const std::deque<GameObject>& debris() const { return rgdebris; }

private:
    // TowerScene.
    GameObject spawnblock(const TowerMechanics& m, int h) override;
    void destroyblock(GameObject o) override;
    void placeblock(GameObject o, Vec2 grid, float y) override;
    void reshapeblock(const TowerMechanics& m, mycube& D, Vec2 lo, Vec2 hi) override;
    void dropdebris(const TowerMechanics& m, const DebrisPiece& piece, Vec2 c0, float top) override;
    void collapse() override;
    void playtone(int i) override { sound.playsound(acup[i]); }
    void playfail() override { sound.playsound(sound.audio_fail); }
    void addcoin() override;
    void missed() override;
    void bake(mycube& block) override;
    void shear(mycube& block, float s) override;
    void turn(mycube& block, float degrees) override;

    void init();
    void makephys(GameObject o, bool kinematic);
    void adddebris(GameObject o);
    void fixl(mycube& block);
    void setcolorwedgle(GameObject o, int xnum, float ox, float oy);
    bool handlebuttons();
    void droponpress();
    void followwithcamera();
    void settexts();

    Scene& scene;
    TowerMechanics mech{*this};                                         ///< the rules
    GameObject thetower;                                                ///< root of every block and piece
    GameObject ground;                                                  ///< the invisible floor at height 0
    PhysicsMaterialPtr phyma;                                           ///< every block's and piece's surface
    std::deque<GameObject> rgdebris;                                    ///< debris pieces, oldest first
    std::array<AudioClipPtr, 7> acup;                                   ///< the drop tones, rising
    std::array<int, 16> colorid{}, colorid2{}, colorid3{}, colorid4{};  ///< tile ids of the four block patterns

    float camerapos = 0;                     ///< camera offset that follows the tower top, world units
    float lastcamerapos = 0;                 ///< camerapos of the previous frame
    float animtopos = 0;                     ///< camerapos when animto was last pushed
    float cameradistx = 9, cameradisty = 6;  ///< camera height above camerapos and distance behind the tower
    double storetime = 0, lasttime = 0;      ///< nowg of this frame and of the previous one
    double lastclick = 0;                    ///< game time of the last recorded press change
    int lfingerCount = 0;                    ///< the last recorded press state, 0 or 1
};

}  // namespace mg::arcade
