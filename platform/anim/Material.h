#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Component.h"

namespace platform {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vector4&) const = default;
};
void to_json(nlohmann::json& j, const Vector4& v);
void from_json(const nlohmann::json& j, Vector4& v);

// Named shader values. A material is shared: every renderer and image that holds it sees a change.
// Loaded by path as {"assetType": "Material", "floats": {"Transition": 0}, "vectors": {"_BaseMap_ST": [1, 1,
// 0, 0]}}.
class Material {
public:
    static constexpr const char* kAssetType = "Material";

    std::string name;

    // The loaded, shared material of the path (cached like every resource), or none.
    static std::shared_ptr<Material> Load(std::string_view path);

    bool HasProperty(std::string_view property) const;
    float GetFloat(std::string_view property) const;  // 0 when unset
    void SetFloat(std::string_view property, float value);
    Vector4 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("floats", floats_);
        v("vectors", vectors_);
    }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
};

// A field of type std::shared_ptr<Material> names the material's path ("Die3D_BAS" or {"asset": path}).
void from_json(const nlohmann::json& j, std::shared_ptr<Material>& material);

// Per-renderer values that override the material's without changing it.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view property, float value);
    void SetVector(std::string_view property, Vector4 value);
    bool HasFloat(std::string_view property) const;
    bool HasVector(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    Vector4 GetVector(std::string_view property) const;
    void Clear();
    bool isEmpty() const { return floats_.empty() && vectors_.empty(); }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
};

// Draws its node with a material (the 3D die's body and faces).
class Renderer : public Component {
public:
    std::shared_ptr<Material> sharedMaterial;

    template <class V>
    void VisitFields(V& v) {
        v("material", sharedMaterial);
    }

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

    // What the renderer draws with: its block over its material.
    float GetFloat(std::string_view property) const;
    Vector4 GetVector(std::string_view property) const;

private:
    MaterialPropertyBlock block_;
};

}  // namespace platform
