/*
 * Gives the dice, board cells, links, goals and orientations fixed int32_t numbers that other code
 * relies on. MatchSetup.cpp casts face indices to DiceState and uses LinkDirection as an array
 * slot, while GoalsExt.cpp sorts goals by numeric range. The last two enums stand outside the
 * namespace, which is why RotationList writes ::Rotations.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Enumerations shared by the rules, the save text and the views. Values are stored in save files and
// backend records, so they never change.

namespace ZEV::Rules {

enum class GameType : int32_t { Custom = 0, Adventure = 1, ScoreAttack = 2, DailyChallenge = 3 };

// Only Wood and Desert (the values above Classic) load expansion dice and rules.
enum class Expansion : int32_t { None = 0, Classic = 1, Wood = 2, Desert = 3 };

enum class DiceType : int32_t { Base = 1, Special = 2, Expansion = 3 };

// Zero-based, so a face's index can be cast straight to it: index 2 is Three. DiceValue counts
// from 1, so a cast between the two is off by one.
enum class DiceState : int32_t { One = 0, Two = 1, Three = 2, Four = 3, Five = 4, Six = 5 };

enum class DiceValue : int32_t { Face0 = 1, Face1 = 2, Face2 = 3, Face3 = 4, Face4 = 5, Face5 = 6 };

enum class FaceType : int32_t {
    Empty = 0,
    Base = 1,
    Exit = 2,
    Special = 3,
    Meteor = 4,
    Lava = 5,
    River = 6,
    Lake = 7,
    Forest = 8,
    Trail = 9,
    Desert_Cactus = 10,
    Desert_Oasi = 11,
    Desert_Arid = 12,
    Border = 13,
    Mountain = 14,
};

// The numbers differ from those of FaceType even where the names agree: River is 5 here and 6
// there. Convert by name, not by cast.
enum class LinkType : int32_t {
    None = 0,
    Highway = 1,
    Railway = 2,
    Meteor = 3,
    Lava = 4,
    River = 5,
    Lake = 6,
    Trail = 7,
    Oasi = 8,
};

enum class LinkStatus : int32_t { Unlinked = 0, Linked = 1, Error = 2 };

// Slots 0..8 are a 3x3 grid numbered 3*row + column from the north-west; SPECIAL lies outside it.
enum class LinkDirection : int32_t { NW = 0, N = 1, NE = 2, W = 3, CENTER = 4, E = 5, SW = 6, S = 7, SE = 8, SPECIAL = 9 };

enum class CellSpecialContent : int32_t {
    Empty = 0,
    RailExit = 1,
    HighExit = 2,
    Border = 3,
    University = 4,
    Factory = 5,
    Village = 6,
    Research = 7,
    Mountain = 8,
};

// GetGoalCompatibility tests these numbers by range, so a goal added after 27 fits nothing until a
// range there covers it.
enum class GoalType : int32_t {
    None = 0,
    FiveCentralSpaces = 1,
    ThreeVillagesWithStations = 2,
    FullRowOrColumn = 3,
    AtLeastThreeCornerDrawn = 4,
    FullCentralSpaces = 5,
    CircularPath = 6,
    ThreeConnectedExits = 7,
    FourStationsSameNetwork = 8,
    HighwaySixLength = 9,
    RailwaySixLength = 10,
    OppositeExitNetwork = 11,
    MiddleExitNetwork = 12,
    NineCentralSpaces = 13,
    FiveVillagesWithStations = 14,
    AtLeastFourCornerDrawn = 15,
    SixStationsSameNetwork = 16,
    HighwayTwelveLength = 17,
    RailwayTwelveLength = 18,
    SixConnectedExits = 19,
    NineConnectedExits = 20,
    TwelveConnectedExits = 21,
    Forest5Times = 22,
    ForestDiagonal4 = 23,
    ForestNearExits4 = 24,
    Cactus2x2 = 25,
    CactusRowOrColumn4 = 26,
    OasisSameNetwork3 = 27,
};

enum class BoardPreset : int32_t { Challenge = 0, Classic = 1, Custom = 2 };

enum class RulebookChapter : int32_t { Base = 0, Dice = 1, Forest = 2, Desert = 3 };

}  // namespace ZEV::Rules

// A flipped member is its unflipped counterpart plus 4: Ninety is 1 and NinetyFlipped is 5. The
// values fit the single bytes in which RotationList stores them.
enum class Rotations : int32_t {
    Base = 0,
    Ninety = 1,
    OneHundredEighty = 2,
    TwoHundredSeventy = 3,
    BaseFlipped = 4,
    NinetyFlipped = 5,
    OneHundredEightyFlipped = 6,
    TwoHundredSeventyFlipped = 7,
};

enum class CustomStation : int32_t {
    Normal = 0,
    DoubleStation = 1,
    DoubleStationFlipped = 2,
    OverpassVertical = 3,
    OverpassHorizontal = 4,
    OverpassSimpleVertical = 5,
    OverpassSimpleHorizontal = 6,
};
