/*
 * Builders and readers shared by the model tests. Face assets and layouts are made from short
 * lists, Draw puts a face on a board, and TypeAt and StatusAt read single link slots back.
 * Arguments are used as given, so slots and coordinates must be valid.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

#include "rules/Cell.h"
#include "rules/DiceFace.h"
#include "rules/ZEVBoard.h"
#include "rules/assets/DiceFaceSO.h"
#include "rules/assets/LayoutSO.h"

namespace ModelTest {

using namespace ZEV::Rules;
using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::PublicAndInterfaces::kNoCell;

using LinkSpec = std::initializer_list<std::pair<LinkDirection, LinkType>>;

// The slot number is split into s % 3 for the first index and s / 3 for the second: slot 5 goes to
// grid[2][1]. This suits slots 0 to 8; SPECIAL is 9 and would give grid[0][3].
inline void SetSlot(FaceLinkGrid& grid, LinkDirection slot, LinkType type) {
    const int s = static_cast<int>(slot);
    grid[s % 3][s / 3] = static_cast<int32_t>(type);
}

// A face asset with the given links and the first `orientations` values of Rotations allowed.
inline DiceFaceSO FaceAsset(std::string name, LinkSpec links, int orientations = 4,
                            FaceType type = FaceType::Base) {
    DiceFaceSO face;
    face.name = std::move(name);
    face.type = type;
    face.possibleRotations.clear();
    for (int r = 0; r < orientations; ++r) face.possibleRotations.push_back(static_cast<Rotations>(r));
    for (const auto& [slot, linkType] : links) SetSlot(face.faceLinks, slot, linkType);
    return face;
}

// The second line has its own grid, so both lines may use the same slot without overwriting each
// other.
inline DiceFaceSO TwoLineAsset(std::string name, LinkSpec main, LinkSpec second, int orientations = 2) {
    DiceFaceSO face = FaceAsset(std::move(name), main, orientations);
    face.multiLink = true;
    for (const auto& [slot, linkType] : second) SetSlot(face.secondLinks, slot, linkType);
    return face;
}

// A straight line looks the same after a half turn, so two orientations are enough for these
// faces.
inline const DiceFaceSO kHighwayNS =
    FaceAsset("HighwayNS", {{LinkDirection::N, LinkType::Highway}, {LinkDirection::S, LinkType::Highway}}, 2);
inline const DiceFaceSO kHighwayWE =
    FaceAsset("HighwayWE", {{LinkDirection::W, LinkType::Highway}, {LinkDirection::E, LinkType::Highway}}, 2);
inline const DiceFaceSO kRailwayWE =
    FaceAsset("RailwayWE", {{LinkDirection::W, LinkType::Railway}, {LinkDirection::E, LinkType::Railway}}, 2);

// The default ring of borders with the given squares changed.
inline LayoutSO Layout(std::initializer_list<std::tuple<int, int, CellSpecialContent>> squares) {
    LayoutSO layout;
    layout.name = "Test";
    for (const auto& [x, y, content] : squares) layout.boardLayout[x][y] = static_cast<int32_t>(content);
    return layout;
}

// Draws a face on a board cell as the placement handlers do, in its authored orientation.
inline Cell& Draw(ZEVBoard& board, CellIndex at, const DiceFaceSO& asset, int dieIndex = 0) {
    // The returned reference points into the board, so it must not be used once the board is gone.
    Cell& cell = *board.GetCell(at);
    cell.PopulateWithDiceFace(DiceFace(asset));
    cell.SetDiceIndex(dieIndex);
    return cell;
}

// Cell links are indexed by the slot value directly, unlike the two-part index in SetSlot.
inline LinkType TypeAt(const Cell& cell, LinkDirection slot) {
    return cell.CellLinks()[static_cast<size_t>(slot)].Type();
}
inline LinkStatus StatusAt(const Cell& cell, LinkDirection slot, bool secondary = false) {
    const auto& links = secondary ? cell.SecondaryCellLinks() : cell.CellLinks();
    return links[static_cast<size_t>(slot)].LinkStatus();
}

}  // namespace ModelTest
