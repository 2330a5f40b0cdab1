#include "engine/material.h"

#include <array>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace mg {

namespace {
// The materials made since the renderer last took them. Never destroyed, so that a material that outlives the
// statics of this file at exit can still leave the list.
struct NewMaterials {
    std::mutex lock;
    std::unordered_set<Material*> made;
};
NewMaterials& newMaterials() {
    static NewMaterials& list = *new NewMaterials;
    return list;
}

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
    NewMaterials& list = newMaterials();
    std::lock_guard lock(list.lock);
    list.made.insert(this);
}

// A copy is a new material too; the defaulted assignment copies every setting.
Material::Material(const Material& other) : Material(other.shader) { *this = other; }

Material::~Material() {
    NewMaterials& list = newMaterials();
    std::lock_guard lock(list.lock);
    list.made.erase(this);
}

void takeNewMaterials(const std::function<void(Material&)>& f) {
    NewMaterials& list = newMaterials();
    std::lock_guard lock(list.lock);
    for (Material* m : list.made) f(*m);
    list.made.clear();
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
