/*
 * Renders a directional light's depth map for one camera and yields the matrix that takes
 * view-space points into it. The draw fits a light-space box to the receivers and the camera's
 * near view, gathers casters that can reach that box, then draws them instanced by mesh. The depth
 * texture and its framebuffer are made lazily and kept between frames until the requested size
 * changes. Entering and leaving the pass's GL state brackets both the real draw and the one-time
 * warm-up.
 */
#include "engine/shadow_pass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace mg {

namespace {

constexpr float kFar = std::numeric_limits<float>::max();

// A box in light space that holds nothing yet.
struct LightBox {
    // Inverted on purpose: the first point added becomes both corners, and a box that took in
    // nothing still has lo.x > hi.x, which the draw tests.
    Vec3 lo{kFar}, hi{-kFar};

    // Takes in a mesh's bounds, seen through the matrix to light space.
    void add(const Mat4& toLight, const Bounds& bounds) {
        for (const Vec3& p : corners(bounds)) {
            const Vec3 q = Vec3(toLight * Vec4(p, 1));
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
    }
};

}  // namespace

ShadowPass::~ShadowPass() {
    // Zero names mean no map was ever made, and then no GL call is made here.
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

void ShadowPass::prepare(const FrameLight& light) {
    const int size = light.shadowResolution;
    if (framebuffer_ && size_ == size) return;
    if (framebuffer_) {  // the light asks for another size
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
        framebuffer_ = texture_ = 0;
    }
    size_ = size;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);  // hard shadows: one comparison
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of the comparison instead of the depth: lit where the reference
    // is less than or equal to the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

// The pass's state: depth alone, both sides of every caster (thin ones such as planes throw shadows from both),
// pushed back a little so that a surface does not shadow itself.
void ShadowPass::enterState(ProgramCache& programs) const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first factor grows with the triangle's slope as seen from the light, the second adds a
    // constant number of depth steps.
    glPolygonOffset(2.0f, 4.0f);
    programs.useShadowProgram();
}

// Only the polygon offset is undone; blending, culling, depth and framebuffer state stay as the
// pass set them.
void ShadowPass::leaveState() { glDisable(GL_POLYGON_OFFSET_FILL); }

// Call prepare first: the state binds framebuffer_, and 0 would be the default framebuffer. The
// records must number at least two, since the second draw reads both.
void ShadowPass::readyOnce(const MeshGpu& mesh, const InstanceRecord* twoRecords, DrawBuffers& buffers,
                           ProgramCache& programs) {
    if (readied_) return;
    enterState(programs);
    glViewport(0, 0, 1, 1);
    for (int count : {1, 2}) {
        buffers.bindInstances(mesh, twoRecords, count);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr, count);
    }
    leaveState();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    readied_ = true;
}

// Every false return comes before the first GL call, and leaves stats and viewToShadow untouched.
bool ShadowPass::draw(const FrameLight& light, const CameraView& v, const std::vector<DrawItem>& opaque,
                      const std::vector<Renderable>& renderables, DrawBuffers& buffers, ProgramCache& programs,
                      RenderStats& stats, Mat4& viewToShadow) {
    if (!light.castsShadows()) return false;
    const Camera& cam = *v.camera.camera();
    // Light space is centred on the camera and turned with the light; larger z is nearer to the
    // light.
    Mat4 lightView = kFlipZ * glm::inverse(trs(v.camera.position(), light.rotation, Vec3(1)));
    LightBox box;  // the receivers
    for (const DrawItem& d : opaque) {
        const Renderable& r = *d.source;
        if (r.renderer->receiveShadows && isLit(r.material->shader)) box.add(lightView * *r.world, r.mesh->bounds);
    }
    Vec3 &lo = box.lo, &hi = box.hi;
    if (lo.x > hi.x) return false;
    // Keep to the part of the camera's view within the shadow distance.
    float reach = std::min(cam.farClipPlane, light.shadowDistance);
    // Finds the NDC depth of the reach. With a standard perspective of near 1 and far 101, a reach
    // of 50 gives 48.98 / 50, about 0.98. A w of 0 falls back to the whole frustum.
    Vec4 clipFar = v.projection * Vec4(0, 0, -reach, 1);
    float ndcFar = clipFar.w != 0 ? glm::clamp(clipFar.z / clipFar.w, -1.0f, 1.0f) : 1.0f;
    Mat4 ndcToLight = lightView * glm::inverse(v.projection * v.view);
    Vec3 flo(kFar), fhi(-kFar);
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 gives x = 1, y = -1, z = ndcFar.
        Vec4 p = ndcToLight * Vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? ndcFar : -1, 1);
        Vec3 q = Vec3(p) / p.w;
        flo = glm::min(flo, q);
        fhi = glm::max(fhi, q);
    }
    // Only x and y are narrowed to the view; z keeps the receivers' full depth.
    lo = Vec3(glm::max(Vec2(lo), Vec2(flo)), lo.z);
    hi = Vec3(glm::min(Vec2(hi), Vec2(fhi)), hi.z);
    if (lo.x >= hi.x || lo.y >= hi.y) return false;

    // Casters anywhere towards the light may throw shadows into the box.
    std::vector<std::pair<const Renderable*, Mat4>> casters;
    for (const Renderable& r : renderables) {
        if (!r.renderer->castShadows || !isLit(r.material->shader) || r.queue >= kBlendedQueue) continue;
        if (!inLayerMask(r.layer, cam.cullingMask)) continue;
        if (glm::determinant(glm::mat3(*r.world)) == 0) continue;
        Mat4 m = lightView * *r.world;
        LightBox caster;
        caster.add(m, r.mesh->bounds);
        const Vec3 &clo = caster.lo, &chi = caster.hi;
        if (chi.x < lo.x || clo.x > hi.x || chi.y < lo.y || clo.y > hi.y) continue;
        if (chi.z < lo.z) continue;  // wholly beyond the receivers, seen from the light
        // Stretches the box towards the light so that the near plane does not clip this caster.
        // The tests above don't read hi.z, so the order of casters doesn't matter.
        hi.z = std::max(hi.z, chi.z);
        casters.push_back({&r, m});
    }
    if (casters.empty()) return false;
    // With z from -10 to 10 the margin is 0.21, so near is -10.21 and far 10.21. The constant part
    // keeps the planes apart when the box is flat.
    float margin = 0.01f * (hi.z - lo.z) + 0.01f;
    Mat4 lightProjection = glm::ortho(lo.x, hi.x, lo.y, hi.y, -hi.z - margin, -lo.z + margin);

    prepare(light);
    enterState(programs);
    glViewport(0, 0, size_, size_);
    // glClear obeys the scissor rectangle, so leaving it on could keep old depths in the map.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Depth alone: the order of the casters changes nothing, so each mesh is drawn once for all its casters.
    std::stable_sort(casters.begin(), casters.end(),
                     [](const auto& a, const auto& b) { return a.first->mesh < b.first->mesh; });
    // Built after the sort, so that records[i] belongs to casters[i] and a run of one mesh is a
    // contiguous slice.
    std::vector<InstanceRecord> records;
    records.reserve(casters.size());
    for (auto& [r, m] : casters) records.push_back(instanceOf(lightProjection * m, false));
    // Meshes A, A, B make two draws: records 0 to 1, then record 2.
    for (size_t first = 0, end; first < casters.size(); first = end) {
        const MeshGpu& mesh = *casters[first].first->mesh;
        for (end = first + 1; end < casters.size() && casters[end].first->mesh == &mesh; ++end) {
        }
        buffers.bindInstances(mesh, &records[first], int(end - first));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr, GLsizei(end - first));
        ++stats.drawCalls;
        stats.triangles += mesh.indexCount / 3 * int(end - first);
    }
    leaveState();
    // Maps clip coordinates from [-1, 1] to [0, 1]; the projection is orthographic, so w stays 1
    // and no divide is needed.
    Mat4 toUnit = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    viewToShadow = toUnit * lightProjection * lightView * glm::inverse(v.view);
    return true;
}

}  // namespace mg
