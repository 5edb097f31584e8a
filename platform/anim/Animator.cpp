/*
 * Plays a controller's states on a node, advancing time, choosing transitions and writing tracked
 * properties on each Update. Parameter setters store numbers in run_; Update later tests them
 * through EvaluateTransitions and Passes, Fire switches state or starts a cross-fade, and
 * WritePose applies the result. Public entry points reach run_ through Synced, directly or by a
 * helper, so that a swapped controller is noticed before old state indices are used. The private
 * steps called from Update read run_ directly and rely on Update having synced it and found a
 * current state.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Journal.h"
#include "platform/Time.h"
#include "platform/anim/PropertyBindings.h"

namespace platform {

namespace {

// Summed frame times fall a hair short of the float lengths they add up to.
constexpr double kEpsilon = 1e-6;

// to_string prints six decimals; the trailing zeros go first, then a bare point: 0.500000 becomes
// 0.5 and 2.000000 becomes 2.
std::string Number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string TrackKey(const PropertyTrack& track) {
    return track.path + "\n" + track.property;
}

GameObject* TrackNode(GameObject& self, const PropertyTrack& track) {
    return track.path.empty() ? &self : self.FindChild(track.path);
}

float TrackTime(const AnimatorState& state, double time) {
    const double length = state.Length();
    // Length() is above zero, so fmod is defined: a looping state of 2 seconds at 4.5 is sampled
    // at 0.5, a non-looping one stays at 2.
    if (state.loop) return static_cast<float>(std::fmod(std::max(time, 0.0), length));
    return static_cast<float>(std::clamp(time, 0.0, length));
}

}  // namespace

Animator::Run& Animator::Synced() const {
    // controller is a public field that can be assigned without SetController, so a change is
    // detected here by pointer. Reads must be able to rebuild too, which is why run_ is mutable.
    if (run_.controller != controller) Restart();
    return run_;
}

void Animator::Restart() const {
    run_ = Run{};
    run_.controller = controller;
    if (!controller) return;
    for (const auto& parameter : controller->parameters)
        run_.values[parameter.name] = Value{parameter.type, parameter.defaultValue};
    run_.current = controller->DefaultStateIndex();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller = std::move(value);
    Synced();
}

void Animator::OnEnable() {
    if (!keepStateOnDisable || run_.controller != controller) Restart();
}

void Animator::Record(const std::string& detail) const {
    Journal::Record("animator", gameObject().name() + " " + detail);
}

// Returns the stored parameter, or null after a warning, so a refused write changes nothing. The
// setters journal before calling this, which means refused writes are journalled as well. The
// pointer leads into run_.values and is dead after a Restart.
Animator::Value* Animator::Writable(std::string_view name, AnimatorParameterType type, const char* call) {
    Run& run = Synced();
    auto it = run.values.find(name);
    if (it == run.values.end()) {
        Debug::LogWarning("Animator '" + gameObject().name() + "': parameter '" + std::string(name) +
                          "' does not exist");
        return nullptr;
    }
    if (it->second.type != type) {
        Debug::LogWarning("Animator '" + gameObject().name() + "': " + call + " on parameter '" +
                          std::string(name) + "' of another type");
        return nullptr;
    }
    return &it->second;
}

void Animator::SetTrigger(std::string_view name) {
    Record("trigger " + std::string(name));
    if (Value* v = Writable(name, AnimatorParameterType::Trigger, "SetTrigger")) v->number = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    Record("reset " + std::string(name));
    if (Value* v = Writable(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->number = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    Record(std::string(name) + "=" + (value ? "true" : "false"));
    if (Value* v = Writable(name, AnimatorParameterType::Bool, "SetBool")) v->number = value ? 1 : 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    Record(std::string(name) + "=" + std::to_string(value));
    if (Value* v = Writable(name, AnimatorParameterType::Int, "SetInteger"))
        v->number = static_cast<float>(value);
}

void Animator::SetFloat(std::string_view name, float value) {
    Record(std::string(name) + "=" + Number(value));
    if (Value* v = Writable(name, AnimatorParameterType::Float, "SetFloat")) v->number = value;
}

bool Animator::HasParameter(std::string_view name) const {
    return Synced().values.contains(name);
}

bool Animator::GetBool(std::string_view name) const {
    auto& values = Synced().values;
    auto it = values.find(name);
    return it != values.end() && it->second.number != 0;
}

int Animator::GetInteger(std::string_view name) const {
    auto& values = Synced().values;
    auto it = values.find(name);
    // Reads do not check the type, so a float parameter of 2.7 reads as 2.
    return it == values.end() ? 0 : static_cast<int>(it->second.number);
}

float Animator::GetFloat(std::string_view name) const {
    auto& values = Synced().values;
    auto it = values.find(name);
    return it == values.end() ? 0 : it->second.number;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    Record("play " + std::string(state));
    Run& run = Synced();
    const int index = controller ? controller->StateIndex(state) : -1;
    if (index < 0) {
        Debug::LogWarning("Animator '" + gameObject().name() + "': state '" + std::string(state) +
                          "' does not exist");
        return;
    }
    run.current = index;
    // normalizedTime counts in state lengths: 0.5 in a state of 2 seconds starts at 1 second. The
    // next Update adds its own frame time before writing the pose.
    run.currentTime = normalizedTime * controller->states[index].Length();
    run.next = -1;
    run.fadeFrom.clear();
}

double Animator::Normalized(int state, double time) const {
    if (!controller || state < 0) return 0;
    return time / controller->states[state].Length();
}

AnimatorStateInfo Animator::Info(int state, double time) const {
    if (!controller || state < 0) return {};
    const AnimatorState& s = controller->states[state];
    return AnimatorStateInfo{s.name, static_cast<float>(Normalized(state, time)), s.Length(), s.loop};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    const Run& run = Synced();
    return Info(run.current, run.currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) const {
    const Run& run = Synced();
    return Info(run.next, run.nextTime);
}

bool Animator::IsInTransition(int) const {
    return Synced().next >= 0;
}

void Animator::Update() {
    Run& run = Synced();
    if (!controller || run.current < 0) return;
    const double dt = static_cast<double>(Time::deltaTime()) * speed;
    // Taken before the clock moves, because Passes needs both ends of the frame to tell whether an
    // exit time was crossed.
    const double previous = Normalized(run.current, run.currentTime);
    run.currentTime += dt * controller->states[run.current].speed;
    // While fading no transition is evaluated, so triggers set now wait for a later Update. Both
    // states run at their own speeds, but the fade is timed by the animator's speed alone: 0.25
    // seconds at 0.1 per Update ends on the third.
    if (run.next >= 0) {
        run.nextTime += dt * controller->states[run.next].speed;
        run.fadeElapsed += dt;
        if (run.fadeElapsed >= run.fadeDuration - kEpsilon) {
            run.current = run.next;
            // The target keeps the time it gained during the fade, so its motion continues without
            // a jump.
            run.currentTime = run.nextTime;
            run.next = -1;
            run.fadeFrom.clear();
        }
    } else {
        EvaluateTransitions(previous);
    }
    // Comes last so that a state entered without a fade shows in the same Update.
    WritePose();
}

bool Animator::Passes(const AnimatorTransition& transition, double previousNormalized) const {
    using Mode = AnimatorConditionMode;
    for (const auto& condition : transition.conditions) {
        auto it = run_.values.find(condition.parameter);
        if (it == run_.values.end()) return false;
        const float value = it->second.number;
        const bool holds = condition.mode == Mode::If        ? value != 0
                           : condition.mode == Mode::IfNot   ? value == 0
                           : condition.mode == Mode::Greater ? value > condition.threshold
                           : condition.mode == Mode::Less    ? value < condition.threshold
                           : condition.mode == Mode::Equals  ? value == condition.threshold
                                                             : value != condition.threshold;
        if (!holds) return false;
    }
    if (!transition.hasExitTime) return true;
    // Both times are shifted equally, so an exit time missed by a hair counts now and is not
    // counted again on the next Update.
    const double now = Normalized(run_.current, run_.currentTime) + kEpsilon;
    previousNormalized += kEpsilon;
    const double exit = transition.exitTime;
    // A looping state offers an exit time below 1 once per pass; otherwise it stays open once reached.
    if (controller->states[run_.current].loop) {
        // Subtracting exit moves the whole-number boundary onto it: with exit 0.75, going from
        // 1.70 to 1.80 gives floors 0 and 1 and passes, while 1.80 to 1.90 gives 1 and 1 and does
        // not.
        if (exit < 1) return std::floor(now - exit) > std::floor(previousNormalized - exit);
        // From 1 upwards the exit opens only on the Update that crosses it, so the conditions must
        // hold at that moment.
        return previousNormalized < exit && now >= exit;
    }
    return now >= exit;
}

void Animator::EvaluateTransitions(double previousNormalized) {
    // The first match wins, so any-state transitions go ahead of the state's own and list order is
    // priority.
    for (const auto& transition : controller->anyStateTransitions) {
        const int target = controller->StateIndex(transition.to);
        // Otherwise an any-state transition whose conditions stay true would re-enter its own
        // target again and again.
        if (target == run_.current && !transition.canTransitionToSelf) continue;
        if (Passes(transition, previousNormalized)) return Fire(transition, target);
    }
    for (const auto& transition : controller->states[run_.current].transitions) {
        if (Passes(transition, previousNormalized))
            return Fire(transition, controller->StateIndex(transition.to));
    }
}

void Animator::Fire(const AnimatorTransition& transition, int target) {
    // Only the transition that fires consumes its triggers; others stay set for later.
    for (const auto& condition : transition.conditions) {
        auto it = run_.values.find(condition.parameter);
        if (it != run_.values.end() && it->second.type == AnimatorParameterType::Trigger)
            it->second.number = 0;
    }
    const AnimatorState& state = controller->states[target];
    Record("enter " + state.name);
    // The offset is a fraction of the target's length: 0.25 of a 2-second state starts it at 0.5
    // seconds.
    const double start = transition.offset * state.Length();
    if (transition.duration <= 0) {
        run_.current = target;
        run_.currentTime = start;
        return;
    }
    run_.next = target;
    run_.nextTime = start;
    run_.fadeElapsed = 0;
    run_.fadeDuration = transition.duration;
    run_.fadeFrom.clear();
    // Remembers the present value of what the target animates, so WritePose can fade from it when
    // the source state has no track for that property.
    for (const auto& track : state.tracks) {
        const auto* binding = PropertyBindings::Find(track.property);
        GameObject* node = TrackNode(gameObject(), track);
        if (!binding || !node) continue;
        if (auto value = binding->get(*node)) run_.fadeFrom[TrackKey(track)] = *value;
    }
}

void Animator::WritePose() {
    const AnimatorState& source = controller->states[run_.current];
    const float sourceTime = TrackTime(source, run_.currentTime);
    auto write = [&](const PropertyTrack& track, float value) {
        const auto* binding = PropertyBindings::Find(track.property);
        GameObject* node = TrackNode(gameObject(), track);
        if (binding && node) binding->set(*node, value);
    };
    if (run_.next < 0) {
        for (const auto& track : source.tracks) write(track, track.curve.Evaluate(sourceTime));
        return;
    }
    const AnimatorState& target = controller->states[run_.next];
    const float targetTime = TrackTime(target, run_.nextTime);
    const float weight =
        static_cast<float>(std::clamp(run_.fadeElapsed / std::max(run_.fadeDuration, 1e-9), 0.0, 1.0));
    for (const auto& track : source.tracks) {
        const bool shared =
            std::any_of(target.tracks.begin(), target.tracks.end(),
                        [&](const PropertyTrack& t) { return TrackKey(t) == TrackKey(track); });
        // Tracks found only in the source keep playing at full strength until the fade ends;
        // shared ones are left to the loop below, which blends them.
        if (!shared) write(track, track.curve.Evaluate(sourceTime));
    }
    for (const auto& track : target.tracks) {
        float from = 0;
        auto own = std::find_if(source.tracks.begin(), source.tracks.end(),
                                [&](const PropertyTrack& t) { return TrackKey(t) == TrackKey(track); });
        if (own != source.tracks.end()) {
            // The source's curve is preferred over the captured value because it keeps moving
            // during the fade.
            from = own->curve.Evaluate(sourceTime);
        } else if (auto it = run_.fadeFrom.find(TrackKey(track)); it != run_.fadeFrom.end()) {
            from = it->second;
        } else {
            // No starting value is known, so the property is left alone until the target becomes
            // current.
            continue;
        }
        const float to = track.curve.Evaluate(targetTime);
        // A quarter of the way through the fade, going from 10 to 20 writes 12.5.
        write(track, from + (to - from) * weight);
    }
}

}  // namespace platform
