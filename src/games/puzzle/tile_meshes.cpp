#include "games/puzzle/tile_meshes.h"

#include "assets/shape_builder.h"

namespace mg::puzzle {

namespace {

/// Rotation codes of the box faces F0 (z-, the face) .. F5: the face and the back lie so that a tile turned half a
/// turn about its kind's axis shows the same openings, or its digit upright; the sides fade from back to face.
struct BoxCodes {
    int f[6];
};
constexpr BoxCodes kGreenCodes{{0, 1, 1, 0, 0, 1}};
constexpr BoxCodes kShiftCodes{{0, 0, 0, 0, 0, 0}};
constexpr BoxCodes kPipeCodes{{2, 1, 1, 0, 8, 1}};
constexpr BoxCodes kDigitCodes{{2, 1, 1, 0, 25, 1}};
/// The cube's face picture on all six faces, each turned upright.
constexpr BoxCodes kCubeCodes{{10, 9, 8, 10, 0, 10}};

MeshPtr box(const ShapeBuilder& build, float thick, int face, int back, int side, const BoxCodes& c) {
    return build.cubemesh(kTileSize, kTileSize, thick, face, side, side, side, back, side, c.f[0], c.f[1], c.f[2],
                          c.f[3], c.f[4], c.f[5]);
}

}  // namespace

TileMeshes buildTileMeshes(const ShapeBuilder& build, const TileIds& ids, float brickheight) {
    TileMeshes m;
    m.kind[ot_blank] = build.tilemesh(kTileSize, kTileSize, brickheight, ids.face[ot_blank], ids.back[ot_blank],
                                      ids.redgreen, 0, 0, 2, 0, 0.0f, 0.1f);
    for (int k = ot_hflip; k <= ot_twovflip; k++) {
        if (!isflipkind(static_cast<otypes>(k))) continue;
        m.kind[k] = build.tilemesh(kTileSize, kTileSize, brickheight, ids.face[k], ids.back[k], ids.redgreen, 0, 0, 7,
                                   0, 0.25f, 0.1f);
    }
    m.kind[ot_green] = box(build, brickheight, ids.face[ot_green], ids.back[ot_green], ids.xgreen, kGreenCodes);
    for (otypes k : {ot_vshift, ot_hshift})
        m.kind[k] = box(build, brickheight, ids.face[k], ids.back[k], ids.shiftside, kShiftCodes);
    for (int k = ot_cbns; k <= ot_cbnone; k++)
        m.kind[k] = box(build, brickheight, ids.face[k], ids.back[k], ids.redgreen, kPipeCodes);
    for (int k = ot_su1; k <= ot_su9; k++)
        m.kind[k] = box(build, brickheight, ids.face[k], ids.back[k], ids.redgreen, kDigitCodes);
    return m;
}

std::array<GameObject, 8> buildCubeTemplates(ShapeBuilder& build, const TileIds& ids) {
    std::array<GameObject, 8> cubes;
    const BoxCodes& c = kCubeCodes;
    for (int m = 0; m < 8; m++) {
        const int t = ids.cube[m];
        cubes[m] = build.MakeZVCube(kCubeSize, kCubeSize, kCubeSize, t, t, t, t, t, t, c.f[0], c.f[1], c.f[2], c.f[3],
                                    c.f[4], c.f[5]);
        cubes[m].setActive(false);
    }
    return cubes;
}

MeshPtr buildPlateMesh(const ShapeBuilder& build, const TileIds& ids, int w, int h, float planeheight) {
    return build.tilemesh(static_cast<float>(w + 1), static_cast<float>(h + 1), planeheight, ids.plate, ids.plate,
                          ids.plate, 0, 0, 5, 0, 0.25f, 0.25f);
}

}  // namespace mg::puzzle
