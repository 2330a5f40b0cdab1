// The test scene: a gold plane with six round dents and a sphere, and a check of the build cache with two tags whose
// results go to the log. No game play; no menu lists it.
#pragma once

#include "framework/zev_controller.h"

namespace mg {

/// A sphere that dents a mesh: its centre and radius.
struct indent {
    Vec3 v{0};
    float size = 0;
};

class MoxFController : public ZevController {
public:
    explicit MoxFController(const ZevContext& context) : ZevController(context) {}

    void moxstart() override;
    void moxupdate() override;
    std::string pbundleroot() const override { return "moxf"; }

    /// Pushes every vertex inside one of six spheres out onto its surface, sphere after sphere, and recomputes the
    /// normals.
    static void blirp(Mesh& m);
    /// Four build-cache requests on two tags; each result goes to the log.
    void test();

    GameObject l;   ///< the dented plane
    GameObject s;   ///< the sphere
    int cnt = 100;  ///< test counter
};

/// The test scene under its id.
class MoxF1Controller : public MoxFController {
public:
    using MoxFController::MoxFController;
    std::string pbundleroot() const override { return "moxf1"; }
};

}  // namespace mg
