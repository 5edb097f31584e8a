#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

// Serialised fields. A component (or a plain record inside one) declares them once:
//
//     template <class V> void VisitFields(V& v) { v("speed", speed); v("label", label); v("target", target);
//     }
//
// The same declaration fills the fields from a template or a configuration file and copies them when a
// node is instantiated. Field values in JSON: numbers, strings, booleans, [x, y(, z)] vectors, [r, g, b, a]
// colours, arrays, objects for records and maps; a node reference is a path relative to the component's node
// ("Panel/Label", "..") and names the node or its first component of the field's type; {"asset": "Path"}
// names a resource (a template for a node reference, a loaded asset for a std::shared_ptr<const T> field).

namespace platform {

void to_json(nlohmann::json& j, const Vector2& v);
void from_json(const nlohmann::json& j, Vector2& v);
void to_json(nlohmann::json& j, const Vector3& v);
void from_json(const nlohmann::json& j, Vector3& v);
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
void from_json(const nlohmann::json& j, RectTransform& rect);

// A broken template or configuration asset.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class U>
std::shared_ptr<const U> LoadAsset(std::string_view path);  // Resources.h

namespace fields {

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
    using Target = U;
};
template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {
    using Element = U;
};
template <class T>
struct IsStringMap : std::false_type {};
template <class U>
struct IsStringMap<std::map<std::string, U>> : std::true_type {
    using Element = U;
};
template <class T>
struct IsAssetPtr : std::false_type {};
template <class U>
struct IsAssetPtr<std::shared_ptr<const U>> : std::true_type {
    using Target = U;
};

template <class T, class V>
concept VisitsFields = requires(T& t, V& v) {
    t.VisitFields(v);
};

// A reference resolved to an object: the node itself, or its first component of the wanted type.
template <class U>
Ref<U> RefTo(Object* object) {
    if (!object) return {};
    if constexpr (std::is_base_of_v<Component, U>) {
        if (auto* node = dynamic_cast<GameObject*>(object)) return Ref<U>(node->GetComponent<U>());
    }
    return Ref<U>(dynamic_cast<U*>(object));
}

}  // namespace fields

// Fills fields from a JSON object; absent fields keep their defaults.
class FieldReader {
public:
    using Resolver = std::function<Object*(const nlohmann::json& reference)>;

    FieldReader(const nlohmann::json& values, Resolver resolve)
        : values_(values), resolve_(std::move(resolve)) {}

    template <class T>
    void operator()(std::string_view name, T& field) {
        if (!values_.is_object()) return;
        auto it = values_.find(name);
        if (it == values_.end()) return;
        try {
            Read(*it, field);
        } catch (const AssetError& error) {
            throw AssetError("field '" + std::string(name) + "': " + error.what());
        } catch (const nlohmann::json::exception& error) {
            throw AssetError("field '" + std::string(name) + "': " + error.what());
        }
    }

    template <class T>
    void Read(const nlohmann::json& j, T& out) {
        if constexpr (fields::IsRef<T>::value) {
            using U = typename fields::IsRef<T>::Target;
            if (j.is_null()) {
                out = {};
                return;
            }
            Object* target = resolve_ ? resolve_(j) : nullptr;
            out = fields::RefTo<U>(target);
            if (!out) throw AssetError("reference " + j.dump() + " does not name a fitting object");
        } else if constexpr (fields::IsAssetPtr<T>::value) {
            using U = typename fields::IsAssetPtr<T>::Target;
            if (j.is_null()) {
                out = nullptr;
                return;
            }
            const std::string path = j.is_object() ? j.at("asset").get<std::string>() : j.get<std::string>();
            out = LoadAsset<U>(path);
            if (!out) throw AssetError("asset '" + path + "' is missing");
        } else if constexpr (fields::IsVector<T>::value) {
            out.clear();
            for (const auto& element : j) {
                typename fields::IsVector<T>::Element value{};
                Read(element, value);
                out.push_back(std::move(value));
            }
        } else if constexpr (fields::IsStringMap<T>::value) {
            out.clear();
            for (auto it = j.begin(); it != j.end(); ++it) {
                typename fields::IsStringMap<T>::Element value{};
                Read(it.value(), value);
                out.emplace(it.key(), std::move(value));
            }
        } else if constexpr (fields::VisitsFields<T, FieldReader>) {
            FieldReader inner(j, resolve_);
            out.VisitFields(inner);
        } else {
            j.get_to(out);
        }
    }

private:
    const nlohmann::json& values_;
    Resolver resolve_;
};

// Copying fields between a source and its clone. The collector notes where each field of the source lives;
// the applier, visiting the clone in the same order, copies each one and points references that named
// something inside the source at the matching object of the clone.
class FieldCollector {
public:
    template <class T>
    void operator()(std::string_view, T& field) {
        addresses.push_back(&field);
    }
    std::vector<const void*> addresses;
};

class FieldApplier {
public:
    using Map = std::unordered_map<uint64_t, Object*>;

    FieldApplier(const std::vector<const void*>& sources, const Map& map) : sources_(sources), map_(map) {}

    template <class T>
    void operator()(std::string_view, T& field) {
        if (next_ >= sources_.size()) return;
        const auto* source = static_cast<const T*>(sources_[next_++]);
        if (!remapOnly_) field = *source;
        Remap(field);
    }

    template <class T>
    void Remap(T& value) {
        if constexpr (fields::IsRef<T>::value) {
            auto it = map_.find(value.id().Packed());
            if (it != map_.end()) value = fields::RefTo<typename fields::IsRef<T>::Target>(it->second);
        } else if constexpr (fields::IsVector<T>::value) {
            for (auto& element : value) Remap(element);
        } else if constexpr (fields::IsStringMap<T>::value) {
            for (auto& [key, element] : value) Remap(element);
        } else if constexpr (fields::VisitsFields<T, FieldApplier>) {
            FieldCollector same;
            value.VisitFields(same);
            FieldApplier inner(same.addresses, map_);
            inner.remapOnly_ = true;
            value.VisitFields(inner);
        }
    }

private:
    const std::vector<const void*>& sources_;
    const Map& map_;
    size_t next_ = 0;
    bool remapOnly_ = false;
};

}  // namespace platform
