// Draws a Scene with OpenGL ES 3.0.
//
// Ownership: a Renderer needs the GL ES 3 context that is current when it is made, and must be destroyed while that
// context still exists. It keeps the GPU copies of meshes and textures on their owners (Mesh::gpu, Texture::gpu,
// RenderTexture::gpu); they are freed with their owners, or dropped harmlessly once the renderer is gone.
//
// Conventions: cameras look along their +z; front faces wind clockwise; colour is albedo x tint x (ambient + light x
// max(0, n.l)) with no gamma conversion, then linear fog by view depth. Normal maps are tangent space, stored as
// rgb = normal * 0.5 + 0.5.
#pragma once

#include "engine/scene.h"

#include <memory>
#include <string>
#include <vector>

namespace mg {

/// What the last render() or renderCamera() drew.
struct RenderStats {
    int drawCalls = 0;      ///< draws of objects, shadow passes included
    int triangles = 0;      ///< triangles sent, shadow passes included
    int objectsCulled = 0;  ///< objects left out: outside a camera's view, or lost in fog
};

class Renderer {
public:
    /// Links no shader yet: each program, the shadow pass's too, is linked at the first draw that needs it, and
    /// render() or renderCamera() throws std::runtime_error with the GL log when one fails.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears the window to black, then draws every enabled camera in increasing depth, each into its target
    /// texture or the window of scene.screenWidth x scene.screenHeight pixels.
    void render(Scene& scene);
    /// Draws one camera into a render texture, or into the window when target is null.
    void renderCamera(Scene& scene, GameObject camera, RenderTexture* target);
    /// Copies a render texture over the whole window, stretched; a zero size takes the last rendered window's.
    void blit(RenderTexture& source, int windowWidth = 0, int windowHeight = 0);
    /// The window's pixels from the lower-left corner, bottom row first.
    std::vector<Color32> readPixels(int width, int height) const;
    const RenderStats& stats() const;
    /// The GL driver's renderer and version strings, as "renderer, version".
    std::string driver() const;

    /// Side of the square shadow map, in texels.
    static constexpr int kShadowMapSize = 2048;
    /// How far from the camera shadows reach, in view depth.
    static constexpr float kShadowDistance = 80;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mg
