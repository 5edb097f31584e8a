/*
 * Refits a root canvas to the current screen on Awake and on each Update, so a resize or rotation
 * needs no event.
 */
#include "app/menu/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/input/Screen.h"

float CanvasScaler::ScaleFor(platform::Vector2 screen, platform::Vector2 reference, float match) {
    // Keeps zero out of the divisions and logarithms, and out of Apply's division by the scale.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float t = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x), logHeight = std::log2(screen.y / reference.y);
    // Mixing logarithms makes opposite ratios cancel: double width and half height at match 0.5
    // give (1 - 1) / 2 = 0, so scale 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

void CanvasScaler::Apply() {
    const platform::Vector2 screen{static_cast<float>(platform::Screen::width()),
                                   static_cast<float>(platform::Screen::height())};
    const float scale = ScaleFor(screen, referenceResolution, matchWidthOrHeight);
    auto& rect = gameObject().transform;
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    rect.sizeDelta = {screen.x / scale, screen.y / scale};
    rect.localScale = {scale, scale, 1};
}
