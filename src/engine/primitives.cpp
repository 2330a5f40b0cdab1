// The primitive shapes' meshes.
#include "engine/scene.h"

namespace mg {

MeshPtr makeCubeMesh() { return std::make_shared<Mesh>(); }
MeshPtr makeSphereMesh() { return std::make_shared<Mesh>(); }
MeshPtr makePlaneMesh() { return std::make_shared<Mesh>(); }

}  // namespace mg
