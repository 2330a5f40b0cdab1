#include "engine/ready_pass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <future>
#include <system_error>

namespace mg {

namespace {

// Makes and uploads the pixels of the new materials' pictures that are still to be made, on threads of their own,
// three at a time: each holds its decoder's buffer and its pixels (2 MB for an icon) until it is uploaded, and the
// pixels of a picture nothing reads back are freed then.
void uploadPending(const std::vector<Material*>& fresh, const ContextToken& context) {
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

}  // namespace

void ReadyPass::run(const FrameLight& light, const ContextToken& context, ShadowPass& shadows, DrawBuffers& buffers,
                    ProgramCache& programs, const DrawBatch& draw) {
    std::vector<Material*> fresh;
    takeNewMaterials([&](Material& m) { fresh.push_back(&m); });
    const bool shadowed = light.castsShadows();
    if (fresh.empty() && (!shadowed || shadows.readied())) return;
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh_->setNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
        mesh_->setTangents({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}});
        mesh_->setUV({{0, 0}, {1, 0}, {0, 1}});
        mesh_->setTriangles({0, 1, 2});
    }
    MeshGpu* mesh = &meshOnGpu(*mesh_, context);
    if (shadowed) shadows.prepare(light);
    const InstanceRecord records[2] = {instanceOf(Mat4(1), true), instanceOf(Mat4(1), true)};
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    if (shadowed) shadows.readyOnce(*mesh, records, buffers, programs);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 1, 1);
    if (!flatMesh_) {
        flatMesh_ = std::make_shared<Mesh>(*mesh_);
        flatMesh_->setTangents({});
    }
    MeshGpu* flat = &meshOnGpu(*flatMesh_, context);
    uploadPending(fresh, context);
    MeshRenderer drawnAs;
    const Mat4 identity(1);
    for (Material* m : fresh) {
        for (MeshGpu* on : {mesh, flat}) {
            if (on == flat && !isBumped(m->shader)) continue;
            Renderable r{{}, &drawnAs, m, on, &identity, false, 0, 0, Vec4(0)};
            DrawItem d{&r, Mat4(1), 0, false};
            // Once alone and once with another, as both ways of giving an object its matrices will be drawn.
            for (int count : {1, 2}) {
                Batch b{&d, 0, count, kAllFaces};
                draw(b, records, false);
                if (shadowed && isLit(m->shader)) draw(b, records, true);
            }
        }
        // The driver holds what each draw needs until it has drawn it: readying all of a game's materials in one go
        // held some 10 MB of it at the start's peak (the rhythm runner's, measured). Waiting here, rather than only
        // sending the commands out, has it let go before the next material.
        glFinish();
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    DrawBuffers::unbind();
}

}  // namespace mg
