// The test scene's dents: vertices inside a denting sphere go to its surface, the others stay.
#include "engine/mesh.h"
#include "games/runner/moxf_controller.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

TEST(TestScene, DentsPushInsideVerticesOntoTheSpheresOnly) {
    Mesh m;
    m.setVertices({{-3, 0, 2}, {-3, 0.2f + 2, 2}, {0, 0, 4.5f}, {1, 0, -1.5f}, {-1.5f, 0, 2}});
    MoxFController::blirp(m);
    const std::vector<Vec3>& v = m.vertices();
    EXPECT_NEAR(v[0].y, 0.2f - 2, 1e-5);  // under the first sphere's centre: down onto its lower surface
    EXPECT_EQ(v[1], Vec3(-3, 2.2f, 2));   // exactly on its surface: stays
    EXPECT_EQ(v[2], Vec3(0, 0, 4.5f));    // outside every sphere
    EXPECT_NEAR(v[3].y, 0.2f - 1.5f, 1e-5);
    EXPECT_NEAR(glm::length(v[4] - Vec3(-3, 0.2f, 2)), 2, 1e-5);  // off-centre: along the ray from the centre
}

}  // namespace
}  // namespace mg
