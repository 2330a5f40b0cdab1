// Materials: a shader found by name, a tint and textures. Shared through shared_ptr.
#pragma once

#include "engine/math.h"
#include "engine/texture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mg {

/// The looks the renderer knows; each has the name the games ask for.
enum class ShaderKind {
    Standard,               ///< "Standard": lit, opaque, texture alpha ignored
    MobileDiffuse,          ///< "Mobile/Diffuse": the same
    BumpedDiffuse,          ///< "Mobile/Bumped Diffuse": lit with a tangent-space normal map
    BumpedSpecular,         ///< "Mobile/Bumped Specular": the same with a modest highlight
    Unlit,                  ///< "Mobile/Unlit (Supports Lightmap)": texture only, opaque
    ParticlesAlphaBlended,  ///< "Mobile/Particles/Alpha Blended": unlit, blended by alpha, two-sided, no depth write
    ParticlesAdditive,      ///< "Mobile/Particles/Additive"
    ParticlesMultiply,      ///< "Mobile/Particles/Multiply"
    GuiText,                ///< "GUI/Text Shader": unlit, blended, no depth test
};

/// The shader of a name; nothing for a name the renderer does not know.
std::optional<ShaderKind> findShader(std::string_view name);
/// The name under which a shader is found.
std::string_view shaderName(ShaderKind kind);
/// Whether a shader blends, so that its objects are drawn after the opaque ones, back to front.
bool isBlended(ShaderKind kind);

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Standard);
    Material(const Material& other);
    Material& operator=(const Material&) = default;
    ~Material();

    std::string name;
    ShaderKind shader;
    Color color{1, 1, 1, 1};  ///< the tint, multiplied into the texture
    TexturePtr mainTexture;   ///< none samples white
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};
    TexturePtr bumpMap;      ///< tangent-space normal map of the bumped shaders; none is flat
    float shininess = 0.4f;  ///< highlight tightness of the specular shader, 0.03 to 1
    int renderQueue = -1;    ///< -1 takes the shader's own; 3000 and above draw as blended
};

using MaterialPtr = std::shared_ptr<Material>;

/// Calls f for every material made since the last call that still exists, then forgets them: the renderer readies
/// their shaders before they are first drawn.
void takeNewMaterials(const std::function<void(Material&)>& f);

}  // namespace mg
