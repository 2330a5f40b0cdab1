// The GLSL ES 3.00 sources of the renderer's programs. Only the renderer includes this.
#pragma once

#include <string>

namespace mg {

/// The features one program is built with; each combination is compiled once, up front.
struct ShaderVariant {
    bool lit = false;       ///< ambient plus the directional light
    bool textured = false;  ///< samples the main texture (off for one-colour materials)
    bool bumped = false;    ///< tangent-space normal map
    bool specular = false;  ///< a modest highlight
    bool shadowed = false;  ///< receives the shadow map
    bool multiply = false;  ///< unlit output fades to white with alpha, for multiplying blends
    bool opaque = false;    ///< writes alpha 1: texture alpha is ignored
    int index() const {
        return lit | textured << 1 | bumped << 2 | specular << 3 | shadowed << 4 | multiply << 5 | opaque << 6;
    }
    static constexpr int kCount = 128;
};

/// Attribute slots shared by every program.
enum VertexAttribute : unsigned { kAttribPosition = 0, kAttribNormal = 1, kAttribUV = 2, kAttribTangent = 3 };

std::string vertexShaderSource(const ShaderVariant& v);
std::string fragmentShaderSource(const ShaderVariant& v);
/// The depth-only program of the shadow pass.
std::string shadowVertexShaderSource();
std::string shadowFragmentShaderSource();

}  // namespace mg
