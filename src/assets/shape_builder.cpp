/*
 * Turns generated meshes into scene objects ready to draw. Each object comes from meshObject,
 * which attaches mesh and material and records whether the object owns them; callers then adjust
 * material ownership and shadows. Standard cubes take two stages: makecubemeshes fills `cubes`
 * from the packed atlas, and only then can standardCube hand those meshes out. Cut boxes and
 * fences get their meshes from sharedMesh, a cache of weak references that keeps no mesh alive by
 * itself.
 */
#include "assets/shape_builder.h"

#include "assets/box_mesh.h"
#include "assets/curved_meshes.h"
#include "assets/gui_shapes.h"
#include "assets/mesh_edits.h"
#include "assets/solid_meshes.h"
#include "assets/tangent_solve.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace mg {

namespace {

// The plus block's gold-brown.
constexpr Color kPlusColor{93.0f / 128, 67.0f / 128, 0, 1};

// Outward direction at corner p of the slab outline, between its neighbours n1 and n2.
Vec2 cornerDirection(Vec2 p, Vec2 n1, Vec2 n2) {
    // Each difference is normalized before adding, so a long edge pulls no harder than a short one
    // and the sum follows the bisector. For p (0, 0) with neighbours (1, 0) and (0, 1), the units
    // (-1, 0) and (0, -1) give about (-0.707, -0.707).
    const Vec3 a = normalizeSafe(Vec3(p - n1, 0)), b = normalizeSafe(Vec3(p - n2, 0));
    return Vec2(normalizeSafe(a + b));
}

}  // namespace

// Material ownership starts off, since most callers pass one of the game's shared materials; those
// that make a material for a single object switch it on afterwards. The parameter ownMesh hides
// the function of that name inside this body.
GameObject ShapeBuilder::meshObject(std::string name, MeshPtr mesh, MaterialPtr material, bool ownMesh) {
    GameObject o = scene_.create(std::move(name));
    MeshRenderer& r = o.addRenderer();
    r.mesh = std::move(mesh);
    r.ownsMesh = ownMesh;
    r.material = std::move(material);
    r.ownsMaterial = false;
    return o;
}

GameObject ShapeBuilder::atlasBox(MeshPtr mesh, ShaderKind shader) {
    // A new material for each box lets a caller change one box's look without touching the others;
    // only the two atlas textures are shared.
    auto material = std::make_shared<Material>(shader);
    material->mainTexture = atlas_.atlas;
    material->bumpMap = atlas_.natlas;
    GameObject o = meshObject("zvcube", std::move(mesh), std::move(material));
    o.renderer()->ownsMaterial = true;
    return o;
}

// A mesh object for the builders: "zvcube" with an empty mesh of its own, in the atlas material.
GameObject ShapeBuilder::newzvc() { return meshObject("zvcube", std::make_shared<Mesh>(), atlas_.material); }

GameObject ShapeBuilder::standardCube(const MeshPtr& mesh) {
    // The pointers in `cubes` stay null until makecubemeshes has run.
    if (!mesh) throw std::logic_error("the standard cube meshes are made once the atlas is packed");
    GameObject o = newzvc();
    // Replaces the empty placeholder mesh from newzvc, so cubes of one colour refer to a single
    // mesh.
    o.setSharedMesh(mesh);
    return o;
}

void ShapeBuilder::makecubemeshes() {
    // Face 0 takes its own tile because the red and blue cubes differ there. The rotation codes
    // are left at their default of 0.
    auto unitCube = [this](int face0, int others) {
        return cubemesh(1, 1, 1, face0, others, others, others, others, others);
    };
    const StdMaterials& m = materials_;
    cubes.defaultcubemesh = unitCube(m.tid_std, m.tid_std);
    cubes.redcubemesh = unitCube(m.tid_redb1, m.tid_red);
    cubes.bluecubemesh = unitCube(m.tid_blueb1, m.tid_blue);
    cubes.yellowcubemesh = unitCube(m.tid_yellow, m.tid_yellow);
    cubes.whitecubemesh = unitCube(m.tid_white, m.tid_white);
    cubes.graycubemesh = unitCube(m.tid_gray, m.tid_gray);
}

GameObject ShapeBuilder::MakeZVCube(float x, float y, float z, int bottom, int top, int right, int back, int front,
                                    int left, int rbottom, int rtop, int rright, int rback, int rfront, int rleft) {
    const float hx = x * 0.5f, hy = y * 0.5f, hz = z * 0.5f;
    // Bit 0 of the index selects +x, bit 1 +y and bit 2 +z. For a 2 by 4 by 6 box, corner 5
    // (binary 101) is (1, -2, 3). The span overload relies on this order to assign tiles to faces.
    const Vec3 corners[8] = {{-hx, -hy, -hz}, {hx, -hy, -hz}, {-hx, hy, -hz}, {hx, hy, -hz},
                             {-hx, -hy, hz},  {hx, -hy, hz},  {-hx, hy, hz},  {hx, hy, hz}};
    return MakeZVCube(corners, bottom, top, right, back, front, left, rbottom, rtop, rright, rback, rfront, rleft);
}

GameObject ShapeBuilder::MakeZVCube(float s, int bottom, int top, int right, int back, int front, int left, int rbottom,
                                    int rtop, int rright, int rback, int rfront, int rleft) {
    return MakeZVCube(s, s, s, bottom, top, right, back, front, left, rbottom, rtop, rright, rback, rfront, rleft);
}

GameObject ShapeBuilder::MakeZVCube(std::span<const Vec3> vectors, int bottom, int top, int right, int back, int front,
                                    int left, int rbottom, int rtop, int rright, int rback, int rfront, int rleft) {
    MeshPtr mesh = boxmesh(GetVerticesVec(vectors), GetUVsMap2(atlas_.rects, bottom, top, right, back, front, left,
                                                               rbottom, rtop, rright, rback, rfront, rleft));
    return atlasBox(std::move(mesh), materials_.shader_textured_bumped);
}

GameObject ShapeBuilder::MakeZVCube(std::span<const Vec3> vectors) {
    return MakeZVCube(vectors, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

GameObject ShapeBuilder::MakeZVCube(std::span<const Vec2> vectors2, float thick, float extra) {
    if (vectors2.size() < 4)
        throw std::invalid_argument("a slab needs an outline of 4 points, got " + std::to_string(vectors2.size()));
    // Points after the fourth are ignored. The outline runs 0, 1, 3, 2, so the neighbours of a
    // point are the ends of its two edges, never the diagonal one.
    const Vec2 P[4] = {vectors2[0], vectors2[1], vectors2[2], vectors2[3]};
    // Each point's two outline neighbours.
    constexpr int kNeighbours[4][2] = {{1, 2}, {3, 0}, {0, 3}, {2, 1}};
    Vec3 corners[8];
    for (int i = 0; i < 4; ++i) {
        const Vec2 b = cornerDirection(P[i], P[kNeighbours[i][0]], P[kNeighbours[i][1]]);
        corners[i] = Vec3(P[i], -thick);
        // Only the z = +thick side is widened. `extra` is measured along the bisector, so at a
        // right angle each edge moves out by less: with extra 0.1, corner (0, 0) of a unit square
        // goes to about (-0.071, -0.071), and the slab is 2 * thick deep.
        corners[i + 4] = Vec3(P[i].x + b.x * extra, P[i].y + b.y * extra, thick);
    }
    MeshPtr mesh = boxmesh(GetVerticesVec(corners), GetUVsMap2(atlas_.rects, 0));
    return atlasBox(std::move(mesh), materials_.shader_textured);
}

GameObject ShapeBuilder::xcubegray() {
    GameObject o = standardCube(cubes.graycubemesh);
    // Overrides the atlas material set by newzvc; the mesh remains the one shared by the grey
    // cubes.
    o.setSharedMaterial(materials_.material_gui1);
    return o;
}
GameObject ShapeBuilder::xcube() { return standardCube(cubes.defaultcubemesh); }
GameObject ShapeBuilder::xcubered() { return standardCube(cubes.redcubemesh); }
GameObject ShapeBuilder::xcubewhite() { return standardCube(cubes.whitecubemesh); }
GameObject ShapeBuilder::xcubeblue() { return standardCube(cubes.bluecubemesh); }
GameObject ShapeBuilder::xcubeyellow() { return standardCube(cubes.yellowcubemesh); }

void ShapeBuilder::repaint(GameObject o, int anum, float ox, float oy) {
    const Rect R = tileRect(atlas_.rects, anum);
    // Fetched through ownMesh so that the new UVs go to this object's private copy and not to a
    // mesh other objects share.
    Mesh& mesh = ownMesh(o);
    o.setSharedMaterial(atlas_.material);
    std::vector<Vec2> uv;
    uv.reserve(mesh.vertices().size());
    // With no offset, positions from -0.5 to 0.5 fill the tile exactly. Nothing wraps or clamps:
    // with R.x 0.25 and width 0.125, p.x 0.5 lands on the right edge at 0.375, and p.x 1.5 lands
    // at 0.5, outside the tile.
    for (const Vec3& p : mesh.vertices())
        uv.emplace_back(R.x + (p.x + ox + 0.5f) * R.width, R.y + (p.z + oy + 0.5f) * R.height);
    mesh.setUV(std::move(uv));
    fixtangentsetc(o);
}

MeshPtr ShapeBuilder::sharedMesh(std::string_view kind, std::initializer_list<float> numbers,
                                 const std::function<MeshPtr()>& make) {
    std::vector<uint32_t> bits;
    // Keying on bit patterns gives an exact match and a valid map order even for NaN. Values that
    // differ in the last bit, or 0 and -0, get separate meshes.
    for (float x : numbers) bits.push_back(std::bit_cast<uint32_t>(x));
    // A new key inserts an empty reference. Map entries do not move, so `kept` stays valid even if
    // `make` adds entries of its own.
    std::weak_ptr<Mesh>& kept = shared_[{std::string(kind), std::move(bits)}];
    // lock yields null both for a new key and for a mesh whose last holder has gone, so one test
    // covers both. If `make` throws, the entry stays empty and the next call tries again.
    MeshPtr mesh = kept.lock();
    if (!mesh) {
        mesh = make();
        kept = mesh;
    }
    return mesh;
}

GameObject ShapeBuilder::MakeCubeCut(float sizex, float sizey, float sizez, float slant) {
    // The list must name every number the lambda uses; one left out would return a mesh built for
    // another value. The kind keeps this apart from a fence with the same four numbers.
    MeshPtr mesh = sharedMesh("cubecut", {sizex, sizey, sizez, slant},
                              [&] { return MakeCubeCutMesh(sizex, sizey, sizez, slant); });
    GameObject o = meshObject("cubecut", std::move(mesh), materials_.material_gui0, false);
    o.renderer()->receiveShadows = false;
    return o;
}

GameObject ShapeBuilder::MakePlus(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1, float lt, float lb) {
    // The colour is written to the material itself, so a shared one would recolour its other
    // users.
    auto material = std::make_shared<Material>(materials_.shader_standard);
    material->color = kPlusColor;
    GameObject o = meshObject("zvplus", MakePlusMesh(a0, a1, b0, b1, lt, lb), std::move(material));
    o.renderer()->ownsMaterial = true;
    o.renderer()->castShadows = true;
    return o;
}

GameObject ShapeBuilder::MakeSponge(Vec3 a0, Vec3 a1, int segs, bool dodouble) {
    GameObject o = meshObject("sponge" + std::to_string(segs), MakeSpongeMesh(a0, a1, segs, dodouble),
                              materials_.material_textblack);
    o.renderer()->receiveShadows = false;
    return o;
}

GameObject ShapeBuilder::MakeFence(float each, float eachskip, float w, float h) {
    MeshPtr mesh = sharedMesh("fence", {each, eachskip, w, h}, [&] { return MakeFenceMesh(each, eachskip, w, h); });
    GameObject o = meshObject("fence", std::move(mesh), materials_.material_gui0, false);
    o.renderer()->receiveShadows = false;
    return o;
}

GameObject ShapeBuilder::MakeLathe(std::span<const Vec2> v, int num, bool edgy, bool isz) {
    GameObject o = meshObject("zvlathe", MakeLatheMesh(v, num, edgy, isz), materials_.material_gold);
    o.renderer()->castShadows = false;
    o.renderer()->receiveShadows = false;
    return o;
}

GameObject ShapeBuilder::MakeSlug(int segs) {
    // Checked before the cast below, which would turn a negative count into a huge size.
    if (segs < 1) throw std::invalid_argument("a ribbon needs at least one point pair, got " + std::to_string(segs));
    std::vector<Vec2> v;
    v.reserve(2 * size_t(segs));
    // The count is of pairs, not of stretches between them: segs 3 gives six points at y 0, 1 and
    // 2, a ribbon 2 long.
    for (int i = 0; i < segs; ++i) v.insert(v.end(), {{-1, float(i)}, {1, float(i)}});
    return MakeSlug(v);
}

GameObject ShapeBuilder::MakeSlug(std::span<const Vec2> v) {
    GameObject o = meshObject("zvslug", MakeSlugMesh(v), materials_.material_gold);
    o.renderer()->receiveShadows = false;
    return o;
}

MeshPtr ShapeBuilder::MakeSlugMesh(std::span<const Vec2> v) const { return mg::MakeSlugMesh(v, makesides); }

// `makesides` is read at the time of the call, so it must still have the value it had when the
// mesh was built; the walls and the lower copy of the points change how many vertices there are.
void ShapeBuilder::MakeSlugVert(std::span<Vec3> vertices, std::span<const Vec2> v) const {
    mg::MakeSlugVert(vertices, v, makesides);
}

void ShapeBuilder::MakeSlugVert(std::span<Vec3> vertices, std::span<const Vec2> v, std::span<const float> hl,
                                std::span<const float> hr) const {
    mg::MakeSlugVert(vertices, v, hl, hr, makesides);
}

MeshPtr ShapeBuilder::tilemesh(float x, float y, float z, int s0, int s1, int ss, int r0, int r1, int seg0, int seg1,
                               float rad0, float rad1) const {
    // The mg:: prefix is needed here and in the neighbouring forwarders, because the member of the
    // same name hides the free function.
    return mg::tilemesh(atlas_.rects, x, y, z, s0, s1, ss, r0, r1, seg0, seg1, rad0, rad1);
}

MeshPtr ShapeBuilder::cubemesh(float x, float y, float z, int s0, int s1, int s2, int s3, int s4, int s5, int r0,
                               int r1, int r2, int r3, int r4, int r5) const {
    return mg::cubemesh(atlas_.rects, x, y, z, s0, s1, s2, s3, s4, s5, r0, r1, r2, r3, r4, r5);
}

GameObject ShapeBuilder::MakeRoundBorder(float width, float height, float thickness, float radius, int extrasegments) {
    // Built anew on each call, unlike the fence and the cut box, which go through sharedMesh.
    GameObject o = meshObject("rounded", MakeRoundBorderMesh(width, height, thickness, radius, extrasegments),
                              materials_.material_gui0, false);
    o.renderer()->receiveShadows = false;
    return o;
}

GameObject ShapeBuilder::MakeRoundBorderFilled(float width, float height, float radius, int extrasegments) {
    GameObject o = meshObject("roundedfill", MakeRoundBorderFilledMesh(width, height, radius, extrasegments),
                              materials_.material_gui0, false);
    o.renderer()->receiveShadows = false;
    return o;
}

GameObject ShapeBuilder::Make2dLathe(std::span<const Vec3> outer, float radius) {
    // The material is the game's own material_gui0, so changing it in place would show on the
    // borders, fences and cut boxes as well.
    GameObject o = meshObject("lathe2d", Make2dLatheMesh(outer, radius), materials_.material_gui0, false);
    o.renderer()->receiveShadows = false;
    return o;
}

}  // namespace mg
