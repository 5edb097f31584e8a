/*
 * Fills yesterday's row in one pass: it wires both buttons, writes the winner's and the player's
 * results, and uses the player's rank to choose between the played and not-played objects. Widgets
 * that are not set are skipped.
 */
#include "lobbies/YesterdaySlot.h"

#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"

void YesterdaySlot::Init(const ZEV::Rules::GameConfigSO& gameConfig, std::function<void()> callback,
                         int32_t winnerScoreValue, int32_t winnerAvatarCode, const std::string& winnerName,
                         int32_t personalScoreValue, int32_t personalRankValue, DailyRowsHost* lobby,
                         Verdax::LeaderboardManager* leaderboardLogic) {
    const ZEV::Rules::Expansion expansion = gameConfig.activeExpansion;
    if (platform::Button* button = leaderboardButton.Get()) {
        // Clearing first lets Init run again without one tap firing twice.
        button->onClick.RemoveAllListeners();
        // The lobby and the leaderboard logic are held as raw pointers, so both must outlive this
        // listener; the expansion is copied, so gameConfig need not.
        button->onClick.AddListener(*this, [lobby, leaderboardLogic, expansion] {
            if (lobby)
                lobby->OpenDailyBoard(Verdax::LeaderboardType::DailyChallengeYesterday, expansion,
                                      leaderboardLogic);
        });
    }
    if (platform::Button* button = detailsButton.Get()) {
        button->onClick.RemoveAllListeners();
        // An empty std::function throws when called, so without a callback the button gets no
        // listener.
        if (callback) button->onClick.AddListener(*this, callback);
    }
    // The rank decides, not the score: rank 3 with score 0 shows "0" and "#3", while rank -1 shows
    // "--" and no rank.
    const bool played = personalRankValue != -1;
    if (personalScore) personalScore->SetText(played ? std::to_string(personalScoreValue) : "--");
    if (personalRank) personalRank->SetText(played ? "#" + std::to_string(personalRankValue) : "");
    if (myAvatar)
        myAvatar->sprite =
            ZEVGraphicHelper::GetPlayerAvatar(DataManager::GamePlayerPrefs::LastAvatarOnline(), false);
    // The number stands as the board gave it, -1 for an empty board.
    if (winnerScore) winnerScore->SetText(std::to_string(winnerScoreValue));
    if (winnerAvatar) winnerAvatar->sprite = ZEVGraphicHelper::GetPlayerAvatar(winnerAvatarCode, false);
    if (winnerUsername) winnerUsername->SetText(winnerName);
    if (board) board->Init(gameConfig);
    if (didntPlayGo) didntPlayGo->SetActive(!played);
    if (didPlayGo) didPlayGo->SetActive(played);
    if (dynamicColors) dynamicColors->InitColors(expansion, false);
}
