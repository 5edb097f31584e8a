/*
 * Turns linear progress into eased progress. Evaluate clamps its input and picks a curve, with
 * three power helpers supplying the in, out and in-out families for powers 2 to 4. Nothing is
 * stored between calls.
 */
#include "platform/anim/Ease.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float InPower(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}
float OutPower(float t, int power) {
    return 1 - std::pow(1 - t, static_cast<float>(power));
}
float InOutPower(float t, int power) {
    return t < 0.5f ? InPower(2 * t, power) / 2 : 1 - InPower(2 - 2 * t, power) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::OutBack: {
            constexpr float overshoot = 1.70158f;
            const float u = t - 1;
            // At t = 0.5, u is -0.5 and the result is about 1.088, already past the end value.
            return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
        }
    }
    return t;
}

}  // namespace platform
