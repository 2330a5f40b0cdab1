// Every solid builder, one table: indices in range, no NaN anywhere, and every face pointing out of its solid
// (flat shapes: toward -z, the side the cameras look from).
#include "assets/box_mesh.h"
#include "assets/curved_meshes.h"
#include "assets/gui_shapes.h"
#include "assets/mesh_edits.h"
#include "assets/shape_builder.h"
#include "assets/shape_fixture.h"
#include "assets/solid_meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace mg {
namespace {

// How a case decides which way is out.
enum class Outward {
    FromCentre,  // convex: the face normal has a positive dot with (triangle centroid - centre)
    ByRay,       // closed, maybe concave: just in front of the face is outside, just behind it inside
    TowardMinusZ,
};

// One row of the table. The mesh is built only when the test calls build, so a failure inside a
// builder is reported under the case's name.
struct SolidCase {
    std::string name;
    std::function<MeshPtr()> build;
    Outward outward;
    Vec3 centre{0};
    size_t unchecked = 0;  // triangles at the end whose side is not checked
};

// Whether a point lies inside a closed mesh: the parity of the crossings of a ray in an oblique direction.
bool insideClosed(const Mesh& m, Vec3 p) {
    // Many of the faces tested lie along the axes, so a ray along an axis could run inside a face
    // or hit an edge shared by two triangles, which would count twice and flip the parity. The
    // unequal components make such hits unlikely.
    const Vec3 dir = glm::normalize(Vec3(0.5773f, 0.6123f, 0.5401f));
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    int crossings = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const Vec3 e1 = b - a, e2 = c - a, h = glm::cross(dir, e2);
        const float det = glm::dot(e1, h);
        // The ray is parallel to the triangle, or the triangle has no area; dividing by det below
        // would give huge or undefined values.
        if (std::abs(det) < 1e-12f) continue;
        const Vec3 s = p - a;
        const float u = glm::dot(s, h) / det;
        const Vec3 q = glm::cross(s, e1);
        const float w = glm::dot(dir, q) / det;
        // u and w are the hit's weights for b and c, and 1 - u - w is the one for a; a negative
        // weight puts the hit outside the triangle.
        if (u < 0 || w < 0 || u + w > 1) continue;
        // Only hits ahead of p count. From inside a box the ray leaves once, giving 1; from
        // outside it crosses 0 or 2 times.
        if (glm::dot(e2, q) / det > 0) ++crossings;
    }
    return crossings % 2 == 1;
}

// isfinite turns down infinities as well as NaN.
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Vec4 v) { return finite(Vec3(v)) && std::isfinite(v.w); }

using Fixture = ShapeFixture;

// The builders keep a reference to f, so the fixture must outlive the returned list.
std::vector<SolidCase> solidCases(Fixture& f) {
    const auto rects = f.rects;
    const std::vector<Vec2> square = {{0.5f, 0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    // Bits 0, 1 and 2 of a corner's index pick the sign of x, y and z. The four corners of a side
    // are not in one plane, so its two triangles may fold inward, and the case is checked by ray.
    const std::vector<Vec3> skewed = {{-1, -1, -1}, {1.5f, -1, -1}, {-1, 1, -1.2f}, {1, 1.2f, -1},
                                      {-1, -1, 1},  {1, -1, 1.3f},  {-1.4f, 1, 1},  {1, 1, 1}};
    auto objectMesh = [](GameObject o) { return o.sharedMesh(); };
    auto edited = [&f](std::function<void(GameObject)> edit) {
        return [&f, edit] {
            // Three different side lengths, so an edit that swaps or turns axes really changes the
            // shape.
            GameObject o = f.build.MakeZVCube(1, 2, 3, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 0x10, 0x19);
            edit(o);
            // Read after the edit, because an edit may give the object a new mesh of its own.
            return o.sharedMesh();
        };
    };
    const std::vector<Vec2> barrel = {{2, 0}, {2.8f, 0.5f}, {2, 1}};
    const Vec3 arrow[] = {{0.75f, 5, 0}, {1.75f, 5, 0}, {2.75f, 5, 0}};
    Vec3 ring[12];
    for (int i = 0; i < 12; ++i) ring[i] = {float(i), 1, 0.7f};
    return {
        {"cubemesh", [=] { return cubemesh(rects, 2, 1, 0.5f, 0, 1, 2, 3, 4, 5, 1, 2, 3, 0x10, 0x08, 0x19); },
         Outward::FromCentre},
        {"box from corners", [&, skewed] { return objectMesh(f.build.MakeZVCube(skewed)); }, Outward::ByRay},
        {"slab, enlarged face", [&, square] { return objectMesh(f.build.MakeZVCube(square, 0.1f, 0.2f)); },
         Outward::FromCentre},
        {"slab, shrunk face", [&, square] { return objectMesh(f.build.MakeZVCube(square, 0.3f, -0.2f)); },
         Outward::FromCentre},
        {"turned box", edited(turn90mesh), Outward::FromCentre},
        {"mirrored box", edited(mirror90mesh), Outward::FromCentre},
        {"moved box",
         edited([](GameObject o) {
             // The case's centre moves by the same offset. Measured from the origin, which now
             // lies outside the box, the near faces would seem to point inward.
             translatemesh(o, {1, 2, 3});
         }),
         Outward::FromCentre,
         {1, 2, 3}},
        {"chamfered box", [] { return MakeCubeCutMesh(1, 2, 3, 0.25f); }, Outward::FromCentre},
        {"chamfered box, no cut", [] { return MakeCubeCutMesh(1, 1, 1, 0); }, Outward::FromCentre},
        {"plus block",
         [] {
             return MakePlusMesh({-0.5f, -2}, {0.5f, 2}, {-2, -0.5f}, {2, 0.5f}, -0.5f, 0.5f);
         },
         Outward::ByRay},
        {"plus block, thin arms",
         [] {
             // The second bar runs from 1 to 2 across its width, so one of its walls faces back
             // toward the origin. Its normal gives a dot of -1 with the centroid although it
             // points out of the solid, so this shape needs the ray check.
             return MakePlusMesh({-1, -3}, {1, 3}, {-3, 1}, {3, 2}, -2, 0.25f);
         },
         Outward::ByRay},
        {"plus block, equal bars",
         [] {
             return MakePlusMesh({-1, -1}, {1, 1}, {-1, -1}, {1, 1}, -1, 1);
         },
         Outward::FromCentre},
        {"older plus block",
         [] {
             // This builder flips the second coordinate into z: -1..2 becomes z from -2 to 1,
             // hence the centre at z = -0.5.
             return MakePlusMeshfejk({-1, -1}, {1, 2}, {}, {}, -1, 1);
         },
         Outward::FromCentre,
         {0, 0, -0.5f}},
        {"open box",
         [] {
             return MakeSpongeMesh({-1, 0, -2}, {1, 3, 2}, 1, false);
         },
         Outward::FromCentre,
         {0, 1.5f, 0}},
        {"open box, doubled bands",
         [] {
             // The doubled wall triangles are checked like the rest, so the second set must face
             // outward too.
             return MakeSpongeMesh({-1, 0, -2}, {1, 3, 2}, 3, true);
         },
         Outward::FromCentre,
         {0, 1.5f, 0}},
        {"lathe", [=] { return MakeLatheMesh(barrel, 12, false, false); }, Outward::FromCentre, {0, 0.5f, 0}},
        {"lathe about z", [=] { return MakeLatheMesh(barrel, 7, true, true); }, Outward::FromCentre, {0, 0, 0.5f}},
        {"ribbon", [&] { return objectMesh(f.build.MakeSlug(4)); }, Outward::FromCentre, {0, 0.5f, 1.5f}},
        {"rounded tile, square corners", [=] { return tilemesh(rects, 2, 1, 0.45f, 0, 1, 2, 0, 0, 2, 0, 0, 0.1f); },
         Outward::FromCentre},
        {"rounded tile", [=] { return tilemesh(rects, 1, 1, 0.45f, 3, 4, 5, 0, 0, 7, 0, 0.25f, 0.1f); },
         Outward::FromCentre},
        {"rounded board", [=] { return tilemesh(rects, 6, 4, 0.5f, 6, 7, 8, 0, 0, 5, 0, 0.25f, 0.25f); },
         Outward::FromCentre},
        // The fence's last stripe and its mirror (4 triangles) are the stub beyond the far corner, where the
        // walkers have passed each other: it faces +z, and the fence's two-sided blended material shows it.
        {"fence", [] { return MakeFenceMesh(0.05f, 0.25f, 3, 2); }, Outward::TowardMinusZ, {}, 4},
        {"outline band", [] { return MakeRoundBorderMesh(2, 1, 0.05f, 0.3f, 7); }, Outward::TowardMinusZ},
        {"square frame", [] { return MakeRoundBorderMesh(1, 0.5f, 0.1f, 0.3f, 0); }, Outward::TowardMinusZ},
        {"filled rounded rectangle", [] { return MakeRoundBorderFilledMesh(2, 1, 0.4f, 14); }, Outward::TowardMinusZ},
        {"polar fan", [=] { return Make2dLatheMesh(arrow, 1); }, Outward::TowardMinusZ},
        {"polar ring", [=] { return Make2dLatheMesh(ring, 1); }, Outward::TowardMinusZ},
    };
}

TEST(SolidFaces, IndicesInRangeNothingNaNAndEveryFacePointsOut) {
    Fixture f;
    f.build.makecubemeshes();
    for (const SolidCase& c : solidCases(f)) {
        SCOPED_TRACE(c.name);
        MeshPtr mesh = c.build();
        ASSERT_TRUE(mesh);
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        ASSERT_FALSE(t.empty());
        ASSERT_EQ(t.size() % 3, 0u);
        // This must pass before the loop below, which indexes v without a bounds check; ASSERT
        // leaves the test on the first bad index.
        for (int i : t) ASSERT_TRUE(i >= 0 && size_t(i) < v.size()) << "index " << i;
        for (Vec3 p : v) ASSERT_TRUE(finite(p));
        for (Vec3 n : mesh->normals()) ASSERT_TRUE(finite(n));
        for (Vec4 tg : mesh->tangents()) ASSERT_TRUE(finite(tg));
        for (Vec2 uv : mesh->uv()) ASSERT_TRUE(finite(uv));

        int faces = 0;
        // Written as a sum because subtracting from the unsigned size could wrap round. With 84
        // indices and 4 unchecked triangles, the last i is 69, so triangles 0 to 23 are checked
        // and 24 to 27 are not.
        for (size_t i = 0; i + 3 * c.unchecked < t.size(); i += 3) {
            const Vec3 a = v[t[i]], b = v[t[i + 1]], cc = v[t[i + 2]];
            const Vec3 cross = glm::cross(b - a, cc - a);
            // Normalizing a zero cross product would give NaN. The chamfered box with no cut
            // relies on this: its bevels and corners collapse, leaving 12 of 44 triangles with an
            // area.
            if (glm::length(cross) < 1e-7f) continue;  // a zero-area face has no side
            ++faces;
            const Vec3 n = glm::normalize(cross), centroid = (a + b + cc) / 3.0f;
            switch (c.outward) {
                case Outward::FromCentre:
                    // As n has length 1, the dot is the distance from the centre to the face's
                    // plane, negative when the face is wound the wrong way.
                    ASSERT_GT(glm::dot(n, centroid - c.centre), 1e-6f) << "triangle " << i / 3;
                    break;
                case Outward::ByRay:
                    // The step of 0.001 must stay well below the solid's thinnest part, or the
                    // point behind the face would come out on the other side.
                    ASSERT_FALSE(insideClosed(*mesh, centroid + n * 1e-3f)) << "triangle " << i / 3;
                    ASSERT_TRUE(insideClosed(*mesh, centroid - n * 1e-3f)) << "triangle " << i / 3;
                    break;
                case Outward::TowardMinusZ:
                    ASSERT_TRUE(a.z == 0 && b.z == 0 && cc.z == 0) << "triangle " << i / 3;
                    ASSERT_LT(cross.z, 0) << "triangle " << i / 3;
                    break;
            }
        }
        // Without this, a mesh made up of zero-area triangles would pass with no face checked.
        EXPECT_GT(faces, 0);
    }
}

}  // namespace
}  // namespace mg
