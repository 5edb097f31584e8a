#pragma once

#include <vector>

#include "app/online/DailyLeaderboardBases.h"
#include "lobbies/DailyLeaderboardRow.h"
#include "platform/ui/CanvasGroup.h"

// One page of a daily-challenge board (today, yesterday or all time). Its leaderboard state belongs to the
// page that shows it: the board only reads it and moves its page index.
class DailyLeaderboard : public DailyLeaderboardBase {
public:
    static constexpr int32_t kPageSize = 7;

    platform::Ref<platform::Text> leaderboardTypeLabel;
    platform::Ref<platform::GameObject> redeemVelina;
    platform::Ref<platform::GameObject> iconStar;
    platform::Ref<platform::Button> nextButton, previousButton, firstButton, lastButton;
    std::vector<platform::Ref<DailyLeaderboardRow>> pageSlots;
    platform::Ref<platform::Text> pageCounter;
    platform::Ref<platform::Text> expansionNameLabel;
    platform::Ref<platform::GameObject> noContent;
    platform::Ref<platform::CanvasGroup> canvasGroup;

    DailyChallengeLeaderboardsBase* leaderboardsPage = nullptr;
    Verdax::LeaderboardManager* leaderboardLogic = nullptr;
    Verdax::LeaderboardType currentType = Verdax::LeaderboardType::DailyChallenge;
    ZEV::Rules::Expansion currentExpansion = ZEV::Rules::Expansion::None;
    bool isEmpty = true;
    int32_t pageCount = 0;

    template <class V>
    void VisitFields(V& v) {
        DailyLeaderboardBase::VisitFields(v);
        v("leaderboardTypeLabel", leaderboardTypeLabel);
        v("redeemVelina", redeemVelina);
        v("iconStar", iconStar);
        v("nextButton", nextButton);
        v("previousButton", previousButton);
        v("firstButton", firstButton);
        v("lastButton", lastButton);
        v("pageSlots", pageSlots);
        v("pageCounter", pageCounter);
        v("expansionNameLabel", expansionNameLabel);
        v("noContent", noContent);
        v("canvasGroup", canvasGroup);
    }

    void Init(DailyChallengeLeaderboardsBase& page, ZEV::Rules::Expansion e, Verdax::LeaderboardType t,
              Verdax::LeaderboardManager* logic) override;
    void RefreshGraphic() override;
    // The veil over the page while reward points wait; the paging is off under it.
    void RedeemWarning(bool on);

    virtual void GoToPlayerPage();
    virtual void GoToNextPage();
    virtual void GoToPreviousPage();
    virtual void GoToFirstPage();
    virtual void GoToLastPage();

private:
    void Query();
};
