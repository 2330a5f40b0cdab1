// The ready pass: every material made since the last frame is drawn once, as its objects will be drawn, but into
// no pixel, so that the GL driver builds the shader states they need now, while a game starts, and not at their
// first draw in play. The shadow pass is readied likewise, once, when a light first asks for shadows. The pictures
// of new materials that are still to be made (decoded) are made here, on threads of their own, and go up.
#pragma once

#include "engine/draw_batches.h"
#include "engine/draw_buffers.h"
#include "engine/draw_lists.h"
#include "engine/renderer_shaders.h"
#include "engine/shadow_pass.h"

#include <functional>

namespace mg {

class ReadyPass {
public:
    /// Draws a batch as the renderer draws its objects, with the records it starts at; `shadowed` asks for the
    /// variant that receives shadows.
    using DrawBatch = std::function<void(const Batch& batch, const InstanceRecord* records, bool shadowed)>;

    /// Readies what is new since the last call. Leaves the window's framebuffer and no vertex array bound.
    void run(const FrameLight& light, const ContextToken& context, ShadowPass& shadows, DrawBuffers& buffers,
             ProgramCache& programs, const DrawBatch& draw);

private:
    MeshPtr mesh_;      ///< one triangle with every vertex attribute
    MeshPtr flatMesh_;  ///< the same without tangents, as a normal-mapped material shows on such meshes
};

}  // namespace mg
