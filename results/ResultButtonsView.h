#pragma once

#include <array>
#include <functional>
#include <string>

#include "app/GameInstance.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "results/ResultButtons.h"
#include "results/ResultCard.h"
#include "rules/Readonly.h"

class IMatchController;

// The parts the result popup and the share card have in common, as fields of either: the score rows with
// their multiplier icons, the result buttons and the invitation popups.
namespace ResultButtonsView {

struct ScoreRows {
    platform::Ref<platform::Text> totScore, exitScore, centerScore, longestHighwayScore, longestRailwayScore,
        villageScore, expScore, goalScore, errorScore;
    platform::Ref<platform::GameObject> expScoreParent, goalScoreParent, villagesScoreParent;
    // Negative, zero and positive icon of each category, in ResultCard::Category order.
    std::array<std::array<platform::Ref<platform::GameObject>, 3>, ResultCard::kCategoryCount> multis;

    template <class V>
    void VisitFields(V& v) {
        v("totScore", totScore);
        v("exitScore", exitScore);
        v("centerScore", centerScore);
        v("longestHighwayScore", longestHighwayScore);
        v("longestRailwayScore", longestRailwayScore);
        v("villageScore", villageScore);
        v("expScore", expScore);
        v("goalScore", goalScore);
        v("errorScore", errorScore);
        v("expScoreParent", expScoreParent);
        v("goalScoreParent", goalScoreParent);
        v("villagesScoreParent", villagesScoreParent);
        static constexpr const char* names[] = {"exitScore",           "centerScore",  "longestHighwayScore",
                                                "longestRailwayScore", "villageScore", "expansionScore",
                                                "goalScore",           "errorScore"};
        static constexpr const char* kinds[] = {"NegativeMulti", "ZeroMulti", "PositiveMulti"};
        for (size_t c = 0; c < multis.size(); ++c)
            for (size_t k = 0; k < 3; ++k) v(std::string(names[c]) + kinds[k], multis[c][k]);
    }

    void Show(const ResultCard::Content& content) const;
};

struct ResultActions {
    platform::Ref<platform::Button> inviteButton, retryButton, firstRetryButton, leaderboardsButton,
        scoreAttackRetryButton;
    platform::Ref<platform::Text> scoreAttackRetryButtonText;
    platform::Ref<platform::GameObject> invitePopupParent;
    // The invite popup by resource path, loaded when opened: its screen lives in a module above this one.
    std::string invitePopupPrefab;
    platform::Ref<platform::GameObject> feedbackPopupPrefab;  // a template

    template <class V>
    void VisitFields(V& v) {
        v("inviteButton", inviteButton);
        v("retryButton", retryButton);
        v("firstRetryButton", firstRetryButton);
        v("leaderboardsButton", leaderboardsButton);
        v("scoreAttackRetryButton", scoreAttackRetryButton);
        v("scoreAttackRetryButtonText", scoreAttackRetryButtonText);
        v("invitePopupParent", invitePopupParent);
        v("invitePopupPrefab", invitePopupPrefab);
        v("feedbackPopupPrefab", feedbackPopupPrefab);
    }

    // Binds retry, first retry and the score-attack retry by the plan. Their listeners are cleared first:
    // a screen bound twice must not run an action twice.
    void BindRetries(const ResultButtons::Plan& plan, const platform::Object& owner,
                     IMatchController* bridge) const;
    // The invitation, when the plan decides it: the click opens the invite popup for matchState, whose
    // completion hides the button, deletes the finished game's save and shows the feedback popup.
    void BindInvite(const ResultButtons::Plan& plan, const platform::Object& owner,
                    const ZEV::PublicAndInterfaces::Snapshot& matchState, IMatchController* bridge) const;
    // The daily leaderboard page of `resource`, under the display's leaderboard parent.
    void BindLeaderboards(const ResultButtons::Plan& plan, const platform::Object& owner,
                          const std::string& resource, std::function<void()> quit,
                          IMatchController* bridge) const;

    void OpenInvitePopup(const ZEV::PublicAndInterfaces::Snapshot& matchState, std::function<void()> callback,
                         IMatchController* bridge) const;
    // Hides the invite button, deletes savePath's game and shows the feedback popup.
    void InvitationDone(const std::string& savePath) const;
};

// The context of the game that just ended.
ResultButtons::Context CurrentContext();

// Clears the button's listeners and binds action; nothing for an absent button.
void Rebind(const platform::Ref<platform::Button>& button, const platform::Object& owner,
            std::function<void()> action);
void SetShown(const platform::Ref<platform::Button>& button, bool shown);

// Opens the daily leaderboard page from resource under the match display's leaderboard parent.
void OpenDailyLeaderboard(const std::string& resource, std::function<void()> quit, IMatchController* bridge);

}  // namespace ResultButtonsView
