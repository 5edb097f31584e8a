#pragma once

#include <memory>

#include "app/startup/ISpriteAnimation.h"
#include "platform/AsyncOperation.h"
#include "platform/Component.h"
#include "platform/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

// The start of scene 0: sets the run up, plays the splash a second after start (any key or touch skips
// it), then fades it out and lets the menu scene, loaded meanwhile, take over.
class SplashScreenScript : public platform::Component {
public:
    static constexpr float kDelaySeconds = 1.0f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr int kLogViewerTouches = 5;

    platform::Ref<ISpriteAnimation> animations;
    platform::Ref<platform::CanvasGroup> splashCanvas;
    platform::Ref<platform::GameObject> cam;

    float waitTime = 0;
    bool started = false;
    bool loading = false;
    platform::Scene splashScene;
    std::shared_ptr<platform::AsyncOperation> nextScene;
    platform::Ref<platform::EventSystem> events;

    template <class V>
    void VisitFields(V& v) {
        v("animations", animations);
        v("splashCanvas", splashCanvas);
        v("cam", cam);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void Leave();
};
