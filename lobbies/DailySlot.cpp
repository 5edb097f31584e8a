/*
 * Fills the row for today's challenge from one game config: goals first, then the special rules,
 * the board preview, the tap action, the avatar and the colours. Init may run again on the same
 * row, so it drops old button listeners and empties the rule slots before it sets new ones.
 */
#include "lobbies/DailySlot.h"

#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"
#include "lobbies/CreateGameCore.h"
#include "lobbies/DailyChallengePlan.h"
#include "lobbies/DailyModifier.h"

using ZEV::Rules::GoalType;

void DailySlot::Init(const ZEV::Rules::GameConfigSO& gameConfig, bool, std::function<void()> callback,
                     DailyRowsHost* lobby, Verdax::LeaderboardManager* leadeboardLogic) {
    if (platform::Button* button = todayLeaderboard.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [lobby, leadeboardLogic] {
            // Without a lobby the tap does nothing. Both pointers are captured plainly, so they
            // must stay valid while this listener is bound.
            if (lobby)
                lobby->OpenDailyBoard(Verdax::LeaderboardType::DailyChallenge, ZEV::Rules::Expansion::None,
                                      leadeboardLogic);
        });
    }

    const bool marks = DailyChallengePlan::GoalMarksShown(gameConfig.goalScoreMultiplier);
    // goalGos sets the length; the image and multiplier lists may be shorter. With two goals and
    // three entries, index 2 is not present, so its child 1 is hidden and its frame stays.
    for (size_t i = 0; i < goalGos.size(); ++i) {
        const bool present = i < gameConfig.goals.size() && gameConfig.goals[i] != GoalType::None;
        if (present) {
            if (i < goalMultipliers.size() && goalMultipliers[i]) goalMultipliers[i]->SetActive(marks);
            if (i < goalImages.size() && goalImages[i])
                goalImages[i]->sprite = CreateGameCore::GoalThumbnail(gameConfig.goals[i]);
        }
        platform::GameObject* goal = goalGos[i].Get();
        if (goal && goal->childCount() > 1) goal->GetChild(1)->SetActive(present);
    }

    // Every lobby fetch fills the row again: the markers of the last fill go first.
    ClearDailyModifiers(specialRulesSlots);
    for (const auto& slot : specialRulesSlots)
        if (slot) slot->SetActive(false);
    const size_t used = PlaceDailyModifiers(gameConfig, specialRulesSlots);
    // The count of markers placed, not the count of slots, decides on the second row.
    if (specialRulesSecondRow) specialRulesSecondRow->SetActive(DailyChallengePlan::NeedsSecondRow(used));

    if (board) board->Init(gameConfig);
    if (platform::Button* button = myButton.Get()) {
        button->onClick.RemoveAllListeners();
        if (callback) button->onClick.AddListener(*this, callback);
    }
    if (myAvatar)
        myAvatar->sprite =
            ZEVGraphicHelper::GetPlayerAvatar(DataManager::GamePlayerPrefs::LastAvatarOnline(), false);
    if (colorsHelper) colorsHelper->InitColors(gameConfig.activeExpansion, false);
}
