#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ui/ScrollRect.h"

// The credits page, scrolling itself from the top to the bottom. A press pauses it; it goes on half a
// second after the release, once a flick has slowed down. Its routines run on the menu, which outlives
// the page.
class Credits : public platform::Component {
public:
    static constexpr float kStep = 0.00005f;  // of the scroll range, per frame
    static constexpr float kResumeSeconds = 0.5f;

    platform::Ref<platform::ScrollRect> scrollRect;
    bool stoppedScrolling = false;
    bool pausedScrolling = false;
    platform::Coroutine resumeCo;
    float timer = kResumeSeconds;
    platform::Coroutine scrollCO;

    template <class V>
    void VisitFields(V& v) {
        v("scrollRect", scrollRect);
    }

    void PauseScrolling();
    void ResumeScroling();

protected:
    void Start() override;

private:
    static platform::Routine Scroll(platform::Ref<Credits> self);
    static platform::Routine ResumeTimer(platform::Ref<Credits> self);
};
