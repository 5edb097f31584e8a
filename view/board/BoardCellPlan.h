#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "rules/Readonly.h"

// What each inner cell of the board view shows, read from a snapshot. Per-cell grids are 7×7 and indexed
// [x−1][y−1] for the board cell (x, y). Side order is E, W, N, S; error-mark order N, W, E, S.
namespace BoardPlan {

using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::PublicAndInterfaces::IReadonlyCell;
using ZEV::PublicAndInterfaces::IReadonlyMatchState;
using ZEV::Rules::CellSpecialContent;

inline constexpr int kInner = 7;
template <class T>
using Grid = std::array<std::array<T, kInner>, kInner>;

// The artwork of a cell's face in its current orientation.
struct FaceArt {
    std::string name;  // empty when the face has no graphic for the orientation
    bool flipped = false;
    ::CustomStation station = ::CustomStation::Normal;
};
FaceArt ArtOf(const IReadonlyCell& cell);

enum class Look { Empty, Confirmed, Pending };
Look LookOf(const IReadonlyCell& cell);

// Icon slots of an open cell and buildings of a consolidated one, in the order University, Factory, Village,
// Research; none for other contents.
enum class Content { University, Factory, Village, Research };
std::optional<Content> ContentOf(CellSpecialContent content);
CellSpecialContent SpecialContentOf(Content content);

// The station object a face's art kind switches; the others are left alone.
enum class StationObject {
    Station,
    DoubleStation,  // the double station's parent
    OverpassVertical,
    OverpassHorizontal,
    OverpassSimpleVertical,
    OverpassSimpleHorizontal,
};
struct StationPlan {
    StationObject object = StationObject::Station;
    bool shown = false;
    bool mirrored = false;  // the double station's parent takes the scale (−1, 1, 1)
};
// As the rebuild draws it: the station overpasses only on a station tile.
StationPlan RebuildStation(const IReadonlyCell& cell);
// As a consolidation draws it: every overpass of a confirmed tile.
StationPlan ConsolidatedStation(const IReadonlyCell& cell);

// Buildings and icons after a consolidation. Buildings are absent when the cell is open (left as they are).
struct BuildingsPlan {
    std::optional<std::array<bool, 4>> buildings;
    std::array<bool, 4> icons{};
};
BuildingsPlan UpdatedBuildings(const IReadonlyCell& cell);

// The error marks of a cell from its primary, then secondary links; a side in error on both counts once.
struct ErrorMarks {
    std::array<bool, 4> marks{};  // N, W, E, S
    bool parent = false;
    int32_t Shown() const { return marks[0] + marks[1] + marks[2] + marks[3]; }
};
ErrorMarks ErrorMarksOf(const IReadonlyCell& cell);
// Per cell and slot, the count of error links (0, 1 or 2).
using ErrorCounts = Grid<std::array<int32_t, 4>>;
ErrorCounts ErrorCountsOf(const IReadonlyMatchState& state);

// All 49 cells' marks and the permanent count: zero or minus one per shown mark.
struct ErrorsPlan {
    Grid<ErrorMarks> cells{};
    int32_t permanentErrors = 0;
};
ErrorsPlan PlanErrors(const IReadonlyMatchState& state);

// Placed border l (side order) of a consolidated cell: outside the grid always, inside when the neighbour is
// open. Entry 4 repeats entry 3.
std::array<bool, 5> PlacedBorders(const IReadonlyMatchState& state, const IReadonlyCell& cell);

// One cell of the rebuild.
struct CellPlan {
    CellIndex index;
    Look look = Look::Empty;
    float maskAlpha = 1;
    bool dashed = false;
    std::optional<Content> icon;  // open cells: the one icon slot shown (others hidden)
    // Confirmed cells.
    std::array<bool, 4> buildings{};
    StationPlan station;
    bool burnt = false;
    std::array<bool, 5> placedBorders{};
    // Pending cells: the die box by placement type.
    enum class Box { Normal, Factory, University } box = Box::Normal;
    bool whiteFace = false;
    FaceArt art;
    std::optional<ErrorMarks> errors;  // none for an empty cell, whose marks stay as they are
};

struct RebuildPlan {
    Grid<CellPlan> cells{};
    int32_t permanentErrors = 0;
};
RebuildPlan PlanRebuild(const IReadonlyMatchState& state);

const IReadonlyCell& InnerCell(const IReadonlyMatchState& state, int x, int y);  // 1-based
bool IsInner(CellIndex index);

}  // namespace BoardPlan
