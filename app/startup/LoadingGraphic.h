/*
 * A plain holder of four references with no behaviour of its own; VisitFields hands each of them
 * to a visitor under its member name.
 */
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"

// The loading view's parts, for whoever drives it.
class LoadingGraphic : public platform::Component {
public:
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::Text> errorText;
    platform::Ref<platform::GameObject> failure;
    platform::Ref<platform::GameObject> backToMenu;

    template <class V>
    void VisitFields(V& v) {
        v("animator", animator);
        v("errorText", errorText);
        v("failure", failure);
        v("backToMenu", backToMenu);
    }
};
