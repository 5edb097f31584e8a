/*
 * Advances values over time through shared tween states. Make builds a state from a getter and a
 * setter and hands it to the runner, while the returned Tween handle points to the same state, so
 * settings and kills made through it reach the runner directly. Killing only marks a state as
 * done; the runner's Update skips marked states and removes them at the end of its pass. The node
 * helpers at the bottom are thin wrappers that supply the getter and setter.
 */
#include "platform/anim/Tween.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Time.h"

namespace platform {

Tween& Tween::SetEase(Ease ease) {
    // A default-made handle has no state, and calls on it do nothing.
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill() {
    if (state_) state_->done = true;
}

bool Tween::IsActive() const {
    return state_ && !state_->done && state_->owner;
}

int TweenRunner::KillOf(const Object& owner) {
    int killed = 0;
    for (auto& tween : tweens_) {
        // States already done may still be in the list until the next sweep, so they are left out
        // of the count.
        if (!tween->done && tween->owner.id() == owner.id()) {
            tween->done = true;
            ++killed;
        }
    }
    return killed;
}

int TweenRunner::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done && t->owner; }));
}

void TweenRunner::Update() {
    const TimeState& clock = Engine::Current().time();
    // Callbacks may add or kill tweens: walk a copy.
    const auto snapshot = tweens_;
    for (const auto& tween : snapshot) {
        // The done test also catches a tween killed by an earlier callback in this same pass,
        // since the copy shares its states with the list.
        if (tween->done || tween->createdFrame == clock.frameCount) continue;
        // The owner is tested before begin and apply run, as their functions may hold a raw
        // pointer to it.
        if (!tween->owner) {
            tween->done = true;
            continue;
        }
        if (!tween->started) {
            tween->started = true;
            tween->begin();
        }
        tween->elapsed += clock.deltaTime;
        // Summed frame times fall a hair short of the duration they add up to.
        const bool finished = tween->elapsed >= tween->duration - 1e-6;
        // A duration of 0 is always finished by now, so the division never sees it.
        const double progress = finished ? 1.0 : tween->elapsed / tween->duration;
        tween->apply(Evaluate(tween->ease, static_cast<float>(progress)));
        if (finished) {
            // Marked before the callback, so code running there finds this tween inactive and a
            // kill of its owner does not count it.
            tween->done = true;
            // The owner is tested again because apply may have destroyed it.
            if (tween->onComplete && tween->owner) tween->onComplete();
        }
    }
    // Sweeps the real list rather than the copy, which keeps tweens added by callbacks during the
    // pass.
    std::erase_if(tweens_, [](const auto& t) { return t->done; });
}

namespace Tweens {

namespace {

template <class V>
Tween Make(const Object& owner, std::function<V()> get, std::function<void(V)> set, V end, float duration) {
    auto state = std::make_shared<TweenState>();
    state->owner = Ref<Object>(const_cast<Object*>(&owner));
    // A negative duration becomes 0, and such a tween jumps to its end on its first step.
    state->duration = std::max(0.0f, duration);
    state->createdFrame = Time::frameCount();
    // Shared by begin, which writes the start value, and apply, which reads it; begin must
    // therefore run first.
    auto from = std::make_shared<V>();
    state->begin = [get, from] { *from = get(); };
    // Progress above 1 carries the value past the end: from 10 to 20, 1.1 gives 21.
    state->apply = [set, from, end](float p) {
        if constexpr (std::is_same_v<V, float>) {
            set(*from + (end - *from) * p);
        } else {
            set(V{from->x + (end.x - from->x) * p, from->y + (end.y - from->y) * p,
                  from->z + (end.z - from->z) * p});
        }
    };
    TweenRunner::Instance()->Add(state);
    return Tween(state);
}

}  // namespace

Tween To(const Object& owner, std::function<float()> get, std::function<void(float)> set, float end,
         float duration) {
    return Make<float>(owner, std::move(get), std::move(set), end, duration);
}

Tween To(const Object& owner, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
         float duration) {
    return Make<Vector3>(owner, std::move(get), std::move(set), end, duration);
}

int Kill(const Object& owner) {
    // Without a runner there is nothing to kill, so the answer is 0 and Instance is not called.
    return TweenRunner::HasInstance() ? TweenRunner::Instance()->KillOf(owner) : 0;
}

int ActiveCount() {
    return TweenRunner::HasInstance() ? TweenRunner::Instance()->activeCount() : 0;
}

}  // namespace Tweens

Tween DOMove(GameObject& node, Vector3 end, float duration) {
    // The raw pointer is covered by making the node the owner too: the runner stops calling these
    // functions once the owner is gone.
    GameObject* raw = &node;
    return Tweens::To(
        node, [raw] { return raw->transform.localPosition; },
        [raw](Vector3 v) { raw->transform.localPosition = v; }, end, duration);
}

Tween DOAnchorPos(GameObject& node, Vector2 end, float duration) {
    GameObject* raw = &node;
    // Goes through the Vector3 version with z held at 0 on both ends; the setter drops z again.
    return Tweens::To(
        node,
        [raw] {
            return Vector3{raw->transform.anchoredPosition.x, raw->transform.anchoredPosition.y, 0};
        },
        [raw](Vector3 v) {
            raw->transform.anchoredPosition = {v.x, v.y};
        },
        Vector3{end.x, end.y, 0}, duration);
}

}  // namespace platform
