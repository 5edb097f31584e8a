#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rules/CellIndex.h"
#include "rules/CellIndexList.h"
#include "rules/CellLink.h"
#include "rules/Enums.h"
#include "rules/RotationList.h"
#include "rules/assets/DiceFaceSO.h"

namespace ZEV::Rules {

using PublicAndInterfaces::CellIndex;

class DiceFace;

// One square of the board: its layout content, the face drawn on it and that face's links.
// Copies are deep except the graphic dictionary, which is immutable after loading and shared.
class Cell {
public:
    Cell();

    Cell Copy() const { return *this; }
    // Writes this cell into an existing one; the destination keeps its own graphic dictionary.
    void CopyTo(Cell& destination) const;

    void SetEmptyLinks();
    void ResetCell(CellIndex index, CellSpecialContent specialContent);
    // Draws the face as authored (Base); die indexes, orientation and confirmation are the caller's.
    void PopulateWithDiceFace(const DiceFace& face);

    // Sets the status of this cell's links on one side towards otherCell.
    void UpdateLinks(const Cell& otherCell, LinkDirection direction, bool isEndGame);

    bool IsLinking(const Cell& otherCell, LinkDirection direction, bool& mainLink) const;
    bool IsLinking(const Cell& otherCell, LinkDirection direction) const;
    bool IsLinkingSpecific(const Cell& otherCell, LinkDirection direction, bool checkMain,
                           bool& mainLink) const;
    bool IsWrongLinking(const Cell& otherCell, LinkDirection direction, bool& mainLink) const;
    bool IsWrongLinking(const Cell& otherCell, LinkDirection direction) const;
    static bool DoTypeLinks(LinkType mine, LinkType other);
    static bool DoTypeWrongLinks(LinkType mine, LinkType other);

    // Turns the drawn face one step through its allowed orientations.
    void SetNextRotation();

    std::string ToString() const;

    // Read-only view.
    int32_t BaseIndex() const { return diceIndex_; }
    int32_t SpecialIndex() const { return specialDiceIndex_; }
    int32_t ExpansionIndex() const { return expansionDiceIndex_; }
    int32_t PlacementType() const { return placementType_; }
    FaceType Type() const { return static_cast<FaceType>(type_); }
    CellIndex Index() const { return CellIndex(index_[0], index_[1]); }
    bool IsConfirmed() const { return isConfirmed_; }
    // Neighbours in the order E, W, N, S; (-1, -1) beyond the layout.
    std::array<CellIndex, 4> Surrounding() const;
    const LinkArray& CellLinks() const { return cellLinks_; }
    const LinkArray& SecondaryCellLinks() const { return secondaryCellLinks_; }
    CellSpecialContent SpecialContent() const { return static_cast<CellSpecialContent>(specialContent_); }
    ::Rotations CurrentOrientation() const { return static_cast<::Rotations>(currentOrientation_); }
    const Rules::GraphicDictionary& GraphicDictionary() const;
    const RotationList& PossibleOrientations() const { return possibleOrientations_; }
    bool IsStation() const { return isStation_; }
    bool HasSecondaryCellLinks() const { return hasSecondaryCellLinks_; }
    int32_t ExpansionDataCounter() const { return expansionDataCounter_; }
    bool ExpansionDataConsumed() const { return expansionDataConsumed_; }
    int32_t ExpansionTurnCounter() const { return expansionTurnCounter_; }
    const std::vector<CellIndex>& BlockingCellIndexes() const { return blockingCellIndexes_.Items(); }

    // Writers for the set-up and the cause handlers.
    void SetDiceIndex(int32_t value) { diceIndex_ = Narrow(value); }
    void SetSpecialDiceIndex(int32_t value) { specialDiceIndex_ = Narrow(value); }
    void SetExpansionDiceIndex(int32_t value) { expansionDiceIndex_ = Narrow(value); }
    void SetPlacementType(int32_t value) { placementType_ = Narrow(value); }
    void SetType(FaceType value) { type_ = static_cast<uint8_t>(value); }
    void SetConfirmed(bool value) { isConfirmed_ = value; }
    void SetStation(bool value) { isStation_ = value; }
    void SetSurrounding(const std::array<CellIndex, 4>& neighbours);
    void SetExpansionDataCounter(int32_t value) { expansionDataCounter_ = value; }
    void SetExpansionDataConsumed(bool value) { expansionDataConsumed_ = value; }
    void SetExpansionTurnCounter(int32_t value) { expansionTurnCounter_ = value; }
    LinkArray& MutableCellLinks() { return cellLinks_; }
    LinkArray& MutableSecondaryCellLinks() { return secondaryCellLinks_; }
    std::vector<CellIndex>& MutableBlockingCellIndexes() { return blockingCellIndexes_.MutableItems(); }

private:
    static int8_t Narrow(int32_t value);
    bool AnyPair(const Cell& otherCell, LinkDirection direction, bool tryMain, bool trySecondary,
                 bool (*test)(LinkType, LinkType)) const;
    bool Predicate(const Cell& otherCell, LinkDirection direction, bool tryMain, bool trySecondary,
                   bool (*test)(LinkType, LinkType), bool& mainLink) const;

    LinkArray cellLinks_;
    LinkArray secondaryCellLinks_;
    CellIndexList blockingCellIndexes_;
    std::shared_ptr<const Rules::GraphicDictionary> graphicDictionary_;  // null reads as empty
    RotationList possibleOrientations_;
    // Board coordinates fit a byte; narrowing is checked.
    std::array<int8_t, 2> index_{0, 0};
    std::array<std::array<int8_t, 2>, 4> surrounding_{{{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}};
    int32_t expansionDataCounter_ = -1;
    int32_t expansionTurnCounter_ = -1;
    int8_t diceIndex_ = -1;
    int8_t specialDiceIndex_ = -1;
    int8_t expansionDiceIndex_ = -1;
    int8_t placementType_ = -1;
    uint8_t specialContent_ = static_cast<uint8_t>(CellSpecialContent::Empty);
    uint8_t type_ = static_cast<uint8_t>(FaceType::Empty);
    uint8_t currentOrientation_ = static_cast<uint8_t>(::Rotations::Base);
    bool hasSecondaryCellLinks_ = false;
    bool isConfirmed_ = false;
    bool isStation_ = false;
    bool expansionDataConsumed_ = false;
};

// The slot on the other side of a shared edge: N faces S, W faces E. Only the four sides have one.
constexpr bool IsSide(LinkDirection direction) {
    return direction == LinkDirection::N || direction == LinkDirection::S || direction == LinkDirection::W ||
           direction == LinkDirection::E;
}
constexpr LinkDirection FacingSide(LinkDirection direction) {
    switch (direction) {
        case LinkDirection::N:
            return LinkDirection::S;
        case LinkDirection::S:
            return LinkDirection::N;
        case LinkDirection::W:
            return LinkDirection::E;
        case LinkDirection::E:
            return LinkDirection::W;
        default:
            return direction;
    }
}

// The direction towards neighbour k of Cell::Surrounding.
inline constexpr std::array<LinkDirection, 4> kSurroundingDirections{LinkDirection::E, LinkDirection::W,
                                                                     LinkDirection::N, LinkDirection::S};

}  // namespace ZEV::Rules
