#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/expansion/ExpansionToggle.h"
#include "app/online/DailyLeaderboardBases.h"
#include "backend/PlayerInfo.h"
#include "lobbies/DailyLeaderboard.h"
#include "platform/Routine.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Toggle.h"

class DailyChallengeLobby;

// The leaderboards page of the daily-challenge lobby: yesterday's, today's and the all-time board side by
// side in a snapping scroll view on phones, one board switched by three type toggles on landscape layouts.
// While it is open the lobby's content is hidden.
class DailyChallengeLeaderboards : public DailyChallengeLeaderboardsBase {
public:
    static constexpr const char* kBoardTemplate = "Pages/Proto/DailyLeaderboard";
    static constexpr const char* kToggleTemplate = "Buttons/ZEVOT/Blueprints/LeaderboardTypeToggle";

    platform::Ref<platform::GameObject> toggleGroupParent;
    std::vector<platform::Ref<platform::GameObject>> togglesParents;
    platform::Ref<platform::ToggleGroup> toggleGroup;
    platform::Ref<platform::Image> lobbyAvatar;
    platform::Ref<platform::Text> loggedName;
    platform::Ref<platform::ScrollSnap> leaderboardsScroll;
    platform::Ref<platform::GameObject> counterDotsParent;
    std::vector<platform::Ref<platform::GameObject>> counterDots;
    platform::Ref<platform::GameObject> leaderboardParent;
    platform::Ref<platform::Button> closeButton;

    platform::Ref<DailyChallengeLobby> lobby;
    // Phones: yesterday, today, all time (indexes 0, 1, 2); landscape layouts: the single board.
    std::vector<platform::Ref<DailyLeaderboard>> leaderboards;
    std::vector<platform::Ref<ExpansionToggle>> toggles;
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
        v("toggleGroup", toggleGroup);
        v("lobbyAvatar", lobbyAvatar);
        v("loggedName", loggedName);
        v("leaderboardsScroll", leaderboardsScroll);
        v("counterDotsParent", counterDotsParent);
        v("counterDots", counterDots);
        v("leaderboardParent", leaderboardParent);
        v("closeButton", closeButton);
    }

    // Opens the page on board type t; with justInit false only refreshes a page that is open.
    void Init(DailyChallengeLobby& owner, Verdax::LeaderboardType t, ZEV::Rules::Expansion e, bool justInit);
    // Reloads the page's model of the board in view, then redraws it. Only with a player logged in.
    void FetchLeaderboard();
    void RefreshGraphic();
    void GetPlayerInfo(std::function<void()> callback);
    DailyLeaderboard* CurrentLeaderboard() const;

    void InstantiateLeaderboards();
    void SetupLeaderboard(Verdax::LeaderboardType t, ZEV::Rules::Expansion e, int index);
    void SetupToggle(Verdax::LeaderboardType t, ZEV::Rules::Expansion e, int index);
    void ForceSelectToggle();
    platform::Routine SelectToggleOnEnable_CR();
    platform::Routine FetchFriends_CR();

    static bool Landscape();

protected:
    void Awake() override;
    // Closing the page drops its boards and shows the lobby again.
    void OnDisable() override;

private:
    std::shared_ptr<Verdax::LeaderboardManager>* ModelOf(Verdax::LeaderboardType t);
    // The model a board is given stays alive while the boards do, whatever replaces the page's copy.
    Verdax::LeaderboardManager* KeepShown(Verdax::LeaderboardType t);
    void OnPageChanged();
    void OnToggle(ExpansionToggle& toggle, bool on);
    void ShowDot(int index);
    void ShowLobbyButton(bool shown);

    std::vector<std::shared_ptr<Verdax::LeaderboardManager>> shownModels_;
};

namespace LobbyLeaderboardComponents {
void Register();
}
