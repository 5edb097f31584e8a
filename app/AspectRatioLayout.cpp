/*
 * Turns node angles into quaternions and back, reads the setup asset together with the layouts it
 * names, and records or checks where linked elements stand. A save walks the links in order and
 * writes one item per live element under the link's guid; the check finds items by that guid, so
 * their order in the layout does not matter. Both ask IsRectElement which set of fields applies,
 * and both must cover the same fields, or a difference would go unseen.
 */
#include "app/AspectRatioLayout.h"

#include <cmath>
#include <string>

#include "platform/Debug.h"
#include "platform/Fields.h"
#include "platform/Resources.h"
#include "platform/ui/CanvasGroup.h"

using platform::Vector2;
using platform::Vector3;
using StudioBrisvane::Utils::DeviceInfo;

namespace {

constexpr float kDegrees = 57.29577951308232f;

// The remainder keeps the sign of its input, so -90 first stays -90 and then becomes 270. A tiny
// negative angle can round up to exactly 360 in the addition; the last test turns that into 0 to
// keep the result below 360.
float Normalized(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

float SquaredDistance(Vector2 a, Vector2 b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

float SquaredDistance(Vector3 a, Vector3 b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
}

// The limit applies to the squared distance, so points less than about 0.00001 apart count as
// equal.
bool Near(Vector2 a, Vector2 b) {
    return SquaredDistance(a, b) < 1e-10f;
}

bool Near(Vector3 a, Vector3 b) {
    return SquaredDistance(a, b) < 1e-10f;
}

// For unit quaternions the dot product is the cosine of half the angle between them, so this limit
// lets through turns of up to about 0.16 degrees.
bool Near(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 0.999999f;
}

// Accepts a category's name or its number in decimal, so "0" selects the category whose value is
// 0. The loop relies on the values running from 0 to kRatioCategoryCount - 1 without gaps.
DeviceInfo::RatioCategory CategoryNamed(const std::string& text) {
    for (int value = 0; value < DeviceInfo::kRatioCategoryCount; ++value) {
        const auto category = static_cast<DeviceInfo::RatioCategory>(value);
        if (text == ToString(category) || text == std::to_string(value)) return category;
    }
    throw platform::AssetError("unknown ratio category '" + text + "'");
}

// "Layouts/Tall" gives "Tall"; a path without a slash comes back whole.
std::string LastSegment(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
    // A quaternion is built from sines and cosines of half angles, hence the division by 2 after
    // the change to radians. A turn of 90 degrees about x gives x and w of about 0.707, with y and
    // z at 0.
    const float hx = degrees.x / kDegrees / 2, hy = degrees.y / kDegrees / 2, hz = degrees.z / kDegrees / 2;
    const float cx = std::cos(hx), sx = std::sin(hx), cy = std::cos(hy), sy = std::sin(hy), cz = std::cos(hz),
                sz = std::sin(hz);
    return Quaternion{sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
                      cx * cy * cz + sx * sy * sz};
}

Vector3 Quaternion::eulerAngles() const {
    // These are the entries of the rotation matrix, named by row and column, that the angles can
    // be read from. m12 is minus the sine of the x angle.
    const float m12 = 2 * (y * z - x * w);
    const float m10 = 2 * (x * y + z * w), m11 = 1 - 2 * (x * x + z * z);
    const float m02 = 2 * (x * z + y * w), m22 = 1 - 2 * (x * x + y * y);
    const float m20 = 2 * (x * z - y * w), m00 = 1 - 2 * (y * y + z * z);
    Vector3 e;
    // Close to a quarter turn about x, the four entries used for y and z here all approach 0 and
    // their angles lose meaning. The limit also keeps rounding from passing asin a value beyond 1.
    if (std::fabs(m12) < 0.999999f) {
        e.x = std::asin(-m12);
        e.y = std::atan2(m02, m22);
        e.z = std::atan2(m10, m11);
    } else {
        // Turned a quarter about x: z and y turn about the same axis; z takes none of it.
        e.x = m12 < 0 ? 1.5707963f : -1.5707963f;
        e.y = std::atan2(-m20, m00);
        e.z = 0;
    }
    return {Normalized(e.x * kDegrees), Normalized(e.y * kDegrees), Normalized(e.z * kDegrees)};
}

float Quaternion::Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

void to_json(nlohmann::json& j, const Quaternion& q) {
    j = nlohmann::json::array({q.x, q.y, q.z, q.w});
}

void from_json(const nlohmann::json& j, Quaternion& q) {
    if (!j.is_array() || j.size() != 4) throw platform::AssetError("a rotation is [x, y, z, w]");
    q = Quaternion{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

void from_json(const nlohmann::json& j, AspectRatioManagerSO& setup) {
    // Reading replaces the old setup: without a "setupDict" the result is empty, and nothing from
    // an earlier read remains.
    setup.setupDict.clear();
    const auto dict = j.find("setupDict");
    if (dict == j.end()) return;
    for (auto scene = dict->begin(); scene != dict->end(); ++scene) {
        auto& byCategory = setup.setupDict[StringAsPath(scene.key())];
        for (auto entry = scene->begin(); entry != scene->end(); ++entry) {
            // A layout is given either as a plain path or as an object whose "asset" member holds
            // the path.
            const std::string path =
                entry->is_object() ? entry->at("asset").get<std::string>() : entry->get<std::string>();
            auto layout = platform::Resources::Load<AspectRatioSO>(path);
            if (!layout) throw platform::AssetError("layout '" + path + "' is missing");
            byCategory[CategoryNamed(entry.key())] = {LastSegment(path), std::move(layout)};
        }
    }
}

// The walk starts at the element itself, so a canvas counts as lying on a canvas.
bool IsRectElement(const platform::GameObject& element) {
    for (const platform::GameObject* node = &element; node; node = node->parent()) {
        if (node->GetComponent<platform::Canvas>()) return true;
    }
    return false;
}

void SaveComponentsValues(const AspectRatioLinkRepo& links, AspectRatioSO& layout) {
    layout.valueArray.clear();
    for (const auto& link : links.aspectRatioRepo) {
        const platform::GameObject* element = link.transformRef.Get();
        // A link whose element is gone gets no item, so the layout can end up with fewer items
        // than there are links.
        if (!element) continue;
        const platform::RectTransform& t = element->transform;
        AspectRatioItem item;
        item.guid = link.refGuid;
        item.scale = t.localScale;
        // Nodes hold their rotation as angles in degrees, layouts as a quaternion.
        item.rotation = Quaternion::Euler(t.localEulerAngles);
        if (IsRectElement(*element)) {
            item.sizeDelta = t.sizeDelta;
            item.anchoredPosition = t.anchoredPosition;
            item.anchorMin = t.anchorMin;
            item.anchorMax = t.anchorMax;
        } else {
            // The local z is not saved, and the anchors and size keep the item's defaults.
            item.anchoredPosition = {t.localPosition.x, t.localPosition.y};
        }
        layout.valueArray.push_back(item);
    }
}

bool CheckSaveCoherence(const AspectRatioLinkRepo& links, const AspectRatioSO* layout) {
    if (!layout || layout->valueArray.empty()) return false;
    for (size_t index = 0; index < links.aspectRatioRepo.size(); ++index) {
        const AspectRatioLink& link = links.aspectRatioRepo[index];
        // The first item with the link's guid is the one compared. A link without an item, or
        // without a live element, makes the result false and writes no console line.
        const AspectRatioItem* saved = nullptr;
        for (const auto& item : layout->valueArray) {
            if (item.guid == link.refGuid) {
                saved = &item;
                break;
            }
        }
        const platform::GameObject* element = link.transformRef.Get();
        if (!saved || !element) return false;
        const platform::RectTransform& t = element->transform;
        const Quaternion rotation = Quaternion::Euler(t.localEulerAngles);
        const char* difference = nullptr;
        // The tests form a chain, so a single difference is reported even when several values have
        // changed: if both scale and position moved, the line names the scale.
        if (IsRectElement(*element)) {
            if (!Near(t.localScale, saved->scale)) {
                difference = "DIFFERENT VALUE RECT SCALE = ";
            } else if (!Near(t.anchoredPosition, saved->anchoredPosition)) {
                difference = "DIFFERENT VALUE RECT ANCHOREDPOS = ";
            } else if (!Near(t.sizeDelta, saved->sizeDelta)) {
                difference = "DIFFERENT VALUE RECT SIZEDELTA = ";
            } else if (!Near(t.anchorMin, saved->anchorMin)) {
                difference = "DIFFERENT VALUE RECT ANCHORMIN = ";
            } else if (!Near(t.anchorMax, saved->anchorMax)) {
                difference = "DIFFERENT VALUE RECT ANCHORMAX = ";
            } else if (!Near(rotation, saved->rotation)) {
                difference = "DIFFERENT VALUE RECT ROTATION = ";
            }
        } else {
            // A plain node's x and y are compared exactly, without the tolerance used for the
            // other values. Its z is left out because the layout does not hold it.
            if (!Near(t.localScale, saved->scale)) {
                difference = "DIFFERENT VALUE TRANSFORM SCALE = ";
            } else if (t.localPosition.x != saved->anchoredPosition.x ||
                       t.localPosition.y != saved->anchoredPosition.y) {
                difference = "DIFFERENT VALUE TRANSFORM LOCALPOS = ";
            } else if (!Near(rotation, saved->rotation)) {
                difference = "DIFFERENT VALUE TRANSFORM ROTATION = ";
            }
        }
        if (difference) {
            platform::Debug::Log(difference + std::to_string(index));
            return false;
        }
    }
    return true;
}
