/*
 * Builds rules configurations and started matches for the engine tests, sends causes to the
 * validator and turns the answers into values a test can compare. A test takes a configuration
 * from BaseConfig, WithPreset or LevelConfig, gives it to MakeRules, then drives the match with
 * Cause or CellCause and Apply. Asset loading goes through one shared source. Several helpers work
 * on the public matchState directly, and after such a write Refresh has to run before the usable
 * flags and the possible causes can be relied on.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ZEVCauseManager.h"
#include "engine/ZEVRules.h"
#include "engine/ZEVSimulator.h"
#include "rules/EnumNames.h"
#include "rules/ZEVConstants.h"
#include "rules/assets/JsonAssetSource.h"
#include "rules/assets/RulesConfigFromAsset.h"

namespace EngineTest {

using namespace ZEV::CauseManagement;
using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::PublicAndInterfaces::ZEVRulesConfig;
using ZEV::Rules::Expansion;
using ZEV::Rules::FaceType;
using ZEV::Rules::GoalType;
using ZEV::Rules::ZEVMatchState;
using ZEV::Rules::ZEVRules;

// One asset source for the whole test binary: it caches what it parsed.
inline std::shared_ptr<ZEV::Rules::IAssetSource> Assets() {
    // A local static of an inline function is one object for the whole program, so every test
    // source that includes this header shares the cache. It is created at the first call.
    static auto source = std::make_shared<ZEV::Rules::FileAssetSource>(JUNCTION_ASSETS_DIR);
    return source;
}

// Copies the views into owned strings, as the configuration stores std::string. N is deduced, so
// dice sets of different sizes go through the same helper.
template <size_t N>
std::vector<std::string> Names(const std::array<std::string_view, N>& names) {
    return {names.begin(), names.end()};
}

// The result depends on the seed and the expansion alone, so two calls with the same arguments
// start from equal configurations. Expansion dice names are filled in for Desert and Wood; other
// expansions keep the default of the configuration.
inline ZEVRulesConfig BaseConfig(int32_t seed, Expansion expansion = Expansion::Classic) {
    ZEVRulesConfig config;
    config.randomSeed = seed;
    config.boardLayoutName = "Classic";
    config.baseDiceNames = Names(ZEVConstants::BaseDiceSetup);
    config.specialDiceNames = Names(ZEVConstants::SpecialDiceSetup);
    config.availableExpansion = expansion;
    if (expansion == Expansion::Desert)
        config.expansionDiceNames = Names(ZEVConstants::DesertExpansionDiceSetup);
    if (expansion == Expansion::Wood) config.expansionDiceNames = Names(ZEVConstants::WoodExpansionDiceSetup);
    config.availableGoals = {GoalType::ThreeConnectedExits, GoalType::HighwaySixLength,
                             GoalType::FourStationsSameNetwork};
    config.turnCount = 7;
    config.earlyGoalValue = 4;
    config.lateGoalValue = 1;
    // With every multiplier at 1, no part of the score is weighted above another.
    config.networkScoreMultiplier = config.centralScoreMultiplier = config.highwayScoreMultiplier = 1;
    config.railwayScoreMultiplier = config.villagesScoreMultiplier = config.expansionScoreMultiplier = 1;
    config.errorScoreMultiplier = config.goalScoreMultiplier = 1;
    return config;
}

// The board, hidden die and pre-placed cells of a preset over a base configuration.
inline ZEVRulesConfig WithPreset(ZEVRulesConfig config, const std::string& preset) {
    // The configuration comes in by value, so the caller's own object stays as it was. Three
    // fields are replaced below; seed, dice sets, goals and multipliers remain those of the base.
    auto asset = Assets()->LoadBoardPreset("BoardLayout/PresetConfig/" + preset);
    config.boardLayoutName = asset->layout.name;
    // Assigned in both cases, so a hidden die already named in the base does not survive a preset
    // that has none.
    config.hiddenDiceName = asset->hiddenDice ? asset->hiddenDice->name : "";
    config.prePlacedDict = asset->prePlacedDict;
    return config;
}

// Takes everything from the level asset and nothing from BaseConfig, so the seed, goals and
// multipliers a test sees here are not the ones set above.
inline ZEVRulesConfig LevelConfig(const std::string& level) {
    auto asset = Assets()->LoadGameConfig("GameConfig/Levels/" + level);
    return ZEV::Rules::MakeRulesConfig(*asset, ZEV::Rules::GameType::Adventure);
}

// Prepare has already run when the rules are returned, so causes can be applied at once. Its
// consequences go to start when a list is given and are dropped otherwise.
inline std::unique_ptr<ZEVRules> MakeRules(const ZEVRulesConfig& config, ConsequenceList* start = nullptr) {
    auto rules = std::make_unique<ZEVRules>(config, nullptr, Assets());
    ConsequenceList produced = rules->Prepare();
    if (start) *start = std::move(produced);
    return rules;
}

inline std::shared_ptr<GeneralCause> Cause(CauseId id, std::vector<int32_t> parameters) {
    return std::make_shared<GeneralCause>(0, id, std::move(parameters));
}
// The cells live in the derived object behind the base pointer. Pass it on by reference, as Apply
// does: a copy into a plain GeneralCause would lose them.
inline std::shared_ptr<GeneralCause> CellCause(CauseId id, std::vector<int32_t> parameters,
                                               std::vector<CellIndex> cells) {
    return std::make_shared<GeneralCauseWithIndexes>(0, id, std::move(parameters), std::move(cells));
}
// Naming the vector type selects the overload above; handing on the bare cell would call this one
// again.
inline std::shared_ptr<GeneralCause> CellCause(CauseId id, std::vector<int32_t> parameters, CellIndex cell) {
    return CellCause(id, std::move(parameters), std::vector<CellIndex>{cell});
}

// The true asks for export, which attaches a snapshot to the consequences, refusals included.
// Tests that need none call CauseValidator themselves with false.
inline ConsequenceList Apply(ZEVRules& rules, const GeneralCause& cause) {
    return rules.CauseManager().CauseValidator(cause, true);
}

inline std::vector<ConsequenceId> Ids(const ConsequenceList& list) {
    std::vector<ConsequenceId> ids;
    for (const auto& c : list) ids.push_back(c->consequenceId);
    return ids;
}

// An empty list counts as not refused, since there is no invalid consequence in it.
inline bool Refused(const ConsequenceList& list) {
    return std::any_of(list.begin(), list.end(), [](const ConsequencePtr& c) {
        return c->consequenceId == ConsequenceId::InvalidCauseReceived;
    });
}

// Looks at the first consequence only. None is also the answer for an empty list, so it does not
// prove that anything happened.
inline InvalidType Reason(const ConsequenceList& list) {
    return list.empty() ? InvalidType::None : list.front()->invalidType;
}

inline const std::vector<CellIndex>& Cells(const ConsequencePtr& consequence) {
    // Static, because the function returns a reference that must outlive the call. In the other
    // case the reference points into the consequence and is valid only as long as that lives.
    static const std::vector<CellIndex> none;
    auto* withCells = dynamic_cast<const GeneralConsequenceWithIndexes*>(consequence.get());
    return withCells ? withCells->cellIndexes : none;
}

// Shows the named face on a route or expansion die of the live state.
inline void ShowFace(ZEV::Rules::Dice& die, const std::string& name) {
    // The state of a die is the index of its face, so a match at i = 2 sets state 2. With no match
    // the die keeps its face and the assertion fails; that ends this helper but not the calling
    // test.
    for (size_t i = 0; i < ZEV::Rules::Dice::kFaceCount; ++i)
        if (die.DiceFaces()[i].Name() == name) die.SetState(static_cast<ZEV::Rules::DiceState>(i));
    ASSERT_EQ(die.CurrentFace().Name(), name);
}

// Recomputes the usable flags and the possible causes after a test wrote the state directly.
inline void Refresh(ZEVRules& rules) {
    auto& manager = rules.CauseManager();
    // The list is built twice because it depends on the flags set in between: a die that is
    // available but not usable turns PlaceTile into PassTurn. The false selects the ordinary list
    // instead of the pre-turn choice.
    manager.SetPossibleCauses(false);
    for (int32_t i = 0; i < 4; ++i) rules.matchState.dices.baseDiceUsable[i] = manager.IsBaseDiceUsable(i);
    manager.SetPossibleCauses(false);
}

inline std::vector<CauseId> Possible(const ZEVRules& rules) {
    return rules.matchState.possibleCauses;
}

// Draws every route die on the first inner cell that takes it, in die order, then passes.
inline ConsequenceList PlayTurnGreedy(ZEVRules& rules) {
    // Sweeps again after any placement, because a face that fitted nowhere may fit beside a newer
    // tile. Availability is tested per cell, so a die placed at (1, 3) skips its remaining cells.
    for (bool progress = true; progress;) {
        progress = false;
        for (int32_t die = 0; die < 4; ++die)
            for (int32_t x = 1; x <= 7; ++x)
                for (int32_t y = 1; y <= 7; ++y)
                    if (rules.matchState.dices.baseDiceAvailable[die] &&
                        rules.matchState.board.IsCellEmpty(CellIndex(x, y)))
                        progress |=
                            !Refused(Apply(rules, *CellCause(CauseId::PlaceTile, {die}, CellIndex(x, y))));
    }
    // The caller gets the consequences of the pass only; those of the placements are dropped.
    return Apply(rules, *Cause(CauseId::PassTurn, {0}));
}

inline std::vector<int32_t> RouteStates(const ZEVMatchState& s) {
    std::vector<int32_t> states;
    for (const auto& die : s.dices.diceList) states.push_back(static_cast<int32_t>(die.State()));
    return states;
}
inline std::vector<int32_t> ExpansionStates(const ZEVMatchState& s) {
    std::vector<int32_t> states;
    for (const auto& die : s.dices.expansionDiceList) states.push_back(static_cast<int32_t>(die.State()));
    return states;
}

// Everything a cause may change, as text, so two states compare in one expectation and differ readably.
inline std::string Fingerprint(const ZEVMatchState& s) {
    std::ostringstream out;
    // The number of random draws is included, so an extra draw shows even when the dice end on the
    // same faces.
    out << "turn " << s.turnIndex << "/" << s.maxTurnIndex << " draws " << s.random.Iterations() << " fac "
        << s.activeFactoryCounter << "/" << s.usedFactory << " uni " << s.activeUniversity << s.usedUniversity
        << s.usedUniversityIndex << " ucount " << s.board.UniversityCounter() << "\ncauses";
    for (auto c : s.possibleCauses) out << ' ' << ZEV::Rules::EnumName(c);
    const auto& d = s.dices;
    out << "\ndice";
    for (const auto& die : d.diceList) out << ' ' << static_cast<int>(die.State());
    for (const auto& die : d.expansionDiceList) out << ' ' << static_cast<int>(die.State());
    out << " avail";
    for (bool b : d.baseDiceAvailable) out << b;
    out << ' ';
    for (bool b : d.baseDiceUsable) out << b;
    out << ' ';
    for (bool b : d.specialDiceAvailable) out << b;
    out << ' ';
    for (int32_t t : d.specialDiceUsedInTurn) out << t << ',';
    for (bool b : d.expansionDiceAvailable) out << b;
    out << " sp " << d.usedSpecialDiceCounter << d.specialDiceUsedCurrentTurn << "\ngoals";
    for (const auto& g : s.goals.goals) out << ' ' << g.consolidatedEarly << g.consolidatedLate;
    const auto& score = s.player.playerScore;
    out << "\nscore " << score.TotalScore() << ' ' << score.errorScore << " villages "
        << score.villagesCounter;
    for (auto c : score.villagesScoreConsolidatedCells) out << c.ToCompactString();
    // Cells as raw bytes, one line per cell: cheap enough to take before every cause of a long match.
    std::string cells;
    // Room for 4536 bytes up front. A cell takes 15 bytes plus two per link, and the string still
    // grows if that is not enough.
    cells.reserve(81 * 56);
    // Keeps the low six bits and shifts them to the characters '0' to 'o', so no value can look
    // like the line break between cells. For example 5 gives '5' and -1 becomes 63, written as
    // 'o'. Values 64 apart share a character.
    auto put = [&cells](int32_t value) { cells.push_back(static_cast<char>('0' + (value & 0x3F))); };
    // Runs from 0 to 8, so the border cells around the inner 1 to 7 are compared too.
    for (int32_t x = 0; x < 9; ++x)
        for (int32_t y = 0; y < 9; ++y) {
            const auto& cell = *s.board.GetCell(CellIndex(x, y));
            cells.push_back('\n');
            for (int32_t v :
                 {x, y, static_cast<int32_t>(cell.Type()), static_cast<int32_t>(cell.SpecialContent()),
                  static_cast<int32_t>(cell.CurrentOrientation()), int32_t{cell.IsConfirmed()},
                  cell.BaseIndex(), cell.SpecialIndex(), cell.ExpansionIndex(), cell.PlacementType(),
                  int32_t{cell.ExpansionDataConsumed()}, cell.ExpansionTurnCounter(),
                  cell.ExpansionDataCounter(), int32_t{cell.IsStation()}})
                put(v);
            for (const auto* links : {&cell.CellLinks(), &cell.SecondaryCellLinks()})
                for (const auto& link : *links) {
                    put(static_cast<int32_t>(link.Type()));
                    put(static_cast<int32_t>(link.LinkStatus()));
                }
        }
    out << cells;
    return out.str();
}

}  // namespace EngineTest
