#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace platform {

// Opacity and input switches for a subtree. Groups cascade: alpha multiplies, and interactable and
// blocksRaycasts hold only when every enabled group above agrees, up to one that ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    template <class V>
    void VisitFields(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }
};

// The combined effect of the groups on a node and above it.
struct GroupEffect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupEffect GroupEffectOn(const GameObject& node);

// Own draw order for a subtree. A root canvas, or a nested one with overrideSorting, draws its subtree at
// sortingOrder; higher orders draw above lower ones and take the pointer first.
class Canvas : public Component {
public:
    bool overrideSorting = false;
    int sortingOrder = 0;

    template <class V>
    void VisitFields(V& v) {
        v("overrideSorting", overrideSorting);
        v("sortingOrder", sortingOrder);
    }
};

// The sorting order a node draws at.
int SortingOrderOf(const GameObject& node);

// Clips the drawing of its subtree, and the pointer, to its rectangle (a scroll view's viewport).
class RectMask2D : public Component {};

}  // namespace platform
