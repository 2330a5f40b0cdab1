/*
 * Simplifies, splits, cuts and thickens a 2D mesh held as a vertex list and a flat list of three
 * indices per triangle. Methods that read existing triangles check that list first. An edge is
 * keyed by its two vertex indices in ascending order, which is how the code finds neighbours,
 * reuses midpoints and cut points, and tells rim edges from inner ones. reduce repeats reduce2 and
 * then calls removevert, since merging can leave vertices without a triangle.
 */
#include "assets/mesh2d.h"

#include "assets/r.h"
#include "assets/todolist.h"
#include "assets/tuples.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>

namespace mg {

namespace {

using EdgeKey = std::tuple<int, int>;
using EdgeMap = std::unordered_map<EdgeKey, int, TupleHash>;

// Both triangles at an edge must get the same key even when they walk it in opposite directions:
// (7, 3) and (3, 7) both give (3, 7).
EdgeKey edgeKey(int a, int b) { return std::make_tuple(std::min(a, b), std::max(a, b)); }

/// A map from edge to int that remembers the order in which its keys first entered.
struct OrderedEdgeMap {
    // The reduction walks this list rather than the unordered map, whose iteration order would
    // otherwise decide which merges come first.
    std::vector<EdgeKey> order;
    EdgeMap values;
    void set(const EdgeKey& k, int v) {
        auto [it, inserted] = values.insert_or_assign(k, v);
        if (inserted) order.push_back(k);
    }
};

/// Throws unless the triangle list holds whole triangles of existing vertices (negative ones too with
/// `allowNegative`, which the simplification reports and skips itself).
void checkTriangles(const mesh2d& m, const char* who, bool allowNegative = false) {
    if (m.triangles.size() % 3 != 0)
        throw std::invalid_argument(std::string(who) + ": " + std::to_string(m.triangles.size()) +
                                    " triangle entries are not whole triangles");
    for (int t : m.triangles)
        if (t >= static_cast<int>(m.vertices.size()) || (t < 0 && !allowNegative))
            throw std::out_of_range(std::string(who) + ": vertex " + std::to_string(t) + " of a mesh with " +
                                    std::to_string(m.vertices.size()) + " vertices");
}

// Rounds a position in the triangle list down to its triangle's first entry: 7 gives 6.
int base(int position) { return 3 * (position / 3); }

/// Subdivision gives up beyond this many triangles: a tiny edge length would otherwise exhaust memory.
constexpr size_t kMaxSubdividedTriangles = size_t{1} << 20;

}  // namespace

// Alternates the parity given to reduce2 until nothing more is gained, and returns the number of
// index entries removed, three per triangle. Without the flag the mesh stays untouched, unused
// vertices included.
int mesh2d::reduce(bool optimize2dmesh) {
    if (!optimize2dmesh) return 0;
    int sum = 0, limit = 3;
    for (int i = 0; i < 1000; ++i) {
        const int removed = reduce2(i % 2);
        sum += removed;
        // A removal in pass 10 sets the limit to 13, so passes 11 to 14 still run, two of each
        // parity. If nothing is ever removed, the loop ends after five passes.
        if (removed >= 1) limit = i + 3;
        if (i > limit) break;
    }
    // The passes have dropped the triangles with negative corners, which removevert would reject.
    removevert();
    return sum;
}

// One pass in three steps: merge pairs of triangles whose joint outline has a straight corner,
// flip diagonals of pairs not yet touched, then drop the dead triangles. A flip removes nothing
// itself but gives the next pass new pairs to try.
int mesh2d::reduce2(int zeroorone) {
    checkTriangles(*this, "reduce2", true);
    std::vector<int>& T = triangles;
    const int count = static_cast<int>(T.size());

    // Each edge's opposite corner: first sight in `first`, the later (shared) sightings in `second`.
    EdgeMap first;
    OrderedEdgeMap second;
    for (int b = 0; b < count; b += 3) {
        const int t0 = T[b], t1 = T[b + 1], t2 = T[b + 2];
        const std::pair<EdgeKey, int> edges[3] = {
            {edgeKey(t0, t1), b + 2}, {edgeKey(t1, t2), b}, {edgeKey(t2, t0), b + 1}};
        for (const auto& [key, opposite] : edges) {
            if (first.count(key))
                second.set(key, opposite);
            else
                first[key] = opposite;
        }
    }

    // A triangle changes at most once per pass, because the positions stored for its edges
    // describe it as it was at the start.
    std::vector<bool> marked(T.size(), false);
    auto anyMarked = [&](int b1, int b2) {
        for (int i = 0; i < 3; ++i)
            if (marked[b1 + i] || marked[b2 + i]) return true;
        return false;
    };
    auto markBoth = [&](int b1, int b2) {
        for (int i = 0; i < 3; ++i) marked[b1 + i] = marked[b2 + i] = true;
    };
    auto at = [&](int vertex) { return vertices[static_cast<size_t>(vertex)]; };
    auto cornerOf = [&](int b, int vertex) {
        for (int i = 0; i < 3; ++i)
            if (T[b + i] == vertex) return b + i;
        return -1;
    };

    // Merge: a shared-edge end lying on the straight line between the two opposite corners is not needed.
    for (const EdgeKey& key : second.order) {
        const auto [a, b] = key;
        const int p1 = first.at(key), p2 = second.values.at(key);
        const int T1 = base(p1), T2 = base(p2);
        if (anyMarked(T1, T2)) continue;
        const int c = T[p1], d = T[p2];
        const char* bork = a < 0 ? "BORK a" : b < 0 ? "BORK b" : d < 0 ? "BORK c" : c < 0 ? "BORK d" : nullptr;
        if (bork) {
            std::cerr << bork << "\n";
            continue;
        }
        // If a lies within 0.1 degrees of the straight line from d to c, triangle a, b, d can
        // become c, b, d and cover both, so the other one goes. With d = (0, 0), a = (1, 0) and c
        // = (2, 0) the angle is 0. Otherwise b is tried the same way.
        int corner = -1;
        if (isinline(at(d), at(a), at(c)) < 0.1f)
            corner = cornerOf(T2, a);
        else if (isinline(at(d), at(b), at(c)) < 0.1f)
            corner = cornerOf(T2, b);
        else
            continue;
        if (corner < 0 || cornerOf(T1, c) < 0) continue;
        T[corner] = c;
        // -1 marks the triangle dead until the compaction; erasing it here would shift the stored
        // positions.
        for (int i = 0; i < 3; ++i) T[T1 + i] = -1;
        markBoth(T1, T2);
    }

    // Flip: turn the diagonal of a convex quad, on the positions of one parity per pass.
    for (const EdgeKey& key : second.order) {
        const int p2 = second.values.at(key);
        if (p2 % 2 == zeroorone) continue;
        const int T1 = base(first.at(key)), T2 = base(p2);
        if (anyMarked(T1, T2)) continue;
        if (std::any_of(T.begin() + T1, T.begin() + T1 + 3, [](int v) { return v < 0; }) ||
            std::any_of(T.begin() + T2, T.begin() + T2 + 3, [](int v) { return v < 0; }))
            continue;
        bool flipped = false;
        for (int k = 0; k < 3 && !flipped; ++k) {
            for (int j = 0; j < 3 && !flipped; ++j) {
                const int k1 = T2 + (k + 1) % 3, k2 = T2 + (k + 2) % 3;
                const int j1 = T1 + (j + 1) % 3, j2 = T1 + (j + 2) % 3;
                // Two triangles of the same winding walk their shared edge in opposite directions,
                // and this finds that match. For (0, 1, 2) and (1, 0, 3) it holds at k = j = 0,
                // and the flip gives (3, 1, 2) and (2, 0, 3), with the diagonal 2-3 in place of
                // 0-1.
                if (T[T2 + k] != T[j1] || T[k1] != T[T1 + j]) continue;
                Vec2 crossing;
                if (!r::LineIntersection(at(T[T2 + k]), at(T[T1 + j]), at(T[j2]), at(T[k2]), crossing)) continue;
                T[T2 + k] = T[j2];
                T[T1 + j] = T[k2];
                markBoth(T1, T2);
                flipped = true;
            }
        }
    }

    // Compaction.
    std::vector<int> kept;
    kept.reserve(T.size());
    for (int b = 0; b < count; b += 3)
        if (T[b] >= 0 && T[b + 1] >= 0 && T[b + 2] >= 0) kept.insert(kept.end(), {T[b], T[b + 1], T[b + 2]});
    T = std::move(kept);
    return count - static_cast<int>(T.size());
}

void mesh2d::removevert() {
    checkTriangles(*this, "removevert");
    std::vector<int> uses(vertices.size(), 0);
    for (int t : triangles) ++uses[static_cast<size_t>(t)];
    std::vector<int> renumber(vertices.size(), -1);
    size_t next = 0;
    for (size_t v = 0; v < vertices.size(); ++v) {
        if (uses[v] == 0) continue;
        // next never passes v, so no vertex is overwritten before it is read. With vertex 1 of
        // four unused, the new numbers are 0, -1, 1, 2.
        vertices[next] = vertices[v];
        renumber[v] = static_cast<int>(next++);
    }
    for (int& t : triangles) t = renumber[static_cast<size_t>(t)];
    vertices.resize(next);
}

// The turn at middle in degrees: 0 for straight on, 180 for straight back.
float mesh2d::isinline(Vec2 start, Vec2 middle, Vec2 end) {
    const double ax = double(middle.x) - start.x, ay = double(middle.y) - start.y;
    const double bx = double(end.x) - middle.x, by = double(end.y) - middle.y;
    const double lengths = std::sqrt((ax * ax + ay * ay) * (bx * bx + by * by));
    // Coinciding points have no direction and count as in line, which also avoids dividing by
    // zero.
    if (lengths < 1e-15) return 0;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const double cosine = std::clamp((ax * bx + ay * by) / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 180.0 / std::numbers::pi);
}

// Halves the longest edge of each triangle that is over the limit, pass after pass, until no edge
// exceeds it. The work is done on copies, so an exception leaves the mesh as it was.
void mesh2d::subdivide(float max) {
    if (!(max > 0)) throw std::invalid_argument("subdivide: the longest edge allowed must be positive");
    checkTriangles(*this, "subdivide");
    std::vector<int> t = triangles;
    std::vector<Vec2> v = vertices;
    EdgeMap midpoints;
    bool split = true;
    while (split) {
        split = false;
        const size_t n = t.size();
        for (size_t b = 0; b < n; b += 3) {
            const int i0 = t[b], i1 = t[b + 1], i2 = t[b + 2];
            const float l0 = glm::length(v[i0] - v[i1]), l1 = glm::length(v[i1] - v[i2]),
                        l2 = glm::length(v[i2] - v[i0]);
            // The longest edge, the earlier one on a tie: (slot of A, slot of B, slot of O) in the triangle.
            size_t a = 0, bb = 1, o = 2;
            float longest = l0;
            if (l1 > longest) a = 1, bb = 2, o = 0, longest = l1;
            if (l2 > longest) a = 2, bb = 0, o = 1, longest = l2;
            if (!(longest > max)) continue;
            const int A = t[b + a], B = t[b + bb], O = t[b + o];
            const EdgeKey key = edgeKey(A, B);
            int M;
            // The neighbour across the edge reuses this midpoint, perhaps in a later pass, so the
            // mesh stays joined there.
            if (auto it = midpoints.find(key); it != midpoints.end()) {
                M = it->second;
            } else {
                const Vec2 mid = (v[A] + v[B]) / 2.0f;
                // Once the midpoint rounds to one of the ends, halving makes no more progress.
                if (mid == v[A] || mid == v[B])
                    throw std::invalid_argument("subdivide: " + std::to_string(max) +
                                                " is finer than the mesh's coordinates can be split");
                M = static_cast<int>(v.size());
                v.push_back(mid);
                midpoints.emplace(key, M);
            }
            t[b + bb] = M;
            t.insert(t.end(), {M, B, O});
            if (t.size() > 3 * kMaxSubdividedTriangles)
                throw std::length_error("subdivide: edges of at most " + std::to_string(max) +
                                        " would take more than " + std::to_string(kMaxSubdividedTriangles) +
                                        " triangles");
            split = true;
        }
    }
    triangles = std::move(t);
    vertices = std::move(v);
}

// Splits the mesh into parts connected through shared vertex indices; touching at equal
// coordinates does not join them. Parts come in the order of their first triangle, and vertices
// without a triangle are left out.
std::vector<mesh2d> mesh2d::getseparated() const {
    checkTriangles(*this, "getseparated");
    const int n = static_cast<int>(vertices.size());
    std::vector<int> label(static_cast<size_t>(n));
    std::vector<std::vector<int>> neighbours(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) label[i] = i;
    for (size_t b = 0; b < triangles.size(); b += 3) {
        const int t0 = triangles[b], t1 = triangles[b + 1], t2 = triangles[b + 2];
        neighbours[t0].insert(neighbours[t0].end(), {t1, t2});
        neighbours[t1].insert(neighbours[t1].end(), {t2, t0});
        neighbours[t2].insert(neighbours[t2].end(), {t0, t1});
    }

    // Spread the smallest index of each part to all its vertices.
    todolist queue(n);
    queue.fillliketree();
    while (queue.any()) {
        const int v = queue.get();
        for (int nb : neighbours[v]) {
            // Labels only ever fall, so the spreading comes to an end.
            if (label[nb] <= label[v]) continue;
            label[nb] = label[v];
            queue.add(nb);
        }
    }

    std::vector<int> localIndex(static_cast<size_t>(n));
    std::unordered_map<int, mesh2d> parts;
    for (int i = 0; i < n; ++i) {
        mesh2d& part = parts[label[i]];
        // Local numbers follow the old order: a part owning vertices 3, 4 and 5 numbers them 0, 1
        // and 2, and its triangle (4, 5, 3) becomes (1, 2, 0).
        localIndex[i] = static_cast<int>(part.vertices.size());
        part.vertices.push_back(vertices[i]);
    }
    std::vector<int> order;  // part labels in order of their first triangle
    for (size_t b = 0; b < triangles.size(); b += 3) {
        const int owner = label[triangles[b]];
        mesh2d& part = parts[owner];
        if (part.triangles.empty()) order.push_back(owner);
        for (size_t i = 0; i < 3; ++i) part.triangles.push_back(localIndex[triangles[b + i]]);
    }
    std::vector<mesh2d> result;
    result.reserve(order.size());
    for (int owner : order) result.push_back(std::move(parts[owner]));
    return result;
}

// Cuts the mesh along the line a-b and moves the left side by +offset and the right side by
// -offset, which shifts them apart by twice the offset. Vertices without a triangle vanish, since
// only triangle corners are carried over.
void mesh2d::slash(Vec2 a, Vec2 b, Vec2 offset) {
    checkTriangles(*this, "slash");
    auto sideOf = [&](int v) {
        const Vec2 p = vertices[static_cast<size_t>(v)];
        const float s = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        return s >= 0 ? 1 : 0;  // 1 for the left of a-b or on it, 0 for the right
    };
    struct Part {
        std::vector<Vec2> verts;
        std::vector<int> tris;
        std::unordered_map<EdgeKey, int, TupleHash> index;
        int add(const EdgeKey& key, Vec2 point) {
            // Original vertices use the key (v, v) and cut points the edge key (p, q) with p < q,
            // so the two kinds cannot clash.
            auto [it, inserted] = index.try_emplace(key, static_cast<int>(verts.size()));
            if (inserted) verts.push_back(point);
            return it->second;
        }
    };
    Part parts[2];  // [0]: the right side, [1]: the left side
    auto addVertex = [&](int v) { return parts[sideOf(v)].add(std::make_tuple(v, v), vertices[v]); };

    for (size_t t = 0; t < triangles.size(); t += 3) {
        const int corner[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
        const int side[3] = {sideOf(corner[0]), sideOf(corner[1]), sideOf(corner[2])};
        if (side[0] == side[1] && side[1] == side[2]) {
            Part& part = parts[side[0]];
            for (int v : corner) part.tris.push_back(addVertex(v));
            continue;
        }
        for (int e = 0; e < 3; ++e) {
            const int p = corner[e], q = corner[(e + 1) % 3];
            if (side[e] == side[(e + 1) % 3]) continue;
            const EdgeKey key = edgeKey(p, q);
            // The triangle across this edge may have cut it already. Each cut point goes into both
            // parts, because both have a border along the cut.
            if (parts[0].index.count(key)) continue;
            const Vec2 crossing = r::LineIntersectionPoint(vertices[p], vertices[q], a, b);
            parts[0].add(key, crossing);
            parts[1].add(key, crossing);
        }
        for (int v : corner) addVertex(v);
        // L is the corner alone on its side; M and N follow it in the triangle's order.
        const int l = side[0] != side[1] && side[0] != side[2] ? 0 : side[1] != side[0] && side[1] != side[2] ? 1 : 2;
        const int L = corner[l], M = corner[(l + 1) % 3], N = corner[(l + 2) % 3];
        Part& lone = parts[side[l]];
        Part& other = parts[1 - side[l]];
        const EdgeKey lm = edgeKey(L, M), nl = edgeKey(N, L);
        const EdgeKey keyL = std::make_tuple(L, L), keyM = std::make_tuple(M, M), keyN = std::make_tuple(N, N);
        // The cut leaves a triangle at L and a four-sided piece, which is split along the diagonal
        // from N to the cut point on L-M. All three triangles keep the old winding.
        lone.tris.insert(lone.tris.end(), {lone.index.at(keyL), lone.index.at(lm), lone.index.at(nl)});
        other.tris.insert(other.tris.end(), {other.index.at(lm), other.index.at(keyM), other.index.at(keyN)});
        other.tris.insert(other.tris.end(), {other.index.at(keyN), other.index.at(nl), other.index.at(lm)});
    }

    for (Vec2& p : parts[0].verts) p -= offset;
    for (Vec2& p : parts[1].verts) p += offset;
    vertices = parts[0].verts;
    vertices.insert(vertices.end(), parts[1].verts.begin(), parts[1].verts.end());
    triangles = parts[0].tris;
    const int shift = static_cast<int>(parts[0].verts.size());
    for (int i : parts[1].tris) triangles.push_back(i + shift);
}

// A fan of 60 triangles round vertex 0. The radius swings between 0.6 and 1 seven times per turn,
// and y is stretched by 4 and raised by 2.
void mesh2d::makecircle() {
    vertices.assign(1, Vec2(0, 0));
    triangles.clear();
    const double tau = 2 * std::numbers::pi;
    for (int i = 0; i < 60; ++i) {
        const double angle = i * tau / 60;
        const double radius = (std::sin(i * tau * 7 / 60) + 4) / 5;
        vertices.emplace_back(float(radius * std::cos(angle)), float(radius * std::sin(angle) * 4 + 2));
        if (i < 59)
            triangles.insert(triangles.end(), {0, i + 2, i + 1});
        else
            triangles.insert(triangles.end(), {0, 1, 60});
    }
}

void mesh2d::makecirclewithhole() {
    vertices.clear();
    triangles.clear();
    for (int i = 0; i < 40; ++i) {
        const double angle = i * 2 * std::numbers::pi / 40;
        const float c = float(std::cos(angle)), s = float(std::sin(angle));
        vertices.emplace_back(0.5f * c, 0.5f * s);
        vertices.emplace_back(c, s);
        // Inner points have even indices and outer ones odd; the last step joins 78 and 79 to 0
        // and 1.
        const int l = 2 * i, m = i == 39 ? 0 : 2 * i + 2;
        triangles.insert(triangles.end(), {l + 1, l, m + 1, m, m + 1, l});
    }
}

// Copies the shape to z = -0.1 and z = 0.1, the second with reversed winding so that it faces the
// other way, and closes the rim with walls along edges used by one triangle only. A lone triangle
// gives 6 + 3 * 4 = 18 vertices and 2 + 3 * 2 = 8 triangles.
MeshPtr mesh2d::extrude3d() const {
    checkTriangles(*this, "extrude3d");
    std::vector<Vec3> v;
    for (Vec2 p : vertices) {
        v.emplace_back(p.x, p.y, -0.1f);
        v.emplace_back(p.x, p.y, 0.1f);
    }
    EdgeMap uses;
    for (size_t b = 0; b < triangles.size(); b += 3)
        for (size_t e = 0; e < 3; ++e) ++uses[edgeKey(triangles[b + e], triangles[b + (e + 1) % 3])];
    std::vector<int> t;
    for (size_t b = 0; b < triangles.size(); b += 3) {
        const int t0 = triangles[b], t1 = triangles[b + 1], t2 = triangles[b + 2];
        t.insert(t.end(), {2 * t0, 2 * t1, 2 * t2, 2 * t1 + 1, 2 * t0 + 1, 2 * t2 + 1});
        for (size_t e = 0; e < 3; ++e) {
            const int p = triangles[b + e], q = triangles[b + (e + 1) % 3];
            if (uses[edgeKey(p, q)] != 1) continue;
            const int m = static_cast<int>(v.size());
            const Vec2 P = vertices[p], Q = vertices[q];
            v.insert(v.end(), {{P.x, P.y, -0.1f}, {Q.x, Q.y, -0.1f}, {P.x, P.y, 0.1f}, {Q.x, Q.y, 0.1f}});
            t.insert(t.end(), {m, m + 2, m + 1, m + 3, m + 1, m + 2});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices(std::move(v));
    mesh->setTriangles(std::move(t));
    mesh->recalculateBounds();
    return mesh;
}

// The flat version: one layer at z = 0 with the triangles unchanged, so no back and no walls.
MeshPtr mesh2d::extrude3d0() const {
    checkTriangles(*this, "extrude3d0");
    std::vector<Vec3> v;
    v.reserve(vertices.size());
    for (Vec2 p : vertices) v.emplace_back(p.x, p.y, 0.0f);
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices(std::move(v));
    mesh->setTriangles(triangles);
    mesh->recalculateBounds();
    return mesh;
}

}  // namespace mg
