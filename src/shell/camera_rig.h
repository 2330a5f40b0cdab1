// The camera rig that lives as long as the app: the main camera "MainCamera" that draws the world (layer 0), its
// child the GUI camera "GUICamera" that draws only the HUD (layer 5), the horizon box behind everything, the audio
// listener and one directional light. Games never make cameras or lights; they steer the rig through `lookat`,
// `originalFOV` and `lightq`.
//
// Each frame `beforerender` lays the view out beside the banner strip: the cameras' pixel rectangle, the field of
// view (fitting `lookat`, or `originalFOV` across the narrow side), the projection offset that keeps the designed
// view inside the strip the banner leaves free, the GUI camera's x4 zoom and the horizon box's place just inside the
// far plane. Drawing on demand (`setrender`) decides whether frames are drawn and at what rate; the optional render
// texture `myrtexture` draws both cameras off screen and copies the picture to the window.
//
// Owned by the app controller as `control.rig`. Pixel rectangles count from the bottom left; projection matrices
// are OpenGL's, with the vertical offset of the projection centre in row 1, column 2.
#pragma once

#include "engine/math.h"
#include "engine/scene.h"
#include "engine/texture.h"

#include <functional>

namespace mg {

struct BannerGeometry;
class ZvDebug;

/// A game's part of drawing on demand; one per running game.
struct DrawRequest {
    bool dbg_alwaysupdatescreen = true;  ///< draw every frame regardless of requests (true in every game)
    double happenstuff = 0;              ///< engine seconds until which drawing stays on
};

/// The screen's size in inches at the last check; one per running game.
struct ScreenCheck {
    float cdscreenWidth = 0, cdscreenHeight = 0;  ///< inches
    float sizeinch = 0;                           ///< diagonal, inches
    bool istablet = false;                        ///< diagonal of 6.5 inches or more
};

class CameraRig {
public:
    /// Layer mask of the world, drawn by the main camera.
    static constexpr uint32_t kWorldMask = 1;
    /// Layer mask of the HUD, drawn by the GUI camera.
    static constexpr uint32_t kHudMask = 0x20;
    /// Layer of the HUD root and every HUD item.
    static constexpr int kHudLayer = 5;

    /// The scene and the banner geometry must outlive the rig.
    CameraRig(Scene& scene, const BannerGeometry& banner, ZvDebug& zvdebug);

    /// Builds the rig once, at app start: `deleteall` (the scene clean-up) first, then every camera in the scene
    /// is removed and the cameras, horizon box, listener and light are made.
    void onestartstuff(const std::function<void()>& deleteall);
    /// Resets view, render and quality settings at every game switch.
    void restartstuff();
    /// The per-frame layout beside the banner strip.
    void beforerender();
    /// The draw-on-demand switch, the last step of every game frame; ends with `dorender`.
    void setrender(const DrawRequest& request, double now, const std::function<void()>& maybeclean);
    /// Layout, and on the render-texture path the drawing; `alwaysupdate` is the running game's
    /// `dbg_alwaysupdatescreen`, `requested` whether this frame was asked for.
    void dorender(bool alwaysupdate, bool requested = false);
    /// Keeps drawing for at least `seconds` more of engine time.
    void happenmore(DrawRequest& request, double now, double seconds = 0.05);
    /// Notes a change of the screen's size in inches.
    void checkdim(ScreenCheck& check) const;
    /// Sets the shadow flags of `o`'s mesh renderer: it receives shadows only when `receive` and casts them only
    /// when `cast`; nothing for an object without one.
    static void setshad(GameObject o, bool cast, bool receive);
    /// The optional clearing camera (depth -2, draws nothing); nothing calls these.
    void makeccam();
    /// Removes the clearing camera and its object.
    void destroyccam();

    /// Whether this frame is to be drawn: the active state, or a frame was asked for.
    bool drawthisframe() const { return drawthisframe_; }
    /// Starts a frame with nothing asked to be drawn yet.
    void nodraw() { drawthisframe_ = false; }
    /// Draws both cameras into `myrtexture` and copies it to the window; given by the app when it can draw.
    std::function<void(GameObject mainCamera, GameObject guiCamera, RenderTexture& texture)> rendertexture;

    // The cameras and light; valid from onestartstuff on.
    Camera& mcam() const { return *mcamo.camera(); }
    Camera& guicam() const { return *guicamo.camera(); }
    Camera* ccam() const { return ccamo ? ccamo.camera() : nullptr; }
    Light& plight() const { return *plighto.light(); }

    GameObject mcamo;      ///< main camera object
    GameObject guicamo;    ///< GUI camera object, child of the main camera object
    GameObject ccamo;      ///< optional clearing camera object
    GameObject plighto;    ///< the directional light's object
    GameObject ZVHORIZON;  ///< horizon backdrop box, child of the main camera object
    GameObject ZVHUD;      ///< the HUD root, made by the first game's deferred start and kept

    float HORDIST = 0;            ///< main camera far clip of the last layout
    float originalORT = 5;        ///< base orthographic size
    float originalFOV = 60;       ///< base field of view, degrees (the narrow side's angle)
    float lastFOV = 0;            ///< last field of view computed from `lookat`
    Vec3 lookat{0};               ///< width, height and distance of the area to show; z > 0 fits the view to it
    Rect mcamrect, lmcamrect;     ///< pixel rectangle of this frame / last given to the cameras
    bool onemoreframe = true;     ///< draw the coming frame
    int otq = -1;                 ///< drawing state last applied: -1 none yet, 0 idle, 1 active
    RenderTexturePtr myrtexture;  ///< optional off-screen target of both cameras
    int oneframefortheroad = 0;   ///< frames still to draw into the render texture after the last request
    int rendcnt = 0;              ///< frames drawn through the render texture
    Quat lightq{1, 0, 0, 0};      ///< wanted light rotation
    Quat llightq{1, 0, 0, 0};     ///< light rotation last applied
    bool wtf1 = false;            ///< the main camera clears depth only from the start

    float scrwidth = 0, scrheight = 0;    ///< usable screen, pixels (height without the banner strip)
    float gui_width = 0, gui_height = 0;  ///< HUD half width and half height, HUD units
    bool gui_hor = false;                 ///< the usable area is landscape-shaped: HUD bar on the left

private:
    /// Whether an unrotated box under the main camera, beyond its near plane, covers its whole view under
    /// `projection`.
    bool fillsView(GameObject box, const Mat4& projection) const;

    Scene& scene_;
    const BannerGeometry& banner_;
    ZvDebug& zvdebug_;
    bool drawthisframe_ = false;
};

}  // namespace mg
