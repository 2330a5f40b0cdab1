#include "engine/material.h"

#include <array>
#include <utility>

namespace mg {

namespace {
constexpr std::array<std::pair<ShaderKind, std::string_view>, 9> kShaderNames{{
    {ShaderKind::Standard, "Standard"},
    {ShaderKind::MobileDiffuse, "Mobile/Diffuse"},
    {ShaderKind::BumpedDiffuse, "Mobile/Bumped Diffuse"},
    {ShaderKind::BumpedSpecular, "Mobile/Bumped Specular"},
    {ShaderKind::Unlit, "Mobile/Unlit (Supports Lightmap)"},
    {ShaderKind::ParticlesAlphaBlended, "Mobile/Particles/Alpha Blended"},
    {ShaderKind::ParticlesAdditive, "Mobile/Particles/Additive"},
    {ShaderKind::ParticlesMultiply, "Mobile/Particles/Multiply"},
    {ShaderKind::GuiText, "GUI/Text Shader"},
}};
}  // namespace

std::optional<ShaderKind> findShader(std::string_view name) {
    for (auto& [kind, n] : kShaderNames)
        if (n == name) return kind;
    return std::nullopt;
}

std::string_view shaderName(ShaderKind kind) {
    for (auto& [k, n] : kShaderNames)
        if (k == kind) return n;
    return {};
}

bool isBlended(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::ParticlesAlphaBlended:
        case ShaderKind::ParticlesAdditive:
        case ShaderKind::ParticlesMultiply:
        case ShaderKind::GuiText:
            return true;
        default:
            return false;
    }
}

}  // namespace mg
