/*
 * Declares the tile used both where trophies are picked and where they are only shown. Init fills
 * it and decides whether it can be pressed, and Toggle then moves the tick and the selected flag
 * together.
 */
#pragma once

#include <cstdint>

#include "app/ColorComponents.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

// One trophy tile: title, description, icon, the locked look, its group's colours and, in the picker,
// a selection tick.
class TrophySlot : public platform::Component {
public:
    platform::Ref<DynamicColorsHelper> dynamicColors;
    platform::Ref<platform::Image> trophyIcon;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> description;
    platform::Ref<platform::GameObject> locked;
    platform::Ref<platform::GameObject> selectionGroup;
    platform::Ref<platform::GameObject> selectionMark;
    platform::Ref<platform::Button> myButton;
    platform::Ref<platform::Animator> animator;
    // Changed by Toggle alone; Init leaves both this and the tick as they are.
    bool selected = false;
    // Stays -1, the id of no trophy, until Init.
    int32_t trophyId = -1;

    // Hands each reference to the visitor under its name; selected and trophyId are runtime state
    // and are left out.
    template <class V>
    void VisitFields(V& v) {
        v("dynamicColors", dynamicColors);
        v("trophyIcon", trophyIcon);
        v("title", title);
        v("description", description);
        v("locked", locked);
        v("selectionGroup", selectionGroup);
        v("selectionMark", selectionMark);
        v("myButton", myButton);
        v("animator", animator);
    }

    // isPopup: selectable, in the picker.
    void Init(int32_t id, bool isPopup, bool unlocked);
    void Toggle();
};
