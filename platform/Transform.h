#pragma once

#include "platform/Math.h"

namespace platform {

// Placement of a node relative to its parent.
struct Transform {
    Vector3 localPosition{};
    Vector3 localEulerAngles{};  // degrees; the screens only turn about z
    Vector3 localScale{1, 1, 1};
};

// Rectangle layout of an interface node inside its parent's rectangle.
struct RectTransform : Transform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
};

}  // namespace platform
