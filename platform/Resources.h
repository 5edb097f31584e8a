#pragma once

#include <concepts>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Debug.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/TextAsset.h"

namespace platform {

// A configuration type that names itself in its files ("assetType"), so that LoadAll can pick its files out.
template <class T>
concept NamedAssetType = requires {
    { T::kAssetType } -> std::convertible_to<std::string_view>;
};

// The current engine's loaded resources.
class ResourceCache {
public:
    ResourceCache();
    std::filesystem::path root;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> assets;
    std::set<std::string, std::less<>> loading;  // templates being built, against self-reference loops
};

// Resources by path under the resource root (assets/resources), without extension. A missing path gives
// none; a loaded resource is cached until UnloadAll.
//  - Load<GameObject>: a template, "<path>.json" with {"assetType": "Template", "root": node}; instantiate
//  it.
//  - Load<TextAsset>: "<path>.txt" (or .json, .csv, .xml, .bytes).
//  - Load<T>: "<path>.json" read through T's VisitFields, else its nlohmann from_json.
class Resources {
public:
    template <class T>
    static auto Load(std::string_view path) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return LoadTemplate(path);
        } else if constexpr (std::is_same_v<T, TextAsset>) {
            return LoadText(path);
        } else {
            return LoadTyped<T>(path, false);
        }
    }

    // Every resource of the type in the folder and below, by path order.
    template <class T>
    static auto LoadAll(std::string_view folder) {
        using Handle = decltype(Load<T>(""));
        std::vector<Handle> found;
        if constexpr (std::is_same_v<T, TextAsset>) {
            for (const auto& path : List(folder, false)) {
                if (auto asset = LoadText(path)) found.push_back(asset);
            }
        } else {
            for (const auto& path : List(folder, true)) {
                Handle asset{};
                if constexpr (std::is_same_v<T, GameObject>) {
                    if (AssetTypeOf(path) == "Template") asset = LoadTemplate(path);
                } else {
                    asset = LoadTyped<T>(path, true);
                }
                if (asset) found.push_back(asset);
            }
        }
        return found;
    }

    static void SetRoot(std::filesystem::path root);  // also empties the cache
    static std::filesystem::path Root();
    // $JUNCTION_ASSETS_DIR, else assets/resources next to (or one above) the executable.
    static std::filesystem::path DefaultRoot();
    static void UnloadAll();

    static GameObject* LoadTemplate(std::string_view path);
    static std::shared_ptr<const TextAsset> LoadText(std::string_view path);

private:
    template <class T>
    static std::shared_ptr<const T> LoadTyped(std::string_view path, bool quiet) {
        const std::type_index type = typeid(T);
        if (auto hit = Cached(type, path)) return std::static_pointer_cast<const T>(hit);
        auto json = ReadJson(path);
        if (!json) return nullptr;
        if constexpr (NamedAssetType<T>) {
            if (!json->is_object() ||
                json->value("assetType", std::string()) != std::string_view(T::kAssetType)) {
                if (!quiet)
                    Debug::LogError("Resources: '" + std::string(path) + "' is not a " + T::kAssetType);
                return nullptr;
            }
            quiet = false;  // the file says it is a T: a failure below is a broken asset
        }
        try {
            auto value = std::make_shared<T>();
            if constexpr (fields::VisitsFields<T, FieldReader>) {
                FieldReader reader(*json, AssetReference);
                value->VisitFields(reader);
            } else {
                json->get_to(*value);
            }
            Store(type, path, value);
            return value;
        } catch (const std::exception& error) {
            if (!quiet) Debug::LogError("Resources: '" + std::string(path) + "' is broken: " + error.what());
            return nullptr;
        }
    }

    static std::optional<std::filesystem::path> FileOf(std::string_view path, std::string_view extension);
    static std::optional<nlohmann::json> ReadJson(std::string_view path);
    static std::string AssetTypeOf(std::string_view path);
    static std::vector<std::string> List(std::string_view folder, bool jsonOnly);
    static std::shared_ptr<const void> Cached(std::type_index type, std::string_view path);
    static void Store(std::type_index type, std::string_view path, std::shared_ptr<const void> asset);
    static Object* AssetReference(const nlohmann::json& reference);
};

template <class U>
std::shared_ptr<const U> LoadAsset(std::string_view path) {
    return Resources::Load<U>(path);
}

}  // namespace platform
