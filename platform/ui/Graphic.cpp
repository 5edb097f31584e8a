/*
 * Limits an image's fill share: 1.5 becomes 1, -0.2 becomes 0.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace platform {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace platform
