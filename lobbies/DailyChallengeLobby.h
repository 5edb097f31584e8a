#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/ColorComponents.h"
#include "backend/LeaderboardManager.h"
#include "backend/PlayerInfo.h"
#include "lobbies/CustomGamesLobby.h"
#include "lobbies/DailyChallengeLeaderboards.h"
#include "lobbies/DailyChallengePlan.h"
#include "lobbies/DailyDetailsPopup.h"
#include "lobbies/DailyRowsHost.h"
#include "lobbies/DailySlot.h"
#include "lobbies/RedeemPopup.h"
#include "lobbies/YesterdaySlot.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "rules/assets/GameConfigSO.h"

// The daily-challenge page: today's and yesterday's challenge, the countdown to the end of the server day
// and the button that opens the daily boards, or first redeems the reward points waiting. Every value comes
// from the backend at each visit; only the day whose placing earned its achievements is remembered.
class DailyChallengeLobby : public CustomGamesLobby, public DailyRowsHost {
public:
    static constexpr const char* kDetailsPopup = "Popups/Proto/DailyDetailsPopup";

    platform::Ref<RedeemPopup> redeemPopup;
    platform::Ref<DailyChallengeLeaderboards> leaderboards;
    // Shared with the leaderboards page, which copies them at each opening.
    std::shared_ptr<Verdax::LeaderboardManager> todayLeaderboardLogic, yesterdayLeaderboardLogic,
        alltimeLeaderboardLogic;
    platform::Ref<platform::CanvasGroup> lobbyCanvasGroup;
    platform::Ref<platform::GameObject> lobbyPanel;
    platform::Ref<DynamicColorsHelper> dynamicColors;
    platform::Ref<platform::Animator> redeemableAnimator;
    platform::Ref<platform::GameObject> redeemableAnimatorGo, redeemableArrow;
    platform::Ref<platform::GameObject> dailyDetailsSlot;
    platform::Ref<platform::GameObject> noResultsText;
    platform::Ref<platform::GameObject> leaderboardsInfoPopup;
    platform::Ref<platform::GameObject> panel, loading;
    platform::Ref<platform::Text> expansionText;
    platform::Ref<platform::Text> todayScoreText, todayRankText;
    platform::Ref<platform::GameObject> todayScoreParent;
    platform::Ref<platform::Text> timerText;
    platform::Ref<platform::Text> redeemButtonLabel;
    platform::Ref<DailySlot> todayDailySlot;
    platform::Ref<YesterdaySlot> yesterdayDailySlot;
    platform::Ref<platform::GameObject> newGo;
    platform::Ref<platform::Button> leaderboardButton;
    int32_t todayDailyIndex = 0, yesterdayDailyIndex = 0;
    std::string dateAsString;
    int32_t redeemablePoints = 0;
    PlayerInfo myInfo;
    int32_t todayRank = -1, todayScore = -1;
    int32_t todayLeaderScore = -1, todayLeaderAvatar = 0;
    std::string todayLeaderName;
    int32_t yesterdayRank = -1, yesterdayScore = -1;
    int32_t yesterdayLeaderScore = -1, yesterdayLeaderAvatar = 0;
    std::string yesterdayLeaderName;
    ZEV::Rules::GameConfigSO todayGameConfigSO, yesterdayGameConfigSO;

    template <class V>
    void VisitFields(V& v) {
        CustomGamesLobby::VisitFields(v);
        v("redeemPopup", redeemPopup);
        v("leaderboards", leaderboards);
        v("lobbyCanvasGroup", lobbyCanvasGroup);
        v("lobbyPanel", lobbyPanel);
        v("dynamicColors", dynamicColors);
        v("redeemableAnimator", redeemableAnimator);
        v("redeemableAnimatorGo", redeemableAnimatorGo);
        v("redeemableArrow", redeemableArrow);
        v("dailyDetailsSlot", dailyDetailsSlot);
        v("noResultsText", noResultsText);
        v("leaderboardsInfoPopup", leaderboardsInfoPopup);
        v("panel", panel);
        v("loading", loading);
        v("expansionText", expansionText);
        v("todayScoreText", todayScoreText);
        v("todayRankText", todayRankText);
        v("todayScoreParent", todayScoreParent);
        v("timerText", timerText);
        v("redeemButtonLabel", redeemButtonLabel);
        v("todayDailySlot", todayDailySlot);
        v("yesterdayDailySlot", yesterdayDailySlot);
        v("newGo", newGo);
        v("leaderboardButton", leaderboardButton);
    }

    int32_t RedeemablePoints() const { return redeemablePoints; }

    void Init(bool online) override;
    void LoginCallback() override;
    void OnShown() override;
    void OnHidden() override {}  // the base's game-list clean-up has nothing to do here

    void GetPlayerInfo(std::function<void()> callback);
    platform::Routine FetchLeaderboard();
    platform::Routine FetchData(bool disableLoadingPanel);
    // The page's one countdown from the server time `start`; at the end of that day the page fetches again.
    platform::Routine UpdateRemainingTime(DailyChallengePlan::ServerTime start);
    void ActivateDetails(const ZEV::Rules::GameConfigSO& gameConfig, bool isToday);
    void SetRedeemButtonState(bool shine, bool arrow);
    void SetInfoButtonCallback(bool openCustomPopup);
    void OpenDailyBoard(Verdax::LeaderboardType type, ZEV::Rules::Expansion expansion,
                        Verdax::LeaderboardManager* logic) override;

    // The last details popup a row opened; none once closed.
    platform::Ref<DailyDetailsPopup> lastDetails;

protected:
    void Start() override;

private:
    void OnLeaderboardButton();
    // Everything read again for a new server day.
    void FetchNewDay();
    void AcknowledgeRedeem();
    void ShowDailyInfoPopup();
    // Yesterday's placing counts once its board and yesterday's level are both known.
    void CountYesterdayOnce();

    std::optional<std::optional<int32_t>> yesterdayPlacing_;  // set once yesterday's board was read
    bool yesterdayLoaded_ = false;
    int64_t serverDay_ = -1;
    int32_t pendingReads_ = 0;  // leader pages asked and not yet answered
    std::unique_ptr<GenericFriendsServices> friends_;
    platform::Coroutine countdown_;
    platform::Coroutine fetch_;
    bool redeeming_ = false;
};
