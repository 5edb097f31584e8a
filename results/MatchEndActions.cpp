/*
 * Prepares the game that follows a finished one and starts it through the loading screen. Retry,
 * NewScoreAttackGame and NewSeed first get the game from Current, change it in place in the
 * DataManager, and then call Reload, which reads its expansion from there. The changes must
 * therefore come before the reload.
 */
#include "results/MatchEndActions.h"

#include "app/AudioManager.h"
#include "app/DataManager.h"
#include "app/startup/LoadingScreenManager.h"
#include "match/ZEVBridge.h"
#include "platform/Debug.h"

namespace MatchEndActions {

using ZEV::PublicAndInterfaces::ZEVRulesConfig;
using ZEV::Rules::GameType;

namespace {

// Reads the current game without testing it, so callers must have had a non-null result from
// Current first.
void Reload(IMatchController* bridge) {
    const auto& game = DataManager::Instance().CurrentGame;
    AudioManager::StopMainMusic();
    LoadingScreenManager::Instance()->Show(game->config.availableExpansion, bridge);
}

// Gives null after logging when there is no game; the actions then return before changing anything
// or loading.
GameInstance* Current() {
    auto& game = DataManager::Instance().CurrentGame;
    if (!game) platform::Debug::LogError("Result action without a current game");
    return game ? &*game : nullptr;
}

}  // namespace

int32_t ClockSeed() {
    return ZEVBridge::SeedFromClock(ZEVBridge::clock());
}

ZEVRulesConfig NewScoreAttackConfig(const ZEVRulesConfig& current, bool isExpansion, int32_t seed) {
    // Starts from a default configuration, so a field that is not set below does not carry over
    // from the ended match. The dice, layout, expansion and goals are copied, while multipliers
    // and custom-dice flags are reset.
    ZEVRulesConfig c;
    c.gameType = GameType::ScoreAttack;
    c.randomSeed = seed;
    c.boardLayoutName = current.boardLayoutName;
    c.baseDiceNames = current.baseDiceNames;
    c.specialDiceNames = current.specialDiceNames;
    c.expansionDiceNames = current.expansionDiceNames;
    c.availableExpansion = current.availableExpansion;
    c.availableGoals = current.availableGoals;
    c.fixedDices = current.fixedDices;
    c.fixedDicesList = current.fixedDicesList;
    c.turnCount = isExpansion ? 6 : 7;
    c.earlyGoalValue = 4;
    c.lateGoalValue = 1;
    c.networkScoreMultiplier = c.centralScoreMultiplier = c.highwayScoreMultiplier =
        c.railwayScoreMultiplier = 1;
    c.villagesScoreMultiplier = c.expansionScoreMultiplier = c.errorScoreMultiplier = c.goalScoreMultiplier =
        1;
    c.useCustomBaseDices = false;
    c.useCustomSpecialDices = false;
    return c;
}

void Retry(IMatchController* bridge) {
    GameInstance* game = Current();
    if (!game) return;
    DataManager& data = DataManager::Instance();
    // The path is cleared before Save so that the replay is not tied to the ended game's file.
    game->savePath.clear();
    game->isReplay = true;
    data.saveList.clear();
    if (game->type != MatchType::DailyChallenge) data.Save(-1, true, game->isOnline);
    Reload(bridge);
}

void NewScoreAttackGame(IMatchController* bridge) {
    GameInstance* game = Current();
    if (!game) return;
    DataManager& data = DataManager::Instance();
    game->savePath.clear();
    // The new configuration is built completely from the old one before the assignment overwrites
    // it.
    game->config = NewScoreAttackConfig(game->config, game->IsExpansion(), ClockSeed());
    data.saveList.clear();
    data.Save(-1, true, game->isOnline);
    Reload(bridge);
}

void NewSeed(IMatchController* bridge) {
    GameInstance* game = Current();
    if (!game) return;
    DataManager::Instance().saveList.clear();
    game->config.randomSeed = ClockSeed();
    game->dailyChallengeIndex = -1;
    Reload(bridge);
}

}  // namespace MatchEndActions
