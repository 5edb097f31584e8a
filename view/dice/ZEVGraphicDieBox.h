#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/anim/Animator.h"
#include "rules/Enums.h"

// The box one die is drawn in, wherever it shows. Only the members the board view reads and writes; the
// dice tray declares the rest.
class ZEVGraphicDieBox : public platform::Component {
public:
    platform::Ref<platform::GameObject> dieParent;
    platform::Ref<platform::Animator> animmyAnimator;
    platform::Ref<platform::GameObject> currentContainedDice;
    platform::Ref<platform::GameObject> selectedUniversity;
    platform::Ref<platform::GameObject> selectedFactory;
    platform::Ref<platform::GameObject> selectedVillage;
    platform::Ref<platform::GameObject> selectedResearch;
    Rotations currentRotation = Rotations::Base;

    template <class V>
    void VisitFields(V& v) {
        v("dieParent", dieParent);
        v("animmyAnimator", animmyAnimator);
        v("currentContainedDice", currentContainedDice);
        v("selectedUniversity", selectedUniversity);
        v("selectedFactory", selectedFactory);
        v("selectedVillage", selectedVillage);
        v("selectedResearch", selectedResearch);
        v("currentRotation", currentRotation);
    }
};
