#include "corelib/Random.h"

namespace StudioBrisvane::Nexo {

namespace {
std::variant<SubtractiveRandom, KXRandom> MakeGenerator(int32_t seed, bool useSysRand) {
    if (useSysRand) return SubtractiveRandom(seed);
    return KXRandom(seed);
}
}  // namespace

Random::Random(int32_t randomSeed, int32_t iterations, bool useSysRand)
    : rand_(MakeGenerator(randomSeed, useSysRand)), iterations_(iterations), seed_(randomSeed) {
    for (int32_t i = 0; i < iterations; ++i) {
        std::visit([](auto& generator) { generator.Next(); }, rand_);
    }
}

int32_t Random::Next(int32_t max) {
    int32_t value = std::visit([max](auto& generator) { return generator.Next(max); }, rand_);
    // Counted only once the draw happened, so a refused bound cannot put a copy one draw ahead.
    ++iterations_;
    return value;
}

}  // namespace StudioBrisvane::Nexo
