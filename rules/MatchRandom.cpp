/*
 * Restores a generator's position by seeding it and discarding as many draws as were counted, so
 * copying takes longer as a match goes on.
 */
#include "rules/MatchRandom.h"

namespace ZEV::Rules {

MatchRandom::MatchRandom(int32_t randomSeed, int32_t iterations)
    : rand_(randomSeed), iterations_(iterations), seed_(randomSeed) {
    // This relies on Next() and Next(max) each advancing the sequence by one step.
    for (int32_t i = 0; i < iterations; ++i) rand_.Next();
}

MatchRandom::MatchRandom(const MatchRandom& source) : MatchRandom(source.seed_, source.iterations_) {}

MatchRandom& MatchRandom::operator=(const MatchRandom& source) {
    if (this != &source) {
        rand_ = SubtractiveRandom(source.seed_);
        seed_ = source.seed_;
        iterations_ = source.iterations_;
        for (int32_t i = 0; i < iterations_; ++i) rand_.Next();
    }
    return *this;
}

int32_t MatchRandom::Next(int32_t max) {
    ++iterations_;
    return rand_.Next(max);
}

}  // namespace ZEV::Rules
