#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"

// The other start script of scene 0. It waits for the push-notification start-up to call back before it
// would load the menu, and that start-up never does; scene 0 starts with the splash instead.
class InitialLoading : public platform::Component {
public:
    static constexpr float kMenuAfterSeconds = 4.0f;

    platform::Ref<platform::GameObject> loadingCamera;
    platform::Ref<platform::Animator> loadingAnimator;  // bools "skipSplashScreen" and "loading"
    platform::Ref<platform::GameObject> canvasRaycaster;
    platform::Ref<platform::GameObject> eventSystemObject;
    float startTime = 0;
    platform::Ref<platform::GameObject> canvasScaler;
    platform::Ref<platform::GameObject> debugText;
    static inline platform::Event<> callback;

    template <class V>
    void VisitFields(V& v) {
        v("loadingCamera", loadingCamera);
        v("loadingAnimator", loadingAnimator);
        v("canvasRaycaster", canvasRaycaster);
        v("eventSystemObject", eventSystemObject);
        v("canvasScaler", canvasScaler);
        v("debugText", debugText);
    }

    void SkipSplashScreen();

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine MainMenu();
};
