// The GL buffers that a frame's draws are given beyond their meshes' own: the one vertex array every mesh is drawn
// through, each draw's instance records, and a camera's subset indices. Only the renderer includes this; GL names
// are plain unsigned integers here.
#pragma once

#include "engine/draw_batches.h"
#include "engine/gpu_cache.h"
#include "engine/gpu_resources.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace mg {

/// Needs the GL context it was made in, until it is destroyed.
class DrawBuffers : OwnsGlNames {
public:
    DrawBuffers();
    ~DrawBuffers();

    /// A new frame's draws start again from the first instance buffer.
    void startFrame() { instanceBuffersUsed_ = 0; }
    /// Binds the mesh and gives the instance slots a draw's records: a single object's as constant attributes,
    /// which cost the driver no buffer at all, several in a buffer of the draw's own that they start.
    void bindInstances(const MeshGpu& mesh, const InstanceRecord* first, int count);
    /// Sends a camera's subset indices, for its batches that draw a subset of their mesh.
    void uploadSubsets(const std::vector<uint16_t>& indices);
    /// Makes the subset indices the bound vertex array's triangles; a draw then finds its subset's by its offset.
    void bindSubsets();
    /// Leaves no vertex array bound.
    static void unbind();

private:
    /// The one vertex array that every mesh is drawn through. The driver builds its vertex code for the way the
    /// attributes fall into buffers, which it lays out anew for an array that has been re-pointed a few times: an
    /// array of each mesh's own would get there at its own moment, often in play, while with one for all the code
    /// that the ready pass has built is the code every later draw of the program meets.
    unsigned vertexArray_ = 0;
    /// One buffer of instance records for each draw of a frame, kept from frame to frame with its size in records.
    std::vector<std::pair<unsigned, int>> instanceBuffers_;
    size_t instanceBuffersUsed_ = 0;  ///< this frame's draws so far
    unsigned subsetIndexBuffer_ = 0;
};

}  // namespace mg
