// The renderer's GL programs: one for each combination of features the nine shaders need, each built when first
// drawn with, and the cache that keeps them.
// Only the renderer includes this; GL names and uniform locations are plain integers here.
#pragma once

#include "engine/gpu_cache.h"

#include <array>
#include <vector>

namespace mg {

/// The features one program is built with.
struct ShaderVariant {
    bool lit = false;       ///< ambient plus the directional light
    bool textured = false;  ///< samples the main texture (off for one-colour materials)
    bool bumped = false;    ///< tangent-space normal map
    bool specular = false;  ///< a modest highlight
    bool shadowed = false;  ///< receives the shadow map
    bool multiply = false;  ///< unlit output fades to white with alpha, for multiplying blends
    bool opaque = false;    ///< writes alpha 1: texture alpha is ignored
    /// A unique small number for each combination, below kCount.
    int index() const {
        return lit | textured << 1 | bumped << 2 | specular << 3 | shadowed << 4 | multiply << 5 | opaque << 6;
    }
    static constexpr int kCount = 128;
};

/// Attribute slots shared by every program. The model-view matrix (four slots, or the light's matrix in the shadow
/// pass) and the normal matrix (three slots) come once for every instance of a batch.
enum VertexAttribute : unsigned {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribUV = 2,
    kAttribTangent = 3,
    kAttribModelView = 4,
    kAttribNormalMatrix = 8,
};

/// Texture units: the main texture, the normal map, the shadow map.
enum TextureUnit : int { kUnitMain = 0, kUnitBump = 1, kUnitShadow = 2 };

/// One linked program and where its uniforms are (-1 where the variant has none).
struct Program {
    unsigned id = 0;
    int projection = -1, textureST = -1, color = -1;
    int ambient = -1, toLight = -1, lightColor = -1, shininess = -1;
    int viewToShadow = -1, shadowStrength = -1, fogColor = -1, fog = -1;
};

/// Every variant the nine shaders need.
std::vector<ShaderVariant> allVariants();
/// Compiles and links a variant; throws std::runtime_error with the driver's log when it fails.
Program buildProgram(const ShaderVariant& variant);
/// The depth-only program of the shadow pass; each instance brings its matrix to the light's clip space.
unsigned buildShadowProgram();

/// The renderer's programs, each linked at the first draw that needs it, in practice while a game starts, when the
/// ready pass draws each new material: a game uses a handful of the variants, and every linked one keeps about a
/// megabyte of the driver's memory. Needs the GL context it was made in, until it is destroyed.
class ProgramCache : OwnsGlNames {
public:
    ~ProgramCache();

    /// The variant's program, linked now if it is not yet; throws std::runtime_error as buildProgram does.
    const Program& program(const ShaderVariant& variant);
    /// Makes the shadow pass's program the current one, linked now if it is not yet.
    void useShadowProgram();

private:
    std::array<Program, ShaderVariant::kCount> programs_;
    unsigned shadowProgram_ = 0;
};

}  // namespace mg
