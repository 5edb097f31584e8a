#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"

// The main menu page: shows the test-levels or daily-challenge slots and unlocks the mode buttons a moment
// after it appears, and again shortly after the backend's start-up login has ended.
class MainScreen : public platform::Component {
public:
    static constexpr float kUnlockSeconds = 0.5f;
    static constexpr float kUnlockAfterLoginSeconds = 0.3f;

    platform::Ref<platform::GameObject> testLevelsSlot;
    platform::Ref<platform::GameObject> dailyChallengeSlotSmall;
    platform::Ref<platform::GameObject> dailyChallengeSlotLarge;
    platform::Ref<platform::CanvasGroup> modes;
    bool showTestLevels = false;
    bool showed = false;
    platform::Ref<platform::Animator> animator;     // the entry animation
    platform::Ref<platform::GameObject> logoPatch;  // covers the logo until the entry animation has begun

    template <class V>
    void VisitFields(V& v) {
        v("testLevelsSlot", testLevelsSlot);
        v("dailyChallengeSlotSmall", dailyChallengeSlotSmall);
        v("dailyChallengeSlotLarge", dailyChallengeSlotLarge);
        v("modes", modes);
        v("showTestLevels", showTestLevels);
        v("animator", animator);
        v("logoPatch", logoPatch);
    }

    void SetInteractable();

protected:
    void Awake() override;
    void Update() override;
};
