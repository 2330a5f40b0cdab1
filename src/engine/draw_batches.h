// A camera's draws as records, and how they become draw calls: sorted, gathered into instanced batches that draw only
// the faces some object of theirs may turn to the eye, and sent in flushes. No GL here: what the renderer hands the
// driver is decided in plain values that tests can read.
#pragma once

#include "engine/gpu_resources.h"
#include "engine/scene.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace mg {

// The shader's own render queue: opaque objects at 2000, blended ones at 3000.
inline constexpr int kOpaqueQueue = 2000;
inline constexpr int kBlendedQueue = 3000;

/// Whether a shader is lit by the ambient and the directional light.
bool isLit(ShaderKind kind);
/// Whether a shader reads a normal map.
bool isBumped(ShaderKind kind);

/// An object that may be drawn this frame.
struct Renderable {
    GameObject object;
    const MeshRenderer* renderer;
    Material* material;
    MeshGpu* mesh;
    /// The object's own world matrix, where the scene keeps it: nothing moves while a frame is drawn, and a copy
    /// made for each of thousands of objects cost the walker's frame a tenth of a millisecond and more.
    const Mat4* world;
    bool underCamera;  ///< some ancestor carries a camera: drawn from camera-relative transforms
    int queue;
    int layer;
    Vec4 sphere;  ///< world centre and radius around the mesh bounds, for the quick part of culling
};

/// One object drawn by one camera.
struct DrawItem {
    const Renderable* source;
    Mat4 modelView;
    float depth;  ///< view depth of the bounds' centre
    bool mirrored;
    uint32_t faces = kAllFaces;              ///< the mesh's face groups that may face the eye, one bit each
    std::optional<Vec4> eye = std::nullopt;  ///< for a mesh whose triangles are told one by one, the eye in its space
};

/// What the vertex shader reads once for each instance of a batch.
struct InstanceRecord {
    float modelView[16];
    float normalMatrix[9];
};

/// An instance's record; the normal matrix is left zero where the shader reads none.
InstanceRecord instanceOf(const Mat4& modelView, bool withNormals);

/// Objects drawn by one call: they share mesh, material and every piece of draw state.
struct Batch {
    const DrawItem* lead;  ///< the first of them in draw order; its material and state stand for all
    int first = 0;         ///< the batch's first record in the camera's instance records
    int count = 0;
    uint32_t faces = 0;  ///< the face groups that any of them may show
    /// Where a batch that draws a subset of its mesh's triangles finds their indices in the camera's subset
    /// indices; a count of 0 draws the whole mesh.
    int subsetFirst = 0, subsetCount = 0;
};

/// The triangles a batch draws, all its instances together.
int trianglesOf(const Batch& batch);

/// Whether two items of one camera can be drawn by one call.
bool sameDraw(const DrawItem& a, const DrawItem& b);

/// Sorts a camera's items into drawing order, each list by render queue first: opaque ones front to back, so that
/// hidden pixels are never shaded, and blended ones back to front by view depth. Items of equal depth keep the
/// order they were gathered in.
void sortForDrawing(std::vector<DrawItem>& opaque, std::vector<DrawItem>& blended);

/// One camera's draw calls, in order, with what they draw.
struct CameraDraws {
    std::vector<Batch> batches;
    std::vector<InstanceRecord> records;  ///< the batches' instances, batch by batch
    std::vector<uint16_t> subsetIndices;  ///< the triangles of the batches that draw a subset of their mesh
};

/// Gathers a camera's sorted items into batches, opaque ones first. An opaque item joins the batch of the nearest
/// item it can be drawn with, so the batches keep their front-to-back order and each batch draws its instances in
/// it; a blended item joins only the one drawn just before it, so blending keeps its order. A batch whose objects
/// all turn some face groups away draws the others alone; the objects of a mesh whose triangles are told one by one
/// each draw those that may face their eye, one after the other in the batch's order. The items must outlive `out`.
void batchDraws(const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& blended, CameraDraws& out);

/// A draw call as it is sent: a batch or a piece of one, and whether the commands so far go out after it.
struct SentDraw {
    Batch batch;
    bool flushAfter = false;
};

/// The order in which a camera's batches are sent. On a driver that draws on the CPU, in threads that start on the
/// commands once they are sent, they go out in up to four flushes of some 3,000 triangles or more, each ending
/// within a batch if need be, after the object that brings it to its share: the drawing threads fill the first
/// while the rest is still being set up. On a GPU they go out whole.
std::vector<SentDraw> inFlushes(const std::vector<Batch>& batches, bool drawsOnCpu);

}  // namespace mg
