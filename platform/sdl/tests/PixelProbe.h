#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "platform/Math.h"
#include "platform/Picture.h"

// Known-point checks on screenshots: pixels count rows from the top, channels within a tolerance.
namespace platform::testing {

struct Rgb {
    int r, g, b;
};

// The checks stand in their own namespace, so that the call sites' own defaulted versions are not made
// ambiguous by lookup through Rgb.
namespace probe {

inline Rgb ToRgb(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

inline bool Near(const uint8_t* p, Rgb want, int tolerance) {
    return std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
           std::abs(p[2] - want.b) <= tolerance;
}

inline ::testing::AssertionResult ColourNear(const Picture& picture, int x, int y, Rgb want, int tolerance) {
    const uint8_t* p = picture.at(x, y);
    if (Near(p, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
           << ", expected " << want.r << "," << want.g << "," << want.b;
}

// Pixels of the box [x0, x1) × [y0, y1) whose colour is close to want.
inline int CountNear(const Picture& picture, int x0, int y0, int x1, int y1, Rgb want, int tolerance) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += Near(picture.at(x, y), want, tolerance);
    return count;
}

}  // namespace probe

}  // namespace platform::testing
