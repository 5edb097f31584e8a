#pragma once

namespace platform {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    OutBack,
};

// Progress 0..1 → eased progress; 0 maps to 0 and 1 to 1 (OutBack overshoots in between).
float Evaluate(Ease ease, float t);

}  // namespace platform
