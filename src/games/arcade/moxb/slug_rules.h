// The rules of the slug game: a slug crawls at constant speed over a round dish, turns while a finger is held,
// eats golden domes to grow and dies when its head crosses an older part of its body. The simulation runs in fixed
// steps of 1/120 s of game time whatever the frame rate; the scene (domes, the slug's mesh, the camera, sounds)
// goes through the SlugScene interface, so the rules run without one.
//
// Plane coordinates: the dish lies in world x-z, a 2D point (x, y) stands for world (x, height, y), the centre is
// (0, 0). The heading `dir` is in whole turns: heading h moves by (sin 2 pi h, cos 2 pi h), so a growing heading
// turns clockwise seen from above, to the slug's right.
#pragma once

#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace mg::arcade {

/// One gold slot.
struct gold {
    GameObject o;          ///< the dome while the slot is active
    Vec2 realpos{0};       ///< position on the dish
    int type = 0;          ///< 0 empty, 1 active
    float size = 0;        ///< the dome's radius: sqrt(score)
    double startgone = 0;  ///< engine time when it was eaten; 0 while uneaten
    int score = 0;         ///< the gold's value
};

/// What the rules make happen in the scene and the speaker.
class SlugScene {
public:
    virtual ~SlugScene() = default;
    /// A dome for an active slot, placed at its position.
    virtual GameObject makegold(const gold& g) = 0;
    /// Removes a dome.
    virtual void destroygold(GameObject o) = 0;
    /// A gold was eaten.
    virtual void goldeaten() = 0;
    /// The head hit the body: the fail sound and the beacon suffix.
    virtual void died(const std::string& beacon) = 0;
};

/// The slug's ribbon for one frame: per mesh point the centre, full width and edge heights.
struct SlugShape {
    std::vector<Vec2> points;   ///< centres, head first
    std::vector<float> fat;     ///< full widths
    std::vector<float> hl, hr;  ///< left and right edge heights
};

/// The chase camera's eye and look-at point, world coordinates.
struct SlugView {
    Vec3 eye{0}, look{0};
};

class SlugRules {
public:
    static constexpr double mydiff = 1.0 / 120;     ///< one simulation step, seconds of game time
    static constexpr float mpers = 30;              ///< speed, units a second: 0.25 a step
    static constexpr float diarea = 150;            ///< the dish floor's diameter; steering keeps within its radius
    static constexpr int minlen = 160;              ///< body points below this index never count for a self-hit
    static constexpr int slugsegs = 800;            ///< point pairs of the slug's mesh
    static constexpr int totgold = 5;               ///< gold slots
    static constexpr float kTurnStep = 0.7f / 120;  ///< heading change of a turning step, turns

    SlugRules(SlugScene& scene, EngineRandom& random) : scene_(scene), random_(random) {}

    /// The waiting state of the game's start: a demo slug circling; the step clock starts at `nowg`.
    void start(double nowg, double now);
    /// A new round.
    void restartgame();
    /// The frame's steering from the contact: 0 left, 1 straight, 2 right.
    int steer(int fingerCount, Vec2 clickpos);
    /// Runs every step up to the game time `nowg`, steering by choice k; `now` is engine time.
    void simulate(double nowg, double now, int k);
    /// The slug's ribbon for this frame.
    SlugShape shape() const;
    /// The chase camera for this frame.
    SlugView view() const;
    /// Whether some active gold lies within its size plus `dia` of v.
    bool neargoal(Vec2 v, float dia) const;

    // State (see the game's description for each).
    std::deque<Vec2> slugbuffer;      ///< the path, head first; a point enters at the front every step
    int dstlen = 10;                  ///< target length in points: the score
    int curlen = 10;                  ///< shown length; grows by one a step up to dstlen
    int addscore = 1;                 ///< value of the next golds placed
    int currlevel = 1;                ///< highest gold value reached while the game object lives
    float playerwidth = 10;           ///< the slug's width and its eating sweep
    float diasafety = 20;             ///< golds keep within radius (150 - 20) / 2
    float diasafeplayer = 30;         ///< a new gold keeps more than this away from the head
    float xp = 0, yp = -75;           ///< head position
    float dir = 0;                    ///< heading, turns
    double lastx = 0;                 ///< game time up to which steps have run
    int toggle = 0;                   ///< turning side: 0 left, 1 right
    int lasttouch = 0;                ///< a touch was present in the previous frame
    int tailat = 0;                   ///< the body point the head chases while no round runs
    double gameoverat = 0;            ///< engine time of the last game over or of the start
    std::array<gold, totgold> golds;  ///< the gold slots
    int gameover = 3;                 ///< the framework's game state, mirrored
    std::string strcenter;            ///< the centre text

    int lastchoice = 1;   ///< the last step's chosen candidate (the frame's choice without steps)
    bool forced = false;  ///< a step of this frame was steered by the dish edge or the demo

private:
    void step(double now, int base);
    void checktail(double now);
    void placegold(double now);
    void xgameover(int i, double now);

    SlugScene& scene_;
    EngineRandom& random_;
};

}  // namespace mg::arcade
