// The object builders: each wraps a new mesh in a new active scene object at the origin, dressed in the running
// game's atlas or standard materials. A game owns one ShapeBuilder beside its atlas and materials, which it
// rebuilds at every start; the builder reads them at each call. Everything it returns belongs to the caller.
#pragma once

#include "assets/standard_materials.h"
#include "assets/texture_atlas.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/mesh.h"
#include "engine/scene.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

/// The six standard unit cubes, rebuilt after each atlas. Only the grey one is handed out to be drawn.
struct CubeMeshes {
    MeshPtr defaultcubemesh;  ///< checkerboard all round
    MeshPtr redcubemesh;      ///< red, with a raised plate on face 0
    MeshPtr bluecubemesh;     ///< blue, with a raised plate on face 0
    MeshPtr yellowcubemesh;
    MeshPtr whitecubemesh;
    MeshPtr graycubemesh;
};

class ShapeBuilder {
public:
    /// Builds into `scene` with the game's atlas and standard materials; all three must outlive the builder.
    ShapeBuilder(Scene& scene, const TextureAtlas& atlas, const StdMaterials& materials)
        : scene_(scene), atlas_(atlas), materials_(materials) {}

    /// Ribbons get side walls, end caps and a copy of their points at height 0.
    bool makesides = true;
    CubeMeshes cubes;

    /// Rebuilds the six standard cube meshes from the standard tiles; call once the atlas is packed.
    void makecubemeshes();

    // Atlas boxes. Tiles and rotation codes go to the faces in box order (see box_mesh.h).

    /// "zvcube": an x by y by z box centred on the origin with its own bumped atlas material.
    GameObject MakeZVCube(float x, float y, float z, int bottom, int top, int right, int back, int front, int left,
                          int rbottom, int rtop, int rright, int rback, int rfront, int rleft);
    /// "zvcube": a box of edge s.
    GameObject MakeZVCube(float s, int bottom, int top, int right, int back, int front, int left, int rbottom, int rtop,
                          int rright, int rback, int rfront, int rleft);
    /// "zvcube" from eight corners in box corner order (further entries ignored; fewer throw).
    GameObject MakeZVCube(std::span<const Vec3> vectors, int bottom, int top, int right, int back, int front, int left,
                          int rbottom, int rtop, int rright, int rback, int rfront, int rleft);
    /// "zvcube" from eight corners, tile 0 with code 0 on every face.
    GameObject MakeZVCube(std::span<const Vec3> vectors);
    /// "zvcube", a slab: the outline P0..P3 (box corner order: P0 and P3 diagonal) at z = -thick, and again at
    /// z = +thick pushed out by `extra` along each corner's outward bisector. Tile 0 on every face, for repaint.
    GameObject MakeZVCube(std::span<const Vec2> vectors2, float thick, float extra);

    /// A "zvcube" sharing the grey standard cube mesh (not to be edited), in the panel material.
    GameObject xcubegray();
    // "zvcube" objects sharing the other standard cube meshes (not to be edited), in the atlas material.

    /// The checkerboard cube.
    GameObject xcube();
    /// The red cube with its raised plate.
    GameObject xcubered();
    /// The white cube.
    GameObject xcubewhite();
    /// The blue cube with its raised plate.
    GameObject xcubeblue();
    /// The yellow cube.
    GameObject xcubeyellow();

    /// Gives o the atlas material and maps its mesh from above into tile anum: UV (R.x + (x + ox + 0.5) R.w,
    /// R.y + (z + oy + 0.5) R.h), one world unit a tile, offset by (ox, oy) tiles.
    void repaint(GameObject o, int anum, float ox, float oy);

    /// The mesh of a kind built from these numbers, which must settle it: made by make the first time and shared
    /// with every object given it while any holds it. A game that dresses each track piece with the same posts,
    /// blades or slabs then draws them together, and keeps one copy. An object copies a shared mesh before it
    /// edits it (GameObject::mesh).
    MeshPtr sharedMesh(std::string_view kind, std::initializer_list<float> numbers,
                       const std::function<MeshPtr()>& make);

    // Solids (solid_meshes.h).

    /// "cubecut": a chamfered box in material_gui0; casts shadows, receives none.
    GameObject MakeCubeCut(float sizex, float sizey, float sizez, float slant);
    /// "zvplus": a plus-shaped block in a new gold-brown standard material; casts and receives shadows.
    GameObject MakePlus(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1, float lt, float lb);
    /// "sponge" followed by segs: an open box in material_textblack; receives no shadows.
    GameObject MakeSponge(Vec3 a0, Vec3 a1, int segs, bool dodouble);
    /// "fence": a stripe lattice in material_gui0; receives no shadows.
    GameObject MakeFence(float each, float eachskip, float w, float h);

    // Lathe and ribbon (curved_meshes.h).

    /// "zvlathe" in material_gold, casting and receiving no shadows.
    GameObject MakeLathe(std::span<const Vec2> v, int num, bool edgy, bool isz);
    /// "zvslug": the ribbon of segs pairs (-1, i), (1, i), in material_gold; receives no shadows.
    GameObject MakeSlug(int segs);
    /// "zvslug": the ribbon of the given point pairs.
    GameObject MakeSlug(std::span<const Vec2> v);
    /// The ribbon mesh, with walls while `makesides` is on.
    MeshPtr MakeSlugMesh(std::span<const Vec2> v) const;
    /// Rewrites a ribbon's vertices at height 1 (see curved_meshes.h), following `makesides`.
    void MakeSlugVert(std::span<Vec3> vertices, std::span<const Vec2> v) const;
    /// Rewrites a ribbon's vertices with per-pair heights (see curved_meshes.h), following `makesides`.
    void MakeSlugVert(std::span<Vec3> vertices, std::span<const Vec2> v, std::span<const float> hl,
                      std::span<const float> hr) const;
    /// The rounded tile of curved_meshes.h over this game's atlas.
    MeshPtr tilemesh(float x, float y, float z, int s0, int s1, int ss, int r0, int r1, int seg0, int seg1, float rad0,
                     float rad1) const;
    /// A box mesh over this game's atlas (see box_mesh.h).
    MeshPtr cubemesh(float x, float y, float z, int s0, int s1, int s2, int s3, int s4, int s5, int r0 = 0, int r1 = 0,
                     int r2 = 0, int r3 = 0, int r4 = 0, int r5 = 0) const;

    // Flat GUI shapes (gui_shapes.h), in material_gui0, receiving no shadows.

    /// "rounded": the band along a rounded rectangle's outline.
    GameObject MakeRoundBorder(float width, float height, float thickness, float radius, int extrasegments);
    /// "roundedfill": the filled rounded rectangle.
    GameObject MakeRoundBorderFilled(float width, float height, float radius, int extrasegments);
    /// "lathe2d": the polar fan or ring.
    GameObject Make2dLathe(std::span<const Vec3> outer, float radius);

private:
    GameObject meshObject(std::string name, MeshPtr mesh, MaterialPtr material, bool ownMesh = true);
    GameObject atlasBox(MeshPtr mesh, ShaderKind shader);
    GameObject newzvc();
    GameObject standardCube(const MeshPtr& mesh);

    Scene& scene_;
    const TextureAtlas& atlas_;
    const StdMaterials& materials_;
    std::map<std::pair<std::string, std::vector<uint32_t>>, std::weak_ptr<Mesh>> shared_;  ///< see sharedMesh
};

}  // namespace mg
