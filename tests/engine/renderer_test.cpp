// Real pixels from a real GL ES 3 context: the drawing conventions the games rely on.
#include "gl_fixture.h"

#include "engine/renderer_shaders.h"

#include <GLES3/gl3.h>

#include <cmath>

namespace mg {
namespace {

using testing::GlTest;

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1}, kYellow{1, 1, 0};

bool near(Color32 c, Color expected, int tolerance = 3) {
    auto ok = [&](uint8_t got, float want) { return std::abs(int(got) - int(std::lround(want * 255))) <= tolerance; };
    return ok(c.r, expected.r) && ok(c.g, expected.g) && ok(c.b, expected.b);
}

::testing::AssertionResult isColour(Color32 c, Color expected, int tolerance = 3) {
    if (near(c, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << int(c.r) << "," << int(c.g) << "," << int(c.b) << " is not "
                                         << expected.r * 255 << "," << expected.g * 255 << "," << expected.b * 255;
}

int brightness(Color32 c) { return c.r + c.g + c.b; }

/// A solid texture of one colour.
TexturePtr solidTexture(Color32 c, int size = 4) {
    auto t = std::make_shared<Texture>(size, size);
    t->setPixels(std::vector<Color32>(size_t(size) * size, c));
    return t;
}

/// A 10 x 10 plane turned to face a camera that looks along +z; its u runs right and its v up.
GameObject addFacingPlane(GlTest& /*fixture*/, Scene& scene, Vec3 position, float scale, ShaderKind shader,
                          Color colour) {
    GameObject o = scene.createPrimitive(PrimitiveType::Plane);
    o.setPosition(position);
    o.setEulerAngles({-90, 0, 0});
    o.setLocalScale(Vec3(scale));
    auto m = std::make_shared<Material>(shader);
    m->color = colour;
    o.setSharedMaterial(m);
    return o;
}

class Drawing : public GlTest {
protected:
    GameObject facingPlane(Vec3 position, float scale, ShaderKind shader, Color colour) {
        return addFacingPlane(*this, scene, position, scale, shader, colour);
    }
};

TEST_F(Drawing, AxesAreLeftHandedWithYUp) {
    addCamera({0, 0, 0});
    addShape(PrimitiveType::Cube, {2, 0, 6}, ShaderKind::Unlit, kRed);
    addShape(PrimitiveType::Cube, {0, 2, 6}, ShaderKind::Unlit, kGreen);
    auto px = draw();
    save("axes", px);
    EXPECT_TRUE(isColour(at(px, 101, 64), kRed));    // +x is on the right
    EXPECT_TRUE(isColour(at(px, 64, 101), kGreen));  // +y is up
    EXPECT_TRUE(isColour(at(px, 27, 64), {0, 0, 0}));
    EXPECT_TRUE(isColour(at(px, 64, 27), {0, 0, 0}));
}

TEST_F(Drawing, CameraEulerAnglesTurnZThenXThenY) {
    // Markers on every side of the origin; the camera's angles decide which one fills the middle.
    addShape(PrimitiveType::Cube, {0, -5, 0}, ShaderKind::Unlit, kBlue);
    addShape(PrimitiveType::Cube, {5, 0, 0}, ShaderKind::Unlit, kYellow);
    addShape(PrimitiveType::Cube, {0, 0, 5}, ShaderKind::Unlit, kRed);
    addShape(PrimitiveType::Cube, {0, 2, 6}, ShaderKind::Unlit, kGreen);
    GameObject cam = addCamera({0, 0, 0});
    struct Case {
        Vec3 euler;
        int x, y;
        Color seen;
    };
    const Case cases[] = {
        {{0, 0, 0}, 64, 64, kRed},
        {{0, 90, 0}, 64, 64, kYellow},  // a positive turn about y brings +z round to +x
        {{90, 90, 0}, 64, 64, kBlue},   // x first, then y: looking down (y first would look along +x)
        {{0, 0, 90}, 101, 64, kGreen},  // rolled: the world's up appears on the right
    };
    for (const Case& c : cases) {
        cam.setEulerAngles(c.euler);
        auto px = draw();
        EXPECT_TRUE(isColour(at(px, c.x, c.y), c.seen))
            << "camera angles " << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
}

TEST_F(Drawing, ClockwiseTrianglesAreFrontFacesAndMirroringFlipsThem) {
    addCamera({0, 0, 0});
    auto triangle = [&](bool clockwise, float scaleX) {
        auto mesh = std::make_shared<Mesh>();
        mesh->setVertices({{0, 0, 5}, {0, 1, 5}, {1, 0, 5}});
        mesh->setTriangles(clockwise ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 2, 1});
        mesh->recalculateBounds();
        GameObject o = scene.create("triangle");
        o.setSharedMesh(mesh);
        o.setSharedMaterial(std::make_shared<Material>(ShaderKind::Unlit));
        o.setLocalScale({scaleX, 1, 1});
        return o;
    };
    struct Case {
        bool clockwise;
        float scaleX;
        bool visible;
    };
    const Case cases[] = {{true, 1, true}, {false, 1, false}, {true, -1, true}, {false, -1, false}};
    for (const Case& c : cases) {
        GameObject o = triangle(c.clockwise, c.scaleX);
        auto px = draw();
        int x = c.scaleX > 0 ? 69 : 58;  // the mirrored one lies left of the middle
        EXPECT_EQ(brightness(at(px, x, 69)) > 600, c.visible)
            << (c.clockwise ? "clockwise" : "counter-clockwise") << " scale x " << c.scaleX;
        scene.destroy(o);
        scene.endFrame();
    }
}

TEST_F(Drawing, MirroredCubeShowsItsOutsideLitAsTheUnmirroredOne) {
    GameObject cam = addCamera({0, 0, 0});
    addLight(glm::normalize(Vec3(0.3f, -0.4f, 1)));
    GameObject cube = addShape(PrimitiveType::Cube, {0, 0, 3}, ShaderKind::Standard, kWhite);
    auto plain = draw();
    cube.setLocalScale({-1, 1, 1});
    auto mirrored = draw();
    save("mirrored_cube", mirrored);
    EXPECT_TRUE(isColour(at(mirrored, 64, 64),
                         {at(plain, 64, 64).r / 255.0f, at(plain, 64, 64).g / 255.0f, at(plain, 64, 64).b / 255.0f},
                         1));
    EXPECT_GT(brightness(at(mirrored, 64, 64)), 600);  // the lit front face, not the dark inside of the back
    // A projection that mirrors the picture mirrors the winding too.
    cube.setLocalScale({1, 1, 1});
    cam.camera()->customProjection = glm::scale(Mat4(1), Vec3(-1, 1, 1)) * scene.defaultProjectionMatrix(cam);
    auto flipped = draw();
    EXPECT_EQ(flipped[64 * kSize + 64], plain[64 * kSize + 64]);
}

TEST_F(Drawing, LitColourIsAlbedoTimesAmbientPlusLightUnderNonUniformScale) {
    addCamera({0, 0, 0});
    addLight({0, 0, 1});  // towards the camera's view: the light comes from behind the camera
    GameObject parent = scene.create("stretch");
    parent.setLocalScale({3, 1, 1});
    GameObject plane = facingPlane({0, 0, 20}, 1, ShaderKind::Standard, {0.6f, 0.5f, 0.4f});
    plane.setParent(parent, false);
    plane.setLocalPosition({0, 0, 20});
    plane.setLocalEulerAngles({-90, 45, 0});  // tilted 45 degrees about y before the stretch
    auto px = draw();
    save("nonuniform_scale", px);
    // The stretched plane's true normal is (-0.316, 0, -0.949): lit by 0.949 plus the 0.2 ambient.
    float light = 0.2f + 0.9487f;
    EXPECT_TRUE(isColour(at(px, 64, 64), {0.6f * light, 0.5f * light, 0.4f * light}, 2));
}

TEST_F(Drawing, BlendedObjectsDrawBackToFrontByViewDepth) {
    addCamera({0, 0, 0});
    // Nearer in view depth but farther from the eye: it must still go over the other one.
    facingPlane({3, 0, 5}, 0.8f, ShaderKind::ParticlesAlphaBlended, {1, 0, 0, 0.5f});
    facingPlane({0, 0, 5.5f}, 0.8f, ShaderKind::ParticlesAlphaBlended, {0, 0, 1, 0.5f});
    auto px = draw();
    save("blend_order", px);
    EXPECT_TRUE(isColour(at(px, 64, 64), {0.5f, 0, 0.25f}));
}

TEST_F(Drawing, TextShaderIgnoresDepthAndParticlesDoNotHideWhatIsBehind) {
    addCamera({0, 0, 0});
    addShape(PrimitiveType::Cube, {0, 0, 3}, ShaderKind::Unlit, kWhite);
    facingPlane({0, 0, 6}, 0.1f, ShaderKind::GuiText, {1, 0, 0, 1});  // behind the cube, drawn over it anyway
    facingPlane({-1, 0, 2}, 0.1f, ShaderKind::ParticlesAdditive, {0, 0, 1, 1});
    facingPlane({-1, 0, 2.2f}, 0.1f, ShaderKind::Unlit, {0, 1, 0, 1});  // behind the additive one
    auto px = draw();
    save("text_and_particles", px);
    EXPECT_TRUE(isColour(at(px, 64, 64), kRed));
    // The additive quad writes no depth and the opaque one is drawn first: green plus blue.
    EXPECT_TRUE(isColour(at(px, 64 - 35, 64), {0, 1, 1}));
}

TEST_F(Drawing, LinearFogByViewDepthAndSwallowedObjectsAreSkipped) {
    scene.renderSettings.fog = true;
    scene.renderSettings.fogColor = kBlue;
    scene.renderSettings.fogStartDistance = 0;
    scene.renderSettings.fogEndDistance = 100;
    GameObject cam = addCamera({0, 0, 0}, {0, 0, 0}, kBlue);
    GameObject cube = addShape(PrimitiveType::Cube, {0, 0, 50.5f}, ShaderKind::Unlit, kWhite);
    cube.setLocalScale(Vec3(10));
    auto px = draw();
    EXPECT_TRUE(isColour(at(px, 64, 64), {0.545f, 0.545f, 1}, 2));  // front face at depth 45.5

    cube.setPosition({0, 0, 150});
    px = draw();
    EXPECT_EQ(renderer().stats().objectsCulled, 1);
    EXPECT_TRUE(isColour(at(px, 64, 64), kBlue));
    // Against another background it must be drawn, in the fog's colour.
    cam.camera()->backgroundColor = kRed;
    px = draw();
    EXPECT_EQ(renderer().stats().objectsCulled, 0);
    EXPECT_TRUE(isColour(at(px, 64, 64), kBlue));
}

TEST_F(Drawing, DirectionalLightThrowsHardShadowsWhenAsked) {
    struct Case {
        LightShadows shadows;
        bool cast, receive, shadowed;
    };
    const Case cases[] = {{LightShadows::Hard, true, true, true},
                          {LightShadows::None, true, true, false},
                          {LightShadows::Hard, false, true, false},
                          {LightShadows::Hard, true, false, false}};
    for (const Case& c : cases) {
        Scene s;
        s.screenWidth = s.screenHeight = kSize;
        GameObject cam = s.create("camera");
        cam.addCamera().clearFlags = ClearFlags::SolidColor;
        cam.setPosition({0, 8, -6});
        cam.lookAt({0, 0, 0});
        GameObject l = s.create("light");
        l.setRotation(lookRotation({0.5f, -1, 0}));
        l.addLight().shadows = c.shadows;
        GameObject ground = s.createPrimitive(PrimitiveType::Plane);
        ground.material()->color = {0.5f, 0.5f, 0.5f};
        ground.renderer()->receiveShadows = c.receive;
        GameObject cube = s.createPrimitive(PrimitiveType::Cube);
        cube.setPosition({0, 1.5f, 0});
        cube.renderer()->castShadows = c.cast;
        renderer().render(s);
        auto px = renderer().readPixels(kSize, kSize);
        if (c.shadowed) save("shadow", px);
        Vec3 inShadow = s.worldToScreenPoint(cam, {0.75f, 0, 0});
        Vec3 inLight = s.worldToScreenPoint(cam, {-3, 0, 0});
        Color32 shade = at(px, int(inShadow.x), int(inShadow.y));
        Color32 lit = at(px, int(inLight.x), int(inLight.y));
        EXPECT_TRUE(isColour(lit, {0.547f, 0.547f, 0.547f}));  // 0.5 x (0.2 ambient + 0.894)
        if (c.shadowed)
            EXPECT_TRUE(isColour(shade, {0.1f, 0.1f, 0.1f}));  // ambient only
        else
            EXPECT_TRUE(isColour(shade, {0.547f, 0.547f, 0.547f}));
    }
}

TEST_F(Drawing, NormalMapIsLitFromTheCorrectSide) {
    // A map tilted 30 degrees towards +u (red) or +v (green), against the same surface without a map.
    const Color32 towardsU{191, 128, 238, 255}, towardsV{128, 191, 238, 255};
    struct Case {
        const char* what;
        PrimitiveType shape;
        Color32 map;
        Vec3 towardsLight;  ///< in screen terms; the light shines the opposite way, and away from the camera
        bool brighter;
    };
    // The plane's u runs right and v up; the cube's -z face runs u left and v down.
    const Case cases[] = {
        {"plane u, light right", PrimitiveType::Plane, towardsU, {1, 0, 0}, true},
        {"plane u, light left", PrimitiveType::Plane, towardsU, {-1, 0, 0}, false},
        {"plane v, light above", PrimitiveType::Plane, towardsV, {0, 1, 0}, true},
        {"plane v, light below", PrimitiveType::Plane, towardsV, {0, -1, 0}, false},
        {"cube u, light left", PrimitiveType::Cube, towardsU, {-1, 0, 0}, true},
        {"cube u, light right", PrimitiveType::Cube, towardsU, {1, 0, 0}, false},
        {"cube v, light below", PrimitiveType::Cube, towardsV, {0, -1, 0}, true},
        {"cube v, light above", PrimitiveType::Cube, towardsV, {0, 1, 0}, false},
    };
    addCamera({0, 0, 0});
    GameObject light = addLight({0, 0, 1});
    for (const Case& c : cases) {
        light.setRotation(lookRotation(-glm::normalize(c.towardsLight + Vec3(0, 0, -1))));
        GameObject o = c.shape == PrimitiveType::Plane
                           ? facingPlane({0, 0, 5}, 0.2f, ShaderKind::BumpedDiffuse, kWhite)
                           : addShape(PrimitiveType::Cube, {0, 0, 3}, ShaderKind::BumpedDiffuse, kWhite);
        o.material()->color = {0.6f, 0.6f, 0.6f};
        int flat = brightness(at(draw(), 64, 64));
        o.material()->bumpMap = solidTexture(c.map);
        auto px = draw();
        int bumped = brightness(at(px, 64, 64));
        EXPECT_EQ(bumped > flat + 30, c.brighter) << c.what << ": bumped " << bumped << ", flat " << flat;
        EXPECT_EQ(bumped < flat - 30, !c.brighter) << c.what << ": bumped " << bumped << ", flat " << flat;
        // Stretching the surface leaves the depth of its bumps alone.
        o.setLocalScale(o.localScale() * Vec3(3, 2, 0.5f));
        EXPECT_NEAR(brightness(at(draw(), 64, 64)), bumped, 4) << c.what << ", stretched";
        scene.destroy(o);
        scene.endFrame();
    }
}

TEST_F(Drawing, CameraChildStaysPixelSteadyFarFromTheOrigin) {
    // The HUD's geometry: 0.03 units tall behind a 6 degree lens.
    GameObject cam = addCamera({0, 0, 0});
    cam.camera()->fieldOfView = 6;
    cam.camera()->nearClipPlane = 0.01f;
    auto checker = std::make_shared<Texture>(8, 8);
    checker->filter = FilterMode::Point;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker->setPixel(x, y, (x + y) % 2 ? Color32{255, 255, 255, 255} : Color32{255, 0, 0, 255});
    GameObject hud = facingPlane({0, 0, 0}, 0.003f, ShaderKind::Unlit, kWhite);
    hud.material()->mainTexture = checker;
    hud.setParent(cam, false);
    hud.setLocalPosition({0.004f, 0.002f, 0.3f});
    hud.setLocalEulerAngles({-90, 0, 10});
    auto home = draw();
    save("hud_at_home", home);
    EXPECT_GT(brightness(at(home, 64, 64)), 200);
    for (Vec3 far : {Vec3(10000, 10000, 10000), Vec3(10000.0007f, -9999.9996f, 10000.0003f)}) {
        cam.setPosition(far);
        cam.setEulerAngles({10, 20, 0});
        auto away = draw();
        if (far.x == 10000) save("hud_far_away", away);
        int differing = 0;
        for (size_t i = 0; i < home.size(); ++i) differing += !(away[i] == home[i]);
        EXPECT_EQ(differing, 0) << "at " << far.x << "," << far.y << "," << far.z;
    }
}

TEST_F(Drawing, CubeFrontFaceShowsAPictureUprightAfterAHalfTurnAboutZ) {
    addCamera({0, 0, 0});
    auto picture = std::make_shared<Texture>(2, 2);  // blue bottom row, red top row
    picture->filter = FilterMode::Point;
    picture->setPixels({{0, 0, 255, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}});
    GameObject cube = addShape(PrimitiveType::Cube, {0, 0, 3}, ShaderKind::Unlit, kWhite);
    cube.material()->mainTexture = picture;
    auto plain = draw();
    EXPECT_TRUE(isColour(at(plain, 64, 80), kBlue));
    cube.setEulerAngles({0, 0, 180});
    auto turned = draw();
    save("cube_front_turned", turned);
    EXPECT_TRUE(isColour(at(turned, 64, 80), kRed));
    EXPECT_TRUE(isColour(at(turned, 64, 48), kBlue));
}

TEST_F(Drawing, SphereAndPlaneShowPicturesUnmirrored) {
    // Four columns: u below 0.5 green, above blue; v below 0.5 of the plane red, above white.
    auto columns = std::make_shared<Texture>(4, 2);
    columns->filter = FilterMode::Point;
    const Color32 g{0, 255, 0, 255}, b{0, 0, 255, 255};
    columns->setPixels({g, g, b, b, g, g, b, b});
    addCamera({0, 0, 0});
    GameObject sphere = addShape(PrimitiveType::Sphere, {0, 0, 2}, ShaderKind::Unlit, kWhite);
    sphere.material()->mainTexture = columns;
    auto px = draw();
    save("sphere_columns", px);
    EXPECT_TRUE(isColour(at(px, 54, 64), kGreen));  // u grows to the right, seen from outside
    EXPECT_TRUE(isColour(at(px, 74, 64), kBlue));
    scene.destroy(sphere);
    scene.endFrame();

    auto rows = std::make_shared<Texture>(2, 2);
    rows->filter = FilterMode::Point;
    rows->setPixels({{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}});
    GameObject cam = scene.find("camera");
    cam.setPosition({0, 10, 0});
    cam.setEulerAngles({90, 0, 0});  // looking down with +z up the screen
    GameObject plane = addShape(PrimitiveType::Plane, {0, 0, 0}, ShaderKind::Unlit, kWhite);
    plane.material()->mainTexture = columns;
    px = draw();
    EXPECT_TRUE(isColour(at(px, 54, 64), kGreen));
    EXPECT_TRUE(isColour(at(px, 74, 64), kBlue));
    plane.material()->mainTexture = rows;
    px = draw();
    EXPECT_TRUE(isColour(at(px, 64, 54), kRed));
    EXPECT_TRUE(isColour(at(px, 64, 74), kWhite));
}

TEST_F(Drawing, APictureWithoutItsUnseenLevelsDrawsSmallExactlyAsWithThem) {
    addCamera({0, 0, 0});
    GameObject cube = addShape(PrimitiveType::Cube, {0, 0, 3}, ShaderKind::Unlit, kWhite);
    auto drawn = [&](int unseenLevels, float distance) {
        auto picture = std::make_shared<Texture>(64, 64);
        std::vector<Color32> noise(64 * 64);
        for (size_t i = 0; i < noise.size(); ++i)
            noise[i] = {uint8_t(i * 37 % 251), uint8_t(i * 91 % 241), uint8_t(i * 13 % 239), 255};
        picture->setPixels(std::move(noise));
        picture->mipmaps = true;
        picture->unseenLevels = unseenLevels;
        cube.material()->mainTexture = picture;
        cube.setPosition({0, 0, distance});
        return draw();
    };
    auto differing = [](const std::vector<Color32>& a, const std::vector<Color32>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += !(a[i] == b[i]);
        return n;
    };
    // Far, the face is a few pixels wide and samples the small levels alone; near, it is wider than the picture.
    EXPECT_EQ(differing(drawn(0, 12), drawn(1, 12)), 0);
    EXPECT_EQ(differing(drawn(0, 12), drawn(2, 12)), 0);
    EXPECT_GT(differing(drawn(0, 1.2f), drawn(1, 1.2f)), 1000);
}

TEST_F(Drawing, ChangedMeshesAndTexturesReachTheScreenAtTheNextDraw) {
    addCamera({0, 0, 0});
    GameObject cube = addShape(PrimitiveType::Cube, {0, 0, 3}, ShaderKind::Unlit, kWhite);
    auto texture = solidTexture({255, 0, 0, 255}, 2);
    cube.material()->mainTexture = texture;
    EXPECT_TRUE(isColour(at(draw(), 64, 64), kRed));
    texture->setPixels(std::vector<Color32>(4, Color32{0, 255, 0, 255}));
    EXPECT_TRUE(isColour(at(draw(), 64, 64), kGreen));
    texture->setPixel(0, 0, {0, 0, 255, 255});  // no longer one colour: sampled again
    texture->filter = FilterMode::Point;
    auto px = draw();
    EXPECT_TRUE(isColour(at(px, 64, 64), kGreen) || isColour(at(px, 64, 64), kBlue));
    EXPECT_FALSE(isColour(at(px, 64, 64), {0, 0.5f, 0.5f}, 20));  // point sampling: no blend of the two

    Mesh* own = cube.mesh();  // a private copy, moved aside
    std::vector<Vec3> moved = own->vertices();
    for (Vec3& p : moved) p.x += 2;
    own->setVertices(moved);
    own->recalculateBounds();
    px = draw();
    EXPECT_TRUE(isColour(at(px, 64, 64), {0, 0, 0}));
}

TEST_F(Drawing, ATextureNothingReadsFreesItsPixelsAtUploadAndARedGreenOneReadsFullBlueAndAlpha) {
    addCamera({0, 0, 0});
    GameObject cube = addShape(PrimitiveType::Cube, {0, 0, 3}, ShaderKind::Unlit, kWhite);
    auto texture = solidTexture({255, 0, 0, 255}, 2);
    texture->readable = false;
    cube.material()->mainTexture = texture;
    EXPECT_TRUE(isColour(at(draw(), 64, 64), kRed));
    EXPECT_TRUE(texture->released());
    EXPECT_EQ(texture->width(), 2);
    EXPECT_TRUE(isColour(at(draw(), 64, 64), kRed));  // the GPU copy stays the picture
    EXPECT_THROW(texture->setPixel(0, 0, {}), std::logic_error);
    texture->setPixels(std::vector<Color32>(4, Color32{0, 255, 0, 255}));
    EXPECT_TRUE(isColour(at(draw(), 64, 64), kGreen));
    EXPECT_TRUE(texture->released());

    // A picture made only when first drawn: made once, shown, and made again only for new pixels.
    int made = 0;
    auto later = std::make_shared<Texture>(2, 2, [&made] {
        ++made;
        return std::vector<Color32>(4, Color32{0, 0, 255, 255});
    });
    later->readable = false;
    EXPECT_TRUE(later->pending());
    auto material = std::make_shared<Material>(ShaderKind::Unlit);  // new: readied, its picture made on a thread
    material->mainTexture = later;
    cube.setSharedMaterial(material);
    EXPECT_TRUE(isColour(at(draw(), 64, 64), kBlue));
    EXPECT_TRUE(isColour(at(draw(), 64, 64), kBlue));
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(later->released());

    // A picture made a band of rows at a time as it goes up, never held whole: each row is made once, in order.
    std::vector<std::pair<int, int>> bands;
    auto rows =
        std::make_shared<Texture>(1024, 600, RowSource([&bands](int first, int n, Color32* out, RowUse) {
                                      bands.push_back({first, n});
                                      for (int y = first; y < first + n; ++y)
                                          std::fill_n(out + size_t(y - first) * 1024, 1024,
                                                      y < 250 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
                                  }));
    rows->readable = false;
    cube.material()->mainTexture = rows;
    EXPECT_TRUE(isColour(at(draw(), 64, 64), kBlue));  // the face's middle shows row 300
    EXPECT_TRUE(rows->released());
    EXPECT_FALSE(rows->rowSource());  // let go with what it kept: nothing reads the picture back
    ASSERT_GT(bands.size(), 1u);
    for (size_t i = 0; i < bands.size(); ++i)
        EXPECT_EQ(bands[i].first, i == 0 ? 0 : bands[i - 1].first + bands[i - 1].second);
    EXPECT_EQ(bands.back().first + bands.back().second, 600);

    // Blue and alpha differ from pixel to pixel, and from 255: on the GPU only red and green are kept.
    for (bool sampled : {false, true}) {
        auto normals = std::make_shared<Texture>(
            2, 2, std::vector<Color32>{{200, 90, 17, 3}, {200, 90, 80, 9}, {200, 90, 0, 0}, {200, 90, 255, 255}});
        if (sampled) normals->setPixel(1, 1, {200, 91, 255, 255});  // not one colour: the texture is sampled
        normals->channels = GpuChannels::RG;
        cube.material()->mainTexture = normals;
        EXPECT_TRUE(isColour(at(draw(), 64, 64), {200 / 255.0f, 90 / 255.0f, 1}));
    }
}

TEST_F(Drawing, EveryFrameStartsFromBlackAndCamerasKeepToTheirRectangles) {
    GameObject full = addCamera({0, 0, 0}, {0, 0, 0}, kRed);
    draw();
    full.camera()->enabled = false;
    GameObject corner = addCamera({0, 0, 0}, {0, 0, 0}, kGreen);
    corner.camera()->pixelRect = Rect{64, 64, 64, 64};
    GameObject overlay = addCamera({0, 0, 0});
    overlay.camera()->clearFlags = ClearFlags::Nothing;
    overlay.camera()->depth = 1;
    auto px = draw();
    save("camera_rectangles", px);
    EXPECT_TRUE(isColour(at(px, 10, 10), {0, 0, 0}));  // nothing stale from the red frame
    EXPECT_TRUE(isColour(at(px, 100, 100), kGreen));

    // Cameras draw in increasing depth: the deeper one's clear covers the other.
    corner.camera()->pixelRect.reset();
    corner.camera()->depth = 2;
    EXPECT_TRUE(isColour(at(draw(), 10, 10), kGreen));
    corner.camera()->depth = -1;
    overlay.camera()->clearFlags = ClearFlags::SolidColor;
    overlay.camera()->backgroundColor = kYellow;
    EXPECT_TRUE(isColour(at(draw(), 10, 10), kYellow));
    corner.camera()->enabled = overlay.camera()->enabled = false;

    // A drawing surface smaller than the window leaves the rest black too.
    scene.screenWidth = scene.screenHeight = 32;
    full.camera()->enabled = true;
    px = draw();
    EXPECT_TRUE(isColour(at(px, 10, 10), kRed));
    EXPECT_TRUE(isColour(at(px, 100, 10), {0, 0, 0}));
}

TEST_F(Drawing, RenderTextureTakesACameraAndBlitsToTheWindow) {
    GameObject cam = addCamera({0, 0, 0}, {0, 0, 0}, kBlue);
    auto target = std::make_shared<RenderTexture>(32, 32);
    cam.camera()->targetTexture = target;
    addShape(PrimitiveType::Cube, {0, 0, 3}, ShaderKind::Unlit, kYellow);
    auto px = draw();
    EXPECT_TRUE(isColour(at(px, 64, 64), {0, 0, 0}));  // the window saw no camera
    renderer().blit(*target);
    px = renderer().readPixels(kSize, kSize);
    EXPECT_TRUE(isColour(at(px, 64, 64), kYellow));
    EXPECT_TRUE(isColour(at(px, 2, 2), kBlue));
}

// A material made during a frame is drawn once at the next, so that the driver builds its shader state before any
// object shows it; that draw touches no pixel and counts as no draw.
TEST_F(Drawing, NewMaterialsAreReadiedWithoutAPixelOrADrawCall) {
    addCamera({0, 0, 0}, {0, 0, 0}, kRed);
    addLight({0, 0, 1}, LightShadows::Hard);
    addShape(PrimitiveType::Cube, {0, 0, 3}, ShaderKind::Standard, kYellow);
    const auto before = draw();
    const int draws = renderer().stats().drawCalls;

    auto picture = std::make_shared<Texture>(
        2, 2, std::vector<Color32>{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}});
    auto bumps = std::make_shared<Texture>(2, 2, std::vector<Color32>(4, {200, 90, 255, 255}));
    std::vector<MaterialPtr> made;
    for (int kind = 0; kind <= int(ShaderKind::GuiText); ++kind) {
        for (bool textured : {false, true}) {
            auto m = std::make_shared<Material>(ShaderKind(kind));
            m->color = kGreen;
            if (textured) m->mainTexture = picture, m->bumpMap = bumps;
            made.push_back(m);
        }
    }
    // A camera that clears nothing draws the same cube again: the window must show just the first frame.
    GameObject overlay = addCamera({0, 0, 0});
    overlay.camera()->clearFlags = ClearFlags::Nothing;
    renderer().renderCamera(scene, overlay, nullptr);
    const auto after = renderer().readPixels(kSize, kSize);
    EXPECT_EQ(renderer().stats().drawCalls, draws);
    EXPECT_TRUE(after == before) << "ready() drew into the window";
}

// Programs are linked at their first use, often in mid-game: every variant the renderer may ask for must link.
TEST_F(Drawing, EveryShaderVariantCompilesAndLinks) {
    for (const ShaderVariant& v : allVariants()) {
        Program p;
        EXPECT_NO_THROW(p = buildProgram(v)) << "variant " << v.index();
        EXPECT_NE(p.id, 0u) << "variant " << v.index();
        glDeleteProgram(p.id);
    }
}

TEST_F(Drawing, MissingMeshDataHasDefaultsAndZeroScaleDrawsNothing) {
    addCamera({0, 0, 0});
    addLight({0, 0, 1});
    auto quad = std::make_shared<Mesh>();  // no normals, no UVs
    quad->setVertices({{-1, -1, 3}, {-1, 1, 3}, {1, 1, 3}, {1, -1, 3}});
    quad->setTriangles({0, 1, 2, 0, 2, 3});
    quad->recalculateBounds();
    auto texture = std::make_shared<Texture>(2, 2);
    texture->filter = FilterMode::Point;
    texture->setPixels({{0, 200, 0, 255}, {200, 0, 0, 255}, {200, 0, 0, 255}, {200, 0, 0, 255}});
    GameObject o = scene.create("quad");
    o.setSharedMesh(quad);
    o.setSharedMaterial(std::make_shared<Material>(ShaderKind::Standard));
    o.material()->mainTexture = texture;
    auto px = draw();
    // Samples (0, 0), the green texel, and faces -z: lit fully by a light shining along +z.
    EXPECT_TRUE(isColour(at(px, 64, 64), {0, 200 / 255.0f * 1.2f, 0}));
    o.setLocalScale({1, 0, 1});
    px = draw();
    EXPECT_TRUE(isColour(at(px, 64, 64), {0, 0, 0}));
    EXPECT_EQ(renderer().stats().drawCalls, 0);
}

TEST_F(Drawing, ObjectsOutsideTheViewOrItsLayersAreLeftOut) {
    GameObject cam = addCamera({0, 0, 0});
    for (int i = 0; i < 50; ++i) addShape(PrimitiveType::Cube, {float(i), 0, -10}, ShaderKind::Standard, kWhite);
    addShape(PrimitiveType::Cube, {0, 0, 10}, ShaderKind::Standard, kWhite);
    draw();
    EXPECT_EQ(renderer().stats().objectsCulled, 50);
    EXPECT_EQ(renderer().stats().drawCalls, 1);
    EXPECT_EQ(renderer().stats().triangles, 2);  // the one face turned to the eye
    {
        // A second camera looks back, in a corner: each camera draws what it sees of what the other leaves out,
        // and an object that neither sees counts once for each camera.
        GameObject back = addCamera({0, 0, 0}, {0, 180, 0});
        back.camera()->pixelRect = Rect{0, 0, 64, 64};
        back.camera()->depth = 1;
        auto px = draw();
        EXPECT_GT(brightness(at(px, 32, 32)), 100);            // the cube at x 0 behind the first camera
        EXPECT_EQ(renderer().stats().drawCalls, 1 + 7);        // each cube has a material of its own
        EXPECT_EQ(renderer().stats().objectsCulled, 50 + 44);  // the back camera sees the cubes at x 0 to 6
        scene.destroy(back);
        scene.endFrame();
    }
    cam.camera()->cullingMask = ~(1u << 5);
    scene.find("Cube").setLayer(5);
    for (GameObject o : scene.roots())
        if (o.renderer() && o.position().z > 0) o.setLayer(5);
    draw();
    EXPECT_EQ(renderer().stats().drawCalls, 0);
}

TEST_F(Drawing, ObjectsSharingMeshAndMaterialAreDrawnByOneCallEachInItsPlace) {
    addCamera({0, 0, 0});
    addLight({0, 0, 1});
    auto column = [](float x) { return int(std::lround((0.5f + x / 10 / std::tan(30 * kDegToRad) / 2) * kSize)); };
    GameObject first = addShape(PrimitiveType::Cube, {1, 0, 10}, ShaderKind::Standard, kWhite);
    for (float x : {2.5f, 4.0f}) scene.instantiate(first).setPosition({x, 0, 10});
    // Mirrored, it turns its winding over and is drawn by a call of its own, still showing its outside.
    GameObject mirrored = scene.instantiate(first);
    mirrored.setPosition({2.5f, 2.5f, 10});
    mirrored.setLocalScale({-1, 1, 1});
    auto px = draw();
    save("shared_draws", px);
    EXPECT_EQ(renderer().stats().drawCalls, 2);
    // Each shows its front and its side to the eye, the raised one its bottom as well; the rest is left out.
    EXPECT_EQ(renderer().stats().triangles, 3 * 4 + 6);
    const int y = kSize / 2;
    for (float x : {1.0f, 2.5f, 4.0f}) EXPECT_GT(brightness(at(px, column(x), y)), 600) << "cube at x " << x;
    EXPECT_EQ(brightness(at(px, column(1.75f), y)), 0) << "the gap between two cubes";
    EXPECT_GT(brightness(at(px, column(2.5f), int(std::lround((0.5f + 0.125f / std::tan(30 * kDegToRad)) * kSize)))),
              600)
        << "the mirrored cube";
}

TEST_F(Drawing, ABatchSentInFlushesDrawsWhatItsObjectsDrawnOneByOneDraw) {
    // Seen from off a corner in a parallel view, each cube shows three faces: 48 x 48 cubes make 13,824
    // triangles, which a driver that draws on the CPU gets in four flushes, each ending within the one batch.
    GameObject cam = addCamera({0, 0, 0}, {20, -30, 0});
    cam.camera()->orthographic = true;
    cam.camera()->orthographicSize = 64;  // a pixel to a unit
    addLight({0.3f, -1, 0.6f});
    constexpr int kSide = 48;
    auto shared = std::make_shared<Material>(ShaderKind::Standard);
    std::vector<GameObject> cubes;
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            GameObject o = scene.createPrimitive(PrimitiveType::Cube);
            const float x = (float(i) - kSide / 2) * 2.5f, y = (float(j) - kSide / 2) * 2.5f;
            o.setPosition(cam.position() + cam.forward() * 50.0f + cam.right() * x + cam.up() * y);
            o.setSharedMaterial(shared);
            cubes.push_back(o);
        }
    const auto together = draw();
    const RenderStats batched = renderer().stats();
    const std::string driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    EXPECT_EQ(batched.drawCalls, driver.starts_with("llvmpipe") ? 4 : 1) << driver;
    EXPECT_EQ(batched.triangles, kSide * kSide * 6);
    // With a material each, every cube is a draw of its own.
    for (GameObject o : cubes) o.setSharedMaterial(std::make_shared<Material>(*shared));
    const auto apart = draw();
    EXPECT_EQ(renderer().stats().drawCalls, kSide * kSide);
    EXPECT_EQ(renderer().stats().triangles, batched.triangles);
    EXPECT_TRUE(together == apart);
    int lit = 0;
    for (Color32 c : together) lit += brightness(c) > 0;
    EXPECT_GT(lit, kSide * kSide * 2);
    save("batch_in_flushes", together);
}

TEST_F(Drawing, FacesTurnedAwayFromTheEyeAreLeftOutAsCullingWouldLeaveThem) {
    GameObject cam = addCamera({0, 0, 0}, {20, -30, 0});
    addLight({0.3f, -1, 0.6f});
    GameObject cube = addShape(PrimitiveType::Cube, {0, 0, 0}, ShaderKind::Standard, kWhite);
    cube.setPosition(cam.position() + cam.forward() * 6.0f);
    auto px = draw();
    EXPECT_EQ(renderer().stats().triangles, 6);  // three faces seen from off a corner
    int lit = 0;
    for (Color32 c : px) lit += brightness(c) > 0;
    EXPECT_GT(lit, 200);
    // From inside, every face is turned away: culling would show nothing, and nothing is drawn.
    cube.setPosition(cam.position());
    cube.setLocalScale(Vec3(4));
    px = draw();
    EXPECT_EQ(renderer().stats().drawCalls, 0);
    EXPECT_EQ(brightness(at(px, kSize / 2, kSize / 2)), 0);
    // A round mesh has too many faces to group: its triangles are told one by one, and about half face the eye.
    cube.setLocalScale(Vec3(1));
    cube.setSharedMesh(scene.primitiveMesh(PrimitiveType::Sphere));
    cube.setPosition(cam.position() + cam.forward() * 6.0f);
    px = draw();
    EXPECT_GT(renderer().stats().triangles, 300);
    EXPECT_LT(renderer().stats().triangles, 450);
    EXPECT_GT(brightness(at(px, kSize / 2, kSize / 2)), 0);
    cube.setSharedMesh(scene.primitiveMesh(PrimitiveType::Cube));
    // A parallel projection sees the same three faces of the cube.
    cam.camera()->orthographic = true;
    cube.setLocalScale(Vec3(1));
    cube.setPosition(cam.position() + cam.forward() * 6.0f);
    draw();
    EXPECT_EQ(renderer().stats().triangles, 6);
}

TEST_F(Drawing, BlendedObjectsOfOneMaterialKeepTheirOrderAroundAnother) {
    addCamera({0, 0, 0});
    GameObject far = facingPlane({0, 0, 6}, 0.8f, ShaderKind::ParticlesAlphaBlended, {1, 0, 0, 0.5f});
    facingPlane({0, 0, 5.5f}, 0.8f, ShaderKind::ParticlesAlphaBlended, {0, 0, 1, 0.5f});
    GameObject nearer = scene.instantiate(far);
    nearer.setPosition({0, 0, 5});
    auto px = draw();
    EXPECT_EQ(renderer().stats().drawCalls, 3);
    // Red over blue over red: 0.5 red + 0.25 blue + 0.125 red.
    EXPECT_TRUE(isColour(at(px, 64, 64), {0.625f, 0, 0.25f}));
}

}  // namespace
}  // namespace mg
