#include "engine/renderer.h"

#include "engine/draw_batches.h"
#include "engine/draw_buffers.h"
#include "engine/draw_lists.h"
#include "engine/gpu_resources.h"
#include "engine/ready_pass.h"
#include "engine/renderer_shaders.h"
#include "engine/shadow_pass.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace mg {

namespace {

/// One of the GL driver's strings, "unknown" where it gives none.
std::string driverText(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("unknown");
}

/// What every batch of one camera's drawing shares.
struct CameraFrame {
    Mat4 view{1}, projection{1};
    bool shadowed = false;  ///< the shadow map holds this camera's shadows
    Mat4 viewToShadow{1};   ///< from view space to the shadow map's [0, 1] coordinates
};

}  // namespace

// Owns the renderer's GL objects and draws a frame through its steps: collecting the frame's objects, the ready
// pass, and for each camera its draw lists, its shadow pass, its batches and the draws sent in flushes.
struct Renderer::Impl {
    ContextToken context = std::make_shared<int>(0);
    ProgramCache programs;
    DrawBuffers buffers;
    ShadowPass shadowPass;
    ReadyPass readyPass;
    RenderStats stats;
    int lastWindowWidth = 0, lastWindowHeight = 0;

    FrameObjects objects;                   ///< the frame's light and what it may draw
    std::vector<DrawItem> opaque, blended;  ///< the present camera's, in drawing order
    CameraDraws draws;                      ///< the present camera's batches
    /// The driver rasterises on the CPU, in threads that start on a frame's commands when they are sent: a camera's
    /// draws then go out in flushes, so that the threads fill the first while the rest is still being set up.
    const bool drawsOnCpu = driverText(GL_RENDERER).starts_with("llvmpipe");

    void startFrame(Scene& scene, const std::vector<FrameCamera>& cameras) {
        stats = {};
        buffers.startFrame();
        objects.collect(scene, cameras, context, stats.objectsCulled);
        ready(scene);
    }

    // The ready pass draws into no pixel and counts as no draw.
    void ready(const Scene& scene) {
        const RenderStats counted = stats;
        readyPass.run(objects.light, context, shadowPass, buffers, programs,
                      [&](const Batch& b, const InstanceRecord* records, bool shadowed) {
                          drawBatch(scene, b, records, CameraFrame{.shadowed = shadowed});
                      });
        stats = counted;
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

    // The GL state of a material's shader.
    static void applyState(ShaderKind kind, bool mirrored) {
        if (!isBlended(kind)) {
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

    // How an object's material is drawn: its textures as the GPU holds them (none where one colour or a flat normal
    // map stands for them), and the program's variant.
    struct Look {
        Vec4 tint;
        TextureGpu* main = nullptr;
        TextureGpu* bump = nullptr;
        ShaderVariant variant;
    };

    Look lookOf(const Renderable& r, bool shadowed) {
        const Material& m = *r.material;
        const ShaderKind kind = m.shader;
        Look look;
        look.tint = m.color.vec();
        look.main = m.mainTexture ? textureOnGpu(*m.mainTexture, context) : nullptr;
        if (look.main && look.main->solid) {
            Color32 c = look.main->solidColour;
            look.tint *= Vec4(c.r, c.g, c.b, c.a) / 255.0f;
            look.main = nullptr;  // one colour: nothing to sample
        }
        if (isBumped(kind) && m.bumpMap && r.mesh->hasTangents) {
            look.bump = textureOnGpu(*m.bumpMap, context);
            // A flat normal map bumps nothing.
            if (look.bump && look.bump->solid && std::abs(look.bump->solidColour.r - 128) <= 1 &&
                std::abs(look.bump->solidColour.g - 128) <= 1)
                look.bump = nullptr;
        }
        ShaderVariant& v = look.variant;
        v.lit = isLit(kind);
        v.textured = look.main != nullptr;
        if (v.lit) {
            v.bumped = look.bump != nullptr;
            v.specular = kind == ShaderKind::BumpedSpecular;
            v.shadowed = shadowed && r.renderer->receiveShadows;
            v.opaque = true;
        } else if (!isBlended(kind)) {
            v.opaque = true;
        } else {
            v.multiply = kind == ShaderKind::ParticlesMultiply;
        }
        return look;
    }

    // Gives the bound program its uniforms and textures.
    void setUniforms(const Program& p, const Look& look, const Material& m, const RenderSettings& rs,
                     const CameraFrame& frame) const {
        const ShaderKind kind = m.shader;
        glUniformMatrix4fv(p.projection, 1, GL_FALSE, glm::value_ptr(frame.projection));
        glUniform4f(p.textureST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
        glUniform4fv(p.color, 1, glm::value_ptr(look.tint));
        if (look.main) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, look.main->texture);
        }
        if (look.variant.lit) {
            const FrameLight& light = objects.light;
            Vec3 ambient = Vec3(rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b) * rs.ambientIntensity;
            glUniform3fv(p.ambient, 1, glm::value_ptr(ambient));
            Vec3 toLight = normalizeSafe(glm::mat3(frame.view) * -light.forward);
            Vec3 colour = light.present ? light.colour : Vec3(0);
            glUniform3fv(p.toLight, 1, glm::value_ptr(toLight));
            glUniform3fv(p.lightColor, 1, glm::value_ptr(colour));
            if (look.variant.specular) glUniform1f(p.shininess, glm::clamp(m.shininess, 0.03f, 1.0f));
            if (look.bump) {
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, look.bump->texture);
            }
            if (look.variant.shadowed) {
                glUniformMatrix4fv(p.viewToShadow, 1, GL_FALSE, glm::value_ptr(frame.viewToShadow));
                glUniform1f(p.shadowStrength, light.shadowStrength);
                glActiveTexture(GL_TEXTURE2);
                glBindTexture(GL_TEXTURE_2D, shadowPass.map());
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
    }

    // Draws a batch with the records it starts at.
    void drawBatch(const Scene& scene, const Batch& batch, const InstanceRecord* records, const CameraFrame& frame) {
        const Renderable& r = *batch.lead->source;
        const Look look = lookOf(r, frame.shadowed);
        const Program& p = programs.program(look.variant);
        glUseProgram(p.id);
        applyState(r.material->shader, batch.lead->mirrored);
        setUniforms(p, look, *r.material, scene.renderSettings, frame);
        buffers.bindInstances(*r.mesh, &records[size_t(batch.first)], batch.count);
        if (batch.subsetCount > 0) {
            buffers.bindSubsets();
            glDrawElementsInstanced(GL_TRIANGLES, batch.subsetCount, GL_UNSIGNED_SHORT,
                                    reinterpret_cast<const void*>(uintptr_t(batch.subsetFirst) * sizeof(uint16_t)),
                                    batch.count);
        } else {
            glDrawElementsInstanced(GL_TRIANGLES, r.mesh->indexCount, r.mesh->indexType, nullptr, batch.count);
        }
        ++stats.drawCalls;
        stats.triangles += trianglesOf(batch);
    }

    // Draws one camera: its draw lists, its batches, its shadow pass, then its batches into its target.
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
        const CameraView view{camera, scene.viewMatrix(camera), projectionFor(scene, camera, target)};

        gatherCamera(scene, view, objects.renderables, opaque, blended, stats.objectsCulled);
        batchDraws(opaque, blended, draws);
        CameraFrame frame{.view = view.view, .projection = view.projection};
        frame.shadowed = shadowPass.draw(objects.light, view, opaque, objects.renderables, buffers, programs, stats,
                                         frame.viewToShadow);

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
        if (w > 0 && h > 0 && !draws.batches.empty()) {
            if (!draws.subsetIndices.empty()) buffers.uploadSubsets(draws.subsetIndices);
            for (const SentDraw& d : inFlushes(draws.batches, drawsOnCpu)) {
                drawBatch(scene, d.batch, draws.records.data(), frame);
                if (d.flushAfter) glFlush();
            }
        }
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        DrawBuffers::unbind();
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::render(Scene& scene) {
    std::vector<FrameCamera> cameras;
    scene.forEachActiveWith(Carried::Camera, [&](GameObject o) {
        if (o.camera()->enabled) cameras.push_back({o, o.camera()->targetTexture.get()});
    });
    std::stable_sort(cameras.begin(), cameras.end(), [](const FrameCamera& a, const FrameCamera& b) {
        return a.camera.camera()->depth < b.camera.camera()->depth;
    });
    impl_->startFrame(scene, cameras);
    impl_->clearWindow(scene);
    for (const auto& [camera, target] : cameras) impl_->drawCamera(scene, camera, target);
}

void Renderer::renderCamera(Scene& scene, GameObject camera, RenderTexture* target) {
    if (!camera || !camera.camera()) throw std::logic_error("renderCamera needs an object with a camera");
    impl_->startFrame(scene, {{camera, target}});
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
