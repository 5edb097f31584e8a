/*
 * Evaluates keyed curves and converts them to and from JSON. Key lists, whether from the factories
 * or from JSON, pass through AddKey, which keeps times strictly increasing. Evaluate depends on
 * that order for its binary search and for a non-zero span between neighbouring keys. Infinite
 * tangents mark steps and travel through JSON as strings.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Fields.h"

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would make the slope divide by zero; Constant then ends up with a single key
    // holding the end value.
    if (timeStart == timeEnd) return Constant(timeStart, timeEnd, valueEnd);
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return Constant(timeStart, timeEnd, valueEnd);
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        keys_.insert(at, key);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The checks above leave a time strictly inside the curve, so next is neither the first key
    // nor the end. A time equal to a key's selects that key as a, which is where a step changes.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Returned before the polynomial, where an infinite tangent would give an infinite or NaN
    // result.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are value per unit of time while s runs from 0 to 1, hence the factor span.
    // EaseInOut(0, 0, 1, 10) at 0.25 gives h01 = 0.15625 and so 1.5625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

namespace {

float ReadTangent(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) return 0;
    if (it->is_string()) {
        const std::string text = it->get<std::string>();
        // JSON numbers cannot express infinity, so it is spelled out as text.
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
        throw AssetError(std::string("tangent '") + name + "' is not a number: " + text);
    }
    return it->get<float>();
}

nlohmann::json WriteTangent(float tangent) {
    if (std::isinf(tangent)) return tangent > 0 ? "Infinity" : "-Infinity";
    return tangent;
}

}  // namespace

void from_json(const nlohmann::json& j, Keyframe& key) {
    key.time = j.at("time").get<float>();
    key.value = j.at("value").get<float>();
    key.inTangent = ReadTangent(j, "inTangent");
    key.outTangent = ReadTangent(j, "outTangent");
}

void to_json(nlohmann::json& j, const Keyframe& key) {
    j = {{"time", key.time},
         {"value", key.value},
         {"inTangent", WriteTangent(key.inTangent)},
         {"outTangent", WriteTangent(key.outTangent)}};
}

void from_json(const nlohmann::json& j, AnimationCurve& curve) {
    // Rebuilding through the constructor sorts unordered keys; of two at the same time, the later
    // in the list wins.
    curve = AnimationCurve(j.at("keys").get<std::vector<Keyframe>>());
}

void to_json(nlohmann::json& j, const AnimationCurve& curve) {
    j = {{"keys", curve.keys()}};
}

}  // namespace platform
