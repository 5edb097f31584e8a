#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ZEV::PublicAndInterfaces {

// A board coordinate, x first. (-1, -1) stands for "no cell" beyond the layout's edge.
struct CellIndex {
    int32_t x = 0;
    int32_t y = 0;

    constexpr CellIndex() = default;
    constexpr CellIndex(int32_t xValue, int32_t yValue) : x(xValue), y(yValue) {}

    constexpr bool operator==(const CellIndex&) const = default;

    // Dictionaries keyed by cell rely on this exact hash; it wraps as 32-bit signed arithmetic.
    constexpr int32_t GetHashCode() const {
        uint32_t h = static_cast<uint32_t>(y) + 37u * static_cast<uint32_t>(x) + 39701u;
        return static_cast<int32_t>(h);
    }

    std::string ToString() const { return "CellIndex => x = " + std::to_string(x) + ", y = " + std::to_string(y); }
    std::string ToCompactString() const { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
};

inline constexpr CellIndex kNoCell{-1, -1};

}  // namespace ZEV::PublicAndInterfaces

template <>
struct std::hash<ZEV::PublicAndInterfaces::CellIndex> {
    size_t operator()(const ZEV::PublicAndInterfaces::CellIndex& c) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(c.GetHashCode()));
    }
};
