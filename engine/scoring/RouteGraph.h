#pragma once

#include <array>
#include <cstdint>

#include "rules/Cell.h"
#include "rules/ZEVBoard.h"

namespace ZEV::CauseManagement::BoardScoring {

using PublicAndInterfaces::CellIndex;
using Rules::Cell;
using Rules::FaceType;
using Rules::LinkDirection;
using Rules::LinkStatus;
using Rules::LinkType;
using Rules::ZEVBoard;

// Sides in the order of Cell::Surrounding (E, W, N, S); the opposite of side s is s ^ 1.
enum Side : uint8_t { kE = 0, kW = 1, kN = 2, kS = 3 };
inline constexpr int kSides = 4;
inline constexpr std::array<Side, 4> kNeighbourOrder{kE, kW, kN, kS};
// The order in which the run and loop searches try the start sides of a cell.
inline constexpr std::array<Side, 4> kStartOrder{kW, kE, kN, kS};
constexpr Side Opposite(Side s) {
    return static_cast<Side>(s ^ 1);
}
constexpr LinkDirection ToDirection(Side s) {
    return Rules::kSurroundingDirections[s];
}

inline constexpr int kPrimary = 0;
inline constexpr int kSecondary = 1;

// The board reduced to what the walks read, with the per-step tests worked out once per evaluation so
// the searches touch only small arrays. Cell ids are x * 9 + y.
struct RouteGraph {
    static constexpr int kSize = ZEVBoard::kSizeX;
    static constexpr int kCells = ZEVBoard::kSizeX * ZEVBoard::kSizeY;
    static constexpr int8_t kNone = -1;

    struct Node {
        FaceType type = FaceType::Empty;
        CellIndex index;
        bool isStation = false;
        bool hasSecondary = false;
        bool isConfirmed = false;
        std::array<int8_t, kSides> neighbour{kNone, kNone, kNone, kNone};
        // [set][side]; the secondary set is read even without secondary links, as the cell holds it.
        std::array<std::array<LinkType, kSides>, 2> link{};
        std::array<std::array<LinkStatus, kSides>, 2> status{};
        // Set chosen by an arrival side: primary unless its link there is None.
        std::array<uint8_t, kSides> entrySet{};
        // [set][side]: a run or loop walk may leave through the side while in that set.
        std::array<std::array<bool, kSides>, 2> canStep{};
        bool inner = false;
    };

    std::array<Node, kCells> nodes{};
    int32_t sizeX = kSize;
    int32_t sizeY = kSize;

    static constexpr int Id(int x, int y) { return x * kSize + y; }
    static constexpr int Id(CellIndex c) { return Id(c.x, c.y); }

    explicit RouteGraph(const ZEVBoard& board);

    const Node& operator[](int id) const { return nodes[static_cast<size_t>(id)]; }
};

constexpr bool IsRoad(LinkType t) {
    return t == LinkType::Highway || t == LinkType::Railway;
}
// Counter slot of a road type: 0 highway, 1 railway.
constexpr int RoadSlot(LinkType t) {
    return t == LinkType::Highway ? 0 : 1;
}
constexpr LinkType RoadOfSlot(int slot) {
    return slot == 0 ? LinkType::Highway : LinkType::Railway;
}

}  // namespace ZEV::CauseManagement::BoardScoring
