#pragma once

#include <functional>
#include <memory>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Singleton.h"
#include "platform/anim/Ease.h"

namespace platform {

struct TweenState;

// Handle of a running tween. A tween advances with scaled time from the frame after it was made, takes its
// start value on its first step, writes the end value when its duration is reached and then calls its
// completion callback once. It dies silently with its owner.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& OnComplete(std::function<void()> callback);
    // Stops where it is; the completion callback is not called.
    void Kill();
    bool IsActive() const;  // neither complete nor killed nor orphaned

private:
    std::shared_ptr<TweenState> state_;
};

struct TweenState {
    Ref<Object> owner;
    double duration = 0;
    double elapsed = 0;
    int64_t createdFrame = 0;
    Ease ease = Ease::Linear;
    bool started = false;
    bool done = false;
    std::function<void()> begin;       // takes the start value
    std::function<void(float)> apply;  // eased progress 0..1
    std::function<void()> onComplete;
};

// Runs every tween of the engine, in the persistent scene.
class TweenRunner : public Singleton<TweenRunner> {
public:
    void Add(std::shared_ptr<TweenState> tween) { tweens_.push_back(std::move(tween)); }
    int KillOf(const Object& owner);
    int activeCount() const;

protected:
    void Update() override;

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

namespace Tweens {

Tween To(const Object& owner, std::function<float()> get, std::function<void(float)> set, float end,
         float duration);
Tween To(const Object& owner, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
         float duration);
// Kills the owner's tweens without calling back; the number killed.
int Kill(const Object& owner);
int ActiveCount();

}  // namespace Tweens

// Fade of anything with a float `alpha` (a canvas group) or a Color `color` (an image, a label).
template <class T>
requires std::is_base_of_v<Object, T> Tween DOFade(T& target, float endAlpha, float duration) {
    T* raw = &target;
    if constexpr (requires { raw->alpha = 0.0f; }) {
        return Tweens::To(
            target, [raw] { return static_cast<float>(raw->alpha); }, [raw](float a) { raw->alpha = a; },
            endAlpha, duration);
    } else {
        static_assert(
            requires { raw->color.a = 0.0f; }, "DOFade needs an alpha or a color");
        return Tweens::To(
            target, [raw] { return raw->color.a; }, [raw](float a) { raw->color.a = a; }, endAlpha, duration);
    }
}

// Moves the node's local position.
Tween DOMove(GameObject& node, Vector3 end, float duration);
// Moves the node's anchored position (interface layout).
Tween DOAnchorPos(GameObject& node, Vector2 end, float duration);

}  // namespace platform
