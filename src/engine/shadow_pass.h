// The shadow pass: the directional light's depth map of the shadow casters near a camera, which lit objects that
// receive shadows compare themselves with. Only the renderer includes this; GL names are plain unsigned integers.
#pragma once

#include "engine/draw_buffers.h"
#include "engine/draw_lists.h"
#include "engine/gpu_cache.h"
#include "engine/renderer.h"
#include "engine/renderer_shaders.h"

#include <vector>

namespace mg {

/// Owns the shadow map; needs the GL context it was made in, until it is destroyed.
class ShadowPass : OwnsGlNames {
public:
    ~ShadowPass();

    /// Makes the shadow map at the light's resolution, when it has none of that size yet.
    void prepare(const FrameLight& light);
    /// Draws the pass once into no pixel with a mesh, alone and instanced, the first time it is called: the driver
    /// then builds the pass's shader state while a game starts, not at its first shadow in play. Wants a scissor
    /// rectangle of no pixel; leaves the window's framebuffer bound.
    void readyOnce(const MeshGpu& mesh, const InstanceRecord* twoRecords, DrawBuffers& buffers, ProgramCache& programs);
    /// Renders the casters that may throw shadows into what the camera sees of the receivers among `opaque`, and
    /// gives the matrix from the camera's view space to the map's [0, 1] coordinates; false when there is nothing
    /// to shadow. Counts its draws into `stats`. Leaves the shadow map's framebuffer bound.
    bool draw(const FrameLight& light, const CameraView& camera, const std::vector<DrawItem>& opaque,
              const std::vector<Renderable>& renderables, DrawBuffers& buffers, ProgramCache& programs,
              RenderStats& stats, Mat4& viewToShadow);
    /// Whether the pass has been readied.
    bool readied() const { return readied_; }
    /// The depth texture that receivers sample.
    unsigned map() const { return texture_; }

private:
    void enterState(ProgramCache& programs) const;
    static void leaveState();

    unsigned framebuffer_ = 0, texture_ = 0;
    int size_ = 0;          ///< texels along a side of the present map
    bool readied_ = false;  ///< the pass has been drawn once into no pixel
};

}  // namespace mg
