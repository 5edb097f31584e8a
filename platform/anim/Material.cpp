/*
 * Holds named float and vector values and decides which one a renderer draws with. Materials come
 * out of the resource cache as shared objects, while a property block keeps its own values in a
 * renderer. Reads through Renderer ask the block first, then the shared material, and end at zero
 * when neither has the property. The JSON functions here turn arrays into vectors and paths into
 * shared materials.
 */
#include "platform/anim/Material.h"

#include "platform/Fields.h"
#include "platform/Resources.h"

namespace platform {

void to_json(nlohmann::json& j, const Vector4& v) {
    j = nlohmann::json::array({v.x, v.y, v.z, v.w});
}

void from_json(const nlohmann::json& j, Vector4& v) {
    // Only the shape is checked here; an element that is not a number makes get throw the JSON
    // library's own error instead of AssetError.
    if (!j.is_array() || j.size() != 4) throw AssetError("a vector needs four numbers: " + j.dump());
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
    auto loaded = Resources::Load<Material>(path);
    if (!loaded) return nullptr;
    // The cache made it mutable and hands it out as const; a material is meant to be shared and changed.
    auto material = std::const_pointer_cast<Material>(loaded);
    // Fills in a missing name from the last path segment, so "Dice/Gold" becomes "Gold". The name
    // is written to the shared object, so every holder sees it.
    if (material->name.empty()) {
        const size_t slash = path.rfind('/');
        material->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
    return material;
}

void from_json(const nlohmann::json& j, std::shared_ptr<Material>& material) {
    if (j.is_null()) {
        material = nullptr;
        return;
    }
    const std::string path = j.is_object() ? j.at("asset").get<std::string>() : j.get<std::string>();
    material = Material::Load(path);
    // A material field can thus end up null only through an explicit JSON null, never through a
    // wrong path.
    if (!material) throw AssetError("material '" + path + "' is missing");
}

// Floats and vectors live in separate maps, so one name may exist in both; either is enough here.
bool Material::HasProperty(std::string_view property) const {
    return floats_.contains(std::string(property)) || vectors_.contains(std::string(property));
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(std::string(property));
    // An unset property and one set to 0 read the same; HasProperty tells them apart.
    return it == floats_.end() ? 0 : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    floats_.insert_or_assign(std::string(property), value);
}

Vector4 Material::GetVector(std::string_view property) const {
    auto it = vectors_.find(std::string(property));
    return it == vectors_.end() ? Vector4{} : it->second;
}

void Material::SetVector(std::string_view property, Vector4 value) {
    vectors_.insert_or_assign(std::string(property), value);
}

void MaterialPropertyBlock::SetFloat(std::string_view property, float value) {
    floats_.insert_or_assign(std::string(property), value);
}

void MaterialPropertyBlock::SetVector(std::string_view property, Vector4 value) {
    vectors_.insert_or_assign(std::string(property), value);
}

bool MaterialPropertyBlock::HasFloat(std::string_view property) const {
    return floats_.contains(std::string(property));
}

bool MaterialPropertyBlock::HasVector(std::string_view property) const {
    return vectors_.contains(std::string(property));
}

float MaterialPropertyBlock::GetFloat(std::string_view property) const {
    auto it = floats_.find(std::string(property));
    return it == floats_.end() ? 0 : it->second;
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view property) const {
    auto it = vectors_.find(std::string(property));
    return it == vectors_.end() ? Vector4{} : it->second;
}

void MaterialPropertyBlock::Clear() {
    floats_.clear();
    vectors_.clear();
}

float Renderer::GetFloat(std::string_view property) const {
    // Presence is tested before the value is read, because a block value of 0 must still win over
    // the material's.
    if (block_.HasFloat(property)) return block_.GetFloat(property);
    return sharedMaterial ? sharedMaterial->GetFloat(property) : 0;
}

Vector4 Renderer::GetVector(std::string_view property) const {
    if (block_.HasVector(property)) return block_.GetVector(property);
    return sharedMaterial ? sharedMaterial->GetVector(property) : Vector4{};
}

}  // namespace platform
