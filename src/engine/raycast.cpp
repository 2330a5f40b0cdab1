#include "engine/raycast.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

/// A hit in the frame the ray was given in, before it is turned into a RaycastHit.
struct FrameHit {
    float distance;
    Vec3 point;
    Vec3 normal;
};

/// A ray expressed in an object's collider space: the same parameter t reaches the same point as along the frame's
/// ray, so distances stay in the frame's (world) units although the direction is not of unit length there.
struct LocalRay {
    Vec3 origin;
    Vec3 direction;
};

bool finite(const Mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

/// Slab test against the box [lo, hi]; t of entry and the local outward normal of the entered face.
std::optional<std::pair<float, Vec3>> hitBox(const LocalRay& ray, Vec3 lo, Vec3 hi, float maxDistance) {
    float tNear = -std::numeric_limits<float>::infinity(), tFar = std::numeric_limits<float>::infinity();
    Vec3 normal(0);
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        if (d == 0) {
            if (o < lo[axis] || o > hi[axis]) return std::nullopt;
            continue;
        }
        // Entering through the low face when moving up the axis, through the high face when moving down.
        float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        float sign = d > 0 ? -1.0f : 1.0f;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            normal = Vec3(0);
            normal[axis] = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return std::nullopt;
    }
    if (tNear < 0 || tNear > maxDistance) return std::nullopt;  // behind, inside, or too far
    return std::pair{tNear, normal};
}

/// Ray against a sphere in the frame; t of entry.
std::optional<float> hitSphere(const Ray& ray, Vec3 center, float radius, float maxDistance) {
    Vec3 oc = ray.origin - center;
    float b = glm::dot(oc, ray.direction);
    float c = glm::dot(oc, oc) - radius * radius;
    if (c < 0) return std::nullopt;  // starts inside
    float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return std::nullopt;
    return t;
}

/// Two-sided ray against one triangle (Moller and Trumbore); t and the triangle's unnormalised local normal.
std::optional<float> hitTriangle(const LocalRay& ray, Vec3 a, Vec3 b, Vec3 c, float maxDistance) {
    Vec3 e1 = b - a, e2 = c - a;
    Vec3 p = glm::cross(ray.direction, e2);
    float det = glm::dot(e1, p);
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    float inv = 1 / det;
    Vec3 s = ray.origin - a;
    float u = glm::dot(s, p) * inv;
    if (u < 0 || u > 1) return std::nullopt;
    Vec3 q = glm::cross(s, e1);
    float v = glm::dot(ray.direction, q) * inv;
    if (v < 0 || u + v > 1) return std::nullopt;
    float t = glm::dot(e2, q) * inv;
    if (t < 0 || t > maxDistance) return std::nullopt;
    return t;
}

/// The nearest hit of one collider whose object sits at toFrame in the ray's frame.
std::optional<FrameHit> castCollider(const Collider& collider, const Mat4& toFrame, const Ray& ray, float maxDistance) {
    if (!collider.enabled) return std::nullopt;
    if (collider.shape == ColliderShape::Sphere) {
        Vec3 center = Vec3(toFrame * Vec4(collider.center, 1));
        float scale =
            std::max({glm::length(Vec3(toFrame[0])), glm::length(Vec3(toFrame[1])), glm::length(Vec3(toFrame[2]))});
        auto t = hitSphere(ray, center, collider.radius * scale, maxDistance);
        if (!t) return std::nullopt;
        Vec3 point = ray.at(*t);
        return FrameHit{*t, point, normalizeSafe(point - center)};
    }

    if (glm::determinant(glm::mat3(toFrame)) == 0) return std::nullopt;  // a flattened object: nothing to hit
    Mat4 toLocal = glm::inverse(toFrame);
    if (!finite(toLocal)) return std::nullopt;
    LocalRay local{Vec3(toLocal * Vec4(ray.origin, 1)), Vec3(toLocal * Vec4(ray.direction, 0))};
    // Normals go back through the inverse transpose, which keeps them upright under non-uniform or mirrored scale.
    glm::mat3 normalToFrame = glm::transpose(glm::mat3(toLocal));

    if (collider.shape == ColliderShape::Box) {
        Vec3 half = glm::abs(collider.size) * 0.5f;
        auto hit = hitBox(local, collider.center - half, collider.center + half, maxDistance);
        if (!hit) return std::nullopt;
        return FrameHit{hit->first, ray.at(hit->first), normalizeSafe(normalToFrame * hit->second)};
    }

    if (!collider.mesh) return std::nullopt;
    const Mesh& mesh = *collider.mesh;
    const auto& v = mesh.vertices();
    const auto& tri = mesh.triangles();
    std::optional<FrameHit> best;
    float limit = maxDistance;
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        size_t ia = size_t(tri[i]), ib = size_t(tri[i + 1]), ic = size_t(tri[i + 2]);
        if (ia >= v.size() || ib >= v.size() || ic >= v.size()) continue;
        auto t = hitTriangle(local, v[ia], v[ib], v[ic], limit);
        if (!t) continue;
        Vec3 normal = normalizeSafe(normalToFrame * glm::cross(v[ib] - v[ia], v[ic] - v[ia]));
        if (glm::dot(normal, ray.direction) > 0) normal = -normal;
        best = FrameHit{*t, ray.at(*t), normal};
        limit = *t;
    }
    return best;
}

/// Keeps the nearest of the hits offered.
struct Nearest {
    std::optional<RaycastHit> hit;
    float limit;

    void offer(GameObject o, const Collider& c, const std::optional<FrameHit>& h, const Mat4& frameToWorld) {
        if (!h || h->distance > limit) return;
        limit = h->distance;
        hit = RaycastHit{o, c.id, Vec3(frameToWorld * Vec4(h->point, 1)),
                         normalizeSafe(glm::mat3(frameToWorld) * h->normal), h->distance};
    }
};

/// The ray's origin must be finite and its direction of unit length for distances to mean anything.
std::optional<Ray> usable(const Ray& ray) {
    Vec3 d = normalizeSafe(ray.direction);
    if (d == Vec3(0) || !std::isfinite(ray.origin.x + ray.origin.y + ray.origin.z)) return std::nullopt;
    return Ray{ray.origin, d};
}

/// Whether an active object can be hit by a ray of that layer mask.
bool eligible(GameObject o, uint32_t layerMask) { return !o.colliders().empty() && inLayerMask(o.layer(), layerMask); }

/// The matrix of an object below an ancestor in the ancestor's space, built from local transforms only, so it keeps
/// its precision however far from the origin the ancestor stands.
Mat4 relativeTo(GameObject o, GameObject ancestor) {
    Mat4 m(1);
    for (GameObject g = o; g && !(g == ancestor); g = g.parent())
        m = trs(g.localPosition(), g.localRotation(), g.localScale()) * m;
    return m;
}

}  // namespace

std::optional<RaycastHit> raycast(const Scene& scene, const Ray& ray, float maxDistance, uint32_t layerMask) {
    auto r = usable(ray);
    if (!r) return std::nullopt;
    Nearest nearest{std::nullopt, maxDistance};
    scene.forEachActiveWith(Carried::Physics, [&](GameObject o) {
        if (!eligible(o, layerMask)) return;
        const Mat4& world = o.localToWorld();
        for (const Collider& c : o.colliders()) nearest.offer(o, c, castCollider(c, world, *r, nearest.limit), Mat4(1));
    });
    return nearest.hit;
}

std::optional<RaycastHit> raycastCollider(GameObject object, uint32_t colliderId, const Ray& ray, float maxDistance) {
    auto r = usable(ray);
    if (!r || !object || !object.activeInHierarchy()) return std::nullopt;
    const Collider* c = object.collider(colliderId);
    if (!c) return std::nullopt;
    Nearest nearest{std::nullopt, maxDistance};
    nearest.offer(object, *c, castCollider(*c, object.localToWorld(), *r, maxDistance), Mat4(1));
    return nearest.hit;
}

std::optional<RaycastHit> raycastFromCamera(const Scene& scene, GameObject camera, Vec2 pixel, float maxDistance,
                                            uint32_t layerMask) {
    if (!camera || !camera.camera()) return std::nullopt;
    // The camera's unscaled frame, looking along +z; the ray is built in it from the projection alone.
    Mat4 frame = trs(camera.position(), camera.rotation(), Vec3(1));
    Mat4 toFrame = glm::inverse(frame);
    Rect rect = scene.cameraPixelRect(camera);
    Mat4 unproject = glm::inverse(scene.projectionMatrix(camera));
    float nx = rect.width > 0 ? (pixel.x - rect.x) / rect.width * 2 - 1 : 0;
    float ny = rect.height > 0 ? (pixel.y - rect.y) / rect.height * 2 - 1 : 0;
    Vec4 nearP = unproject * Vec4(nx, ny, -1, 1), farP = unproject * Vec4(nx, ny, 1, 1);
    Vec3 a = Vec3(nearP) / nearP.w, b = Vec3(farP) / farP.w;
    a.z = -a.z;  // OpenGL's view space looks down -z
    b.z = -b.z;
    auto r = usable(Ray{a, b - a});
    if (!r) return std::nullopt;

    Mat4 cameraInFrame = toFrame * camera.localToWorld();  // the camera's own scale, nearly exactly
    Nearest nearest{std::nullopt, maxDistance};
    scene.forEachActiveWith(Carried::Physics, [&](GameObject o) {
        if (!eligible(o, layerMask)) return;
        Mat4 m = o.isChildOf(camera) ? cameraInFrame * relativeTo(o, camera)
                 : o == camera       ? cameraInFrame
                                     : toFrame * o.localToWorld();
        for (const Collider& c : o.colliders()) nearest.offer(o, c, castCollider(c, m, *r, nearest.limit), frame);
    });
    return nearest.hit;
}

}  // namespace mg
