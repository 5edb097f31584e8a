#include "rules/MatchRandom.h"

#include <stdexcept>

namespace ZEV::Rules {

namespace {
constexpr int32_t kMBig = 2147483647;
constexpr int32_t kMSeed = 161803398;

// Two's-complement wrapping arithmetic without signed overflow.
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    int32_t subtraction = seed == INT32_MIN ? kMBig : (seed < 0 ? -seed : seed);
    int32_t mj = Sub(kMSeed, subtraction);
    table_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        int ii = (21 * i) % 55;
        table_[static_cast<size_t>(ii)] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = Add(mk, kMBig);
        mj = table_[static_cast<size_t>(ii)];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            auto& slot = table_[static_cast<size_t>(i)];
            slot = Sub(slot, table_[static_cast<size_t>(1 + (i + 30) % 55)]);
            if (slot < 0) slot = Add(slot, kMBig);
        }
    }
    first_ = 0;
    second_ = 21;
}

int32_t SubtractiveRandom::Next() {
    int a = first_ + 1;
    if (a >= 56) a = 1;
    int b = second_ + 1;
    if (b >= 56) b = 1;
    int32_t r = Sub(table_[static_cast<size_t>(a)], table_[static_cast<size_t>(b)]);
    if (r == kMBig) --r;
    if (r < 0) r = Add(r, kMBig);
    table_[static_cast<size_t>(a)] = r;
    first_ = a;
    second_ = b;
    return r;
}

int32_t SubtractiveRandom::Next(int32_t max) {
    if (max < 0) throw std::invalid_argument("'maxValue' must be greater than zero.");
    double d = static_cast<double>(Next()) * 4.656612875245797e-10;
    return static_cast<int32_t>(d * static_cast<double>(max));
}

MatchRandom::MatchRandom(int32_t randomSeed, int32_t iterations)
    : rand_(randomSeed), iterations_(iterations), seed_(randomSeed) {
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
