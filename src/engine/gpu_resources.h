// The renderer's GPU copies of meshes, textures and render targets, kept on their owners' GpuSlot and made or
// brought up to date on demand. Only the renderer includes this; GL names are plain unsigned integers here.
#pragma once

#include "engine/face_selection.h"
#include "engine/mesh.h"
#include "engine/texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mg {

/// Proof that the renderer which made a GPU copy is still alive: a copy frees its GL names only while it is, since
/// the names mean nothing once their context is gone.
using ContextToken = std::shared_ptr<int>;
using ContextWatch = std::weak_ptr<int>;

/// Whether a copy was made for this context. Compares without taking a share of the token, which a frame does once
/// for every object drawn: a watch keeps its token's bookkeeping alive, so no later token can be taken for it.
inline bool madeFor(const ContextWatch& watch, const ContextToken& token) {
    return !watch.owner_before(token) && !token.owner_before(watch);
}

/// Floats of one vertex on the GPU: position 3, normal 3, uv 2, tangent 4.
inline constexpr int kFloatsPerVertex = 12;

/// A mesh as the GPU draws it: interleaved vertices, and the triangles that have an area.
struct MeshGpu : GpuCache {
    ContextWatch context;
    unsigned vbo = 0, ibo = 0;
    int indexCount = 0;
    unsigned indexType = 0;  ///< GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
    bool hasTangents = false;
    Bounds bounds;    ///< around the vertices as uploaded, whatever the mesh's own bounds say
    MeshFaces faces;  ///< its uploaded triangles by the way they face, for leaving out those turned away
    ~MeshGpu() override;
};

struct TextureGpu : GpuCache {
    ContextWatch context;
    unsigned texture = 0;
    bool solid = false;  ///< every pixel is solidColour, so a shader that samples nothing can stand in
    Color32 solidColour;
    FilterMode filter = FilterMode::Bilinear;  ///< the sampling last applied
    WrapMode wrap = WrapMode::Repeat;
    bool mipmaps = false;
    ~TextureGpu() override;
};

/// A render texture's framebuffer with its colour texture and depth buffer.
struct RenderTargetGpu : GpuCache {
    ContextWatch context;
    unsigned framebuffer = 0, colour = 0, depth = 0;
    ~RenderTargetGpu() override;
};

/// The mesh's GPU copy, uploaded again when the mesh's version has moved on.
MeshGpu& meshOnGpu(Mesh& mesh, const ContextToken& context);
/// Points the bound vertex array's per-vertex slots at the mesh's vertices, and its triangles at the mesh's.
void bindVertices(const MeshGpu& mesh);
/// The texture's GPU copy with its current pixels and sampling; null for a texture of no pixels.
TextureGpu* textureOnGpu(Texture& texture, const ContextToken& context);
/// The render texture's framebuffer; throws std::runtime_error when the driver cannot make it.
RenderTargetGpu& targetOnGpu(RenderTexture& target, const ContextToken& context);

}  // namespace mg
