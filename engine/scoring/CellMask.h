#pragma once

#include <array>
#include <cstdint>

namespace ZEV::CauseManagement::BoardScoring {

// One bit per inner cell of the 9×9 grid (x and y in 1..7), at (x - 1) * 8 + (y - 1): a neighbour across
// x is 8 bits away and one along y is 1 bit away. Edge sets use the same bits, keyed by the edge's lower
// cell. Only the inner cells can hold the faces that walks stand on.
using CellMask = uint64_t;

inline constexpr int kGridSize = 9;
// Bits between neighbours across x and along y.
inline constexpr int kAcross = 8;
inline constexpr int kAlong = 1;

namespace detail {
// Bit of each cell id, -1 outside the inner cells; and the cell id of each bit.
inline constexpr std::array<int8_t, kGridSize* kGridSize> kBitOfId = [] {
    std::array<int8_t, kGridSize * kGridSize> bits{};
    bits.fill(-1);
    for (int x = 1; x <= 7; ++x)
        for (int y = 1; y <= 7; ++y)
            bits[static_cast<size_t>(x * kGridSize + y)] = static_cast<int8_t>((x - 1) * 8 + y - 1);
    return bits;
}();
inline constexpr std::array<int8_t, 64> kIdOfBit = [] {
    std::array<int8_t, 64> ids{};
    ids.fill(-1);
    for (size_t id = 0; id < kBitOfId.size(); ++id)
        if (kBitOfId[id] >= 0) ids[static_cast<size_t>(kBitOfId[id])] = static_cast<int8_t>(id);
    return ids;
}();
}  // namespace detail

constexpr bool IsMaskCell(int id) {
    return id >= 0 && id < kGridSize * kGridSize && detail::kBitOfId[static_cast<size_t>(id)] >= 0;
}

// Only for inner cells.
constexpr CellMask CellBit(int id) {
    return CellMask{1} << detail::kBitOfId[static_cast<size_t>(id)];
}

// Bit counting by halves, as the build targets no particular processor and the library's fallback is
// a call per count.
inline int CountCells(CellMask v) {
    v -= (v >> 1) & 0x5555555555555555ull;
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((v * 0x0101010101010101ull) >> 56);
}

template <typename Visit>
void ForEachCell(CellMask m, Visit visit) {
    for (; m; m &= m - 1) visit(static_cast<int>(detail::kIdOfBit[static_cast<size_t>(__builtin_ctzll(m))]));
}

// Cells one step from `from` over the edges along x (`across`) and along y (`along`).
inline CellMask Step(CellMask from, CellMask across, CellMask along) {
    return ((from & across) << kAcross) | ((from >> kAcross) & across) | ((from & along) << kAlong) |
           ((from >> kAlong) & along);
}

// Cells reached from `from` over the edges, `from` included.
inline CellMask Flood(CellMask from, CellMask across, CellMask along) {
    for (;;) {
        const CellMask next = from | Step(from, across, along);
        if (next == from) return from;
        from = next;
    }
}

// Cells touched by an odd number of the edges.
inline CellMask OddCells(CellMask across, CellMask along) {
    return across ^ (across << kAcross) ^ along ^ (along << kAlong);
}

// The edges of one direction (`apart` bits between ends) with both ends in the cells.
inline CellMask EdgesWithin(CellMask edges, CellMask cells, int apart) {
    return edges & cells & (cells >> apart);
}

}  // namespace ZEV::CauseManagement::BoardScoring
