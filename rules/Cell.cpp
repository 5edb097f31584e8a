/*
 * Holds the state of one board square and answers how its links meet those of a neighbour. A
 * square is reset, filled from a die face, turned step by step, and given link statuses against
 * one neighbour at a time. The linking questions all pass through Predicate and AnyPair, varying
 * only the type test and the link sets that take part. Statuses are stored rather than derived, so
 * UpdateLinks has to run again after a turn or a change next door.
 */
#include "rules/Cell.h"

#include <stdexcept>

#include "rules/DiceFace.h"

namespace ZEV::Rules {

namespace {

// Where the link of each grid slot goes under a quarter turn clockwise and under a west-east mirror.
constexpr std::array<int, 9> kQuarterTurn{2, 5, 8, 1, 4, 7, 0, 3, 6};
// Applied twice, the mirror cancels out, so Turn can use this one table both to leave and to
// re-enter the flipped state.
constexpr std::array<int, 9> kMirror{2, 1, 0, 5, 4, 3, 8, 7, 6};

// Starts from a full copy so that slot 9, which the tables do not cover, keeps its link. Under the
// quarter turn the link in slot 1 (north) lands in slot 5 (east).
void Move(LinkArray& links, const std::array<int, 9>& destinationOf) {
    LinkArray moved = links;
    for (int slot = 0; slot < 9; ++slot) moved[destinationOf[slot]] = links[slot];
    links = moved;
}

void Turn(LinkArray& links, bool mirrorBefore, bool mirrorAfter) {
    if (mirrorBefore) Move(links, kMirror);
    Move(links, kQuarterTurn);
    if (mirrorAfter) Move(links, kMirror);
    // A moved link still carries the direction of its old slot, so all ten are renumbered. The
    // status travels along unchanged.
    for (int slot = 0; slot < kLinkSlots; ++slot) links[slot].SetDirection(static_cast<LinkDirection>(slot));
}

// Judges a link that found no partner. Beside a border or mountain it is no error; beside any
// other drawn face it is one at once, and beside an empty cell only at the end of the game.
LinkStatus OpenEndStatus(LinkType mine, const Cell& otherCell, bool isEndGame) {
    FaceType other = otherCell.Type();
    if (other == FaceType::Border || other == FaceType::Mountain || mine == LinkType::None)
        return LinkStatus::Unlinked;
    if (other != FaceType::Empty) return LinkStatus::Error;
    return isEndGame ? LinkStatus::Error : LinkStatus::Unlinked;
}

const GraphicDictionary& NoGraphics() {
    static const GraphicDictionary empty;
    return empty;
}

}  // namespace

Cell::Cell() {
    // Default-built links would all carry direction number 0; this gives each slot its own.
    SetEmptyLinks();
}

void Cell::CopyTo(Cell& destination) const {
    if (&destination == this) return;
    // The assignment below replaces the dictionary pointer too, so the destination's own is set
    // aside first and put back after.
    auto kept = std::move(destination.graphicDictionary_);
    destination = *this;
    destination.graphicDictionary_ = std::move(kept);
}

void Cell::SetEmptyLinks() {
    cellLinks_ = EmptyLinks();
    secondaryCellLinks_ = EmptyLinks();
}

void Cell::ResetCell(CellIndex index, CellSpecialContent specialContent) {
    blockingCellIndexes_.clear();
    index_ = {Narrow(index.x), Narrow(index.y)};
    isConfirmed_ = false;
    currentOrientation_ = static_cast<uint8_t>(::Rotations::Base);
    diceIndex_ = specialDiceIndex_ = expansionDiceIndex_ = -1;
    specialContent_ = static_cast<uint8_t>(specialContent);
    placementType_ = -1;
    SetEmptyLinks();
    type_ = static_cast<uint8_t>(FaceType::Empty);
    graphicDictionary_.reset();
    isStation_ = false;
    expansionDataCounter_ = -1;
    expansionDataConsumed_ = false;
    expansionTurnCounter_ = -1;
}

void Cell::PopulateWithDiceFace(const DiceFace& face) {
    cellLinks_ = face.CellLinks();
    // Null for a face with one line; empty links are then written so that no second set of an
    // earlier face remains.
    const LinkArray* secondary = face.SecondaryCellLinks();
    secondaryCellLinks_ = secondary ? *secondary : EmptyLinks();
    hasSecondaryCellLinks_ = face.HasSecondaryCellLinks();
    type_ = static_cast<uint8_t>(face.FaceType());
    graphicDictionary_ = face.SharedGraphicDictionary();
    possibleOrientations_ = face.Rotations();
    isStation_ = face.IsStation();
    expansionDataCounter_ = face.CustomDataInt();
    expansionDataConsumed_ = false;
    expansionTurnCounter_ = -1;
}

bool Cell::DoTypeLinks(LinkType mine, LinkType other) {
    return (mine == LinkType::Highway && other == LinkType::Highway) ||
           (mine == LinkType::Railway && other == LinkType::Railway);
}

// Not the negation of DoTypeLinks: with None or River on either side both tests are false, so the
// pair neither links nor clashes.
bool Cell::DoTypeWrongLinks(LinkType mine, LinkType other) {
    return (mine == LinkType::Highway && other == LinkType::Railway) ||
           (mine == LinkType::Railway && other == LinkType::Highway);
}

bool Cell::AnyPair(const Cell& otherCell, LinkDirection direction, bool tryMain, bool trySecondary,
                   bool (*test)(LinkType, LinkType)) const {
    const auto side = static_cast<size_t>(direction);
    // Links that touch across an edge sit in opposite slots: looking E, this cell's slot 5 is
    // compared with the neighbour's slot 3.
    const auto facing = static_cast<size_t>(FacingSide(direction));
    const LinkType theirs[2] = {otherCell.cellLinks_[facing].Type(),
                                otherCell.secondaryCellLinks_[facing].Type()};
    const int theirCount = otherCell.hasSecondaryCellLinks_ ? 2 : 1;
    auto matches = [&](LinkType mine) {
        for (int i = 0; i < theirCount; ++i)
            if (test(mine, theirs[i])) return true;
        return false;
    };
    return (tryMain && matches(cellLinks_[side].Type())) ||
           (trySecondary && matches(secondaryCellLinks_[side].Type()));
}

bool Cell::Predicate(const Cell& otherCell, LinkDirection direction, bool tryMain, bool trySecondary,
                     bool (*test)(LinkType, LinkType), bool& mainLink) const {
    mainLink = true;
    if (!IsSide(direction) || otherCell.Type() == FaceType::Empty) return false;
    bool answer = AnyPair(otherCell, direction, tryMain, trySecondary && hasSecondaryCellLinks_, test);
    // Asks about the main set alone, whichever sets the answer used. Without a second set mainLink
    // stays true even when the answer is false, so it means something only after a true answer.
    if (hasSecondaryCellLinks_) mainLink = AnyPair(otherCell, direction, true, false, test);
    return answer;
}

bool Cell::IsLinking(const Cell& otherCell, LinkDirection direction, bool& mainLink) const {
    return Predicate(otherCell, direction, true, true, DoTypeLinks, mainLink);
}

bool Cell::IsLinking(const Cell& otherCell, LinkDirection direction) const {
    bool mainLink = true;
    return IsLinking(otherCell, direction, mainLink);
}

// With checkMain false only the secondary set is tried, so a cell without one answers false.
bool Cell::IsLinkingSpecific(const Cell& otherCell, LinkDirection direction, bool checkMain,
                             bool& mainLink) const {
    return Predicate(otherCell, direction, checkMain, !checkMain, DoTypeLinks, mainLink);
}

bool Cell::IsWrongLinking(const Cell& otherCell, LinkDirection direction, bool& mainLink) const {
    return Predicate(otherCell, direction, true, true, DoTypeWrongLinks, mainLink);
}

bool Cell::IsWrongLinking(const Cell& otherCell, LinkDirection direction) const {
    bool mainLink = true;
    return IsWrongLinking(otherCell, direction, mainLink);
}

void Cell::UpdateLinks(const Cell& otherCell, LinkDirection direction, bool isEndGame) {
    if (!IsSide(direction)) return;
    const auto side = static_cast<size_t>(direction);
    bool mainLink = true;
    // If both sets match, mainLink is true and the main link takes the status.
    if (IsLinking(otherCell, direction, mainLink)) {
        (mainLink ? cellLinks_ : secondaryCellLinks_)[side].SetLinkStatus(LinkStatus::Linked);
        return;
    }
    cellLinks_[side].SetLinkStatus(OpenEndStatus(cellLinks_[side].Type(), otherCell, isEndGame));
    if (hasSecondaryCellLinks_)
        secondaryCellLinks_[side].SetLinkStatus(
            OpenEndStatus(secondaryCellLinks_[side].Type(), otherCell, isEndGame));
}

void Cell::SetNextRotation() {
    const auto n = static_cast<int>(possibleOrientations_.size());
    const int old = currentOrientation_;
    // Without any allowed orientation the value stays put; the links still turn as for a single one.
    if (n > 0) currentOrientation_ = static_cast<uint8_t>((old + 1) % n);
    // With eight orientations, 0..3 are plain and 4..7 flipped, and the flip must stay the last
    // operation applied. Going from 3 to 4 turns, then mirrors; 4 to 5 mirrors back, turns and
    // mirrors again; 7 to 0 mirrors back and turns.
    const bool mirrorBefore = n >= 5 && old >= 4 && old <= 7;
    const bool mirrorAfter = n >= 5 && old >= 3 && old <= 6;
    Turn(cellLinks_, mirrorBefore, mirrorAfter);
    if (hasSecondaryCellLinks_) Turn(secondaryCellLinks_, mirrorBefore, mirrorAfter);
}

std::string Cell::ToString() const {
    return "Cell with index = " + std::to_string(index_[0]) + ", " + std::to_string(index_[1]);
}

std::array<CellIndex, 4> Cell::Surrounding() const {
    std::array<CellIndex, 4> out{};
    for (size_t k = 0; k < 4; ++k) out[k] = CellIndex(surrounding_[k][0], surrounding_[k][1]);
    return out;
}

void Cell::SetSurrounding(const std::array<CellIndex, 4>& neighbours) {
    for (size_t k = 0; k < 4; ++k) surrounding_[k] = {Narrow(neighbours[k].x), Narrow(neighbours[k].y)};
}

const GraphicDictionary& Cell::GraphicDictionary() const {
    // The result is a reference, so a cell without a dictionary needs an object that outlives the
    // call; one static empty dictionary serves them all.
    return graphicDictionary_ ? *graphicDictionary_ : NoGraphics();
}

int8_t Cell::Narrow(int32_t value) {
    // Checked before the cast, which would otherwise wrap a value such as 200 to -56.
    if (value < INT8_MIN || value > INT8_MAX)
        throw std::out_of_range("cell value out of range: " + std::to_string(value));
    return static_cast<int8_t>(value);
}

}  // namespace ZEV::Rules
