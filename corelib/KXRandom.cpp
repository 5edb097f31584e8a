/*
 * Scales raw samples of the subtractive generator to bounds, ranges and bytes. Bounds are checked
 * before a sample is taken, so a refused call leaves the sequence where it was.
 */
#include "corelib/KXRandom.h"

#include <stdexcept>

namespace StudioBrisvane::Nexo {

namespace {
[[noreturn]] void ThrowMaxValueOutOfRange() {
    throw std::out_of_range("maxValue: ArgumentOutOfRange_MustBePositive");
}
}  // namespace

int32_t KXRandom::Next(int32_t minValue, int32_t maxValue) {
    if (maxValue < minValue) ThrowMaxValueOutOfRange();
    // Widened first, since the distance between two 32-bit bounds can need 33 bits. Equal bounds
    // give range 0 and so return minValue.
    int64_t range = static_cast<int64_t>(maxValue) - minValue;
    if (range <= SubtractiveRandom::MBIG) {
        return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
    }
    auto offset = static_cast<int64_t>(GetSampleForLargeRange() * static_cast<double>(range));
    // Added in 64 bits, because the offset alone may exceed int32_t.
    return static_cast<int32_t>(offset + minValue);
}

int32_t KXRandom::Next(int32_t maxValue) {
    if (maxValue < 0) ThrowMaxValueOutOfRange();
    return static_cast<int32_t>(Sample() * static_cast<double>(maxValue));
}

void KXRandom::NextBytes(std::span<uint8_t> buffer) {
    for (auto& byte : buffer) byte = static_cast<uint8_t>(InternalSample() & 0xFF);
}

double KXRandom::GetSampleForLargeRange() {
    // One sample covers only 31 bits; a second one picks the sign to reach the whole 32-bit range.
    int32_t result = InternalSample();
    if (InternalSample() % 2 == 0) result = -result;
    double d = static_cast<double>(result);
    // Shifts -2147483646..2147483646 to 0..4294967292, so the quotient stays below 1.
    d += 2147483646.0;
    return d / 4294967293.0;
}

}  // namespace StudioBrisvane::Nexo
