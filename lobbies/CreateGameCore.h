#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/DataManager.h"
#include "app/NewGameConfig.h"
#include "backend/GenericFriendsServices.h"
#include "rules/Enums.h"
#include "rules/assets/BoardPresetSO.h"
#include "social/OnlineGameSetup.h"

// The decisions of the game creation page, kept apart from its nodes so they can be checked alone.
namespace CreateGameCore {

using ZEV::Rules::BoardPreset;
using ZEV::Rules::Expansion;
using ZEV::Rules::GoalType;

inline constexpr int kExpansionEntries = 4;  // base game, classic, forest, desert
using OnlineGameSetup::kMaxWaitingMinutes;

// What choosing one carousel entry (index = Expansion value) sets.
struct ExpansionSetup {
    Expansion expansion = Expansion::None;
    std::vector<std::string> baseDiceNames;
    std::vector<std::string> expansionDiceNames;
    int32_t turnCount = 7;
    std::string boardLayoutName;
    bool goals = true;  // the classic variant plays without goals
};
ExpansionSetup ForEntry(int entry);

// The seed of a new game from the local clock's tick count (100 ns units): its low 32 bits, except that -1
// (which the match reads as "take the clock") becomes -2.
int32_t SeedFromTicks(int64_t ticks);
int32_t SeedNow();

// Draws the next non-negative integer; the page passes an unseeded generator, tests a fixed one.
using Draw = std::function<int32_t()>;
// Three distinct goals: three base goals, or two base goals and, third, one of the expansion's.
std::vector<GoalType> GetRandomGoals(Expansion expansion, const Draw& next);
Draw ClockDraw();

// The record a fresh creation page starts with.
DataManager::GameInstance DefaultRecord(int32_t seed, std::string playerName, int32_t avatar);

// Expansion dice and turn count of an entry; the board and goals stay.
void ApplyExpansion(DataManager::GameInstance& game, int entry);

// "_Wood" or "_Desert" after a hidden die's name with an expansion, nothing without one.
std::string HiddenDieSuffix(Expansion expansion);

// The number text of a preset asset's name ("Preset_12" -> "12"): none unless the name holds "_" followed by
// an integer and nothing else.
std::optional<std::string> PresetNumberText(std::string_view assetName);
std::optional<int32_t> PresetNumber(std::string_view assetName);

// Applies a board choice to the record and returns the text the page shows for it ("Challenge", "#12").
// The pre-placed cells are copied. A custom choice without an asset changes nothing and returns none.
std::optional<std::string> ApplyBoard(DataManager::GameInstance& game, BoardPreset preset,
                                      const ZEV::Rules::BoardPresetSO* presetSO, bool noMountains);

// The player list and the backend request of an online game, shared with the invite popup.
using OnlineGameSetup::ApplyFriends;
using OnlineGameSetup::AvatarOf;
using OnlineGameSetup::OnlineGameConfig;

// The newest save of a list (the one the lobby shows first); none for an empty list.
const DataManager::GameInstance* Newest(const std::vector<DataManager::GameInstance>& games);

// What the replace question names the save by: its last play, "2026-12-26 21:40" (UTC).
std::string SaveLabel(const DataManager::GameInstance& game);

// "Goals_Thumbs/Goal" and the goal's value minus one: None gives "Goals_Thumbs/Goal-1".
std::string GoalThumbnail(GoalType goal);
// "GOAL_" + the goal's name in capitals + suffix ("_TITLE", "_DESCR").
std::string GoalKey(GoalType goal, std::string_view suffix);

}  // namespace CreateGameCore
