#include "engine/draw_lists.h"

#include "engine/renderer.h"
#include "engine/scene_node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mg {

namespace {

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

bool hasCameraAncestor(GameObject o) {
    for (GameObject g = o.parent(); g; g = g.parent())
        if (g.camera()) return true;
    return false;
}

FrameLight lightOf(Scene& scene) {
    FrameLight light;
    scene.forEachActiveWith(Carried::Light, [&](GameObject o) {
        const Light& l = *o.light();
        if (light.present || !l.enabled) return;
        light.present = true;
        light.rotation = o.rotation();
        light.forward = o.forward();
        light.colour = Vec3(l.color.r, l.color.g, l.color.b) * l.intensity;
        light.shadows = l.shadows != LightShadows::None;
        light.shadowStrength = glm::clamp(l.shadowStrength, 0.0f, 1.0f);
        light.shadowDistance = l.shadowDistance > 0 ? l.shadowDistance : Renderer::kShadowDistance;
        light.shadowResolution = std::clamp(l.shadowResolution, 64, 4096);
    });
    return light;
}

// Fog swallows an object beyond its end only where what lies behind is the fog colour itself.
bool fogHides(const RenderSettings& rs, const Camera& cam) {
    const Color& bg = cam.backgroundColor;
    return rs.fog && (cam.clearFlags == ClearFlags::Skybox || cam.clearFlags == ClearFlags::SolidColor) &&
           std::fabs(bg.r - rs.fogColor.r) < 0.5f / 255 && std::fabs(bg.g - rs.fogColor.g) < 0.5f / 255 &&
           std::fabs(bg.b - rs.fogColor.b) < 0.5f / 255;
}

}  // namespace

std::array<Vec3, 8> corners(const Bounds& b) {
    std::array<Vec3, 8> c;
    for (int i = 0; i < 8; ++i) c[i] = b.center + b.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    return c;
}

Mat4 projectionFor(const Scene& scene, GameObject camera, const RenderTexture* target) {
    const Camera& cam = *camera.camera();
    if (!target || cam.pixelRect || cam.customProjection || cam.targetTexture.get() == target)
        return scene.projectionMatrix(camera);
    float aspect = target->height() > 0 ? float(target->width()) / float(target->height()) : 1.0f;
    return cam.orthographic
               ? glm::ortho(-cam.orthographicSize * aspect, cam.orthographicSize * aspect, -cam.orthographicSize,
                            cam.orthographicSize, cam.nearClipPlane, cam.farClipPlane)
               : glm::perspective(cam.fieldOfView * kDegToRad, aspect, cam.nearClipPlane, cam.farClipPlane);
}

void FrameObjects::collect(Scene& scene, const std::vector<FrameCamera>& cameras, const ContextToken& context,
                           int& culled) {
    renderables.clear();
    light = lightOf(scene);
    struct Sight {
        ViewVolume volume;
        uint32_t cullingMask;
    };
    std::vector<Sight> sights;
    const bool everything = light.castsShadows();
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
                if (inLayerMask(n.layer, s.cullingMask)) ++(s.volume.outside(sphere) ? culledBy : seenBy);
            if (seenBy == 0) {
                culled += culledBy;
                return;
            }
        }
        renderables.push_back({o, r, r->material.get(), gpu, &world, underCamera, queue, n.layer, sphere});
    });
}

void gatherCamera(const Scene& scene, const CameraView& v, const std::vector<Renderable>& renderables,
                  std::vector<DrawItem>& opaque, std::vector<DrawItem>& blended, int& culled) {
    opaque.clear();
    blended.clear();
    const Camera& cam = *v.camera.camera();
    const RenderSettings& rs = scene.renderSettings;
    const bool fog = fogHides(rs, cam);
    const bool projectionMirrors = glm::determinant(v.projection) > 0;
    // Where the eye is in view space, for leaving out faces turned away from it: the origin of a perspective
    // projection, the far end of the view axis for a parallel one. Unknown for other projections.
    // (A flag beside a plain vector: GCC's ARM build warns that an optional one may be read uninitialised.)
    Vec4 eye(0);
    bool eyeKnown = false;
    if (v.projection[2][3] == -1 && v.projection[3][3] == 0) eye = Vec4(0, 0, 0, 1), eyeKnown = true;
    if (v.projection[2][3] == 0 && v.projection[3][3] == 1) eye = Vec4(0, 0, 1, 0), eyeKnown = true;
    if (projectionMirrors) eyeKnown = false;
    const ViewVolume volume(v.projection * v.view);
    for (const Renderable& r : renderables) {
        if (!inLayerMask(r.layer, cam.cullingMask)) continue;
        // Most of what lies outside the view goes on one look at its bounding sphere.
        if (!r.underCamera && volume.outside(r.sphere)) {
            ++culled;
            continue;
        }
        Mat4 mv;
        if (!r.underCamera || !relativeModelView(r.object, v.camera, mv)) mv = v.view * *r.world;
        float det = glm::determinant(glm::mat3(mv));
        if (det == 0 || !std::isfinite(det)) continue;  // a zero scale draws nothing
        const Bounds& b = r.mesh->bounds;
        if (outsideClip(v.projection * mv, b)) {
            ++culled;
            continue;
        }
        if (fog) {
            float nearest = std::numeric_limits<float>::max();
            for (const Vec3& p : corners(b)) nearest = std::min(nearest, -(mv * Vec4(p, 1)).z);
            if (nearest > rs.fogEndDistance) {
                ++culled;
                continue;
            }
        }
        float depth = -(mv * Vec4(b.center, 1)).z;
        // The view flip is a mirror, so an unmirrored object has a negative determinant here; so does every
        // ordinary projection, and a custom one that mirrors the picture turns the winding over once more.
        DrawItem item{&r, mv, depth, (det > 0) != projectionMirrors};
        if (eyeKnown && !isBlended(r.material->shader) && !r.mesh->faces.groups.empty()) {
            item.faces = facesTowards(r.mesh->faces, Eye(glm::inverse(mv) * eye));
            if (item.faces == 0) continue;  // every face turned away: culling would leave nothing
        } else if (eyeKnown && !isBlended(r.material->shader) && !r.mesh->faces.trianglePlanes.empty()) {
            item.eye = glm::inverse(mv) * eye;
        }
        (r.queue >= kBlendedQueue ? blended : opaque).push_back(item);
    }
    sortForDrawing(opaque, blended);
}

}  // namespace mg
