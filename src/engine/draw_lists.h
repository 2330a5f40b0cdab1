// What a frame draws: its light, the objects some camera may see, and each camera's own draw lists, culled by
// layer, view and fog and then sorted. Meshes go up to the GPU as the frame's objects are collected; nothing else
// here touches GL.
#pragma once

#include "engine/draw_batches.h"
#include "engine/gpu_resources.h"
#include "engine/scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace mg {

/// The scene's left-handed view to OpenGL's.
inline const Mat4 kFlipZ = glm::scale(Mat4(1), Vec3(1, 1, -1));

/// The eight corners of a box.
std::array<Vec3, 8> corners(const Bounds& b);

/// The directional light as this frame sees it.
struct FrameLight {
    bool present = false;
    Vec3 forward{0, 0, 1};  ///< world direction in which the light shines
    Quat rotation{1, 0, 0, 0};
    Vec3 colour{0};
    bool shadows = false;
    float shadowStrength = 1;
    float shadowDistance = 0;  ///< world units from the camera
    int shadowResolution = 0;  ///< texels along a side of the map

    bool castsShadows() const { return present && shadows; }
};

/// A camera that draws this frame, and the render texture it is drawn into (null for the window).
struct FrameCamera {
    GameObject camera;
    RenderTexture* target;
};

/// A camera's projection on the target it is drawn into: a render texture other than its own, seen through no pixel
/// rectangle or projection of the camera's making, gets the camera's settings at the texture's aspect.
Mat4 projectionFor(const Scene& scene, GameObject camera, const RenderTexture* target);

/// What a frame draws: its light, the first enabled one, and the objects that may be drawn, with their meshes on
/// the GPU.
struct FrameObjects {
    FrameLight light;
    std::vector<Renderable> renderables;

    /// Takes the frame's light and objects from the scene. Without shadows an object that no camera sees is left
    /// out here, as each camera's gathering would leave it out: what follows then costs what is in view, not what
    /// the scene holds. Casters of shadows may lie outside every view. Adds the objects left out, once for each
    /// camera that culls them, to `culled`.
    void collect(Scene& scene, const std::vector<FrameCamera>& cameras, const ContextToken& context, int& culled);
};

/// One camera as it draws the frame.
struct CameraView {
    GameObject camera;
    Mat4 view;
    Mat4 projection;
};

/// Fills a camera's draw lists from the frame's objects, in drawing order: those of its layers that lie in its view
/// and that fog does not swallow, with the faces they may turn to the eye. Adds the objects left out to `culled`.
/// The lists point into `renderables`.
void gatherCamera(const Scene& scene, const CameraView& view, const std::vector<Renderable>& renderables,
                  std::vector<DrawItem>& opaque, std::vector<DrawItem>& blended, int& culled);

}  // namespace mg
