#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/anim/AnimatorController.h"

namespace platform {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // whole loops counted: 2.25 is a quarter into the third pass
    float length = 0;          // seconds
    bool loop = false;
    bool IsName(std::string_view state) const { return name == state; }
};

// Runs an animator controller on its node: parameters drive transitions between states whose tracks write
// properties of the node and its children, each Update. Deactivating the node (or disabling this) resets
// it: on the next enable it starts again from the default state with default parameters, unless
// keepStateOnDisable is set. Parameter writes, Play and state changes go to the journal as
// "<node> <name>=<value>", "<node> trigger <name>", "<node> reset <name>", "<node> play <state>",
// "<node> enter <state>".
class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;
    bool keepStateOnDisable = false;

    template <class V>
    void VisitFields(V& v) {
        v("controller", controller);
        v("speed", speed);
        v("keepStateOnDisable", keepStateOnDisable);
    }

    // A different controller resets parameters and state.
    void SetController(std::shared_ptr<const AnimatorController> value);

    // Unknown names are refused with a warning, as are writes of the wrong type.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;  // also whether a trigger is set
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to the state now, ending any cross-fade; the next Update writes its tracks.
    void Play(std::string_view state, float normalizedTime = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;  // the source during a cross-fade
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;     // empty unless cross-fading
    bool IsInTransition(int layer = 0) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Value {
        AnimatorParameterType type = AnimatorParameterType::Trigger;
        float number = 0;  // bools and triggers are 0 or 1; ints are whole
    };

    // Everything derived from `controller`; rebuilt when it changes, also from a read.
    struct Run {
        std::shared_ptr<const AnimatorController> controller;
        std::map<std::string, Value, std::less<>> values;
        int current = -1;
        double currentTime = 0;  // seconds in the state, speeds applied
        int next = -1;           // target of the cross-fade, -1 when none
        double nextTime = 0;
        double fadeElapsed = 0;
        double fadeDuration = 0;
        std::map<std::string, float> fadeFrom;  // "path\nproperty" → value when the cross-fade began
    };

    Run& Synced() const;
    void Restart() const;
    Value* Writable(std::string_view name, AnimatorParameterType type, const char* call);
    void Record(const std::string& detail) const;
    void EvaluateTransitions(double previousNormalized);
    bool Passes(const AnimatorTransition& transition, double previousNormalized) const;
    void Fire(const AnimatorTransition& transition, int target);
    void WritePose();
    AnimatorStateInfo Info(int state, double time) const;
    double Normalized(int state, double time) const;

    mutable Run run_;
};

}  // namespace platform
