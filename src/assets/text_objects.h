// Text objects: every text and icon on screen is a scene object holding a flat mesh built from the glyph
// font's bitmap. Full pixels are merged into rectangles, half pixels drawn as triangles.
//
// A text object lies in the x-y plane, centred on the origin, facing -z, with no normals or texture
// coordinates; it wears the running game's GUI material. The plain 1-unit-high text object is memoised in the
// build cache: every request hands out a new active copy of a stored inactive template, and the caller owns the
// copy. Main thread only.
#pragma once

#include "assets/cacher.h"
#include "assets/font.h"
#include "engine/scene.h"

#include <functional>
#include <string>
#include <vector>

namespace mg {

/// Options that callers fill for symbol objects; no builder reads them.
struct gosymbolflags {
    bool bg = false;        ///< wants a background plate
    bool optimize = false;  ///< wants the mesh simplified
};

/// The HUD's button dressing (recolour, rescale to 0.5 by 0.5, plate behind): main, round, prop, center,
/// background, strike, border.
using AddRealBack = std::function<void(GameObject, bool, bool, bool, bool, bool, bool)>;

/// The text mesh of a bitmap of `oheight` rows and `owidth` columns spread over rwidth by rheight units: the
/// bitmap plus a margin of one empty cell on every side spans exactly that rectangle around the origin.
/// `optimize2dmesh` runs the 2D simplification, which the app never switches on.
MeshPtr bitmapcubes2mesh(const std::vector<std::string>& hello, int owidth, int oheight, float rwidth, float rheight,
                         bool optimize2dmesh = false);

/// Rescales the object's own mesh (a shared mesh is copied first) so that its bounds become `scale` wide and
/// high; with `prop` by one factor, the smaller; with `center` about the bounds centre. An axis of zero extent
/// is left unscaled. Normals are left as they were.
void make1(GameObject go, float scale, bool prop, bool center);

/// The text-object builders of one game. They use the game's scene, the app's build cache, the game's font and
/// its GUI material slot (read at each build, so a rebuilt material set is seen); all must outlive this object.
class TextObjects {
public:
    /// Builds into `scene`, memoises into `cache`, lays out with `fontq` and dresses in `material_gui0`.
    TextObjects(Scene& scene, Cacher& cache, font& fontq, const MaterialPtr& material_gui0)
        : scene_(scene), cache_(cache), fontq_(fontq), material_gui0_(material_gui0) {}

    /// The font the texts are laid out with.
    font& fontq() { return fontq_; }
    /// Supplies the button dressing that GOonesymbol needs.
    void setAddRealBack(AddRealBack hook) { addrealback_ = std::move(hook); }

    /// A copy of the cached text object of `a`, 1 unit high (cache tag "GOstring:" + a).
    GameObject GOstring(const std::string& a);
    /// An uncached text object 1 unit high.
    GameObject GOstringUC(const std::string& a);
    /// An uncached text object shrunk, never grown, to fit xsize by ysize (0 or less: no limit); writes the
    /// final width and height back. 1 unit a pixel when the bitmap fits.
    GameObject GOstring(const std::string& a, gosymbolflags z, float& xsize, float& ysize);
    /// The same with sizes that are not written back.
    GameObject GOstring(const std::string& a, float x, float y);
    /// The cached text object with a box collider.
    GameObject GOsymbol1x1(const std::string& s, bool bg);
    /// The cached text object with a box collider.
    GameObject GOsymbol1x1(const std::string& s, gosymbolflags z);
    /// The fitted, uncached text object with a box collider.
    GameObject GOsymbol1x1(const std::string& s, gosymbolflags z, float& xsize, float& ysize);
    /// An uncached text object fitted into 1 by 1 and dressed as a button by the HUD's hook.
    /// Throws std::logic_error when no hook was supplied.
    GameObject GOonesymbol(const std::string& s);
    /// The text object of a bitmap: named "zvbmc2-" width "x" height "y", with the GUI material, receiving no
    /// shadows, at the origin.
    GameObject bitmapcubes2(const std::vector<std::string>& hello, int width, int height, float rwidth, float rheight);

    bool optimize2dmesh = false;  ///< the registry's switch for simplifying text meshes; off in the app

private:
    Scene& scene_;
    Cacher& cache_;
    font& fontq_;
    const MaterialPtr& material_gui0_;
    AddRealBack addrealback_;
};

}  // namespace mg
