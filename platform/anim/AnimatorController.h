#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationCurve.h"

namespace platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;  // a bool is 0 or 1
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;                // normalised time of the source state
    float duration = 0;                // seconds of cross-fade
    float offset = 0;                  // normalised time the target starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

// One animated property of one node, the path relative to the animator's node ("" is the node itself).
struct PropertyTrack {
    std::string path;
    std::string property;  // a PropertyBindings name
    AnimationCurve curve;  // over the state's seconds
};

struct AnimatorState {
    std::string name;
    float length = 0;  // seconds; 0 takes the last key of its tracks, or 1 without keys
    bool loop = false;
    float speed = 1;
    std::vector<PropertyTrack> tracks;
    std::vector<AnimatorTransition> transitions;  // tried in this order, after the any-state ones

    float Length() const;
};

// The state machine an animator runs. Loaded by path as
//   {"assetType": "AnimatorController", "defaultState": "Idle",
//    "parameters": [{"name": "State", "type": "int", "default": 0}, {"name": "In", "type": "trigger"}],
//    "anyState": [transition...],
//    "states": [{"name": "Idle", "length": 0.5, "loop": false, "speed": 1,
//                "tracks": [{"path": "Icon", "property": "active", "step": true, "keys": [key...]}],
//                "transitions": [{"to": "Shown", "hasExitTime": false, "exitTime": 1, "duration": 0.1,
//                                 "conditions": [{"parameter": "State", "mode": "Equals", "threshold":
//                                 1}]}]}]}
// Modes: If, IfNot (bool, trigger), Greater, Less (int, float), Equals, NotEqual (int). A "step" track holds
// each key's value until the next.
struct AnimatorController {
    static constexpr const char* kAssetType = "AnimatorController";

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    std::string defaultState;  // empty: the first state

    int StateIndex(std::string_view name) const;  // -1 when absent
    int DefaultStateIndex() const;
    const AnimatorParameter* FindParameter(std::string_view name) const;

    // Throws AssetError for an unknown state or parameter, a condition that does not fit its parameter's
    // type, a duplicate name, or a transition that could never fire.
    void Validate() const;
};

void from_json(const nlohmann::json& j, AnimatorController& controller);

}  // namespace platform
