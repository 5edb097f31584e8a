/*
 * Loads animator controllers from JSON and refuses inconsistent ones, so that playback can rely on
 * names resolving. from_json builds parameters, states and transitions through the Read helpers,
 * then calls Validate, which runs CheckTransition on each transition. Transitions keep their
 * target as a name, and StateIndex turns it into an index when needed. Inconsistencies throw
 * AssetError, while missing required keys or wrong JSON types throw the JSON library's own
 * exceptions.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <limits>
#include <set>

#include "platform/Fields.h"

namespace platform {

float AnimatorState::Length() const {
    // A written length wins; otherwise the latest track end is used, 2 for tracks ending at 0.5
    // and 2, and 1 when no track ends after zero. The result stays above zero because Animator
    // divides by it.
    if (length > 0) return length;
    float last = 0;
    for (const auto& track : tracks) last = std::max(last, track.curve.endTime());
    return last > 0 ? last : 1.0f;
}

int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    // An unnamed default means the first state; -1 tells the caller there is nothing to play.
    return defaultState.empty() ? 0 : StateIndex(defaultState);
}

// The result points into parameters, so it must not be kept across changes to that vector.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& parameter : parameters) {
        if (parameter.name == name) return &parameter;
    }
    return nullptr;
}

namespace {

void CheckTransition(const AnimatorController& controller, const AnimatorTransition& transition,
                     const std::string& from) {
    const std::string where = "transition " + from + " -> " + transition.to;
    if (controller.StateIndex(transition.to) < 0) throw AssetError(where + ": unknown state");
    // Such a transition would pass on its first check and leave the state at once.
    if (transition.conditions.empty() && !transition.hasExitTime)
        throw AssetError(where + ": needs a condition or an exit time");
    if (transition.duration < 0) throw AssetError(where + ": negative duration");
    using Mode = AnimatorConditionMode;
    using Type = AnimatorParameterType;
    for (const auto& condition : transition.conditions) {
        const AnimatorParameter* parameter = controller.FindParameter(condition.parameter);
        if (!parameter) throw AssetError(where + ": unknown parameter '" + condition.parameter + "'");
        const bool logical = condition.mode == Mode::If || condition.mode == Mode::IfNot;
        // Triggers take If alone, bools If and IfNot, floats Greater and Less, and ints those two
        // plus Equals and NotEqual, which keeps exact comparison away from floats.
        const bool fits = parameter->type == Type::Trigger ? condition.mode == Mode::If
                          : parameter->type == Type::Bool  ? logical
                          : parameter->type == Type::Float
                              ? condition.mode == Mode::Greater || condition.mode == Mode::Less
                              : !logical;
        if (!fits)
            throw AssetError(where + ": the condition does not fit parameter '" + parameter->name + "'");
    }
}

// Matches by exact spelling and casts the position in names, so each table must list its enum's
// values in order, starting at zero.
template <class E, size_t N>
E ReadEnum(const nlohmann::json& j, const char* const (&names)[N], const char* what) {
    const std::string text = j.get<std::string>();
    for (size_t i = 0; i < N; ++i) {
        if (text == names[i]) return static_cast<E>(i);
    }
    throw AssetError(std::string("unknown ") + what + " '" + text + "'");
}

constexpr const char* kTypeNames[] = {"float", "int", "bool", "trigger"};
constexpr const char* kModeNames[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};

AnimatorTransition ReadTransition(const nlohmann::json& j) {
    AnimatorTransition t;
    t.to = j.at("to").get<std::string>();
    t.hasExitTime = j.value("hasExitTime", false);
    // Exit time counts in lengths of the state being left, so 1 is its end, while duration is in
    // seconds.
    t.exitTime = j.value("exitTime", 1.0f);
    t.duration = j.value("duration", 0.0f);
    t.offset = j.value("offset", 0.0f);
    t.canTransitionToSelf = j.value("canTransitionToSelf", false);
    for (const auto& c : j.value("conditions", nlohmann::json::array())) {
        AnimatorCondition condition;
        condition.parameter = c.at("parameter").get<std::string>();
        if (c.contains("mode"))
            condition.mode = ReadEnum<AnimatorConditionMode>(c.at("mode"), kModeNames, "mode");
        condition.threshold = c.value("threshold", 0.0f);
        t.conditions.push_back(std::move(condition));
    }
    return t;
}

PropertyTrack ReadTrack(const nlohmann::json& j) {
    PropertyTrack track;
    track.path = j.value("path", std::string());
    track.property = j.at("property").get<std::string>();
    track.curve = j.get<AnimationCurve>();
    // Infinite tangents make Evaluate hold each key's value until the next. The curve is rebuilt
    // because keys() gives read-only access.
    if (j.value("step", false)) {
        AnimationCurve stepped;
        for (Keyframe key : track.curve.keys()) {
            key.inTangent = key.outTangent = std::numeric_limits<float>::infinity();
            stepped.AddKey(key);
        }
        track.curve = std::move(stepped);
    }
    return track;
}

}  // namespace

void AnimatorController::Validate() const {
    std::set<std::string> names;
    for (const auto& parameter : parameters) {
        if (!names.insert(parameter.name).second)
            throw AssetError("parameter '" + parameter.name + "' is declared twice");
    }
    // Parameters and states are checked separately, so a state may share a parameter's name.
    names.clear();
    for (const auto& state : states) {
        // StateIndex returns the first match, so a second state of the same name could not be
        // reached.
        if (!names.insert(state.name).second)
            throw AssetError("state '" + state.name + "' is declared twice");
    }
    if (!defaultState.empty() && StateIndex(defaultState) < 0)
        throw AssetError("default state '" + defaultState + "' is unknown");
    for (const auto& transition : anyStateTransitions) CheckTransition(*this, transition, "Any State");
    for (const auto& state : states) {
        for (const auto& transition : state.transitions) CheckTransition(*this, transition, state.name);
    }
}

void from_json(const nlohmann::json& j, AnimatorController& controller) {
    // Clears earlier contents, so that keys absent from the JSON leave defaults rather than old
    // data.
    controller = {};
    for (const auto& p : j.value("parameters", nlohmann::json::array())) {
        AnimatorParameter parameter;
        parameter.name = p.at("name").get<std::string>();
        parameter.type = ReadEnum<AnimatorParameterType>(p.at("type"), kTypeNames, "parameter type");
        // Defaults are stored as floats, so true becomes 1 and false 0; a number is taken as it
        // is.
        if (auto it = p.find("default"); it != p.end())
            parameter.defaultValue = it->is_boolean() ? (it->get<bool>() ? 1.0f : 0.0f) : it->get<float>();
        controller.parameters.push_back(std::move(parameter));
    }
    for (const auto& s : j.value("states", nlohmann::json::array())) {
        AnimatorState state;
        state.name = s.at("name").get<std::string>();
        state.length = s.value("length", 0.0f);
        state.loop = s.value("loop", false);
        state.speed = s.value("speed", 1.0f);
        for (const auto& t : s.value("tracks", nlohmann::json::array())) state.tracks.push_back(ReadTrack(t));
        for (const auto& t : s.value("transitions", nlohmann::json::array()))
            state.transitions.push_back(ReadTransition(t));
        controller.states.push_back(std::move(state));
    }
    for (const auto& t : j.value("anyState", nlohmann::json::array()))
        controller.anyStateTransitions.push_back(ReadTransition(t));
    controller.defaultState = j.value("defaultState", std::string());
    // Has to come last: a transition may name a state that appears later in the list, so targets
    // can be checked only once the states are read.
    controller.Validate();
}

}  // namespace platform
