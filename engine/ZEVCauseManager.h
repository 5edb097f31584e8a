#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ConsequenceList.h"
#include "engine/GeneralCause.h"
#include "rules/CellIndex.h"
#include "rules/Enums.h"
#include "rules/ZEVMatchState.h"

namespace ZEV::Rules {
class ZEVRules;
}

namespace ZEV::CauseManagement {

// The rules engine of one match: validates every cause against the possible causes, applies it through
// its handler and answers with consequences. Refusals are data: one InvalidCauseReceived, state untouched.
class ZEVCauseManager {
public:
    explicit ZEVCauseManager(Rules::ZEVRules& _rules);

    ConsequenceList CauseValidator(const GeneralCause& receivedCause, bool exportSnapshot);

    // Possible causes.
    void SetPossibleCauses(bool isPreTurnChoice);
    void SetStartTurnPossibleCauses();
    void SetGameOverPossibleCauses();
    void SetPreTurnChoicePossibleCauses();
    void SetPassTurnPossibleCauses();
    void SetPassTurnOrPlaceSpecialPossibleCauses();
    void SetNormalPlacePossibleCauses();
    void SetPlacePossibleCauses();
    void SetExpansionPlacePossibleCauses();
    void AddRemoveSpecialPossibleCauses();
    void AddRemoveExpansionPossibleCauses();
    void AddRotatePossibleCauses();
    void AddRemovePossibleCauses();
    void AddFactoryPossibleCauses();
    void AddRemoveFactoryPossibleCauses();
    void AddUniversityPossibleCauses();
    void AddRemoveUniversityPossibleCauses();
    std::string PossibleCausesAsString() const;
    void SaveCurrentPossibleCauses();
    void RestorePreviousPossibleCauses();

    // Whether route die index can still be drawn somewhere: a used die never blocks the pass. Computed
    // as the linkability of the die's face on each empty inner cell, which is what a dry run tests.
    bool IsBaseDiceUsable(int32_t index) const;
    // The same answer by dry runs in the rulebook's simulator, one per empty cell.
    bool IsBaseDiceUsableBySimulation(int32_t index);

    // Tile handlers.
    bool ManageTilePlaced(const GeneralCause& receivedCause, ConsequenceList& consList, bool calculateScore,
                          bool isSimulation);
    bool ManageSpecialTilePlaced(const GeneralCause& receivedCause, ConsequenceList& consList,
                                 bool calculateScore, bool isSimulation);
    bool ManageExpansionTilePlaced(const GeneralCause& receivedCause, ConsequenceList& consList,
                                   bool calculateScore, bool isSimulation);
    bool ManageFactoryTilePlaced(const GeneralCause& receivedCause, ConsequenceList& consList,
                                 bool calculateScore, bool isSimulation);
    bool ManageUniversityTilePlaced(const GeneralCause& receivedCause, ConsequenceList& consList,
                                    bool calculateScore, bool isSimulation);
    bool ManageTileRemoved(const GeneralCause& receivedCause, ConsequenceList& consList, bool calculateScore,
                           bool isSimulation);
    bool ManageSpecialTileRemoved(const GeneralCause& receivedCause, ConsequenceList& consList,
                                  bool calculateScore, bool isSimulation);
    bool ManageExpansionTileRemoved(const GeneralCause& receivedCause, ConsequenceList& consList,
                                    bool calculateScore, bool isSimulation);
    bool ManageFactoryTileRemoved(const GeneralCause& receivedCause, ConsequenceList& consList,
                                  bool calculateScore, bool isSimulation);
    bool ManageUniversityTileRemoved(const GeneralCause& receivedCause, ConsequenceList& consList,
                                     bool calculateScore, bool isSimulation);
    bool ManageTileRotated(const GeneralCause& receivedCause, ConsequenceList& consList, bool calculateScore,
                           bool isSimulation);

    // Turn handlers.
    void ManageTurnPassed(const GeneralCause& receivedCause, ConsequenceList& consList, bool exportSnapshot,
                          bool isSimulation);
    bool ManageTurnReset(const GeneralCause& receivedCause, ConsequenceList& consList, bool calculateScore,
                         bool isSimulation);
    bool ManageDiscardSpecial(const GeneralCause& receivedCause, ConsequenceList& consList,
                              bool calculateScore, bool isSimulation);
    bool ManageAcceptExpansionMalus(const GeneralCause& receivedCause, ConsequenceList& consList,
                                    bool calculateScore, bool isSimulation);
    bool ManageHiddenTilePlaced(PublicAndInterfaces::CellIndex index, int32_t faceIndex, ::Rotations rotation,
                                bool calculateScore);
    ConsequenceList GetStartGameConsequences();

    // Scoring of the live board; a null cause is a pre-placed cell.
    void CalculateScore(const GeneralCause* receivedCause);
    void LogScore();

private:
    enum class Origin { Route, Special, Expansion, Factory, University };

    Rules::ZEVMatchState& State();
    const Rules::ZEVMatchState& State() const;
    void AddPossibleCause(CauseId id);
    void SetUsableFlags();
    // The refresh every accepted change ends with.
    void Refresh(const GeneralCause* receivedCause, bool calculateScore);

    bool Place(Origin origin, const GeneralCause& receivedCause, ConsequenceList& consList,
               bool calculateScore, bool isSimulation);
    bool Remove(Origin origin, const GeneralCause& receivedCause, ConsequenceList& consList,
                bool calculateScore);

    // The cacti without an oasis beside them dry; returns them.
    std::vector<PublicAndInterfaces::CellIndex> DryCacti();
    void MakeAridDiceUnavailable();
    // Availability of the expansion dice after a roll or a reset; true when the turn opens with the choice.
    bool EvaluateAridRoll(bool& noSpecialLeft);
    void ApplyAutomaticMalus(const GeneralCause& receivedCause, ConsequenceList& consList);
    void EndGame(const GeneralCause& receivedCause, ConsequenceList& consList);

    Rules::ZEVRules& rules;
};

}  // namespace ZEV::CauseManagement
