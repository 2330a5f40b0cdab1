#include "bench/reference_pass.h"

#include "engine/renderer.h"
#include "engine/scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace mg {

namespace {

/// Side of the albedo and normal textures, in texels: as large as the games' atlases draw on screen.
constexpr int kTextureSide = 512;

/// A mipmapped texture of one pixel function.
template <class Pixel>
TexturePtr texture(Pixel pixel) {
    std::vector<Color32> px(size_t(kTextureSide) * kTextureSide);
    for (int y = 0; y < kTextureSide; ++y)
        for (int x = 0; x < kTextureSide; ++x) px[size_t(y) * kTextureSide + x] = pixel(x, y);
    auto t = std::make_shared<Texture>(kTextureSide, kTextureSide, std::move(px));
    t->mipmaps = true;
    return t;
}

uint8_t unit(float v) { return uint8_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 127.5f + 127.5f)); }

}  // namespace

double normalMappedPassMs(Renderer& renderer, int width, int height, int repeats) {
    Scene scene;
    scene.screenWidth = width;
    scene.screenHeight = height;

    GameObject camera = scene.create("camera");
    Camera& c = camera.addCamera();
    c.orthographic = true;
    c.orthographicSize = 5;  // the 10 x 10 plane fills a portrait screen
    c.clearFlags = ClearFlags::SolidColor;
    GameObject light = scene.create("light");
    light.setRotation(lookRotation(normalizeSafe(Vec3(0.3f, -0.4f, 1))));
    light.addLight();

    GameObject plane = scene.createPrimitive(PrimitiveType::Plane);
    plane.setPosition({0, 0, 5});
    plane.setEulerAngles({-90, 0, 0});
    const float cover = width > height ? float(width) / float(height) : 1.0f;
    plane.setLocalScale(Vec3(cover * 1.01f));
    auto material = std::make_shared<Material>(ShaderKind::BumpedDiffuse);
    material->mainTexture = texture([](int x, int y) {
        return Color32{uint8_t(x * 7 ^ y * 3), uint8_t(x ^ y), uint8_t(x * 5 + y), 255};
    });
    material->bumpMap = texture([](int x, int y) {
        const float a = float(x) * 0.21f, b = float(y) * 0.17f;
        const Vec3 n = normalizeSafe(Vec3(0.4f * std::sin(a), 0.4f * std::cos(b), 1));
        return Color32{unit(n.x), unit(n.y), unit(n.z), 255};
    });
    plane.setSharedMaterial(material);

    std::vector<double> ms;
    renderer.render(scene);  // the textures' first upload is no part of a pass
    renderer.readPixels(1, 1);
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        renderer.render(scene);
        renderer.readPixels(1, 1);  // waits until the pass is finished
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    return ms[ms.size() / 2];
}

}  // namespace mg
