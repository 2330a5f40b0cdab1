/*
 * Makes the GL objects behind meshes, textures and render textures, and refreshes them on demand.
 * Each OnGpu function looks in its owner's GpuSlot and makes a new copy when the slot holds none
 * of its kind or one from another context. For meshes and textures it then uploads whenever
 * uploadedVersion differs from the owner's version; a render target has no such check. The calls
 * need the renderer's GL context to be current, and they leave bindings changed, so a caller binds
 * what it needs afterwards.
 */
#include "engine/gpu_resources.h"

#include "engine/allocator.h"
#include "engine/renderer_shaders.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace mg {

MeshGpu::~MeshGpu() {
    // Deleting the name 0 does nothing in GL, so a copy that was never uploaded can pass through
    // here too.
    if (context.expired()) return;
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
}

TextureGpu::~TextureGpu() {
    if (!context.expired()) glDeleteTextures(1, &texture);
}

// This also frees the half-made target when targetOnGpu throws before its slot owns it.
RenderTargetGpu::~RenderTargetGpu() {
    if (context.expired()) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &colour);
    glDeleteRenderbuffers(1, &depth);
}

namespace {

void uploadMesh(const Mesh& mesh, MeshGpu& gpu) {
    const auto& v = mesh.vertices();
    size_t n = v.size();
    // An attribute counts only when it has one entry per vertex: 4 vertices with 3 normals all get
    // the default normal.
    bool normals = mesh.normals().size() == n, uvs = mesh.uv().size() == n, tangents = mesh.tangents().size() == n;
    std::vector<float> data(n * kFloatsPerVertex);
    // The limits start inside out, so that the first vertex replaces both.
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (size_t i = 0; i < n; ++i) {
        float* d = &data[i * kFloatsPerVertex];
        Vec3 nrm = normals ? mesh.normals()[i] : Vec3(0, 0, -1);  // a mesh without normals faces -z
        Vec2 uv = uvs ? mesh.uv()[i] : Vec2(0);                   // and without UVs samples (0, 0)
        Vec4 t = tangents ? mesh.tangents()[i] : Vec4(1, 0, 0, 1);
        float values[kFloatsPerVertex] = {v[i].x, v[i].y, v[i].z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, t.x, t.y, t.z, t.w};
        std::copy(values, values + kFloatsPerVertex, d);
        lo = glm::min(lo, v[i]);
        hi = glm::max(hi, v[i]);
    }
    gpu.bounds = n ? Bounds::fromMinMax(lo, hi) : Bounds{};
    // Without the test of n, an empty mesh would count as having tangents, as 0 equals 0.
    gpu.hasTangents = tangents && n > 0;

    // Triangles that point outside the vertices, or cover no area, are dropped here once.
    std::vector<uint32_t> indices;
    const auto& tri = mesh.triangles();
    indices.reserve(tri.size());
    // Indices left over after the last whole triangle are ignored: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        int a = tri[i], b = tri[i + 1], c = tri[i + 2];
        // This must come before v is indexed below, which checks nothing. With 4 vertices, 0 to 3
        // pass and 4 does not.
        if (a < 0 || b < 0 || c < 0 || size_t(a) >= n || size_t(b) >= n || size_t(c) >= n) continue;
        Vec3 cross = glm::cross(v[b] - v[a], v[c] - v[a]);
        // The cross product is twice the area in length, so corners in a line, such as x = 0, 1
        // and 2 on one axis, give zero.
        if (glm::dot(cross, cross) == 0) continue;
        indices.insert(indices.end(), {uint32_t(a), uint32_t(b), uint32_t(c)});
    }
    gpu.indexCount = GLsizei(indices.size());
    // Grouped from the kept triangles and not from the mesh's own list, which may hold ones that
    // were dropped.
    gpu.faces = groupFaces(v, indices);

    // A later upload keeps the same names and only replaces their storage, so vertex arrays that
    // point at these buffers stay valid.
    if (!gpu.vbo) {
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    // The element buffer is vertex array state: it goes up with no array bound, so none is changed.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    // 65536 vertices have 65535 as their highest index, the last that fits 16 bits; one vertex
    // more needs 32. Draw calls have to pass indexType to match.
    if (n <= 65536) {
        std::vector<uint16_t> small(indices.begin(), indices.end());
        gpu.indexType = GL_UNSIGNED_SHORT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(small.size() * 2), small.data(), GL_STATIC_DRAW);
    } else {
        gpu.indexType = GL_UNSIGNED_INT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    }
}

/// Uploads a texture's pixels a band of rows at a time, as red and green alone for a GpuChannels::RG texture (its
/// blue and alpha then read as 255), with no full-size copy: from `held` when given, else made by the texture's row
/// source. With `handBack`, each band of `held` goes back to the system once it is on the GPU, so that a large
/// picture that keeps no pixels never stands beside its GPU copy in full. Tells whether every pixel, as the GPU
/// keeps it, is one colour.
std::optional<Color32> uploadBands(const Texture& t, const Color32* held, bool handBack) {
    const int w = t.width(), h = t.height();
    const bool redGreen = t.channels == GpuChannels::RG;
    const GLenum format = redGreen ? GL_RG : GL_RGBA;
    // The null pointer only reserves level 0; the bands below fill it. The caller has bound the
    // texture and set the unpack alignment to 1.
    glTexImage2D(GL_TEXTURE_2D, 0, redGreen ? GL_RG8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE, nullptr);
    // Both cases are set, because the same texture name may have held the other format before.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, redGreen ? GL_ONE : GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, redGreen ? GL_ONE : GL_ALPHA);
    // A band is at most 262,144 pixels, or 1 MB of Color32, unless a single row is longer: a width
    // of 2048 gives 128 rows.
    const int band = std::max(1, (256 * 1024) / std::max(w, 1));
    std::vector<Color32> made(held ? 0 : size_t(w) * size_t(std::min(band, h)));
    std::vector<uint8_t> rows(redGreen ? size_t(w) * size_t(std::min(band, h)) * 2 : 0);
    // Colours are compared as a shader reads them: in an RG texture, (10, 20, 5, 0) and (10, 20,
    // 99, 7) are both (10, 20, 255, 255).
    auto onGpu = [redGreen](Color32 c) { return redGreen ? Color32{c.r, c.g, 255, 255} : c; };
    std::optional<Color32> solid;
    bool several = false;
    for (int y = 0; y < h; y += band) {
        const int n = std::min(band, h - y);
        const size_t count = size_t(w) * size_t(n);
        // Held pixels are walked through, while made is filled from its start again for each band.
        const Color32* from = held ? held + size_t(y) * size_t(w) : made.data();
        if (!held) t.rowSource()(y, n, made.data(), t.readable ? RowUse::Copy : RowUse::Last);
        if (!solid) solid = onGpu(from[0]);
        // The first pixel of the first band is the measure for the whole picture; once one
        // differs, later bands are not scanned.
        several = several || !std::all_of(from, from + count, [&](Color32 c) { return onGpu(c) == *solid; });
        const void* given = from;
        if (redGreen) {
            for (size_t i = 0; i < count; ++i) {
                rows[2 * i] = from[i].r;
                rows[2 * i + 1] = from[i].g;
            }
            given = rows.data();
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, w, n, format, GL_UNSIGNED_BYTE, given);
        // GL has copied the band by the time the call above returns, and nothing reads it again.
        // The size counts from the start of held, so it grows with each band.
        if (held && handBack) handBackPages(held, size_t(y + n) * size_t(w) * sizeof(Color32));
    }
    return several ? std::nullopt : solid;
}

void applySampling(const Texture& t, TextureGpu& gpu) {
    bool mip = t.mipmaps;
    GLint mag = t.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Without mipmaps the filter must not be a mipmap one, GL's default, or the texture is
    // incomplete and samples black.
    GLint min = mag;
    if (mip) min = t.filter == FilterMode::Point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
    GLint wrap = t.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Noted so that textureOnGpu can spot a change of sampling without a new upload.
    gpu.filter = t.filter;
    gpu.wrap = t.wrap;
    gpu.mipmaps = t.mipmaps;
}

/// Replaces a mipmapped RGBA texture by its own level `unseenLevels` down and the levels below that one, read back as
/// the driver made them: each level that is drawn keeps its every pixel, and the larger ones no longer take memory.
void dropUnseenLevels(const Texture& t, TextureGpu& gpu) {
    // Stops before either side reaches 0: 256 x 4 with unseenLevels 5 ends at k = 2, which is 64 x
    // 1.
    int k = 0;
    while (k < t.unseenLevels && (t.width() >> (k + 1)) > 0 && (t.height() >> (k + 1)) > 0) ++k;
    if (k == 0) return;
    const int w = t.width() >> k, h = t.height() >> k;
    std::vector<Color32> level(size_t(w) * size_t(h));
    GLint bound = 0;
    // The framebuffer in use is put back after the read, so that drawing under way keeps its
    // target.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // GL ES cannot read a texture's level directly, so it is attached to a framebuffer and read
    // from there.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, k);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    glDeleteFramebuffers(1, &framebuffer);
    // The new name starts with GL's default sampling, so applySampling has to follow.
    glDeleteTextures(1, &gpu.texture);
    glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    glGenerateMipmap(GL_TEXTURE_2D);  // each level from the one above it, as the full-size texture's were
}

}  // namespace

void bindVertices(const MeshGpu& mesh) {
    // Each glVertexAttribPointer call records the buffer bound at that moment, so this comes
    // first.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    auto attribute = [&](GLuint slot, GLint size, int offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(uintptr_t(offset * sizeof(float))));
    };
    // Sizes and offsets count floats and must match the order of values in uploadMesh; the UV at 6
    // starts at byte 24 of a 48-byte vertex.
    attribute(kAttribPosition, 3, 0);
    attribute(kAttribNormal, 3, 3);
    attribute(kAttribUV, 2, 6);
    attribute(kAttribTangent, 4, 8);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
}

MeshGpu& meshOnGpu(Mesh& mesh, const ContextToken& context) {
    // The cast gives null for an empty slot and for another kind of copy alike.
    auto* gpu = dynamic_cast<MeshGpu*>(mesh.gpu.get());
    if (!gpu || !madeFor(gpu->context, context)) {
        auto fresh = std::make_unique<MeshGpu>();
        fresh->context = context;
        gpu = fresh.get();
        mesh.gpu.reset(std::move(fresh));
    }
    if (gpu->uploadedVersion != mesh.version()) {
        uploadMesh(mesh, *gpu);
        // Set after the upload, so that one that throws is tried again on the next call.
        gpu->uploadedVersion = mesh.version();
    }
    return *gpu;
}

TextureGpu* textureOnGpu(Texture& t, const ContextToken& context) {
    if (t.width() == 0 || t.height() == 0) return nullptr;
    auto* gpu = dynamic_cast<TextureGpu*>(t.gpu.get());
    if (!gpu || !madeFor(gpu->context, context)) {
        auto fresh = std::make_unique<TextureGpu>();
        fresh->context = context;
        glGenTextures(1, &fresh->texture);
        gpu = fresh.get();
        t.gpu.reset(std::move(fresh));
    }
    if (gpu->uploadedVersion != t.version()) {
        // Pending pixels are made first, so that the checks and the upload below see them.
        if (t.pending() && t.pixelSource()) t.setPixels(t.pixelSource()());
        if (t.released() && !t.rowSource())
            throw std::logic_error("texture " + t.name + ": its pixels were freed, and no other GPU copy can be made");
        // A texture that keeps no pixels gives them up now; they go back to the system as they reach the GPU.
        const std::vector<Color32> given = t.readable ? std::vector<Color32>() : t.releasePixelsTo();
        // Empty px, as for a readable texture whose pixels were released, sends uploadBands to the
        // row source.
        const std::vector<Color32>& px = t.readable && !t.released() ? t.pixels() : given;
        glBindTexture(GL_TEXTURE_2D, gpu->texture);
        // Rows of two-byte pixels may not fill a multiple of 4 bytes: 3 pixels take 6, and GL's
        // default alignment would step 8.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const std::optional<Color32> solid = uploadBands(t, px.empty() ? nullptr : px.data(), !t.readable);
        gpu->solid = solid.has_value();
        gpu->solidColour = solid.value_or(Color32{});
        if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        // Only after the mipmaps exist, as one of them is read back.
        if (t.mipmaps && t.unseenLevels > 0 && t.channels == GpuChannels::RGBA) dropUnseenLevels(t, *gpu);
        applySampling(t, *gpu);
        gpu->uploadedVersion = t.version();
        // Last, because uploadBands calls the source for each band.
        if (!t.readable) t.releaseRowSource();
    } else if (gpu->filter != t.filter || gpu->wrap != t.wrap || gpu->mipmaps != t.mipmaps) {
        glBindTexture(GL_TEXTURE_2D, gpu->texture);
        // When mipmaps are turned off, their levels stay in the texture and the new filter ignores
        // them.
        if (t.mipmaps && !gpu->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        applySampling(t, *gpu);
    }
    return gpu;
}

RenderTargetGpu& targetOnGpu(RenderTexture& rt, const ContextToken& context) {
    auto* gpu = dynamic_cast<RenderTargetGpu*>(rt.gpu.get());
    if (gpu && madeFor(gpu->context, context)) return *gpu;
    auto fresh = std::make_unique<RenderTargetGpu>();
    fresh->context = context;
    // A side of 0 would make the framebuffer incomplete, so it becomes 1.
    int w = std::max(1, rt.width()), h = std::max(1, rt.height());
    glGenTextures(1, &fresh->colour);
    glBindTexture(GL_TEXTURE_2D, fresh->colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &fresh->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, fresh->depth);
    // 24 bits take the packed depth and stencil format, 16 or fewer plain depth; the attachment
    // point below has to make the same choice.
    glRenderbufferStorage(GL_RENDERBUFFER, rt.depthBits() > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, w, h);
    glGenFramebuffers(1, &fresh->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, fresh->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fresh->colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, rt.depthBits() > 16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, fresh->depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("render texture of " + std::to_string(w) + " x " + std::to_string(h) +
                                 " is not a complete framebuffer");
    // Taken before the move empties fresh; the object itself stays where it is.
    RenderTargetGpu& out = *fresh;
    rt.gpu.reset(std::move(fresh));
    return out;
}

}  // namespace mg
