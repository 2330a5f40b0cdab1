#include "engine/material.h"

#include <array>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace mg {

namespace {
// The materials made since the renderer last took them.
std::mutex newMaterialsLock;
std::unordered_set<Material*> newMaterials;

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

Material::Material(ShaderKind shader) : shader(shader) {
    std::lock_guard lock(newMaterialsLock);
    newMaterials.insert(this);
}

Material::Material(const Material& other)
    : name(other.name),
      shader(other.shader),
      color(other.color),
      mainTexture(other.mainTexture),
      mainTextureOffset(other.mainTextureOffset),
      mainTextureScale(other.mainTextureScale),
      bumpMap(other.bumpMap),
      shininess(other.shininess),
      renderQueue(other.renderQueue) {
    std::lock_guard lock(newMaterialsLock);
    newMaterials.insert(this);
}

Material::~Material() {
    std::lock_guard lock(newMaterialsLock);
    newMaterials.erase(this);
}

void takeNewMaterials(const std::function<void(Material&)>& f) {
    std::lock_guard lock(newMaterialsLock);
    for (Material* m : newMaterials) f(*m);
    newMaterials.clear();
}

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
