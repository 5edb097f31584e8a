/*
 * Numbers the actions that can be requested in a match, the results that answer them and the
 * reasons for refusing one, and gives the numbers printable names. The enumerations come first,
 * then a name table for each of them in ZEV::Rules, then to_string overloads that get the name
 * through EnumName. An enumerator and its table entry are written separately, so a new value needs
 * both.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "rules/EnumNames.h"

// Values are stored in save texts and online game records, so they never change. They sit below the
// cause engine because the match state keeps the list of allowed actions.
namespace ZEV::CauseManagement {

// Runs from 0 to 15 without gaps. A fixed offset does not lead from an action to its result:
// PlaceTile 0 goes with TilePlaced 1, but PlaceExpansionTile 5 with ExpansionTilePlaced 9. As the
// base type is fixed to int32_t, a stored number outside the list can still be held, though it has
// no enumerator.
enum class CauseId : int32_t {
    PlaceTile = 0,
    RemoveTile = 1,
    RotateTile = 2,
    PlaceSpecialTile = 3,
    RemoveSpecialTile = 4,
    PlaceExpansionTile = 5,
    RemoveExpansionTile = 6,
    DoPreTurnExpansion = 7,
    PassTurn = 8,
    PlaceFactoryDuplicated = 9,
    RemoveFactoryDuplicated = 10,
    PlaceUniversity = 11,
    RemoveUniversity = 12,
    ResetTurn = 13,
    DiscardSpecial = 14,
    AcceptExpansionMalus = 15,
};

// 6 was retired; the gap is kept so stored numbers still mean the same.
enum class ConsequenceId : int32_t {
    InvalidCauseReceived = 0,
    TilePlaced = 1,
    TileRemoved = 2,
    TileRotated = 3,
    SpecialTilePlaced = 4,
    SpecialTileRemoved = 5,
    // The values jump from 5 to 7 here, so a new result takes 28 and not the free number.
    PreTurnExpansionDone = 7,
    ExpansionTriggered = 8,
    ExpansionTilePlaced = 9,
    ExpansionTileRemoved = 10,
    DicesRolled = 11,
    TurnPassed = 12,
    PointEarned = 13,
    GameStarted = 14,
    GameReloaded = 15,
    GameEnded = 16,
    GameWon = 17,
    GameLost = 18,
    FactoryPlaced = 19,
    UniversityPlaced = 20,
    FactoryRemoved = 21,
    UniversityRemoved = 22,
    UniversityActivated = 23,
    UniversityDeactivated = 24,
    TurnResetted = 25,
    SpecialDiscarded = 26,
    ExpansionMalusAccepted = 27,
};

// Says why a request was refused. None is 0, so a zero-initialised reason means no refusal, and
// consequences such as TilePlaced are built with it.
enum class InvalidType : int32_t {
    None = 0,
    NonPossibleCause = 1,
    WrongParameters = 2,
    InvalidCauseClass = 3,
    MissingCellIndex = 4,
    UnavailablePlaceIndex = 5,
    NotLinked = 6,
    UnavailableDice = 7,
    AlreadyOccupied = 8,
    AlreadyConfirmed = 9,
    NotRemovable = 10,
    SpecialDiceLimitExceeded = 11,
    CantRotate = 12,
    BlockedSpecial = 13,
    WrongLinks = 14,
};

}  // namespace ZEV::CauseManagement

namespace ZEV::Rules {

// EnumTable belongs to ZEV::Rules and cannot be specialised from inside CauseManagement, hence the
// change of namespace. A specialisation must also be declared before its first use, so the tables
// stand ahead of to_string.
template <>
struct EnumTable<CauseManagement::CauseId> {
    using E = CauseManagement::CauseId;
    // The array takes its length from this list, so a forgotten enumerator still compiles and is
    // merely missing from the table. The texts are literals, which live as long as the program, so
    // the views stay valid.
    static constexpr std::pair<E, std::string_view> entries[] = {
        {E::PlaceTile, "PlaceTile"},
        {E::RemoveTile, "RemoveTile"},
        {E::RotateTile, "RotateTile"},
        {E::PlaceSpecialTile, "PlaceSpecialTile"},
        {E::RemoveSpecialTile, "RemoveSpecialTile"},
        {E::PlaceExpansionTile, "PlaceExpansionTile"},
        {E::RemoveExpansionTile, "RemoveExpansionTile"},
        {E::DoPreTurnExpansion, "DoPreTurnExpansion"},
        {E::PassTurn, "PassTurn"},
        {E::PlaceFactoryDuplicated, "PlaceFactoryDuplicated"},
        {E::RemoveFactoryDuplicated, "RemoveFactoryDuplicated"},
        {E::PlaceUniversity, "PlaceUniversity"},
        {E::RemoveUniversity, "RemoveUniversity"},
        {E::ResetTurn, "ResetTurn"},
        {E::DiscardSpecial, "DiscardSpecial"},
        {E::AcceptExpansionMalus, "AcceptExpansionMalus"},
    };
};

template <>
struct EnumTable<CauseManagement::ConsequenceId> {
    using E = CauseManagement::ConsequenceId;
    // Position and value part ways after 5: PreTurnExpansionDone is entry 6, counting from zero,
    // but has the value 7. An entry has to be found by comparing values, not by using the value as
    // an index.
    static constexpr std::pair<E, std::string_view> entries[] = {
        {E::InvalidCauseReceived, "InvalidCauseReceived"},
        {E::TilePlaced, "TilePlaced"},
        {E::TileRemoved, "TileRemoved"},
        {E::TileRotated, "TileRotated"},
        {E::SpecialTilePlaced, "SpecialTilePlaced"},
        {E::SpecialTileRemoved, "SpecialTileRemoved"},
        {E::PreTurnExpansionDone, "PreTurnExpansionDone"},
        {E::ExpansionTriggered, "ExpansionTriggered"},
        {E::ExpansionTilePlaced, "ExpansionTilePlaced"},
        {E::ExpansionTileRemoved, "ExpansionTileRemoved"},
        {E::DicesRolled, "DicesRolled"},
        {E::TurnPassed, "TurnPassed"},
        {E::PointEarned, "PointEarned"},
        {E::GameStarted, "GameStarted"},
        {E::GameReloaded, "GameReloaded"},
        {E::GameEnded, "GameEnded"},
        {E::GameWon, "GameWon"},
        {E::GameLost, "GameLost"},
        {E::FactoryPlaced, "FactoryPlaced"},
        {E::UniversityPlaced, "UniversityPlaced"},
        {E::FactoryRemoved, "FactoryRemoved"},
        {E::UniversityRemoved, "UniversityRemoved"},
        {E::UniversityActivated, "UniversityActivated"},
        {E::UniversityDeactivated, "UniversityDeactivated"},
        {E::TurnResetted, "TurnResetted"},
        {E::SpecialDiscarded, "SpecialDiscarded"},
        {E::ExpansionMalusAccepted, "ExpansionMalusAccepted"},
    };
};

template <>
struct EnumTable<CauseManagement::InvalidType> {
    using E = CauseManagement::InvalidType;
    // None has an entry too, so a log line for an accepted request can print a word for it.
    static constexpr std::pair<E, std::string_view> entries[] = {
        {E::None, "None"},
        {E::NonPossibleCause, "NonPossibleCause"},
        {E::WrongParameters, "WrongParameters"},
        {E::InvalidCauseClass, "InvalidCauseClass"},
        {E::MissingCellIndex, "MissingCellIndex"},
        {E::UnavailablePlaceIndex, "UnavailablePlaceIndex"},
        {E::NotLinked, "NotLinked"},
        {E::UnavailableDice, "UnavailableDice"},
        {E::AlreadyOccupied, "AlreadyOccupied"},
        {E::AlreadyConfirmed, "AlreadyConfirmed"},
        {E::NotRemovable, "NotRemovable"},
        {E::SpecialDiceLimitExceeded, "SpecialDiceLimitExceeded"},
        {E::CantRotate, "CantRotate"},
        {E::BlockedSpecial, "BlockedSpecial"},
        {E::WrongLinks, "WrongLinks"},
    };
};

}  // namespace ZEV::Rules

namespace ZEV::CauseManagement {

// Found by argument lookup, so these enumerations can be passed straight to the log formatters.
inline std::string to_string(CauseId value) {
    // A scoped enumeration does not convert to a number by itself, so std::to_string cannot take
    // it. The type decides the text: 4 is RemoveSpecialTile here, SpecialTilePlaced as a
    // ConsequenceId and MissingCellIndex as an InvalidType.
    return Rules::EnumName(value);
}
inline std::string to_string(ConsequenceId value) {
    return Rules::EnumName(value);
}
inline std::string to_string(InvalidType value) {
    return Rules::EnumName(value);
}

}  // namespace ZEV::CauseManagement
