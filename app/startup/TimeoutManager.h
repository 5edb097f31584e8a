#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

// The loading watchdog: while its loading indicator stays up, every 30 s of real time it first marks the
// load as expired and then sends the menu to the main page.
class TimeoutManager : public platform::Component {
public:
    static constexpr float kPeriodSeconds = 30.0f;
    static inline TimeoutManager* Instance = nullptr;

    bool expired = false;
    platform::Coroutine killer;

    void Init(platform::GameObject* loading);

protected:
    void Start() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

private:
    platform::Routine Watch(platform::Ref<platform::GameObject> loading);
};
