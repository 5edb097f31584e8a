/*
 * Gives each listed enumeration a compile-time table of values and names, plus the generic lookups
 * that read it. The macro specialises EnumTable once per enumeration, and the function templates
 * at the end scan whichever table their type argument selects. Nothing ties a table to its
 * enumeration: a value without a row still compiles, but it prints as digits, cannot be found by
 * name, counts as undefined and is left out of EnumValues. A new enumerator therefore needs a row
 * here as well.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "rules/Enums.h"

// Name tables of the shared enumerations: the names appear in assets, logs and the rulebook pages.
namespace ZEV::Rules {

// Left without a body so that a lookup on an enumeration with no table fails to compile.
template <typename E>
struct EnumTable;  // specialised below with the declared values and names, in declaration order

// The rows are variadic because the preprocessor splits arguments at commas inside braces;
// __VA_ARGS__ joins them again. The semicolon that ends the struct comes from each use.
#define JUNCTION_ENUM_TABLE(E, ...)                                          \
    template <>                                                              \
    struct EnumTable<E> {                                                    \
        static constexpr std::pair<E, std::string_view> entries[] = {__VA_ARGS__}; \
    }

JUNCTION_ENUM_TABLE(GameType, {GameType::Custom, "Custom"}, {GameType::Adventure, "Adventure"},
                    {GameType::ScoreAttack, "ScoreAttack"}, {GameType::DailyChallenge, "DailyChallenge"});
JUNCTION_ENUM_TABLE(Expansion, {Expansion::None, "None"}, {Expansion::Classic, "Classic"},
                    {Expansion::Wood, "Wood"}, {Expansion::Desert, "Desert"});
JUNCTION_ENUM_TABLE(DiceType, {DiceType::Base, "Base"}, {DiceType::Special, "Special"},
                    {DiceType::Expansion, "Expansion"});
// Six rows, as many as Dice has faces; a state serves there as the index into the face array.
JUNCTION_ENUM_TABLE(DiceState, {DiceState::One, "One"}, {DiceState::Two, "Two"}, {DiceState::Three, "Three"},
                    {DiceState::Four, "Four"}, {DiceState::Five, "Five"}, {DiceState::Six, "Six"});
// These names count from zero where those of DiceState count from one, and neither table finds the
// other's names.
JUNCTION_ENUM_TABLE(DiceValue, {DiceValue::Face0, "Face0"}, {DiceValue::Face1, "Face1"}, {DiceValue::Face2, "Face2"},
                    {DiceValue::Face3, "Face3"}, {DiceValue::Face4, "Face4"}, {DiceValue::Face5, "Face5"});
// Lookup by name compares the whole text, case and underscore included: "Desert_Cactus" is found,
// "Cactus" and "desert_cactus" are not.
JUNCTION_ENUM_TABLE(FaceType, {FaceType::Empty, "Empty"}, {FaceType::Base, "Base"}, {FaceType::Exit, "Exit"},
                    {FaceType::Special, "Special"}, {FaceType::Meteor, "Meteor"}, {FaceType::Lava, "Lava"},
                    {FaceType::River, "River"}, {FaceType::Lake, "Lake"}, {FaceType::Forest, "Forest"},
                    {FaceType::Trail, "Trail"}, {FaceType::Desert_Cactus, "Desert_Cactus"},
                    {FaceType::Desert_Oasi, "Desert_Oasi"}, {FaceType::Desert_Arid, "Desert_Arid"},
                    {FaceType::Border, "Border"}, {FaceType::Mountain, "Mountain"});
// Some names repeat those of FaceType, but not all: "Oasi" here is "Desert_Oasi" there. Of these
// kinds only Highway and Railway pass the link tests in Cell.
JUNCTION_ENUM_TABLE(LinkType, {LinkType::None, "None"}, {LinkType::Highway, "Highway"},
                    {LinkType::Railway, "Railway"}, {LinkType::Meteor, "Meteor"}, {LinkType::Lava, "Lava"},
                    {LinkType::River, "River"}, {LinkType::Lake, "Lake"}, {LinkType::Trail, "Trail"},
                    {LinkType::Oasi, "Oasi"});
JUNCTION_ENUM_TABLE(LinkStatus, {LinkStatus::Unlinked, "Unlinked"}, {LinkStatus::Linked, "Linked"},
                    {LinkStatus::Error, "Error"});
// The first nine rows follow the 3×3 grid row by row from NW to SE; SPECIAL is the slot outside
// it. CellLink packs the direction into four bits, which leaves no room for values above 15.
JUNCTION_ENUM_TABLE(LinkDirection, {LinkDirection::NW, "NW"}, {LinkDirection::N, "N"}, {LinkDirection::NE, "NE"},
                    {LinkDirection::W, "W"}, {LinkDirection::CENTER, "CENTER"}, {LinkDirection::E, "E"},
                    {LinkDirection::SW, "SW"}, {LinkDirection::S, "S"}, {LinkDirection::SE, "SE"},
                    {LinkDirection::SPECIAL, "SPECIAL"});
// Border and Mountain are FaceType names too. Cell stores the two in separate fields, and its link
// statuses depend on the face type, not on this content.
JUNCTION_ENUM_TABLE(CellSpecialContent, {CellSpecialContent::Empty, "Empty"},
                    {CellSpecialContent::RailExit, "RailExit"}, {CellSpecialContent::HighExit, "HighExit"},
                    {CellSpecialContent::Border, "Border"}, {CellSpecialContent::University, "University"},
                    {CellSpecialContent::Factory, "Factory"}, {CellSpecialContent::Village, "Village"},
                    {CellSpecialContent::Research, "Research"}, {CellSpecialContent::Mountain, "Mountain"});
JUNCTION_ENUM_TABLE(GoalType, {GoalType::None, "None"}, {GoalType::FiveCentralSpaces, "FiveCentralSpaces"},
                    {GoalType::ThreeVillagesWithStations, "ThreeVillagesWithStations"},
                    {GoalType::FullRowOrColumn, "FullRowOrColumn"},
                    {GoalType::AtLeastThreeCornerDrawn, "AtLeastThreeCornerDrawn"},
                    {GoalType::FullCentralSpaces, "FullCentralSpaces"}, {GoalType::CircularPath, "CircularPath"},
                    {GoalType::ThreeConnectedExits, "ThreeConnectedExits"},
                    {GoalType::FourStationsSameNetwork, "FourStationsSameNetwork"},
                    {GoalType::HighwaySixLength, "HighwaySixLength"},
                    {GoalType::RailwaySixLength, "RailwaySixLength"},
                    {GoalType::OppositeExitNetwork, "OppositeExitNetwork"},
                    {GoalType::MiddleExitNetwork, "MiddleExitNetwork"},
                    {GoalType::NineCentralSpaces, "NineCentralSpaces"},
                    {GoalType::FiveVillagesWithStations, "FiveVillagesWithStations"},
                    {GoalType::AtLeastFourCornerDrawn, "AtLeastFourCornerDrawn"},
                    {GoalType::SixStationsSameNetwork, "SixStationsSameNetwork"},
                    {GoalType::HighwayTwelveLength, "HighwayTwelveLength"},
                    {GoalType::RailwayTwelveLength, "RailwayTwelveLength"},
                    {GoalType::SixConnectedExits, "SixConnectedExits"},
                    {GoalType::NineConnectedExits, "NineConnectedExits"},
                    {GoalType::TwelveConnectedExits, "TwelveConnectedExits"},
                    {GoalType::Forest5Times, "Forest5Times"}, {GoalType::ForestDiagonal4, "ForestDiagonal4"},
                    {GoalType::ForestNearExits4, "ForestNearExits4"}, {GoalType::Cactus2x2, "Cactus2x2"},
                    {GoalType::CactusRowOrColumn4, "CactusRowOrColumn4"},
                    {GoalType::OasisSameNetwork3, "OasisSameNetwork3"});
// Classic is also a name in Expansion and Custom one in GameType, so the type argument of
// EnumFromName decides which value a text becomes.
JUNCTION_ENUM_TABLE(BoardPreset, {BoardPreset::Challenge, "Challenge"}, {BoardPreset::Classic, "Classic"},
                    {BoardPreset::Custom, "Custom"});
JUNCTION_ENUM_TABLE(RulebookChapter, {RulebookChapter::Base, "Base"}, {RulebookChapter::Dice, "Dice"},
                    {RulebookChapter::Forest, "Forest"}, {RulebookChapter::Desert, "Desert"});
// The plain turns come first and their flipped versions after. Cell::SetNextRotation relies on the
// same split, treating 0..3 as plain and 4..7 as flipped.
JUNCTION_ENUM_TABLE(::Rotations, {::Rotations::Base, "Base"}, {::Rotations::Ninety, "Ninety"},
                    {::Rotations::OneHundredEighty, "OneHundredEighty"},
                    {::Rotations::TwoHundredSeventy, "TwoHundredSeventy"}, {::Rotations::BaseFlipped, "BaseFlipped"},
                    {::Rotations::NinetyFlipped, "NinetyFlipped"},
                    {::Rotations::OneHundredEightyFlipped, "OneHundredEightyFlipped"},
                    {::Rotations::TwoHundredSeventyFlipped, "TwoHundredSeventyFlipped"});
JUNCTION_ENUM_TABLE(::CustomStation, {::CustomStation::Normal, "Normal"},
                    {::CustomStation::DoubleStation, "DoubleStation"},
                    {::CustomStation::DoubleStationFlipped, "DoubleStationFlipped"},
                    {::CustomStation::OverpassVertical, "OverpassVertical"},
                    {::CustomStation::OverpassHorizontal, "OverpassHorizontal"},
                    {::CustomStation::OverpassSimpleVertical, "OverpassSimpleVertical"},
                    {::CustomStation::OverpassSimpleHorizontal, "OverpassSimpleHorizontal"});

#undef JUNCTION_ENUM_TABLE

// The declared name of a value; an undeclared number gives its decimal digits, as the logs expect.
template <typename E>
std::string EnumName(E value) {
    // Rows are tried in order, so if two shared a value, the first listed would name it.
    for (const auto& [v, name] : EnumTable<E>::entries)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<int32_t>(value));
}

// Gives nullopt for a text that matches no row, the empty text included, so the result has to be
// checked before use.
template <typename E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumTable<E>::entries)
        if (n == name) return v;
    return std::nullopt;
}

// Takes the raw number, so it can be asked before a cast to E. A gap between declared values
// answers false, which a plain range check would miss.
template <typename E>
constexpr bool IsDefined(int32_t number) {
    for (const auto& entry : EnumTable<E>::entries)
        if (static_cast<int32_t>(entry.first) == number) return true;
    return false;
}

template <typename E>
constexpr auto EnumValues() {
    // The length comes from the table, so a new row needs no change here. Values keep the row
    // order; EnumExt::GetValues sorts them where numeric order matters.
    std::array<E, std::size(EnumTable<E>::entries)> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = EnumTable<E>::entries[i].first;
    return out;
}

}  // namespace ZEV::Rules
