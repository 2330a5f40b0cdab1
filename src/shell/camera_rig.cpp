/*
 * Builds the cameras, the light and the backdrop box, then decides frame by frame whether and how
 * they draw. onestartstuff() makes the objects and restartstuff() fills in their defaults, so they
 * must run in that order. From then on setrender() picks drawing or idling and ends in dorender(),
 * which has beforerender() work out the view and then fills the render texture if there is one.
 * onemoreframe carries a wish to draw from one frame into the next.
 */
#include "shell/camera_rig.h"

#include "platform/log.h"
#include "shell/banner.h"
#include "shell/debug_line.h"
#include "shell/url_text.h"
#include "shell/zvg.h"

#include <glm/gtx/string_cast.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mg {

namespace {

/// Background of the main camera after each switch, until the game sets its own.
constexpr Color kResetBackground{1, 0, 0, 1};
/// Light direction after each switch, Euler degrees.
constexpr Vec3 kResetLight{50, -30, 0};
/// Frame rate asked for while drawing.
constexpr int kActiveFrameRate = 60;

float radians(float degrees) { return degrees * kDegToRad; }
float degrees(float radians) { return radians * kRadToDeg; }

}  // namespace

CameraRig::CameraRig(Scene& scene, const BannerGeometry& banner, ZvDebug& zvdebug)
    : scene_(scene), banner_(banner), zvdebug_(zvdebug) {}

void CameraRig::onestartstuff(const std::function<void()>& deleteall) {
    deleteall();
    // Collected first and stripped afterwards, so that the scene is not changed while forEach()
    // walks it.
    std::vector<GameObject> cameras;
    scene_.forEach([&](GameObject o) {
        if (o.camera()) cameras.push_back(o);
    });
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) it->removeCamera();

    mcamo = scene_.create("MainCamera");
    guicamo = scene_.create("GUICamera");
    guicamo.setParent(mcamo, false);
    guicamo.setLocalPosition({0, 0, 0});
    guicamo.setLocalRotation({1, 0, 0, 0});
    guicamo.setLocalScale({1, 1, 1});

    if (!ZVHORIZON) {
        // Both boxes share this one material, so the colour that beforerender() writes once
        // reaches both.
        auto backdrop = std::make_shared<Material>(ShaderKind::Unlit);
        backdrop->name = "horizon";
        ZVHORIZON = scene_.createPrimitive(PrimitiveType::Cube);
        ZVHORIZON.setName("zvhorizon");
        for (Collider& c : ZVHORIZON.colliders()) c.enabled = false;
        ZVHORIZON.setSharedMaterial(backdrop);
        GameObject inner = scene_.createPrimitive(PrimitiveType::Cube);
        inner.setName("zvhorizon inner");
        for (Collider& c : inner.colliders()) c.enabled = false;
        inner.setSharedMaterial(backdrop);
        // Half as wide as its parent and twice as deep, which puts its front face nearer the
        // camera: with the far plane at 100 it stands at 99.8, the outer one at 99.85.
        inner.setLocalScale({0.5f, 0.5f, 2});
        inner.setParent(ZVHORIZON, true);
        ZVHORIZON.setParent(mcamo, true);
    }

    Camera& main = mcamo.addCamera();
    Camera& gui = guicamo.addCamera();
    // With a render texture the picture comes from the rendertexture callback in dorender(), so
    // the cameras do not draw by themselves.
    if (myrtexture) main.enabled = gui.enabled = false;
    mcamo.setTag("MainCamera");
    main.clearFlags = ClearFlags::SolidColor;
    main.depth = 1;
    gui.depth = 2;
    mcamo.setAudioListener(true);
    if (wtf1) main.clearFlags = ClearFlags::Depth;
    gui.clearFlags = ClearFlags::Depth;
    gui.cullingMask = kHudMask;

    plighto = scene_.create("Directional Light");
    plighto.addLight();
}

void CameraRig::restartstuff() {
    zvdebug_("restartstuff()");
    originalORT = 5;
    originalFOV = 60;
    // Below the floor of 1 that beforerender() sets, so the first field of view taken from lookat
    // after a switch counts as a change and is logged.
    lastFOV = 0;
    lookat = Vec3(0);

    RenderSettings& render = scene_.renderSettings;
    render.ambientIntensity = 1;
    render.ambientLight = Color(0.5f, 0.5f, 0.5f, 1);
    render.fog = false;

    Camera& main = mcam();
    main.backgroundColor = kResetBackground;
    main.farClipPlane = 100;
    main.nearClipPlane = 0.5f;
    main.orthographic = false;
    mcamo.setPosition({0, 0, -30});
    mcamo.setEulerAngles({0, 0, 0});
    main.fieldOfView = 60;

    scene_.display.qualityLevel = 2;
    scene_.display.antiAliasing = 0;

    lightq = eulerToQuat(kResetLight);
    plighto.setRotation(lightq);
}

// Runs on drawn and idle frames alike, from dorender(). The steps build on each other: the field
// of view feeds the projection, and the projection sizes the backdrop.
void CameraRig::beforerender() {
    const float W = float(scene_.screenWidth), H = float(scene_.screenHeight);
    Camera& main = mcam();
    Camera& gui = guicam();

    // 1. The pixel rectangle beside the banner strip.
    Rect r{0, 0, scrwidth, scrheight};
    // The rectangle starts at the bottom left, so a strip at the bottom pushes the view up: with H
    // 2000 and scrheight 1800 it begins at y 120 + 80 = 200. A strip at the top needs no shift.
    if (banner_.bannerinscreen)
        r = {0, 0, W, H};
    else if (banner_.adsonbottom && !banner_.adsontop)
        r = {0, H - scrheight, scrwidth, scrheight};
    mcamrect = r;
    if (!(r == lmcamrect)) {
        lmcamrect = r;
        main.pixelRect = gui.pixelRect = r;
        bool strip = (banner_.adsontop || banner_.adsonbottom) && !banner_.bannerinscreen;
        zvdebug_.f("mcamrect changed bannerheight:{}...{}", floattext(banner_.bannerheight), strip ? "ccam" : "noccam");
    }

    // 2. The field of view.
    float F = originalFOV;
    // lookat.x and lookat.y are the width and height to keep in view at distance lookat.z, and the
    // larger need wins. On a 1000 x 2000 view without gui_hor, (4, 4, 10) gives half angles of
    // 21.8 and 14.9 degrees, so F is about 43.6.
    if (lookat.z > 0) {
        float a = scrheight / scrwidth;
        float kx = gui_hor ? 0.75f : 1.0f, ky = gui_hor ? 1.0f : 0.75f;
        float thetax = std::atan(a * lookat.x * 0.5f / lookat.z) / kx;
        float thetay = std::atan(lookat.y * 0.5f / lookat.z / ky);
        F = std::max(1.0f, 2 * degrees(std::max(thetax, thetay)));
        if (F != lastFOV)
            zvdebug_.f("change FOV from {} to {} lookat:{}", floattext(lastFOV), floattext(F), glm::to_string(lookat));
        lastFOV = F;
    } else if (scrwidth < scrheight) {
        // On an upright view originalFOV spans the width instead of the height. For 1080 x 1920
        // the ratio is 1.78, which turns 60 degrees into about 91.5 and an orthographic size of 5
        // into 8.9.
        float ratio = scrheight / scrwidth;
        F = 2 * degrees(std::atan(ratio * std::tan(radians(originalFOV) / 2)));
        main.orthographicSize = gui.orthographicSize = ratio * originalORT;
    } else {
        main.orthographicSize = gui.orthographicSize = originalORT;
    }
    main.fieldOfView = gui.fieldOfView = F;

    // 3. A banner over a full-screen view: widen it and move the projection centre off the strip.
    main.customProjection.reset();
    // Cleared every frame, so that no shifted projection outlives the banner mode that needed it.
    gui.customProjection.reset();
    if (banner_.bannerinscreen) {
        // s is the share of the height left free by the strip. With 1800 of 2000 pixels s is 0.9
        // and k is 0.1: 60 degrees widen to about 65.4, so the original view fits the free part,
        // whose centre lies 0.1 off the middle in clip units (-1 to 1).
        float s = scrheight / H;
        float k = 1 - s;
        main.fieldOfView = gui.fieldOfView = 2 * degrees(std::atan(std::tan(radians(F) / 2) / s));
        Mat4 P = scene_.defaultProjectionMatrix(mcamo);
        if (banner_.adsontop) P[2][1] += k;  // row 1, column 2: the vertical offset of the centre
        if (banner_.adsonbottom) P[2][1] -= k;
        main.customProjection = P;
        Mat4 Pgui = P;
        // Only the two scale terms change; the offset in P[2][1] stays, so the HUD grows around
        // the same shifted centre as the world.
        Pgui[0][0] *= zvg::HUDSCALE;
        Pgui[1][1] *= zvg::HUDSCALE;
        gui.customProjection = Pgui;
    }

    // 4. The horizon box just inside the far plane, wearing the background colour.
    if (ZVHORIZON) {
        // Read after step 3, so that a custom projection counts. In a centred perspective view the
        // outer box covers the picture when P[0][0] * P[1][1] is at least about 1/2, the inner one
        // from about 1; hence the test below before the outer one is hidden.
        Mat4 P = scene_.projectionMatrix(mcamo);
        float far = main.farClipPlane;
        HORDIST = far;
        ZVHORIZON.setLocalPosition({0, 0, far - far / 1000});
        ZVHORIZON.setLocalScale({4 * far * P[1][1], 4 * far * P[0][0], far / 1000});
        if (MeshRenderer* renderer = ZVHORIZON.renderer(); renderer && renderer->material) {
            renderer->material->color = main.backgroundColor;
            // The inner box lies in front of this one: where it fills the view, this one would only be hidden
            // behind it, at the cost of one more full-screen pass for the rasteriser.
            GameObject inner = ZVHORIZON.childCount() > 0 ? ZVHORIZON.child(0) : GameObject();
            // (A render texture may be drawn under a projection of its own shape, so there both stay.)
            renderer->enabled = myrtexture || !(inner && fillsView(inner, P));
        }
    }
}

// Projects the corners of the face and checks that their bounding rectangle covers the whole clip
// range. That rectangle equals the face only while the box is lined up with the camera's axes, as
// the backdrop is.
bool CameraRig::fillsView(GameObject box, const Mat4& projection) const {
    // The box's face towards the camera, the camera's view axis being the object's z; the view flips z for the
    // projection.
    const Mat4 toCamera = mcamo.worldToLocal() * box.localToWorld();
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 4; ++i) {
        // The two low bits of i pick the corner: i = 1 gives (0.5, -0.5), i = 2 gives (-0.5, 0.5).
        const Vec3 p = Vec3(toCamera * Vec4(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, -0.5f, 1));
        const Vec4 clip = projection * Vec4(p.x, p.y, -p.z, 1);
        // A corner level with the camera or behind it cannot be divided by w; answering false
        // merely keeps the outer box drawn.
        if (clip.w <= 0) return false;
        lo = glm::min(lo, Vec2(clip) / clip.w);
        hi = glm::max(hi, Vec2(clip) / clip.w);
    }
    return lo.x <= -1 && lo.y <= -1 && hi.x >= 1 && hi.y >= 1;
}

// The flag is used up first and set again while the deadline lies ahead, so one frame follows the
// deadline. With happenstuff at 10, a frame at 9.99 draws and sets the flag, one at 10.01 draws
// because of it, and the next may idle.
void CameraRig::setrender(const DrawRequest& request, double now, const std::function<void()>& maybeclean) {
    bool drawing = false;
    if (onemoreframe) {
        onemoreframe = false;
        drawing = true;
    }
    if (now < request.happenstuff) {
        onemoreframe = true;
        drawing = true;
    }
    int d = request.dbg_alwaysupdatescreen || drawing ? 1 : 0;
    // The settings below are written only when drawing turns to idling or back, not on each frame.
    if (d != otq) {
        zvdebug_.f("TQ change {} to {}", otq, d);
        otq = d;
        Camera& main = mcam();
        Camera& gui = guicam();
        Camera* clear = ccam();
        main.clearFlags = gui.clearFlags = ClearFlags::Depth;
        if (myrtexture) {
            // Zero makes runWindowLoop() fall back to kDefaultFrameRate, and the sync count of 1
            // makes it wait for the display's refresh.
            scene_.display.targetFrameRate = 0;
            scene_.display.vSyncCount = 1;
            main.cullingMask = kWorldMask;
            gui.cullingMask = kHudMask;
        } else if (d == 1) {
            scene_.display.targetFrameRate = kActiveFrameRate;
            scene_.display.vSyncCount = 0;
            main.cullingMask = kWorldMask;
            gui.cullingMask = kHudMask;
            if (clear) {
                clear->cullingMask = 0;
                clear->clearFlags = ClearFlags::SolidColor;
            }
        } else {
            // Idle cameras stay enabled but see no layer, and no colour is cleared.
            main.cullingMask = gui.cullingMask = 0;
            if (clear) {
                clear->cullingMask = 0;
                clear->clearFlags = ClearFlags::Nothing;
            }
            // Called once per change to idling, and not at all with a render texture.
            maybeclean();
        }
    }
    drawthisframe_ = d == 1 && !myrtexture;
    dorender(request.dbg_alwaysupdatescreen, drawing);
}

void CameraRig::dorender(bool alwaysupdate, bool requested) {
    beforerender();
    if (alwaysupdate) onemoreframe = true;
    // A request that this frame's setrender took counts too, so that the texture path draws it.
    requested = requested || onemoreframe;
    if (!myrtexture) return;
    int W = scene_.screenWidth, H = scene_.screenHeight;
    if (myrtexture->width() != W || myrtexture->height() != H) {
        zvdebug_.log().debug("changing myrtexture from {}x{} to {}x{}", myrtexture->width(), myrtexture->height(), W,
                             H);
        myrtexture = std::make_shared<RenderTexture>(W, H, 24);
    }
    // After the last request two more frames are drawn: the counter stands at 2, falls to 1 and
    // then 0, and drawing stops. The refill comes after the countdown, so each requested frame
    // leaves the full 2.
    if (requested || oneframefortheroad > 0) {
        ++rendcnt;
        if (rendertexture) rendertexture(mcamo, guicamo, *myrtexture);
        if (oneframefortheroad > 0) --oneframefortheroad;
    }
    if (requested) oneframefortheroad = 2;
}

// Extends the drawing time but never shortens it: at now 10 a wish for 1 second leaves a deadline
// of 12 alone. The flag gives one frame even for 0 seconds.
void CameraRig::happenmore(DrawRequest& request, double now, double seconds) {
    onemoreframe = true;
    request.happenstuff = std::max(request.happenstuff, now + seconds);
}

// Compares inches rather than pixels, so a new density alone also counts as a change. 1080 x 2340
// at 400 dpi is 2.7 x 5.85 inches, a diagonal of 6.44 and no tablet; 1600 x 2560 at 320 dpi gives
// 9.43, a tablet.
void CameraRig::checkdim(ScreenCheck& check) const {
    float dpi = scene_.screenDpi > 0 ? scene_.screenDpi : 160;
    float w = float(scene_.screenWidth) / dpi, h = float(scene_.screenHeight) / dpi;
    if (w == check.cdscreenWidth && h == check.cdscreenHeight) return;
    check.cdscreenWidth = w;
    check.cdscreenHeight = h;
    check.sizeinch = std::sqrt(w * w + h * h);
    check.istablet = check.sizeinch >= 6.5f;
    zvdebug_.f("sizeinch{} tablet:{}", floattext(check.sizeinch), check.istablet ? "True" : "False");
}

// An empty handle or an object without a renderer is passed over; children keep their own
// settings.
void CameraRig::setshad(GameObject o, bool cast, bool receive) {
    MeshRenderer* renderer = o ? o.renderer() : nullptr;
    if (!renderer) return;
    renderer->receiveShadows = receive;
    renderer->castShadows = cast;
}

// Makes a camera that sees no layer and only clears. Its depth of -2 lies below the main camera's
// 1 and the HUD's 2. A second call changes nothing.
void CameraRig::makeccam() {
    if (ccamo) return;
    ccamo = scene_.create("ClearCamera");
    Camera& c = ccamo.addCamera();
    c.cullingMask = 0;
    c.clearFlags = wtf1 ? ClearFlags::Depth : ClearFlags::SolidColor;
    c.backgroundColor = Color(0, 0, 0, 1);
    c.depth = -2;
    ccamo.setActive(true);
}

void CameraRig::destroyccam() {
    if (!ccamo) return;
    ccamo.removeCamera();
    scene_.destroy(ccamo);
    // The emptied handle lets makeccam() build a new camera later.
    ccamo = {};
}

}  // namespace mg
