#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/expansion/ExpansionBGComponent.h"
#include "app/online/DailyLeaderboardBases.h"
#include "backend/OnlineManager.h"
#include "backend/PlayerInfo.h"
#include "platform/Routine.h"

class IMatchController;

// Today's daily-challenge board, opened over the result screens of a daily match: back closes the page,
// quit leaves the match. A new page is made each time it is opened, so each opening fetches again.
class IngameDailyLeaderboard : public DailyChallengeLeaderboardsBase {
public:
    platform::Ref<platform::GameObject> dailyLeaderboard;  // the board's node; DailyBoard() finds the board
    platform::Ref<platform::Button> quitButton;
    platform::Ref<platform::Button> backButton;
    std::vector<platform::Ref<ExpansionBGComponent>> expansionBgComp;
    bool fetchError = false;
    ZEV::Rules::Expansion todayExpansion = ZEV::Rules::Expansion::None;
    int32_t todayScore = -1;  // the player's score today; -1 when he is not ranked
    IMatchController* bridge = nullptr;
    PlayerInfo myInfo;

    template <class V>
    void VisitFields(V& v) {
        DailyChallengeLeaderboardsBase::VisitFields(v);
        v("dailyLeaderboard", dailyLeaderboard);
        v("quitButton", quitButton);
        v("backButton", backButton);
        v("expansionBgComp", expansionBgComp);
    }

    void Init(std::function<void()> quitEvent, IMatchController* matchController);
    DailyLeaderboardBase* DailyBoard() const { return DailyBoardOn(dailyLeaderboard.Get()); }
    platform::Routine FetchData_CR();
    void GetPlayerInfo(std::function<void()> callback);

    // The player-info request; the facade's unless a test puts another in place.
    using PlayerInfoFetch =
        std::function<void(const std::string& playerId, OnlineManager::PlayerInfoCallback)>;
    static PlayerInfoFetch& FetchPlayerInfo();

protected:
    // The lobby's page shows the lobby again here; over a match there is none, and the board stays.
    void OnDisable() override {}

private:
    void ShowToday();
};
