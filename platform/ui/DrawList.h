#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectLayout.h"

namespace platform {

struct DrawItem {
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    float alpha = 1;       // the canvas groups' alpha times the graphic's own
    bool clipped = false;  // a RectMask2D above: draw only inside clip
    Rect clip;             // screen pixels
};

// The visible graphics of every live scene, back to front: by sorting order, then hierarchy order (a later
// sibling above an earlier one). Lays out first.
std::vector<DrawItem> BuildDrawList();

// Raycast targets under a screen point, topmost first: enabled graphics with raycastTarget, not under a
// group that lets rays through, inside every RectMask2D above them. Alpha does not matter.
std::vector<Graphic*> RaycastAll(Vector2 screen);
GameObject* RaycastTop(Vector2 screen);

}  // namespace platform
