// The puzzle's 3D pieces: one shared mesh per tile kind (the face on the z- side, toward the player), the colour
// cube templates of the match-three puzzle and the base plate. Built once per game start over the packed atlas.
#pragma once

#include "engine/mesh.h"
#include "engine/scene.h"
#include "games/puzzle/board.h"
#include "games/puzzle/tile_pictures.h"

#include <array>

namespace mg {
class ShapeBuilder;
}

namespace mg::puzzle {

/// Edge of a tile's face and of a colour cube, units.
constexpr float kTileSize = 0.95f, kCubeSize = 0.9f;

/// Shared meshes by kind; null for the kinds without one (the empty kind, the cubes).
struct TileMeshes {
    std::array<MeshPtr, ot_count> kind;
};

/// Every tile kind's mesh, `brickheight` thick.
TileMeshes buildTileMeshes(const ShapeBuilder& build, const TileIds& ids, float brickheight);
/// The eight inactive colour-cube templates, by colour, each in a bumped atlas material of its own.
std::array<GameObject, 8> buildCubeTemplates(ShapeBuilder& build, const TileIds& ids);
/// The base plate of a w x h board: one unit wider and higher than the board, rounded, `planeheight` thick.
MeshPtr buildPlateMesh(const ShapeBuilder& build, const TileIds& ids, int w, int h, float planeheight);

}  // namespace mg::puzzle
