#include "engine/renderer.h"

#include "engine/allocator.h"
#include "engine/gpu_resources.h"
#include "engine/renderer_shaders.h"
#include "engine/scene_node.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <future>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unordered_map>

namespace mg {

namespace {

// The shader's own render queue: opaque objects at 2000, blended ones at 3000.
constexpr int kOpaqueQueue = 2000;
constexpr int kBlendedQueue = 3000;

const Mat4 kFlipZ = glm::scale(Mat4(1), Vec3(1, 1, -1));  // the scene's left-handed view to OpenGL's

bool isLit(ShaderKind k) {
    return k == ShaderKind::Standard || k == ShaderKind::MobileDiffuse || k == ShaderKind::BumpedDiffuse ||
           k == ShaderKind::BumpedSpecular;
}

// ---- frame records ----

// An object that may be drawn this frame.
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

/// Every face direction of a mesh: the whole mesh is drawn.
constexpr uint32_t kAllFaces = ~0u;

// One object drawn by one camera.
struct DrawItem {
    const Renderable* source;
    Mat4 modelView;
    float depth;  ///< view depth of the bounds' centre
    bool mirrored;
    uint32_t faces = kAllFaces;              ///< the mesh's face groups that may face the eye, one bit each
    std::optional<Vec4> eye = std::nullopt;  ///< for a mesh whose triangles are told one by one, the eye in its space
};

// What the vertex shader reads once for each instance of a batch.
struct InstanceRecord {
    float modelView[16];
    float normalMatrix[9];
};

// Objects drawn by one call: they share mesh, material and every piece of draw state.
struct Batch {
    const DrawItem* lead;  ///< the first of them in draw order; its material and state stand for all
    int first = 0;         ///< the batch's first record in the pass's instance records
    int count = 0;
    uint32_t faces = 0;                ///< the face groups that any of them may show
    int partFirst = 0, partCount = 0;  ///< where a batch of a part of its mesh finds that part's indices
};

// Whether two items of one camera can be drawn by one call.
bool sameDraw(const DrawItem& a, const DrawItem& b) {
    const Renderable& x = *a.source;
    const Renderable& y = *b.source;
    return x.mesh == y.mesh && x.material == y.material && x.queue == y.queue && a.mirrored == b.mirrored &&
           x.renderer->receiveShadows == y.renderer->receiveShadows;
}

// An eye in a mesh's own space, as a homogeneous point (w 1) or, for a parallel projection, a direction (w 0), with
// the length that the test of each of the mesh's planes needs.
struct Eye {
    Vec4 at;
    float length;  ///< of at's xyz
    explicit Eye(Vec4 eye) : at(eye), length(glm::length(Vec3(eye))) {}

    // Whether a plane (unit normal, offset) may face the eye; the tolerance keeps what is nearly edge-on.
    bool mayFace(Vec3 normal, float offset) const {
        const float toward = glm::dot(normal, Vec3(at)) - offset * at.w;
        return toward > -1e-3f * (length + std::abs(offset * at.w));
    }
};

// The face groups of a mesh that may face an eye. A group is left out only when all its triangles face clearly
// away, so that what is left out is exactly what culling would drop.
uint32_t facesTowards(const MeshGpu& mesh, const Eye& eye) {
    if (mesh.faceGroups.empty()) return kAllFaces;
    uint32_t faces = 0;
    for (size_t g = 0; g < mesh.faceGroups.size(); ++g) {
        const FaceGroup& group = mesh.faceGroups[g];
        if (eye.mayFace(group.normal, group.nearest)) faces |= 1u << g;
    }
    return faces;
}

InstanceRecord instanceOf(const Mat4& modelView, bool withNormals) {
    InstanceRecord r{};
    std::copy_n(glm::value_ptr(modelView), 16, r.modelView);
    if (withNormals) {
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(modelView));
        std::copy_n(glm::value_ptr(normalMatrix), 9, r.normalMatrix);
    }
    return r;
}

// The six planes of a clip matrix's view volume, each facing inwards, as (normal, offset) in the matrix's space,
// with the lengths of their normals.
struct ViewVolume {
    std::array<Vec4, 6> planes;
    std::array<float, 6> lengths;

    explicit ViewVolume(const Mat4& m) {
        Vec4 row[4];
        for (int i = 0; i < 4; ++i) row[i] = Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
        planes = {row[3] + row[0], row[3] - row[0], row[3] + row[1], row[3] - row[1], row[3] + row[2], row[3] - row[2]};
        for (size_t i = 0; i < 6; ++i) lengths[i] = glm::length(Vec3(planes[i]));
    }

    // Whether a sphere lies wholly outside one of the planes.
    bool outside(Vec4 sphere) const {
        for (size_t i = 0; i < 6; ++i)
            if (glm::dot(Vec3(planes[i]), Vec3(sphere)) + planes[i].w < -sphere.w * lengths[i]) return true;
        return false;
    }
};

// The directional light as this frame sees it.
struct FrameLight {
    bool present = false;
    Vec3 forward{0, 0, 1};  ///< world direction in which the light shines
    Quat rotation{1, 0, 0, 0};
    Vec3 colour{0};
    bool shadows = false;
    float shadowStrength = 1;
    float shadowDistance = 0;  ///< world units from the camera
    int shadowResolution = 0;  ///< texels along a side of the map
};

std::array<Vec3, 8> corners(const Bounds& b) {
    std::array<Vec3, 8> c;
    for (int i = 0; i < 8; ++i) c[i] = b.center + b.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    return c;
}

// Whether the box, seen through the matrix, lies wholly outside one side of the clip volume.
bool outsideClip(const Mat4& mvp, const Bounds& b) {
    int outside[6] = {};
    for (const Vec3& p : corners(b)) {
        Vec4 c = mvp * Vec4(p, 1);
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (int n : outside)
        if (n == 8) return true;
    return false;
}

// The object's transform relative to an ancestor's full transform: the product of the locals below it.
Mat4 chainBelow(GameObject o, GameObject ancestor) {
    Mat4 m(1);
    for (GameObject g = o; g && !(g == ancestor); g = g.parent())
        m = trs(g.localPosition(), g.localRotation(), g.localScale()) * m;
    return m;
}

// The model-view of an object that hangs under a camera, built from the transforms below the nearest common
// ancestor of object and camera, so that a HUD far from the origin keeps every bit of its precision.
// Returns false when object and camera share no ancestor.
bool relativeModelView(GameObject object, GameObject camera, Mat4& out) {
    std::vector<GameObject> cameraLine;
    for (GameObject g = camera; g; g = g.parent()) cameraLine.push_back(g);
    GameObject common = object;
    while (common && std::find(cameraLine.begin(), cameraLine.end(), common) == cameraLine.end())
        common = common.parent();
    if (!common) return false;
    Mat4 objectRel = chainBelow(object, common);
    // The camera's unscaled frame relative to the common ancestor: rotation and position of the chain, and every
    // scale divided out (the view ignores scale), measured on the precise rotation-scale part of the world matrix.
    Mat4 cameraRel = common == camera ? Mat4(1)
                                      : chainBelow(camera.parent(), common) *
                                            trs(camera.localPosition(), camera.localRotation(), Vec3(1));
    glm::mat3 worldBasis = glm::mat3(common.localToWorld()) * glm::mat3(cameraRel);
    for (int i = 0; i < 3; ++i) {
        float len = glm::length(worldBasis[i]);
        cameraRel[i] *= len > 0 ? 1.0f / len : 1.0f;
    }
    out = kFlipZ * glm::inverse(cameraRel) * objectRel;
    return true;
}

/// One of the GL driver's strings, "unknown" where it gives none.
std::string driverText(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("unknown");
}

bool hasCameraAncestor(GameObject o) {
    for (GameObject g = o.parent(); g; g = g.parent())
        if (g.camera()) return true;
    return false;
}

}  // namespace

// ---- the renderer ----

struct Renderer::Impl {
    ContextToken context = std::make_shared<int>(0);
    std::array<Program, ShaderVariant::kCount> programs;
    GLuint shadowProgram = 0;  ///< linked when a light first casts shadows
    GLuint shadowFramebuffer = 0, shadowTexture = 0;
    int shadowMapSize = 0;  ///< texels along a side of the present shadow map
    RenderStats stats;
    int lastWindowWidth = 0, lastWindowHeight = 0;

    std::vector<Renderable> renderables;
    std::vector<DrawItem> opaque, blended;
    std::vector<Batch> batches;           ///< this camera's draw calls, in order
    std::vector<InstanceRecord> records;  ///< their instances, batch by batch
    std::vector<uint16_t> partIndices;    ///< the triangles of batches that draw a part of their mesh
    /// One buffer of instance records for each draw of a frame, kept from frame to frame with its size in records.
    std::vector<std::pair<GLuint, int>> instanceBuffers;
    size_t instanceBuffersUsed = 0;  ///< this frame's draws so far
    GLuint partIndexBuffer = 0;      ///< the pass's partIndices
    /// The one vertex array that every mesh is drawn through. The driver builds its vertex code for the way the
    /// attributes fall into buffers, which it lays out anew for an array that has been re-pointed a few times: an
    /// array of each mesh's own would get there at its own moment, often in play, while with one for all the code
    /// that ready() has built is the code every later draw of the program meets.
    GLuint vertexArray = 0;
    FrameLight light;
    MeshPtr readyMesh;           ///< one triangle with every vertex attribute, drawn by ready()
    MeshPtr readyFlatMesh;       ///< the same without tangents
    bool shadowReadied = false;  ///< the shadow pass has been drawn once into no pixel
    /// The driver rasterises on the CPU, in threads that start on a frame's commands when they are sent: a camera's
    /// draws then go out in parts, so that the threads fill the first while the rest is still being set up.
    const bool drawsOnCpu = driverText(GL_RENDERER).starts_with("llvmpipe");

    Impl() {
        glGenBuffers(1, &partIndexBuffer);
        glGenVertexArrays(1, &vertexArray);
    }

    ~Impl() {
        for (Program& p : programs)
            if (p.id) glDeleteProgram(p.id);
        if (shadowProgram) glDeleteProgram(shadowProgram);
        for (auto& [buffer, size] : instanceBuffers) glDeleteBuffers(1, &buffer);
        glDeleteBuffers(1, &partIndexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
        if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
        if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    }

    // A program is linked at the first draw that needs it, in practice while a game starts, when ready() draws
    // each new material: a game uses a handful of the variants, and every linked one keeps about a megabyte of
    // the driver's memory.
    const Program& program(const ShaderVariant& v) {
        Program& p = programs[v.index()];
        if (!p.id) {
            p = buildProgram(v);
            releaseCompiler();
        }
        return p;
    }

    void useShadowProgram() {
        if (!shadowProgram) {
            shadowProgram = buildShadowProgram();
            releaseCompiler();
        }
        glUseProgram(shadowProgram);
    }

    // After each link the GLSL compiler's working memory (some 6 MB on Mesa, most of it its library of built-in
    // functions) goes back to the system, so that a game start linking a dozen programs in its first frame does
    // not hold it beside the driver's code for all of them. The next link builds it again, at a cost that game
    // starts do not show.
    static void releaseCompiler() {
        glReleaseShaderCompiler();
        handBackFreedMemory();
    }

    void ensureShadowMap(int size) {
        if (shadowFramebuffer && shadowMapSize == size) return;
        if (shadowFramebuffer) {  // the light asks for another size
            glDeleteFramebuffers(1, &shadowFramebuffer);
            glDeleteTextures(1, &shadowTexture);
            shadowFramebuffer = shadowTexture = 0;
        }
        shadowMapSize = size;
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);  // hard shadows: one comparison
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }

    // -- the frame --

    // Fills the frame's renderables for the cameras that will draw it, each with the target it is drawn into.
    void collect(Scene& scene, const std::vector<std::pair<GameObject, RenderTexture*>>& cameras) {
        renderables.clear();
        light = {};
        scene.forEachActiveWith(Carried::Light, [&](GameObject o) {
            const Light& l = *o.light();
            if (light.present || !l.enabled) return;
            light.present = true;
            light.rotation = o.rotation();
            light.forward = o.forward();
            light.colour = Vec3(l.color.r, l.color.g, l.color.b) * l.intensity;
            light.shadows = l.shadows != LightShadows::None;
            light.shadowStrength = glm::clamp(l.shadowStrength, 0.0f, 1.0f);
            light.shadowDistance = l.shadowDistance > 0 ? l.shadowDistance : kShadowDistance;
            light.shadowResolution = std::clamp(l.shadowResolution, 64, 4096);
        });
        // Without shadows an object that no camera sees is left out here, as the gathering of each camera would
        // leave it out: what follows then costs what is in view, not what the scene holds. Casters of shadows
        // may lie outside every view.
        struct Sight {
            ViewVolume volume;
            uint32_t cullingMask;
        };
        std::vector<Sight> sights;
        const bool everything = light.present && light.shadows;
        if (!everything)
            for (const auto& [camera, target] : cameras)
                sights.push_back({ViewVolume(projectionFor(scene, camera, target) * scene.viewMatrix(camera)),
                                  camera.camera()->cullingMask});
        scene.forEachActiveWith(Carried::Renderer, [&](GameObject o) {
            const Node& n = o.node();
            const MeshRenderer* r = n.renderer.get();
            if (!r || !r->enabled || !r->mesh || !r->material) return;
            MeshGpu* gpu = &meshOnGpu(*r->mesh, context);
            if (gpu->indexCount == 0) return;
            const Material& m = *r->material;
            int queue = m.renderQueue >= 0 ? m.renderQueue : isBlended(m.shader) ? kBlendedQueue : kOpaqueQueue;
            const Mat4& world = o.localToWorld();  // the scene's own, brought up to date
            const glm::mat3 basis(world);
            float scale = std::max({glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2])});
            Vec4 sphere(Vec3(world * Vec4(gpu->bounds.center, 1)), glm::length(gpu->bounds.extents) * scale);
            const bool underCamera = hasCameraAncestor(o);
            if (!everything && !underCamera) {
                int seenBy = 0, culledBy = 0;
                for (const Sight& s : sights)
                    if (n.layer >= 0 && n.layer <= 31 && ((s.cullingMask >> n.layer) & 1u))
                        ++(s.volume.outside(sphere) ? culledBy : seenBy);
                if (seenBy == 0) {
                    stats.objectsCulled += culledBy;
                    return;
                }
            }
            renderables.push_back({o, r, r->material.get(), gpu, &world, underCamera, queue, n.layer, sphere});
        });
    }

    void clearWindow(const Scene& scene) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, scene.screenWidth, scene.screenHeight);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        lastWindowWidth = scene.screenWidth;
        lastWindowHeight = scene.screenHeight;
    }

    // Makes and uploads the pixels of the new materials' pictures that are still to be made (decoded), on threads
    // of their own, three at a time: each holds its decoder's buffer and its pixels (2 MB for an icon) until it
    // is uploaded, and the pixels of a picture nothing reads back are freed then.
    void uploadPending(const std::vector<Material*>& fresh) {
        constexpr size_t kInFlight = 3;
        std::vector<Texture*> pending;
        for (Material* m : fresh) {
            Texture* t = m->mainTexture.get();
            if (t && t->pending() && t->pixelSource() && !t->gpu.get() &&
                std::find(pending.begin(), pending.end(), t) == pending.end())
                pending.push_back(t);
        }
        std::vector<std::future<std::vector<Color32>>> made;
        auto finish = [&](size_t i) {
            pending[i]->setPixels(made[i].get());
            textureOnGpu(*pending[i], context);
        };
        for (size_t i = 0; i < pending.size(); ++i) {
            if (i >= kInFlight) finish(i - kInFlight);
            try {
                made.push_back(std::async(std::launch::async, pending[i]->pixelSource()));
            } catch (const std::system_error&) {  // no thread to be had: made here, when it is uploaded
                made.push_back(std::async(std::launch::deferred, pending[i]->pixelSource()));
            }
        }
        for (size_t i = pending.size() > kInFlight ? pending.size() - kInFlight : 0; i < pending.size(); ++i) finish(i);
    }

    // Draws every material made since the last frame once, as its objects will be drawn, but into no pixel: the GL
    // driver then builds the shader states they need now, while a game starts, not at their first draw in play.
    // The shadow pass is readied likewise, once, when a light first asks for shadows.
    void ready(Scene& scene) {
        std::vector<Material*> fresh;
        takeNewMaterials([&](Material& m) { fresh.push_back(&m); });
        const bool shadows = light.present && light.shadows;
        if (fresh.empty() && (!shadows || shadowReadied)) return;
        if (!readyMesh) {
            readyMesh = std::make_shared<Mesh>();
            readyMesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
            readyMesh->setNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
            readyMesh->setTangents({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}});
            readyMesh->setUV({{0, 0}, {1, 0}, {0, 1}});
            readyMesh->setTriangles({0, 1, 2});
        }
        MeshGpu* mesh = &meshOnGpu(*readyMesh, context);
        if (shadows) ensureShadowMap(light.shadowResolution);
        const RenderStats counted = stats;
        records.assign(2, instanceOf(Mat4(1), true));
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
        if (shadows && !shadowReadied) {
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
            glViewport(0, 0, 1, 1);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_TRUE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(2.0f, 4.0f);
            useShadowProgram();
            for (int count : {1, 2}) {
                bindInstances(*mesh, records.data(), count);
                glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, mesh->indexType, nullptr, count);
            }
            glDisable(GL_POLYGON_OFFSET_FILL);
            shadowReadied = true;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1, 1);
        if (!readyFlatMesh) {  // the same without tangents, as a normal-mapped material shows on such meshes
            readyFlatMesh = std::make_shared<Mesh>(*readyMesh);
            readyFlatMesh->setTangents({});
        }
        MeshGpu* flat = &meshOnGpu(*readyFlatMesh, context);
        uploadPending(fresh);
        MeshRenderer drawnAs;
        const Mat4 identity(1);
        for (Material* m : fresh) {
            const bool bumped = m->shader == ShaderKind::BumpedDiffuse || m->shader == ShaderKind::BumpedSpecular;
            for (MeshGpu* on : {mesh, flat}) {
                if (on == flat && !bumped) continue;
                Renderable r{{}, &drawnAs, m, on, &identity, false, 0, 0, Vec4(0)};
                DrawItem d{&r, Mat4(1), 0, false};
                // Once alone and once with another, as both ways of giving an object its matrices will be drawn.
                for (int count : {1, 2}) {
                    Batch b{&d, 0, count, kAllFaces};
                    draw(scene, b, Mat4(1), Mat4(1), false, Mat4(1));
                    if (shadows && isLit(m->shader)) draw(scene, b, Mat4(1), Mat4(1), true, Mat4(1));
                }
            }
            // The driver holds what each draw needs until it has drawn it: readying all of a game's materials in
            // one go held some 10 MB of it at the start's peak (the rhythm runner's, measured). Waiting here, rather
            // than only sending the commands out, has it let go before the next material.
            glFinish();
        }
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        stats = counted;
    }

    // Fills the draw lists of one camera: culled, then sorted.
    void gather(const Scene& scene, GameObject camera, const Mat4& view, const Mat4& projection) {
        opaque.clear();
        blended.clear();
        const Camera& cam = *camera.camera();
        const RenderSettings& rs = scene.renderSettings;
        // Fog swallows an object beyond its end only where what lies behind is the fog colour itself.
        Color bg = cam.backgroundColor;
        bool fogHides = rs.fog && (cam.clearFlags == ClearFlags::Skybox || cam.clearFlags == ClearFlags::SolidColor) &&
                        std::fabs(bg.r - rs.fogColor.r) < 0.5f / 255 && std::fabs(bg.g - rs.fogColor.g) < 0.5f / 255 &&
                        std::fabs(bg.b - rs.fogColor.b) < 0.5f / 255;
        bool projectionMirrors = glm::determinant(projection) > 0;
        // Where the eye is in view space, for leaving out faces turned away from it: the origin of a perspective
        // projection, the far end of the view axis for a parallel one. Unknown for other projections.
        // (A flag beside a plain vector: GCC's ARM build warns that an optional one may be read uninitialised.)
        Vec4 eye(0);
        bool eyeKnown = false;
        if (projection[2][3] == -1 && projection[3][3] == 0) eye = Vec4(0, 0, 0, 1), eyeKnown = true;
        if (projection[2][3] == 0 && projection[3][3] == 1) eye = Vec4(0, 0, 1, 0), eyeKnown = true;
        if (projectionMirrors) eyeKnown = false;
        const ViewVolume volume(projection * view);
        for (const Renderable& r : renderables) {
            int layer = r.layer;
            if (layer < 0 || layer > 31 || !((cam.cullingMask >> layer) & 1u)) continue;
            // Most of what lies outside the view goes on one look at its bounding sphere.
            if (!r.underCamera && volume.outside(r.sphere)) {
                ++stats.objectsCulled;
                continue;
            }
            Mat4 mv;
            if (!r.underCamera || !relativeModelView(r.object, camera, mv)) mv = view * *r.world;
            float det = glm::determinant(glm::mat3(mv));
            if (det == 0 || !std::isfinite(det)) continue;  // a zero scale draws nothing
            const Bounds& b = r.mesh->bounds;
            if (outsideClip(projection * mv, b)) {
                ++stats.objectsCulled;
                continue;
            }
            if (fogHides) {
                float nearest = std::numeric_limits<float>::max();
                for (const Vec3& p : corners(b)) nearest = std::min(nearest, -(mv * Vec4(p, 1)).z);
                if (nearest > rs.fogEndDistance) {
                    ++stats.objectsCulled;
                    continue;
                }
            }
            float depth = -(mv * Vec4(b.center, 1)).z;
            // The view flip is a mirror, so an unmirrored object has a negative determinant here; so does every
            // ordinary projection, and a custom one that mirrors the picture turns the winding over once more.
            DrawItem item{&r, mv, depth, (det > 0) != projectionMirrors};
            if (eyeKnown && !isBlended(r.material->shader) && !r.mesh->faceGroups.empty()) {
                item.faces = facesTowards(*r.mesh, Eye(glm::inverse(mv) * eye));
                if (item.faces == 0) continue;  // every face turned away: culling would leave nothing
            } else if (eyeKnown && !isBlended(r.material->shader) && !r.mesh->trianglePlanes.empty()) {
                item.eye = glm::inverse(mv) * eye;
            }
            (r.queue >= kBlendedQueue ? blended : opaque).push_back(item);
        }
        std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.source->queue != b.source->queue) return a.source->queue < b.source->queue;
            return a.depth < b.depth;  // front to back, so hidden pixels are never shaded
        });
        std::stable_sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.source->queue != b.source->queue) return a.source->queue < b.source->queue;
            return a.depth > b.depth;  // back to front by view depth
        });
        batch();
    }

    // Gathers the sorted draw lists into batches and their instance records. An opaque object joins the batch of
    // the nearest object it can be drawn with, so the batches keep their front-to-back order and each batch draws
    // its instances in it; a blended object joins only the one drawn just before it, so blending keeps its order.
    void batch() {
        batches.clear();
        records.clear();
        std::vector<int> batchOf;
        batchOf.reserve(opaque.size() + blended.size());
        std::unordered_map<const void*, std::vector<int>> byMesh;  // opaque batches by mesh
        for (const DrawItem& d : opaque) {
            int found = -1;
            for (int b : byMesh[d.source->mesh])
                if (sameDraw(*batches[size_t(b)].lead, d)) found = b;
            if (found < 0) {
                found = int(batches.size());
                batches.push_back({&d, 0, 0});
                byMesh[d.source->mesh].push_back(found);
            }
            ++batches[size_t(found)].count;
            batches[size_t(found)].faces |= d.faces;
            batchOf.push_back(found);
        }
        for (const DrawItem& d : blended) {
            if (batches.empty() || batches.back().lead->source->queue < kBlendedQueue ||
                !sameDraw(*batches.back().lead, d))
                batches.push_back({&d, 0, 0});
            ++batches.back().count;
            batches.back().faces |= d.faces;
            batchOf.push_back(int(batches.size()) - 1);
        }
        int next = 0;
        for (Batch& b : batches) {
            b.first = next;
            next += b.count;
            b.count = 0;
        }
        records.resize(size_t(next));
        std::vector<const DrawItem*> itemOf;
        itemOf.resize(size_t(next));
        auto place = [&](const DrawItem& d, int b) {
            Batch& batch = batches[size_t(b)];
            itemOf[size_t(batch.first + batch.count)] = &d;
            records[size_t(batch.first + batch.count++)] = instanceOf(d.modelView, isLit(d.source->material->shader));
        };
        size_t i = 0;
        for (const DrawItem& d : opaque) place(d, batchOf[i++]);
        for (const DrawItem& d : blended) place(d, batchOf[i++]);
        // A batch whose objects all turn some faces away draws the others, in the mesh's own order.
        partIndices.clear();
        for (Batch& b : batches) {
            const MeshGpu& mesh = *b.lead->source->mesh;
            const uint32_t faces = b.faces;
            const uint32_t whole = mesh.faceGroups.size() < 32 ? (1u << mesh.faceGroups.size()) - 1 : kAllFaces;
            if (faces == kAllFaces || faces == whole) continue;
            b.partFirst = int(partIndices.size());
            for (size_t t = 0; t < mesh.triangleGroup.size(); ++t)
                if (faces >> mesh.triangleGroup[t] & 1u)
                    partIndices.insert(partIndices.end(), mesh.indices.begin() + std::ptrdiff_t(3 * t),
                                       mesh.indices.begin() + std::ptrdiff_t(3 * t + 3));
            b.partCount = int(partIndices.size()) - b.partFirst;
        }
        // The objects of a mesh whose triangles are told one by one each draw those that may face the eye, one
        // after the other in the batch's order.
        std::vector<Batch> split;
        split.reserve(batches.size());
        for (const Batch& b : batches) {
            const MeshGpu& mesh = *b.lead->source->mesh;
            if (mesh.trianglePlanes.empty() || !b.lead->eye) {
                split.push_back(b);
                continue;
            }
            for (int k = b.first; k < b.first + b.count; ++k) {
                const DrawItem& d = *itemOf[size_t(k)];
                const Eye eye(*d.eye);
                Batch one{&d, k, 1, kAllFaces};
                one.partFirst = int(partIndices.size());
                for (size_t t = 0; t < mesh.trianglePlanes.size(); ++t)
                    if (eye.mayFace(Vec3(mesh.trianglePlanes[t]), mesh.trianglePlanes[t].w))
                        partIndices.insert(partIndices.end(), mesh.indices.begin() + std::ptrdiff_t(3 * t),
                                           mesh.indices.begin() + std::ptrdiff_t(3 * t + 3));
                one.partCount = int(partIndices.size()) - one.partFirst;
                if (one.partCount == 0) continue;  // all of it turned away
                if (one.partCount == mesh.indexCount) {
                    partIndices.resize(size_t(one.partFirst));
                    one.partCount = 0;  // all of it: the mesh's own triangles
                }
                split.push_back(one);
            }
        }
        batches.swap(split);
    }

    // Binds the mesh and gives the instance slots a draw's records, in a buffer of the draw's own that they start:
    // a vertex layout that moved from draw to draw would have the driver build its vertex code anew for each new
    // layout, and a buffer made anew for each draw would keep the allocator busy.
    // A single object's matrices are constant attributes instead, which costs the driver no buffer at all.
    void bindInstances(const MeshGpu& mesh, const InstanceRecord* first, int count) {
        glBindVertexArray(vertexArray);
        bindVertices(mesh);
        if (count == 1) {
            for (GLuint i = 0; i < 4; ++i) {
                glDisableVertexAttribArray(kAttribModelView + i);
                glVertexAttrib4fv(kAttribModelView + i, first->modelView + 4 * i);
            }
            for (GLuint i = 0; i < 3; ++i) {
                glDisableVertexAttribArray(kAttribNormalMatrix + i);
                glVertexAttrib3fv(kAttribNormalMatrix + i, first->normalMatrix + 3 * i);
            }
            return;
        }
        if (instanceBuffersUsed == instanceBuffers.size()) {
            GLuint buffer = 0;
            glGenBuffers(1, &buffer);
            instanceBuffers.emplace_back(buffer, 0);
        }
        auto& [buffer, size] = instanceBuffers[instanceBuffersUsed++];
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const GLsizeiptr bytes = GLsizeiptr(size_t(count) * sizeof(InstanceRecord));
        if (count > size) {
            glBufferData(GL_ARRAY_BUFFER, bytes, first, GL_DYNAMIC_DRAW);
            size = count;
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, first);
        }
        // A matrix takes one slot for each of its columns.
        auto columns = [&](GLuint slot, int count, int size, size_t offset) {
            for (int i = 0; i < count; ++i) {
                glEnableVertexAttribArray(slot + GLuint(i));
                glVertexAttribPointer(slot + GLuint(i), size, GL_FLOAT, GL_FALSE, sizeof(InstanceRecord),
                                      reinterpret_cast<const void*>(offset + size_t(i * size) * sizeof(float)));
                glVertexAttribDivisor(slot + GLuint(i), 1);
            }
        };
        columns(kAttribModelView, 4, 4, offsetof(InstanceRecord, modelView));
        columns(kAttribNormalMatrix, 3, 3, offsetof(InstanceRecord, normalMatrix));
    }

    // Renders the shadow casters into the shadow map and returns the matrix from the camera's view space to the
    // map's [0, 1] coordinates; false when there is nothing to shadow.
    bool shadowPass(GameObject camera, const Mat4& view, const Mat4& projection, Mat4& viewToShadow) {
        if (!light.present || !light.shadows) return false;
        const Camera& cam = *camera.camera();
        Mat4 lightView = kFlipZ * glm::inverse(trs(camera.position(), light.rotation, Vec3(1)));
        const float big = std::numeric_limits<float>::max();
        Vec3 lo(big), hi(-big);
        for (const DrawItem& d : opaque) {
            const Renderable& r = *d.source;
            if (!r.renderer->receiveShadows || !isLit(r.material->shader)) continue;
            Mat4 m = lightView * *r.world;
            for (const Vec3& p : corners(r.mesh->bounds)) {
                Vec3 q = Vec3(m * Vec4(p, 1));
                lo = glm::min(lo, q);
                hi = glm::max(hi, q);
            }
        }
        if (lo.x > hi.x) return false;
        // Keep to the part of the camera's view within the shadow distance.
        float reach = std::min(cam.farClipPlane, light.shadowDistance);
        Vec4 clipFar = projection * Vec4(0, 0, -reach, 1);
        float ndcFar = clipFar.w != 0 ? glm::clamp(clipFar.z / clipFar.w, -1.0f, 1.0f) : 1.0f;
        Mat4 ndcToLight = lightView * glm::inverse(projection * view);
        Vec3 flo(big), fhi(-big);
        for (int i = 0; i < 8; ++i) {
            Vec4 p = ndcToLight * Vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? ndcFar : -1, 1);
            Vec3 q = Vec3(p) / p.w;
            flo = glm::min(flo, q);
            fhi = glm::max(fhi, q);
        }
        lo = Vec3(glm::max(Vec2(lo), Vec2(flo)), lo.z);
        hi = Vec3(glm::min(Vec2(hi), Vec2(fhi)), hi.z);
        if (lo.x >= hi.x || lo.y >= hi.y) return false;

        // Casters anywhere towards the light may throw shadows into the box.
        std::vector<std::pair<const Renderable*, Mat4>> casters;
        for (const Renderable& r : renderables) {
            int layer = r.layer;
            if (!r.renderer->castShadows || !isLit(r.material->shader) || r.queue >= kBlendedQueue) continue;
            if (layer < 0 || layer > 31 || !((cam.cullingMask >> layer) & 1u)) continue;
            if (glm::determinant(glm::mat3(*r.world)) == 0) continue;
            Mat4 m = lightView * *r.world;
            Vec3 clo(big), chi(-big);
            for (const Vec3& p : corners(r.mesh->bounds)) {
                Vec3 q = Vec3(m * Vec4(p, 1));
                clo = glm::min(clo, q);
                chi = glm::max(chi, q);
            }
            if (chi.x < lo.x || clo.x > hi.x || chi.y < lo.y || clo.y > hi.y) continue;
            if (chi.z < lo.z) continue;  // wholly beyond the receivers, seen from the light
            hi.z = std::max(hi.z, chi.z);
            casters.push_back({&r, m});
        }
        if (casters.empty()) return false;
        float margin = 0.01f * (hi.z - lo.z) + 0.01f;
        Mat4 lightProjection = glm::ortho(lo.x, hi.x, lo.y, hi.y, -hi.z - margin, -lo.z + margin);

        ensureShadowMap(light.shadowResolution);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glViewport(0, 0, shadowMapSize, shadowMapSize);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);  // thin casters such as planes throw shadows from both sides
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        useShadowProgram();
        // Depth alone: the order of the casters changes nothing, so each mesh is drawn once for all its casters.
        std::stable_sort(casters.begin(), casters.end(),
                         [](const auto& a, const auto& b) { return a.first->mesh < b.first->mesh; });
        std::vector<InstanceRecord> shadowRecords;
        shadowRecords.reserve(casters.size());
        for (auto& [r, m] : casters) shadowRecords.push_back(instanceOf(lightProjection * m, false));
        for (size_t first = 0, end; first < casters.size(); first = end) {
            const MeshGpu& mesh = *casters[first].first->mesh;
            for (end = first + 1; end < casters.size() && casters[end].first->mesh == &mesh; ++end) {
            }
            bindInstances(mesh, &shadowRecords[first], int(end - first));
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr, GLsizei(end - first));
            ++stats.drawCalls;
            stats.triangles += mesh.indexCount / 3 * int(end - first);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        Mat4 toUnit = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
        viewToShadow = toUnit * lightProjection * lightView * glm::inverse(view);
        return true;
    }

    // The GL state of a material's shader.
    static void applyState(ShaderKind kind, bool opaqueState, bool mirrored) {
        if (opaqueState) {
            glDisable(GL_BLEND);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glFrontFace(mirrored ? GL_CCW : GL_CW);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_TRUE);
            return;
        }
        glEnable(GL_BLEND);
        glDisable(GL_CULL_FACE);  // two-sided
        glDepthMask(GL_FALSE);
        if (kind == ShaderKind::GuiText)
            glDisable(GL_DEPTH_TEST);
        else {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        }
        // The window's alpha stays as it is: the colour is blended, the alpha channel kept.
        switch (kind) {
            case ShaderKind::ParticlesAdditive:
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case ShaderKind::ParticlesMultiply:
                glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
                break;
            default:
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                break;
        }
    }

    // Draws a batch whose records are uploaded.
    void draw(const Scene& scene, const Batch& batch, const Mat4& view, const Mat4& projection, bool shadowReady,
              const Mat4& viewToShadow) {
        const DrawItem& d = *batch.lead;
        const Renderable& r = *d.source;
        const Material& m = *r.material;
        ShaderKind kind = m.shader;
        bool lit = isLit(kind);
        bool blendedShader = isBlended(kind);

        Vec4 tint = m.color.vec();
        TextureGpu* main = m.mainTexture ? textureOnGpu(*m.mainTexture, context) : nullptr;
        if (main && main->solid) {
            Color32 c = main->solidColour;
            tint *= Vec4(c.r, c.g, c.b, c.a) / 255.0f;
            main = nullptr;  // one colour: nothing to sample
        }
        TextureGpu* bump = nullptr;
        if ((kind == ShaderKind::BumpedDiffuse || kind == ShaderKind::BumpedSpecular) && m.bumpMap &&
            r.mesh->hasTangents) {
            bump = textureOnGpu(*m.bumpMap, context);
            // A flat normal map bumps nothing.
            if (bump && bump->solid && std::abs(bump->solidColour.r - 128) <= 1 &&
                std::abs(bump->solidColour.g - 128) <= 1)
                bump = nullptr;
        }
        ShaderVariant v;
        v.lit = lit;
        v.textured = main != nullptr;
        if (lit) {
            v.bumped = bump != nullptr;
            v.specular = kind == ShaderKind::BumpedSpecular;
            v.shadowed = shadowReady && r.renderer->receiveShadows;
            v.opaque = true;
        } else if (!blendedShader) {
            v.opaque = true;
        } else {
            v.multiply = kind == ShaderKind::ParticlesMultiply;
        }
        const Program& p = program(v);
        glUseProgram(p.id);
        applyState(kind, !blendedShader, d.mirrored);

        glUniformMatrix4fv(p.projection, 1, GL_FALSE, glm::value_ptr(projection));
        glUniform4f(p.textureST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
        glUniform4fv(p.color, 1, glm::value_ptr(tint));
        if (main) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, main->texture);
        }
        const RenderSettings& rs = scene.renderSettings;
        if (lit) {
            Vec3 ambient = Vec3(rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b) * rs.ambientIntensity;
            glUniform3fv(p.ambient, 1, glm::value_ptr(ambient));
            Vec3 toLight = normalizeSafe(glm::mat3(view) * -light.forward);
            Vec3 colour = light.present ? light.colour : Vec3(0);
            glUniform3fv(p.toLight, 1, glm::value_ptr(toLight));
            glUniform3fv(p.lightColor, 1, glm::value_ptr(colour));
            if (v.specular) glUniform1f(p.shininess, glm::clamp(m.shininess, 0.03f, 1.0f));
            if (bump) {
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, bump->texture);
            }
            if (v.shadowed) {
                glUniformMatrix4fv(p.viewToShadow, 1, GL_FALSE, glm::value_ptr(viewToShadow));
                glUniform1f(p.shadowStrength, light.shadowStrength);
                glActiveTexture(GL_TEXTURE2);
                glBindTexture(GL_TEXTURE_2D, shadowTexture);
            }
        }
        // Fog fades towards its colour; added light fades to nothing and multiplied shade to white.
        Vec3 fogColour(rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
        if (kind == ShaderKind::ParticlesAdditive) fogColour = Vec3(0);
        if (kind == ShaderKind::ParticlesMultiply) fogColour = Vec3(1);
        bool fog = rs.fog && kind != ShaderKind::GuiText;
        float range = rs.fogEndDistance - rs.fogStartDistance;
        glUniform3fv(p.fogColor, 1, glm::value_ptr(fogColour));
        if (fog)
            glUniform2f(p.fog, rs.fogEndDistance, range > 0 ? 1.0f / range : 1e30f);
        else
            glUniform2f(p.fog, 1e30f, 1.0f);

        bindInstances(*r.mesh, &records[size_t(batch.first)], batch.count);
        if (batch.partCount > 0) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, partIndexBuffer);
            glDrawElementsInstanced(GL_TRIANGLES, batch.partCount, GL_UNSIGNED_SHORT,
                                    reinterpret_cast<const void*>(uintptr_t(batch.partFirst) * sizeof(uint16_t)),
                                    batch.count);
        } else {
            glDrawElementsInstanced(GL_TRIANGLES, r.mesh->indexCount, r.mesh->indexType, nullptr, batch.count);
        }
        ++stats.drawCalls;
        stats.triangles += triangles(batch);
    }

    /// The triangles a batch draws, all its instances together.
    static int triangles(const Batch& b) {
        return (b.partCount > 0 ? b.partCount : b.lead->source->mesh->indexCount) / 3 * b.count;
    }

    // A camera's projection on the target it is drawn into: a render texture other than its own, seen through no
    // pixel rectangle or projection of the camera's making, gets the camera's settings at the texture's aspect.
    static Mat4 projectionFor(const Scene& scene, GameObject camera, const RenderTexture* target) {
        const Camera& cam = *camera.camera();
        if (!target || cam.pixelRect || cam.customProjection || cam.targetTexture.get() == target)
            return scene.projectionMatrix(camera);
        float aspect = target->height() > 0 ? float(target->width()) / float(target->height()) : 1.0f;
        return cam.orthographic
                   ? glm::ortho(-cam.orthographicSize * aspect, cam.orthographicSize * aspect, -cam.orthographicSize,
                                cam.orthographicSize, cam.nearClipPlane, cam.farClipPlane)
                   : glm::perspective(cam.fieldOfView * kDegToRad, aspect, cam.nearClipPlane, cam.farClipPlane);
    }

    void drawCamera(Scene& scene, GameObject camera, RenderTexture* target) {
        const Camera& cam = *camera.camera();
        int targetW = scene.screenWidth, targetH = scene.screenHeight;
        GLuint framebuffer = 0;
        if (target) {
            framebuffer = targetOnGpu(*target, context).framebuffer;
            targetW = target->width();
            targetH = target->height();
        }
        // The pixel rectangle, measured on the target the camera is drawn into.
        Rect rect = cam.pixelRect ? *cam.pixelRect : Rect{0, 0, float(targetW), float(targetH)};
        Mat4 view = scene.viewMatrix(camera);
        Mat4 projection = projectionFor(scene, camera, target);

        gather(scene, camera, view, projection);
        Mat4 viewToShadow(1);
        bool shadowReady = shadowPass(camera, view, projection, viewToShadow);

        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        int x = int(std::lround(rect.x)), y = int(std::lround(rect.y));
        int w = int(std::lround(rect.width)), h = int(std::lround(rect.height));
        glViewport(x, y, std::max(w, 0), std::max(h, 0));
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, std::max(w, 0), std::max(h, 0));
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        if (cam.clearFlags == ClearFlags::Skybox || cam.clearFlags == ClearFlags::SolidColor) {
            const Color& c = cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, target ? c.a : 1.0f);  // the window itself stays opaque
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (cam.clearFlags == ClearFlags::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        if (w > 0 && h > 0 && !batches.empty()) {
            if (!partIndices.empty()) {
                glBindVertexArray(0);  // the element buffer binding belongs to whichever vertex array is bound
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, partIndexBuffer);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(partIndices.size() * sizeof(uint16_t)),
                             partIndices.data(), GL_STREAM_DRAW);
            }
            // Up to four parts of at least kTrianglesAPart, as measured: the walker's and the rhythm runner's wait
            // for the finished frame fell from about 4 ms to 2.6, more parts gained nothing, and a light frame
            // sent in parts took longer (a tile puzzle's 1.1 ms became 1.3). On a GPU the draws go out whole.
            constexpr long kTrianglesAPart = 3000;
            long total = 0, sent = 0;
            for (const Batch& b : batches) total += triangles(b);
            const int parts = drawsOnCpu ? int(std::clamp(total / kTrianglesAPart, 1L, 4L)) : 1;
            int part = 1;
            auto partEnd = [&] { return (total * part + parts - 1) / parts; };  // in triangles sent
            for (const Batch& b : batches) {
                // A part ends within a batch, after the object that brings it to its share. The rhythm runner's
                // floor is one batch of more than half its triangles: while parts ended between batches only, the
                // drawing threads waited for all of it, and both runners' frames took 0.25 ms longer.
                const long each = triangles(b) / std::max(b.count, 1);
                for (int done = 0; done < b.count;) {
                    Batch piece = b;
                    piece.first = b.first + done;
                    piece.count = b.count - done;
                    if (part < parts && each > 0)
                        piece.count = int(std::clamp((partEnd() - sent + each - 1) / each, 1L, long(piece.count)));
                    draw(scene, piece, view, projection, shadowReady, viewToShadow);
                    done += piece.count;
                    sent += triangles(piece);
                    if (part < parts && sent >= partEnd()) {
                        glFlush();
                        while (part < parts && sent >= partEnd()) ++part;
                    }
                }
            }
        }
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::render(Scene& scene) {
    impl_->stats = {};
    impl_->instanceBuffersUsed = 0;
    std::vector<std::pair<GameObject, RenderTexture*>> cameras;
    scene.forEachActiveWith(Carried::Camera, [&](GameObject o) {
        if (o.camera()->enabled) cameras.push_back({o, o.camera()->targetTexture.get()});
    });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const auto& a, const auto& b) { return a.first.camera()->depth < b.first.camera()->depth; });
    impl_->collect(scene, cameras);
    impl_->ready(scene);
    impl_->clearWindow(scene);
    for (const auto& [camera, target] : cameras) impl_->drawCamera(scene, camera, target);
}

void Renderer::renderCamera(Scene& scene, GameObject camera, RenderTexture* target) {
    if (!camera || !camera.camera()) throw std::logic_error("renderCamera needs an object with a camera");
    impl_->stats = {};
    impl_->instanceBuffersUsed = 0;
    impl_->collect(scene, {{camera, target}});
    impl_->ready(scene);
    impl_->drawCamera(scene, camera, target);
}

void Renderer::blit(RenderTexture& source, int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) {
        windowWidth = impl_->lastWindowWidth > 0 ? impl_->lastWindowWidth : source.width();
        windowHeight = impl_->lastWindowHeight > 0 ? impl_->lastWindowHeight : source.height();
    }
    RenderTargetGpu& gpu = targetOnGpu(source, impl_->context);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, source.width(), source.height(), 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<Color32> Renderer::readPixels(int width, int height) const {
    std::vector<Color32> out(size_t(std::max(width, 0)) * size_t(std::max(height, 0)));
    if (out.empty()) return out;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

const RenderStats& Renderer::stats() const { return impl_->stats; }

std::string Renderer::driver() const { return driverText(GL_RENDERER) + ", " + driverText(GL_VERSION); }

}  // namespace mg
