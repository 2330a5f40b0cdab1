// The rhythm runner's track objects: every obstacle, floor tile and decoration slab on the track is a `gg` with a
// home row, a motion law evaluated from the rows left until the run reaches that row, a height band and flat
// collision triangles in the track plane. The floor-eating cube is the subclass `gg_ghost`.
//
// Track plane: x across the track (lanes at -2..2), y along it (one unit a row; the scene's z). A track object's own
// time `when` is its home row minus the run clock: positive ahead of the ball, negative behind it.
//
// Ownership: the game's lists own the objects; an object owns its scene nodes (`om` and everything under it) and
// destroys them in `reset`. The motion laws touch no scene node, so the generator can try any moment; a track
// object without nodes (the rules run without a scene) behaves the same in every other respect.
#pragma once

#include "engine/math.h"
#include "engine/scene.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace mg {

class RhythmRun;

/// A lattice cell of the track: a lane and a row.
struct iVector2 {
    int32_t x = 0;  ///< lane, -2..2
    int32_t y = 0;  ///< row offset from the object's home row
    constexpr iVector2() = default;
    constexpr iVector2(int32_t nx, int32_t ny) : x(nx), y(ny) {}
    friend bool operator==(const iVector2&, const iVector2&) = default;
};

/// One cell of the track grid (256 rows by 5 lanes).
struct blockinfo {
    static constexpr int f_musthave = 1;  ///< the cell must keep its floor
    static constexpr int f_drop = 2;      ///< the cell's floor drops
    static constexpr int f_jump = 4;      ///< a jump pad
    static constexpr int f_heli = 16;     ///< a helicopter pad

    int32_t flag = 0;       ///< bit set of the f_ values
    int32_t lasttouch = 0;  ///< run-clock row from which the cell's tile counts as dropped; 0 = never
    void reset() { flag = lasttouch = 0; }
};

/// One track object: obstacle, floor tile or decoration.
class gg {
public:
    /// Type tag; nothing depends on it.
    enum class type : int { unknown = 0, ghost = 6 };

    /// Makes an empty object; draws once from `r` (see `reset`).
    gg();
    virtual ~gg();
    gg(const gg&) = delete;
    gg& operator=(const gg&) = delete;

    /// Returns the motion, band, bounds and flags to their defaults, destroys the scene nodes and draws `stdrand`
    /// from `r`.
    void reset();
    /// How far from its home row the object can reach, in rows.
    float maxcare() const { return std::max(maxcarep, -maxcarem); }
    /// Adds a mesh part under the root node (made on first use); unless `disregard`, its mesh's footprint
    /// triangles go to the front of `tri`.
    void addo(GameObject no, bool disregard);
    /// Two triangles of the rectangle with corners tl and br (either order) at the front of `tri`.
    void addrect(Vec2 tl, Vec2 br);
    void addrect(float x0, float y0, float x1, float y1) { addrect(Vec2(x0, y0), Vec2(x1, y1)); }
    /// Centroid, radius and box of the collision points.
    void makecenter();
    /// Moves the object to its own time `when` (`when2`: the same on the displayed row). `forreal` lets the sound
    /// detectors of the gate and the helicopter run.
    void reposition(float when, float when2, bool forreal);
    /// A cheap distance estimate from a track-plane point to the object in its present pose.
    float distto(Vec2 q) const;
    float distto(float x, float y) const { return distto(Vec2(x, y)); }
    /// Whether the bounding circle overlaps the circle (q.x, q.y) of radius q.z.
    bool collidez(Vec3 q) const;
    /// The collision points in the track plane for the present pose, in the order of `tri`.
    std::vector<Vec2> vectorsat() const;
    /// Writes the object's needs into the track grid: a helicopter marks its pad.
    virtual void fixfloor(RhythmRun& game);

    type t = type::unknown;     ///< type tag
    float lasttimecheck = 0;    ///< gate sound detector: `when` - 8 at the last real reposition
    int dropwhen = 0;           ///< floor tile: run-clock row at which it starts to sink; 0 = never
    int i0 = 0;                 ///< helicopter: pad lane index 0..4; gate: lane left of the gap (-3: none)
    int i1 = 0;                 ///< gate: lane right of the gap (3: no right fence)
    int hammerlen = 0;          ///< hammer arm length in lanes, 1 to 3
    bool deactivated = false;   ///< never set; the clearance tests skip such objects
    float rnd = 0;              ///< slide phase, half-turns
    float xradius = 0;          ///< slide amplitude across the track, units
    float rnd2 = 0;             ///< slide rate, half-turns a row
    float rnd3 = 0;             ///< spin phase, turns
    float rnd3b = 0;            ///< spin offset added after the stepping, turns
    float rnd4 = 0;             ///< spin rate, turns a row
    float ttl = 0;              ///< home row
    float xpos = 0;             ///< lane position about which the object slides
    bool doublesin = false;     ///< log motion (cubed sine, or ping-pong with roll)
    bool hodor = false;         ///< with doublesin: the cubed-sine log, without roll
    int tock = 0;               ///< stepped spin: 0 smooth, else steps a turn (1, 2 or 4)
    bool heli = false;          ///< helicopter motion
    float helioff = 0;          ///< helicopter phase offset, rows
    float helipos = 0;          ///< helicopter cycle phase, 0..1
    float heliposz = 0;         ///< helicopter height above the track, >= 0
    float heliposz2 = 0;        ///< raw helicopter height curve before clamping (drives the rotor)
    bool active = false;        ///< moved by a reposition; only active objects collide
    bool rice = false;          ///< gate: rises into place as the ball comes near
    bool drop = false;          ///< floor tile that sinks from run-clock row `dropwhen` on
    bool jump = false;          ///< cleared by reset; nothing sets it
    bool track = false;         ///< cleared by reset; nothing sets it
    float stdrand = 0;          ///< a per-object random value nothing reads
    Vec3 centerad{0};           ///< local centroid (x, y) and bounding radius (z)
    Vec3 rcenterad{0};          ///< the centroid in the present pose (x, y) and the radius (z)
    Vec2 pmin{0}, pmax{0};      ///< local box of the collision points
    Vec2 rpmin{0}, rpmax{0};    ///< track-plane box of the turned local box and the origin
    Vec2 p{0};                  ///< present position in the track plane
    GameObject zaus;            ///< the part carrying the object's sound source, or none
    GameObject zaus2;           ///< second sound source; nothing sets it
    GameObject om;              ///< root node of the parts; none until the first part
    GameObject om2;             ///< helicopter rotor node, child of om
    std::vector<GameObject> o;  ///< the mesh parts, children of om
    Vec2 sz{1, 1};              ///< scale of the collision points; always (1, 1)
    std::vector<Vec2> tri;      ///< local collision triangles, three points each
    float zbot = -0.5f;         ///< bottom of the height band
    float ztop = 0.5f;          ///< top of the height band
    float rot = 0;              ///< spin about the vertical axis, degrees
    float barrelroll = 0;       ///< tilt about the across-track axis, degrees
    float barrelrollz = 0;      ///< tilt about the along-track axis, degrees
    float maxcarem = 0;         ///< reach behind the home row, rows (<= 0)
    float maxcarep = 0;         ///< reach ahead of the home row, rows (>= 0)
    bool gothit = false;        ///< the ball hit this object; it no longer moves
    bool dontposition = false;  ///< never moved
    bool anything = false;      ///< the builder's logic phase produced an object
    float lastwhen = 0;         ///< last phase seen by the helicopter and log sound detectors
    bool playsound1 = false;    ///< a sound of `zaus` is due
    bool playsound2 = false;    ///< a sound of `zaus2` is due

    /// The turn of the present spin: cos and sin of -`rot`.
    Vec2 turn() const;

protected:
    /// The motion law; called by `reposition` only.
    virtual void realreposition(float when, float when2, bool forreal);
};

/// The floor-eating cube: walks a 20-cell path on the lane-and-row lattice and marks its trail as dropping floor.
class gg_ghost : public gg {
public:
    /// Draws the walk from `r` after the base construction's draw.
    gg_ghost();
    /// Marks the trail: the resting cell keeps its floor, every other cell drops as the cube arrives on it.
    void fixfloor(RhythmRun& game) override;

    std::array<iVector2, 20> v;  ///< the walk: v[0] is the first step from the start cell
    iVector2 lv;                 ///< the lattice cell entered last (sound detector)

protected:
    void realreposition(float when, float when2, bool forreal) override;
};

}  // namespace mg
