// The static utilities `r`: the seeded random generator from which games build their levels, stateless hashes
// for repeatable per-cell and per-sample variation, in-place shuffles, and the 2D triangle and line tests of the
// flat collision shapes and the 2D mesh toolkit.
//
// The generator state is one of the app's few mutable globals: one sequence for the whole run, shared by every
// game, never reset by a game switch. Main thread only. The engine's own random numbers (mg::EngineRandom) are
// separate; nothing here reads or seeds them.
#pragma once

#include "engine/math.h"
#include "engine/scene.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace mg {

/// Seeded random numbers, hashes and 2D triangle tests.
class r {
public:
    r() = delete;

    // ---- Seeded generator ----
    static inline uint64_t random0 = 0;  ///< main word, replaced by a mixed value on every draw
    static inline uint64_t random1 = 0;  ///< second word, stepped linearly on every draw
    static inline int rcnt = 0;          ///< draws since the last seeding

    /// Restarts the sequence: the seed's 32 bits, zero-extended, become the main word.
    static void randomseed(int seed);
    /// An int in [min, max), one draw. Throws std::invalid_argument for an empty range (max <= min), drawing
    /// nothing.
    static int randomrange(int min, int max);
    /// A float 0, 0.0001, ..., 0.9999; one draw.
    static float randomvalue();
    /// The main word's remainder by 1000000, as a float; draws nothing.
    static float randompeek();

    /// Permutes a list in place; a list of c >= 2 items costs exactly c - 1 draws, shorter lists none.
    template <class List>
    static void Shuffle(List& list);

    // ---- Stateless hashes (no draw) ----
    static uint64_t qhash(uint64_t x, uint64_t y);
    static uint64_t qhash(uint64_t x, uint64_t y, uint64_t z);
    static uint64_t qhash(uint64_t x, uint64_t y, uint64_t z, uint64_t w);
    /// The 64-bit hash of the sign-extended arguments, cut to its low 32 bits.
    static int qhash(int x, int y);
    static int qhash(int x, int y, int z);

    // ---- Flat triangles ----
    /// The front-facing triangles of the object's own mesh, projected onto local (x, z): three points each, in
    /// mesh order; degenerate and back-facing triangles are dropped. Empty without a mesh.
    static std::vector<Vec2> getflattrianglesy(GameObject o);
    /// The same in local (x, y).
    static std::vector<Vec2> getflattrianglesz(GameObject o);

    /// Whether some triangle of t1 overlaps some triangle of t2 (three points per triangle). Touching along an
    /// edge or at a corner does not count with eps 0. `onBoundary` has no effect. Throws std::invalid_argument
    /// for a list whose length is not a multiple of 3.
    static bool TriTri2D(std::span<const Vec2> t1, std::span<const Vec2> t2, double eps, bool allowReversed,
                         bool onBoundary);
    /// Overlap of one pair of triangles by separating edges; may reorder the points of a and b (see
    /// CheckTriWinding). `onBoundary` has no effect.
    static bool TriTri2Dx(Vec2 (&a)[3], Vec2 (&b)[3], double eps, bool allowReversed, bool onBoundary);
    /// With allowReversed, swaps p2 and p3 of a clockwise triangle so that it runs counter-clockwise.
    static void CheckTriWinding(Vec2& p1, Vec2& p2, Vec2& p3, bool allowReversed);
    /// Whether p3 lies on the outer side of the edge p1-p2 (or on it, within eps).
    static bool chkEdge(Vec2 p1, Vec2 p2, Vec2 p3, double eps) { return Det2D(p1, p2, p3) <= eps; }
    /// Twice the signed area of p1, p2, p3, computed in single precision; positive counter-clockwise.
    static double Det2D(Vec2 p1, Vec2 p2, Vec2 p3);
    /// Whether p3 lies strictly outside the edge p1-p2 (points on it, within eps, count as touching).
    static bool BoundaryCollideChk(Vec2 p1, Vec2 p2, Vec2 p3, double eps) { return Det2D(p1, p2, p3) < eps; }
    /// Whether p3 lies outside the edge p1-p2 or on it.
    static bool BoundaryDoesntCollideChk(Vec2 p1, Vec2 p2, Vec2 p3, double eps) { return Det2D(p1, p2, p3) <= eps; }

    // ---- Lines ----
    /// Whether the segments p1-p2 and p3-p4 meet, ends included; `point` gets the meeting point when they do.
    static bool LineIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, Vec2& point);
    /// The crossing of the infinite lines through ps1-pe1 and ps2-pe2. Throws std::domain_error
    /// "Lines are parallel" when they do not cross.
    static Vec2 LineIntersectionPoint(Vec2 ps1, Vec2 pe1, Vec2 ps2, Vec2 pe2);

    // ---- Small helpers ----
    /// Whether a and b are not of opposite signs (zero matches either).
    static bool same_sign(float a, float b) { return a * b >= 0; }
    /// The smaller of two ints.
    static int lowest(int a, int b) { return a < b ? a : b; }
    /// The larger of two ints.
    static int highest(int a, int b) { return b < a ? a : b; }
    /// A deep copy: values copy deeply here.
    template <class T>
    static T DeepClone(const T& o) {
        return o;
    }
};

template <class List>
void r::Shuffle(List& list) {
    using std::swap;
    int n = static_cast<int>(std::size(list));
    while (n > 1) {
        int k = randomrange(0, n);
        n -= 1;
        swap(list[k], list[n]);
    }
}

}  // namespace mg
