/*
 * Turns an authored face asset into the link slots and shared data that a cell is filled from, and
 * copies a face into an existing one.
 */
#include "rules/DiceFace.h"

namespace ZEV::Rules {

namespace {

// The asset grid is indexed [x][y]; slot 9 lies outside it and stays None.
LinkArray LinksFromGrid(const FaceLinkGrid& grid) {
    LinkArray links = EmptyLinks();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Slots run row by row while the grid is indexed column first: slot 5 is row 1, column
            // 2 and comes from grid[2][1].
            const int slot = 3 * row + column;
            links[slot] = CellLink(static_cast<LinkDirection>(slot), static_cast<LinkType>(grid[column][row]),
                                   LinkStatus::Unlinked);
        }
    return links;
}

}  // namespace

// The second grid is read only when multiLink is set; otherwise the second set holds empty links.
DiceFace::DiceFace(const DiceFaceSO& asset)
    : name_(std::make_shared<const std::string>(asset.name)),
      cellLinks_(LinksFromGrid(asset.faceLinks)),
      secondaryCellLinks_(asset.multiLink ? LinksFromGrid(asset.secondLinks) : EmptyLinks()),
      graphicDictionary_(std::make_shared<const Rules::GraphicDictionary>(asset.prefabNameDictionary)),
      positionInAtlas_(asset.coordinatesInAtlas),
      customDataInt_(asset.customDataInt),
      rotations_(RotationList::From(asset.possibleRotations)),
      faceType_(asset.type),
      isStation_(asset.isStation),
      hasSecondaryCellLinks_(asset.multiLink) {}

const std::string& DiceFace::Name() const {
    static const std::string unnamed;
    // A default-built face has no name pointer and reads as the empty string.
    return name_ ? *name_ : unnamed;
}

void DiceFace::CopyTo(DiceFace& destination) const {
    if (&destination == this) return;
    // Dictionary and secondary links are saved first because the assignment below overwrites every
    // member.
    auto kept = std::move(destination.graphicDictionary_);
    const LinkArray keptSecondary = destination.secondaryCellLinks_;
    destination = *this;
    destination.graphicDictionary_ = std::move(kept);
    // A face with one line leaves whatever secondary links the destination held.
    if (!hasSecondaryCellLinks_) destination.secondaryCellLinks_ = keptSecondary;
}

}  // namespace ZEV::Rules
