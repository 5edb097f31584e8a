#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DeviceInfo.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

// Saved per-ratio layouts of interface elements: the elements' marker, the links beside the manager, the
// layout assets and the setup that picks one per scene and ratio category.

// A rotation; JSON [x, y, z, w].
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const Quaternion&) const = default;

    // Degrees, turned about z first, then x, then y (the order node angles are read in).
    static Quaternion Euler(platform::Vector3 degrees);
    platform::Vector3 eulerAngles() const;  // each in [0, 360)
    static float Dot(const Quaternion& a, const Quaternion& b);
};
void to_json(nlohmann::json& j, const Quaternion& q);
void from_json(const nlohmann::json& j, Quaternion& q);

// Marks an element whose placement a layout manages.
class AspectRatioComponent : public platform::Component {
public:
    int32_t guid = 0;

    template <class V>
    void VisitFields(V& v) {
        v("guid", guid);
    }
};

struct AspectRatioLink {
    platform::Ref<platform::GameObject> transformRef;
    int32_t refGuid = 0;

    template <class V>
    void VisitFields(V& v) {
        v("transformRef", transformRef);
        v("refGuid", refGuid);
    }
};

// The managed elements of a scene, beside its manager.
class AspectRatioLinkRepo : public platform::Component {
public:
    int32_t style = 0;  // how an editor lists the links
    std::vector<AspectRatioLink> aspectRatioRepo;

    template <class V>
    void VisitFields(V& v) {
        v("style", style);
        v("aspectRatioRepo", aspectRatioRepo);
    }
};

// One element's saved placement. A plain element keeps its local x and y in anchoredPosition and uses
// only that, scale and rotation.
struct AspectRatioItem {
    int32_t guid = 0;
    platform::Vector2 anchoredPosition{};
    platform::Vector2 anchorMin{0.5f, 0.5f};
    platform::Vector2 anchorMax{0.5f, 0.5f};
    platform::Vector3 scale{1, 1, 1};
    platform::Vector2 sizeDelta{};
    Quaternion rotation{};

    template <class V>
    void VisitFields(V& v) {
        v("guid", guid);
        v("anchoredPosition", anchoredPosition);
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("scale", scale);
        v("sizeDelta", sizeDelta);
        v("rotation", rotation);
    }
};

// A layout asset.
struct AspectRatioSO {
    static constexpr const char* kAssetType = "AspectRatioSO";

    std::vector<AspectRatioItem> valueArray;

    template <class V>
    void VisitFields(V& v) {
        v("valueArray", valueArray);
    }
};

// A scene's project path as a setup key.
struct StringAsPath {
    std::string path;
    // A text converts to it.
    StringAsPath(std::string text) : path(std::move(text)) {}
    StringAsPath(const char* text) : path(text) {}
    auto operator<=>(const StringAsPath&) const = default;
};

// The setup asset: per scene path and ratio category, the layout to apply. In JSON, setupDict maps a scene
// path to an object from category (name or number) to the layout's resource path; the layout's name is
// the last part of that path.
struct AspectRatioManagerSO {
    static constexpr const char* kAssetType = "AspectRatioManagerSO";

    struct NamedLayout {
        std::string name;
        std::shared_ptr<const AspectRatioSO> layout;
    };
    using Category = StudioBrisvane::Utils::DeviceInfo::RatioCategory;
    std::map<StringAsPath, std::map<Category, NamedLayout>> setupDict;
};
// Throws platform::AssetError for an unknown category or a layout that does not load.
void from_json(const nlohmann::json& j, AspectRatioManagerSO& setup);

// An element is rectangular when it lies on a canvas; elsewhere it is a plain node.
bool IsRectElement(const platform::GameObject& element);

// Editor tools over the links of a scene. Saving replaces the layout's items by one per live link, in link
// order, from the elements' current placement.
void SaveComponentsValues(const AspectRatioLinkRepo& links, AspectRatioSO& layout);
// Whether every linked element stands as the layout saved it; the first difference writes its console line
// ("DIFFERENT VALUE RECT SCALE = " and the link's index...). False without a layout or saved items.
bool CheckSaveCoherence(const AspectRatioLinkRepo& links, const AspectRatioSO* layout);
