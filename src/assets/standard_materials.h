// The standard look of every game: the nine shaders by name, twenty-one materials made from constants and from
// the theme colours, the nine standard atlas tiles, the GUI click, and the colour material factories that games
// call while making their own materials. Rebuilt from code at every game start.
//
// A game owns one StdMaterials. The textures and materials it makes are new objects, shared with whatever mesh
// or object wears them. Noise comes from the engine's random numbers, which the app passes in.
#pragma once

#include "assets/texture_atlas.h"
#include "engine/audio_clip.h"
#include "engine/material.h"
#include "engine/random.h"
#include "platform/log.h"

#include <functional>
#include <string>
#include <string_view>

namespace mg {

/// The theme colours the GUI materials are made from; a game may change them before the rebuild.
struct ThemeColors {
    Color guiprimary{0.5f, 0.5f, 0.5f, 0.5f};         ///< base GUI material: text, GUI shapes, the HUD
    Color buttonfgprimary{0.3f, 0.3f, 0.3f, 0.9f};    ///< button foreground
    Color buttonbgprimary0{0.7f, 0.7f, 0.7f, 0.75f};  ///< button background noise, first colour
    Color buttonbgprimary1{0.9f, 0.9f, 0.9f, 0.75f};  ///< button background noise, second colour
    Color bgprimary0{0.5f, 0.5f, 0.5f, 0.75f};        ///< panel background noise, first colour
    Color bgprimary1{0.7f, 0.7f, 0.7f, 0.75f};        ///< panel background noise, second colour
    Color guifgprimary{0, 0, 0.5f, 0.5f};             ///< GUI foreground
    Color guifg2{0.9f, 0.9f, 0.9f, 0.95f};            ///< second GUI foreground: HUD labels and pages
};

/// The shader of a name; a name the renderer does not know is logged as a warning and gives "Standard".
ShaderKind findshader(std::string_view a, Log& log);

/// The samples of the GUI click: 882 samples (20 ms) of two-level hashed noise under a linear decay from 0.25.
std::vector<float> clicksamples();

class StdMaterials {
public:
    explicit StdMaterials(EngineRandom& random) : random_(random) {}

    // The shaders, looked up by name (findshaders).
    ShaderKind shader_standard = ShaderKind::Standard;              ///< "Standard"
    ShaderKind shader_textured = ShaderKind::MobileDiffuse;         ///< "Mobile/Diffuse"
    ShaderKind shader_unlit = ShaderKind::Unlit;                    ///< "Mobile/Unlit (Supports Lightmap)"
    ShaderKind shader_debug = ShaderKind::ParticlesAdditive;        ///< "Mobile/Particles/Additive"
    ShaderKind shader_textured_bumped = ShaderKind::BumpedDiffuse;  ///< "Mobile/Bumped Diffuse": the atlas
    ShaderKind shader_specular = ShaderKind::BumpedSpecular;        ///< "Mobile/Bumped Specular"
    ShaderKind shader_gui = ShaderKind::GuiText;                    ///< "GUI/Text Shader"
    ShaderKind shader_transp1 = ShaderKind::ParticlesAlphaBlended;  ///< "Mobile/Particles/Alpha Blended"
    ShaderKind shader_mul1 = ShaderKind::ParticlesMultiply;         ///< "Mobile/Particles/Multiply"

    // The standard materials (makeStdMaterials2), in the order they are made.
    MaterialPtr material_gold;        ///< lathes, ribbons and games' gold
    MaterialPtr material_black;       ///< lit black
    MaterialPtr material_blackout;    ///< black text-shader material
    MaterialPtr material_yellow;      ///< shiny yellow
    MaterialPtr material_red;         ///< shiny red, for games
    MaterialPtr material_cyan;        ///< shiny blue, for games
    MaterialPtr material_textblack;   ///< the open box
    MaterialPtr material_gui0;        ///< text, GUI shapes, the HUD; theme `guiprimary`
    MaterialPtr material_guibutfg;    ///< button dressing; theme `buttonfgprimary`
    MaterialPtr material_guifg;       ///< theme `guifgprimary`
    MaterialPtr material_guibutbg;    ///< button backgrounds: noise of the button theme colours
    MaterialPtr material_guifg2;      ///< HUD labels and pages; theme `guifg2`
    MaterialPtr material_gui0b;       ///< unlit orange
    MaterialPtr material_gui1;        ///< panels: noise of the panel theme colours
    MaterialPtr material_gui1a;       ///< dark translucent noise
    MaterialPtr material_gui1b;       ///< unlit dark blue
    MaterialPtr material_gui2;        ///< translucent grey
    MaterialPtr material_gui_green;   ///< unlit green
    MaterialPtr material_gui_green2;  ///< unlit pale green
    MaterialPtr material_adblock;     ///< the ad placeholder; the game hands it to the app controller
    MaterialPtr material_textwhite;   ///< shiny light grey

    // Tile ids of the standard tiles, always 0 to 8 in this order.
    int tid_std = 0;       ///< 32 x 32 checkerboard of dark and yellow 8 x 8 squares, flat
    int tid_white = 1;     ///< flat white
    int tid_gray = 2;      ///< flat light grey
    int tid_red = 3;       ///< flat red
    int tid_redb1 = 4;     ///< red with a raised 6 x 6 plateau (bevelled in the normal map)
    int tid_blue = 5;      ///< flat blue
    int tid_blueb1 = 6;    ///< blue with a raised plateau
    int tid_yellow = 7;    ///< flat yellow
    int tid_yellowb1 = 8;  ///< yellow with a raised plateau

    AudioClipPtr audio_guibutton;  ///< the GUI click, played on every HUD item hit

    /// Receives the progress lines of a rebuild, for the debug log; none is silent.
    std::function<void(const std::string&)> zvdebug;

    /// Sets the nine shader fields from their names.
    void findshaders(Log& log);

    /// The whole rebuild of a game start, in order: the click, the standard materials and tiles, the game's own
    /// materials and tiles (`makeMaterials`), the atlas, then the game's tile meshes (`makePrefab`, when `rects`
    /// and the atlas material are valid).
    void remakematerials(TextureAtlas& atlas, const ThemeColors& theme, const std::function<void()>& makeMaterials,
                         const std::function<void()>& makePrefab);
    /// Makes the GUI click.
    void makeStdSounds();
    /// Makes the standard materials, then adds the nine standard tiles to the atlas (ids 0 to 8).
    void makeStdMaterials(TextureAtlas& atlas, const ThemeColors& theme);
    /// Makes the twenty-one standard materials, reading the theme colours now.
    void makeStdMaterials2(const ThemeColors& theme);

    // Material factories: each a new material of one shader wearing a new texture.
    MaterialPtr colormaterial(float r, float g, float b, float a);  ///< lit, one colour
    MaterialPtr colormaterialshine(float r, float g, float b);      ///< lit with a highlight, one colour
    MaterialPtr colormaterialrugged(float r, float g, float b);     ///< lit, a rugged shade of one colour
    MaterialPtr guimat(float r, float g, float b);                  ///< unlit, one colour
    MaterialPtr guitranspmat(float r, float g, float b, float a);   ///< unlit, blended by alpha
    MaterialPtr guitranspmat(Color c);
    /// Unlit, blended by alpha, a noise blend of two colours (see colortexture).
    MaterialPtr guitranspmat(Color c0, Color c1, float middle, int res);
    MaterialPtr guimulmat(float r, float g, float b, float a);  ///< unlit, multiplying what lies behind

private:
    MaterialPtr make(ShaderKind shader, TexturePtr texture) const;
    void debug(const std::string& line) const {
        if (zvdebug) zvdebug(line);
    }

    EngineRandom& random_;
};

/// The pixels of a standard tile: the checkerboard, a flat colour, or a flat colour with a raised plateau inside
/// a one-pixel ring of alpha 0.
std::vector<Color32> checkertile();
std::vector<Color32> flattile(Color c);
std::vector<Color32> plateautile(Color c);

}  // namespace mg
