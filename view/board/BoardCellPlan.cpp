/*
 * Turns a read-only match state into plain plans of what each inner cell shows, without touching a
 * view node. PlanRebuild walks the 7×7 cells, sorts each by LookOf and fills the fields that look
 * needs from the art, station, content, error and border helpers. UpdatedBuildings,
 * ConsolidatedStation and PlanErrors give the narrower plans used after a consolidation, where
 * villages and some overpasses follow other rules. Nothing is kept between calls, so a plan is
 * only as current as the state passed in.
 */
#include "view/board/BoardCellPlan.h"

namespace BoardPlan {

using ZEV::Rules::FaceType;
using ZEV::Rules::LinkDirection;
using ZEV::Rules::LinkStatus;

namespace {

// Maps an error-mark slot to its link direction. Link arrays are indexed by the direction's enum
// value, so a slot number must go through this table and never index them directly.
constexpr std::array<LinkDirection, 4> kMarkDirections{LinkDirection::N, LinkDirection::W, LinkDirection::E,
                                                       LinkDirection::S};

// The flag matters only to the two overpasses that are not simple: on a confirmed tile that is no
// station, true hides them and false shows them. Simple overpasses need confirmation alone;
// stations need both.
StationPlan StationFor(const IReadonlyCell& cell, bool overpassesOnStationsOnly) {
    const FaceArt art = ArtOf(cell);
    const bool confirmed = cell.IsConfirmed();
    const bool station = cell.IsStation() && confirmed;
    // An art kind that matches no case would keep this default, a hidden plain station.
    StationPlan plan;
    switch (art.station) {
        case ::CustomStation::Normal:
            plan = {StationObject::Station, station, false};
            break;
        case ::CustomStation::DoubleStation:
            plan = {StationObject::DoubleStation, station, false};
            break;
        case ::CustomStation::DoubleStationFlipped:
            plan = {StationObject::DoubleStation, station, true};
            break;
        case ::CustomStation::OverpassVertical:
            plan = {StationObject::OverpassVertical, overpassesOnStationsOnly ? station : confirmed, false};
            break;
        case ::CustomStation::OverpassHorizontal:
            plan = {StationObject::OverpassHorizontal, overpassesOnStationsOnly ? station : confirmed, false};
            break;
        case ::CustomStation::OverpassSimpleVertical:
            plan = {StationObject::OverpassSimpleVertical, confirmed, false};
            break;
        case ::CustomStation::OverpassSimpleHorizontal:
            plan = {StationObject::OverpassSimpleHorizontal, confirmed, false};
            break;
    }
    return plan;
}

std::array<bool, 4> BuildingsByContent(CellSpecialContent content) {
    std::array<bool, 4> shown{};
    // The enumerator's value is the array index, so Factory gives {false, true, false, false};
    // content without a slot leaves all four false.
    if (auto c = ContentOf(content)) shown[static_cast<size_t>(*c)] = true;
    return shown;
}

}  // namespace

bool IsInner(CellIndex index) {
    // Coordinates are 1-based: (1, 7) is inner, while (0, 3) and (8, 3) are not.
    return index.x >= 1 && index.x <= kInner && index.y >= 1 && index.y <= kInner;
}

const IReadonlyCell& InnerCell(const IReadonlyMatchState& state, int x, int y) {
    // The cell pointer is dereferenced without a check, so x and y must name a cell the board has.
    return *state.Board().GetCell(CellIndex(x, y));
}

FaceArt ArtOf(const IReadonlyCell& cell) {
    for (const auto& [rotation, graphic] : cell.GraphicDictionary()) {
        // The first entry for the current orientation wins. Without one, the name stays empty and
        // the station kind is Normal.
        if (rotation == cell.CurrentOrientation())
            return FaceArt{graphic.prefabName, graphic.XFlipped, graphic.customStation};
    }
    return {};
}

Look LookOf(const IReadonlyCell& cell) {
    // Type is tested first, so a cell without a face is Empty whatever its confirmed flag says.
    if (cell.Type() == FaceType::Empty) return Look::Empty;
    return cell.IsConfirmed() ? Look::Confirmed : Look::Pending;
}

std::optional<Content> ContentOf(CellSpecialContent content) {
    switch (content) {
        case CellSpecialContent::University:
            return Content::University;
        case CellSpecialContent::Factory:
            return Content::Factory;
        case CellSpecialContent::Village:
            return Content::Village;
        case CellSpecialContent::Research:
            return Content::Research;
        default:
            return std::nullopt;
    }
}

CellSpecialContent SpecialContentOf(Content content) {
    switch (content) {
        case Content::University:
            return CellSpecialContent::University;
        case Content::Factory:
            return CellSpecialContent::Factory;
        case Content::Village:
            return CellSpecialContent::Village;
        case Content::Research:
            return CellSpecialContent::Research;
    }
    return CellSpecialContent::Empty;
}

StationPlan RebuildStation(const IReadonlyCell& cell) {
    return StationFor(cell, true);
}

StationPlan ConsolidatedStation(const IReadonlyCell& cell) {
    return StationFor(cell, false);
}

BuildingsPlan UpdatedBuildings(const IReadonlyCell& cell) {
    BuildingsPlan plan;
    if (cell.Type() != FaceType::Empty && cell.IsConfirmed()) {
        std::array<bool, 4> shown = BuildingsByContent(cell.SpecialContent());
        // After a consolidation a village shows its houses only when its tile is a station.
        shown[static_cast<size_t>(Content::Village)] =
            cell.IsStation() && cell.SpecialContent() == CellSpecialContent::Village;
        plan.buildings = shown;
        return plan;
    }
    // The confirmed branch returns with every icon false, so one plan never switches on both
    // buildings and icons.
    plan.icons = BuildingsByContent(cell.SpecialContent());
    return plan;
}

ErrorMarks ErrorMarksOf(const IReadonlyCell& cell) {
    ErrorMarks marks;
    for (const auto* links : {&cell.CellLinks(), &cell.SecondaryCellLinks()}) {
        for (size_t slot = 0; slot < kMarkDirections.size(); ++slot) {
            if ((*links)[static_cast<size_t>(kMarkDirections[slot])].LinkStatus() == LinkStatus::Error)
                marks.marks[slot] = true;
        }
    }
    // Errors on N and E give marks {true, false, true, false}, a count of 2 and a shown parent.
    marks.parent = marks.Shown() > 0;
    return marks;
}

ErrorCounts ErrorCountsOf(const IReadonlyMatchState& state) {
    ErrorCounts counts{};
    for (int x = 1; x <= kInner; ++x)
        for (int y = 1; y <= kInner; ++y) {
            const auto& cell = InnerCell(state, x, y);
            // Link sets are added up here, so a side in error on both counts 2, where ErrorMarksOf
            // sets a single mark.
            for (const auto* links : {&cell.CellLinks(), &cell.SecondaryCellLinks()})
                for (size_t slot = 0; slot < kMarkDirections.size(); ++slot)
                    counts[x - 1][y - 1][slot] +=
                        (*links)[static_cast<size_t>(kMarkDirections[slot])].LinkStatus() ==
                        LinkStatus::Error;
        }
    return counts;
}

ErrorsPlan PlanErrors(const IReadonlyMatchState& state) {
    ErrorsPlan plan;
    for (int x = 1; x <= kInner; ++x)
        for (int y = 1; y <= kInner; ++y) {
            plan.cells[x - 1][y - 1] = ErrorMarksOf(InnerCell(state, x, y));
            // Cells with 2 and 1 marks bring the total to −3. Empty cells are included here, while
            // PlanRebuild leaves them out.
            plan.permanentErrors -= plan.cells[x - 1][y - 1].Shown();
        }
    return plan;
}

std::array<bool, 5> PlacedBorders(const IReadonlyMatchState& state, const IReadonlyCell& cell) {
    std::array<bool, 5> shown{};
    const auto neighbours = cell.Surrounding();
    for (size_t l = 0; l < 4; ++l) {
        const CellIndex n = neighbours[l];
        // This must come before the lookup: a cell at x = 7 has a neighbour at x = 8, which is
        // settled here without asking the board for it.
        if (!IsInner(n)) {
            shown[l] = true;
            continue;
        }
        const auto& other = *state.Board().GetCell(n);
        // Two adjoining confirmed tiles get no border between them.
        shown[l] =
            other.Type() == FaceType::Empty || other.Type() == FaceType::Border || !other.IsConfirmed();
    }
    shown[4] = shown[3];
    return shown;
}

RebuildPlan PlanRebuild(const IReadonlyMatchState& state) {
    RebuildPlan plan;
    for (int x = 1; x <= kInner; ++x)
        for (int y = 1; y <= kInner; ++y) {
            const auto& cell = InnerCell(state, x, y);
            // Fields that the chosen look does not set keep their CellPlan defaults.
            CellPlan& p = plan.cells[x - 1][y - 1];
            p.index = cell.Index();
            p.look = LookOf(cell);
            p.art = ArtOf(cell);
            switch (p.look) {
                case Look::Empty:
                    p.maskAlpha = 1;
                    p.icon = ContentOf(cell.SpecialContent());
                    p.dashed = true;
                    break;
                case Look::Confirmed:
                    p.maskAlpha = 0;
                    // Unlike UpdatedBuildings, this shows a village's houses whether or not the
                    // tile is a station.
                    p.buildings = BuildingsByContent(cell.SpecialContent());
                    p.station = RebuildStation(cell);
                    p.errors = ErrorMarksOf(cell);
                    p.burnt = cell.Type() == FaceType::Desert_Cactus && cell.ExpansionDataConsumed();
                    p.placedBorders = PlacedBorders(state, cell);
                    break;
                case Look::Pending:
                    p.maskAlpha = 1;
                    p.icon = ContentOf(cell.SpecialContent());
                    p.errors = ErrorMarksOf(cell);
                    // Placement type 0 gives the Factory box, 1 the University box and any other
                    // value the Normal one; only the Factory box gets the white face.
                    p.box = cell.PlacementType() == 0   ? CellPlan::Box::Factory
                            : cell.PlacementType() == 1 ? CellPlan::Box::University
                                                        : CellPlan::Box::Normal;
                    p.whiteFace = p.box == CellPlan::Box::Factory;
                    p.dashed = true;
                    break;
            }
            // An empty cell has no error plan and takes nothing off the count.
            if (p.errors) plan.permanentErrors -= p.errors->Shown();
        }
    return plan;
}

}  // namespace BoardPlan
