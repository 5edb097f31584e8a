#pragma once

#include <array>
#include <cstdint>

namespace StudioBrisvane::Nexo {

// The subtractive generator every device must reproduce bit for bit: one seed, one game.
class SubtractiveRandom {
public:
    static constexpr int32_t MBIG = 2147483647;
    static constexpr int32_t MSEED = 161803398;

    explicit SubtractiveRandom(int32_t seed);

    int32_t Next();             // one draw in 0..2147483646
    int32_t Next(int32_t max);  // one draw scaled to 0..max-1; throws std::invalid_argument for max < 0

private:
    std::array<int32_t, 56> table_{};
    int first_ = 0;
    int second_ = 21;
};

}  // namespace StudioBrisvane::Nexo
