/*
 * Fills a table of 55 numbers from the seed, then makes each draw by subtracting one table entry
 * from another and storing the result back. Two positions walk the table in step, 21 slots apart,
 * and slot 0 stays unused. The order of the steps and the wrapping arithmetic define the sequence,
 * so changing either changes every game replayed from a seed.
 */
#include "corelib/SubtractiveRandom.h"

#include <stdexcept>

namespace StudioBrisvane::Nexo {

namespace {
// Two's-complement wrapping arithmetic without signed overflow.
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    // INT32_MIN has no positive counterpart, so it is replaced by MBIG. Seeds 5 and -5 give the
    // same sequence.
    int32_t subtraction = seed == INT32_MIN ? MBIG : (seed < 0 ? -seed : seed);
    int32_t mj = Sub(MSEED, subtraction);
    table_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so slots 1 to 54 are each filled once: 21, 42, 8 and so on.
        int ii = (21 * i) % 55;
        table_[static_cast<size_t>(ii)] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = Add(mk, MBIG);
        mj = table_[static_cast<size_t>(ii)];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            auto& slot = table_[static_cast<size_t>(i)];
            // The partner slot wraps within 1 to 55: i = 1 uses slot 32, i = 25 uses slot 1.
            slot = Sub(slot, table_[static_cast<size_t>(1 + (i + 30) % 55)]);
            if (slot < 0) slot = Add(slot, MBIG);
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
    // Keeps the result below MBIG, so the scaled sample stays under 1.
    if (r == MBIG) --r;
    if (r < 0) r = Add(r, MBIG);
    table_[static_cast<size_t>(a)] = r;
    first_ = a;
    second_ = b;
    return r;
}

int32_t SubtractiveRandom::Next(int32_t max) {
    // Checked before the draw, so a refused bound does not advance the table.
    if (max < 0) throw std::invalid_argument("'maxValue' must be greater than zero.");
    double d = static_cast<double>(Next()) * 4.656612875245797e-10;
    return static_cast<int32_t>(d * static_cast<double>(max));
}

}  // namespace StudioBrisvane::Nexo
