/*
 * Runs a camera rig on a scene held in memory and checks what it does to the cameras, their
 * projections, the horizon box, the drawing rate and shadow flags. The fixture builds and resets
 * the rig; a test then sets screen, banner or look-at fields by hand, calls beforerender or
 * setrender, and reads the outcome from the cameras. Nothing is recomputed when a field is set, so
 * each change needs such a call before it shows. Time moves only when a test adds to engine, which
 * makes frame counts repeatable, and log lines are collected so that reports of a change can be
 * counted.
 */
#include "shell/camera_rig.h"

#include "platform/log.h"
#include "shell/banner.h"
#include "shell/debug_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace mg {
namespace {

struct RigFixture : ::testing::Test {
    RigFixture() {
        // The cameras, light and horizon box have to exist before restartstuff can put them at
        // their starting values, hence this order.
        rig.onestartstuff([] {});
        rig.restartstuff();
        zvdebug.setdodebug(true);
    }
    /// A screen of W x H pixels with a usable area of `usableW` x `usableH`.
    void screen(int W, int H, float dpi, float usableW, float usableH) {
        scene.screenWidth = W;
        scene.screenHeight = H;
        scene.screenDpi = dpi;
        rig.scrwidth = usableW;
        rig.scrheight = usableH;
        rig.gui_hor = usableW >= usableH;
    }
    int linesStartingWith(const std::string& prefix) const {
        int n = 0;
        // Adds one for a line that holds the text at any position, so whatever the log puts in
        // front of a message does not matter.
        for (const std::string& l : lines) n += l.find(prefix) != std::string::npos;
        return n;
    }

    Scene scene;
    std::vector<std::string> lines;
    // The members are built from top to bottom: lines must exist before the log that appends to
    // it, and scene, banner and zvdebug before the rig that works on them.
    Log log{[this](std::string_view l) { lines.emplace_back(l); }};
    double engine = 0;
    ZvDebug zvdebug{log, [] { return 0.0; }, [this] { return engine; }};
    BannerGeometry banner;
    CameraRig rig{scene, banner, zvdebug};
};

TEST_F(RigFixture, BuildsTheCamerasListenerLightAndHorizon) {
    EXPECT_EQ(rig.mcamo.tag(), "MainCamera");
    EXPECT_EQ(rig.mcamo.name(), "MainCamera");
    EXPECT_EQ(rig.guicamo.name(), "GUICamera");
    EXPECT_EQ(rig.guicamo.parent(), rig.mcamo);
    EXPECT_EQ(rig.mcam().depth, 1);
    EXPECT_EQ(rig.guicam().depth, 2);
    EXPECT_EQ(rig.guicam().clearFlags, ClearFlags::Depth);
    EXPECT_EQ(rig.guicam().cullingMask, CameraRig::kHudMask);
    EXPECT_TRUE(rig.mcamo.hasAudioListener());
    EXPECT_NE(rig.plighto.light(), nullptr);
    EXPECT_EQ(rig.ZVHORIZON.parent(), rig.mcamo);
    // The loop also passes when the box has no collider at all; what it rules out is an enabled
    // one.
    for (const Collider& c : rig.ZVHORIZON.colliders()) EXPECT_FALSE(c.enabled);
    // After the reset: camera 30 units back, far plane 100, the light turned (50, -30, 0).
    EXPECT_EQ(rig.mcamo.position(), Vec3(0, 0, -30));
    EXPECT_EQ(rig.mcam().farClipPlane, 100);
    EXPECT_NEAR(rig.plighto.eulerAngles().x, 50, 1e-3);
}

TEST_F(RigFixture, RemovesEveryCameraItFinds) {
    // A scene of its own is needed, since the fixture's rig has already done its start on the
    // other. The two cameras left are the new rig's, and the stray object survives without its
    // camera.
    Scene other;
    GameObject stray = other.create("stray");
    stray.addCamera();
    BannerGeometry b;
    CameraRig second(other, b, zvdebug);
    second.onestartstuff([] {});
    int cameras = 0;
    other.forEach([&](GameObject o) { cameras += o.camera() != nullptr; });
    EXPECT_EQ(cameras, 2);
    EXPECT_EQ(stray.camera(), nullptr);
}

TEST_F(RigFixture, PortraitBannerAtTheBottomOverAFullScreenView) {
    // 1080 x 1920 at 480 dpi, banner 50 high: 165 pixels of strip, 1755 usable.
    screen(1080, 1920, 480, 1080, 1755);
    banner.placeatbottom();
    rig.beforerender();
    EXPECT_EQ(*rig.mcam().pixelRect, (Rect{0, 0, 1080, 1920}));
    // In portrait both sizes grow by usable height over width, 1755 / 1080 = 1.625. The
    // orthographic size is 5 * 1.625 = 8.125. With 60 degrees across, the usable height spans 2 *
    // atan(1.625 * tan 30) = 86.35 degrees; stretching the tangent by 1920 / 1755 for the strip
    // under the banner gives 91.49.
    EXPECT_NEAR(rig.mcam().orthographicSize, 8.125f, 1e-4);
    EXPECT_NEAR(rig.mcam().fieldOfView, 91.49f, 0.01f);  // 86.35 widened over the whole screen
    Mat4 main = *rig.mcam().customProjection;
    Mat4 plain = scene.defaultProjectionMatrix(rig.mcamo);
    // The centre of the usable area lies half a strip, 82.5 pixels, off the screen's centre. Over
    // half the screen height, 960, that is 0.0859, the same as 165 / 1920.
    EXPECT_NEAR(main[2][1] - plain[2][1], -165.0f / 1920, 1e-6);
    Mat4 gui = *rig.guicam().customProjection;
    EXPECT_NEAR(gui[0][0], 4 * main[0][0], 1e-5);
    EXPECT_NEAR(gui[1][1], 4 * main[1][1], 1e-5);
    // The HUD camera magnifies four times, but its shift is a share of the screen and so must not
    // be multiplied as well.
    EXPECT_EQ(gui[2][1], main[2][1]);

    // The same with the banner on top moves the centre the other way.
    banner.adsontop = true;
    banner.adsonbottom = false;
    rig.beforerender();
    EXPECT_NEAR((*rig.mcam().customProjection)[2][1] - plain[2][1], 165.0f / 1920, 1e-6);
}

TEST_F(RigFixture, ABannerBesideTheViewShrinksItsRectangle) {
    screen(1080, 1920, 480, 1080, 1755);
    banner.placeatbottom();
    banner.bannerinscreen = false;
    rig.beforerender();
    // The rectangle's y counts from the bottom: a banner below pushes the view up by 165, a banner
    // on top leaves it at 0. With the strip cut away no shift is needed, and the angle stays at
    // 86.35.
    EXPECT_EQ(*rig.mcam().pixelRect, (Rect{0, 165, 1080, 1755}));
    EXPECT_EQ(*rig.guicam().pixelRect, (Rect{0, 165, 1080, 1755}));
    EXPECT_FALSE(rig.mcam().customProjection);
    EXPECT_FALSE(rig.guicam().customProjection);
    EXPECT_NEAR(rig.mcam().fieldOfView, 86.35f, 0.01f);
    banner.adsonbottom = false;
    banner.adsontop = true;
    rig.beforerender();
    EXPECT_EQ(*rig.mcam().pixelRect, (Rect{0, 0, 1080, 1755}));
    EXPECT_EQ(linesStartingWith("mcamrect changed bannerheight:"), 2);
}

TEST_F(RigFixture, FieldOfViewFollowsTheNarrowSideOrFitsTheLookatBox) {
    banner.bannerinscreen = false;
    struct Case {
        float usableW, usableH;
        Vec3 lookat;
        float fov, ortho;
    };
    // An ortho of 0 means the size is not checked. The order matters: the checks after the loop
    // build on the last case, whose box alone would need only 2 * atan(0.005 / 20), about 0.03
    // degrees, and is raised to 1.
    const Case cases[] = {
        {500, 1000, Vec3(0), 98.21f, 10},        // portrait, r = 2: originalFOV is the horizontal angle
        {1000, 500, Vec3(0), 60, 5},             // landscape: as it is
        {1920, 1000, {10, 6, 20}, 19.78f, 0},    // fit the box, HUD bar on the left
        {1920, 1000, {0.01f, 0.01f, 20}, 1, 0},  // a tiny box still gives 1 degree
    };
    for (const Case& c : cases) {
        screen(int(c.usableW), int(c.usableH), 160, c.usableW, c.usableH);
        rig.lookat = c.lookat;
        rig.beforerender();
        EXPECT_NEAR(rig.mcam().fieldOfView, c.fov, 0.01f) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(rig.guicam().fieldOfView, rig.mcam().fieldOfView);
        if (c.ortho > 0) {
            EXPECT_NEAR(rig.mcam().orthographicSize, c.ortho, 1e-4);
        }
    }
    EXPECT_EQ(rig.lastFOV, 1);
    rig.lookat = Vec3(0);
    rig.beforerender();
    EXPECT_EQ(rig.mcam().fieldOfView, 60);  // back to originalFOV at once
    // Leaving the look-at box does not touch lastFOV, which still holds the angle of the last fit.
    EXPECT_EQ(rig.lastFOV, 1);
}

TEST_F(RigFixture, TheHorizonBoxStandsJustInsideTheFarPlaneInTheBackgroundColour) {
    screen(540, 960, 160, 540, 960);
    rig.mcam().backgroundColor = Color(0.2f, 0.4f, 0.6f, 1);
    rig.beforerender();
    Mat4 P = scene.projectionMatrix(rig.mcamo);
    EXPECT_EQ(rig.HORDIST, 100);
    EXPECT_NEAR(rig.ZVHORIZON.localPosition().z, 99.9f, 1e-4);
    // For 540 x 960 the scales come to about 390 and 693, while the view at that distance is only
    // about 115 wide and 205 high, so the box fills it.
    EXPECT_NEAR(rig.ZVHORIZON.localScale().x, 400 * P[1][1], 1e-3);
    EXPECT_NEAR(rig.ZVHORIZON.localScale().y, 400 * P[0][0], 1e-3);
    EXPECT_NEAR(rig.ZVHORIZON.localScale().z, 0.1f, 1e-6);
    EXPECT_EQ(rig.ZVHORIZON.renderer()->material->color, Color(0.2f, 0.4f, 0.6f, 1));
}

TEST_F(RigFixture, DrawingGoesIdleWithoutRequestsAndHappenmoreKeepsItOn) {
    screen(540, 960, 160, 540, 960);
    DrawRequest request;
    // Without this the debug switch could keep every frame drawn and the rig would never go idle.
    request.dbg_alwaysupdatescreen = false;
    int cleanups = 0;
    auto clean = [&] { ++cleanups; };
    rig.setrender(request, engine, clean);  // the first frame is asked for
    EXPECT_EQ(rig.otq, 1);
    EXPECT_TRUE(rig.drawthisframe());
    EXPECT_EQ(scene.display.targetFrameRate, 60);
    EXPECT_EQ(scene.display.vSyncCount, 0);
    EXPECT_EQ(rig.mcam().clearFlags, ClearFlags::Depth);  // the horizon box is the background from now on

    engine += 1.0 / 60;
    rig.setrender(request, engine, clean);
    EXPECT_EQ(rig.otq, 0);
    EXPECT_FALSE(rig.drawthisframe());
    EXPECT_EQ(rig.mcam().cullingMask, 0u);
    EXPECT_EQ(rig.guicam().cullingMask, 0u);
    // The clean-up callback runs on the frame where drawing stops, not on the drawn frame before
    // it.
    EXPECT_EQ(cleanups, 1);
    EXPECT_EQ(linesStartingWith("TQ change 1 to 0"), 1);

    rig.happenmore(request, engine, 3);
    int drawn = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        engine += 1.0 / 60;
        rig.setrender(request, engine, clean);
        drawn += rig.drawthisframe();
        if (i == 60) {
            EXPECT_EQ(rig.mcam().cullingMask, CameraRig::kWorldMask);
        }
    }
    // Three seconds at 60 steps each are 180 frames; the margin of 2 covers the edges and the
    // rounding of repeated 1 / 60. The loop lasts four seconds, so the rig is idle again by its
    // end.
    EXPECT_NEAR(drawn, 3 * 60, 2);
    EXPECT_EQ(rig.otq, 0);
}

TEST_F(RigFixture, TheRenderTexturePathDrawsTwoMoreFramesAfterARequest) {
    screen(540, 960, 160, 540, 960);
    // Setting a texture selects this path. It starts at 16 x 16 on purpose: the callback must
    // already see one of the screen's size.
    rig.myrtexture = std::make_shared<RenderTexture>(16, 16);
    int rendered = 0;
    rig.rendertexture = [&](GameObject main, GameObject gui, RenderTexture& target) {
        EXPECT_EQ(main, rig.mcamo);
        EXPECT_EQ(gui, rig.guicamo);
        EXPECT_EQ(target.width(), 540);
        EXPECT_EQ(target.height(), 960);
        ++rendered;
    };
    DrawRequest request;
    request.dbg_alwaysupdatescreen = false;
    for (int i = 0; i < 6; ++i) {
        engine += 1.0 / 60;
        rig.setrender(request, engine, [] {});
        EXPECT_FALSE(rig.drawthisframe());  // the picture comes through the texture
    }
    EXPECT_EQ(rendered, 3);  // the first frame's request, then two for the road
    EXPECT_EQ(rig.rendcnt, 3);
    EXPECT_EQ(rig.myrtexture->width(), 540);
}

TEST_F(RigFixture, ScreenSizeInInchesIsNotedOncePerChange) {
    ScreenCheck check;
    screen(1080, 1920, 480, 1080, 1920);
    rig.checkdim(check);
    // 1080 / 480 is 2.25 inches and 1920 / 480 is 4, a diagonal of about 4.59. The later 1600 x
    // 2560 at 240 dpi has about 12.58 and counts as a tablet.
    EXPECT_NEAR(check.sizeinch, std::sqrt(2.25f * 2.25f + 4 * 4), 1e-4);
    EXPECT_FALSE(check.istablet);
    rig.checkdim(check);
    screen(1920, 1080, 480, 1920, 1080);  // turned
    rig.checkdim(check);
    // Turning the screen keeps the diagonal but still counts as a change; the repeated call with
    // equal sizes adds no line.
    EXPECT_EQ(linesStartingWith("sizeinch"), 2);
    screen(1600, 2560, 240, 1600, 2560);
    rig.checkdim(check);
    EXPECT_TRUE(check.istablet);
}

TEST_F(RigFixture, ShadowFlagsAreSwitchedBothWays) {
    GameObject o = scene.create("tile");
    MeshRenderer& r = o.addRenderer();
    struct Case {
        bool cast, receive;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        CameraRig::setshad(o, c.cast, c.receive);
        EXPECT_EQ(r.castShadows, c.cast);
        EXPECT_EQ(r.receiveShadows, c.receive);
    }
    CameraRig::setshad(scene.create("empty"), false, false);  // no renderer: nothing happens
}

}  // namespace
}  // namespace mg
