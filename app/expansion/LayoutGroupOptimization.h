#pragma once

#include "platform/Component.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Layout.h"

// Lays a list out in one frame and then switches its layout off, so later frames do not pay for it; the
// list shows (alpha 1, animator on) only after that pass.
class LayoutGroupOptimization : public platform::Component {
public:
    platform::Ref<platform::HorizontalOrVerticalLayoutGroup> layoutGroup;
    platform::Ref<platform::ContentSizeFitter> contentSizeFitter;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::Animator> animator;

    template <class V>
    void VisitFields(V& v) {
        v("layoutGroup", layoutGroup);
        v("contentSizeFitter", contentSizeFitter);
        v("canvasGroup", canvasGroup);
        v("animator", animator);
    }

    void Optimize();

private:
    platform::Routine OptimizeRoutine();
};
