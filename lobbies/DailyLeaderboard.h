#pragma once

#include "app/online/DailyLeaderboardBases.h"
#include "lobbies/LeaderBoard.h"

// One page of a daily-challenge board (today, yesterday or all time). Its leaderboard state belongs to the
// page that shows it, not to a score-attack lobby: the board only reads it and moves its page index, and
// every query asks for the expansion None, since the daily statistics do not depend on it.
class DailyLeaderboard : public LeaderBoard, public DailyLeaderboardBase {
public:
    platform::Ref<platform::Text> leaderboardTypeLabel;
    platform::Ref<platform::GameObject> redeemVelina;  // veil over the page while reward points wait
    platform::Ref<platform::GameObject> iconStar;      // the all-time page's mark, in place of the expansion

    platform::Ref<DailyChallengeLeaderboardsBase> leaderboardsPage;
    Verdax::LeaderboardManager* leaderboardLogic = nullptr;  // the owner's; none before Init

    template <class V>
    void VisitFields(V& v) {
        LeaderBoard::VisitFields(v);
        v("leaderboardTypeLabel", leaderboardTypeLabel);
        v("redeemVelina", redeemVelina);
        v("iconStar", iconStar);
    }

    // May be called again at any time to retarget the page; loads nothing.
    void Init(DailyChallengeLeaderboardsBase& page, ZEV::Rules::Expansion e, Verdax::LeaderboardType t,
              Verdax::LeaderboardManager* logic) override;
    void RefreshGraphic() override;
    void ShowLoading(bool shown) override { LeaderBoard::ShowLoading(shown); }
    // The veil on and the paging off, or the reverse; the next redraw enables the paging again.
    void RedeemWarning(bool on);

    void GoToPlayerPage() override;
    void GoToNextPage() override;
    void GoToPreviousPage() override;
    void GoToFirstPage() override;
    void GoToLastPage() override;

private:
    void Query();
};
