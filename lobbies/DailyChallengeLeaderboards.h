#pragma once

#include <vector>

#include "app/online/DailyLeaderboardBases.h"
#include "backend/PlayerInfo.h"
#include "lobbies/DailyLeaderboard.h"
#include "platform/ui/ScrollSnap.h"

// The leaderboards page of the daily-challenge lobby: today's, yesterday's and the all-time board. Its
// fields are what the boards and the in-match page rely on; the lobby issue brings its opening, paging
// between boards and toggles.
class DailyChallengeLeaderboards : public DailyChallengeLeaderboardsBase {
public:
    platform::Ref<platform::GameObject> toggleGroupParent;
    std::vector<platform::Ref<platform::GameObject>> togglesParents;
    platform::Ref<platform::Image> lobbyAvatar;
    platform::Ref<platform::Text> loggedName;
    platform::Ref<platform::GameObject> counterDotsParent;
    std::vector<platform::Ref<platform::GameObject>> counterDots;
    platform::Ref<platform::GameObject> leaderboardParent;
    platform::Ref<platform::Button> closeButton;
    // The lobby's content, hidden while the page is open.
    platform::Ref<platform::GameObject> lobbyPanel;

    std::vector<platform::Ref<DailyLeaderboard>> leaderboards;
    platform::Ref<DailyLeaderboard> landscapeLeaderboard;
    int32_t cachedLeaderboardIndex = 0;
    ZEV::Rules::Expansion todaysExpansion = ZEV::Rules::Expansion::None;
    ZEV::Rules::Expansion yesterdaysExpansion = ZEV::Rules::Expansion::None;
    PlayerInfo myInfo;

    template <class V>
    void VisitFields(V& v) {
        DailyChallengeLeaderboardsBase::VisitFields(v);
        v("toggleGroupParent", toggleGroupParent);
        v("togglesParents", togglesParents);
        v("lobbyAvatar", lobbyAvatar);
        v("loggedName", loggedName);
        v("counterDotsParent", counterDotsParent);
        v("counterDots", counterDots);
        v("leaderboardParent", leaderboardParent);
        v("closeButton", closeButton);
        v("lobbyPanel", lobbyPanel);
    }

protected:
    // Closing the page drops its boards and shows the lobby again.
    void OnDisable() override;
};

namespace LobbyLeaderboardComponents {
void Register();
}
