#pragma once

#include <cstdint>
#include <vector>

#include "match/MatchViews.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "results/ScorePopupPlan.h"

// The score breakdown popup: the goal cards with their points, the turn's totals, the category rows, the
// errors split into the turn's and the permanent ones, the dice faces and a daily challenge's special rules.
// The score buttons of the score line open it; its dimmer closes it.
class ScorePopup : public ZEVGraphicScorePopupManager {
public:
    using Node = platform::Ref<platform::GameObject>;
    using Nodes = std::vector<Node>;
    using TextRef = platform::Ref<platform::Text>;
    using Texts = std::vector<TextRef>;

    platform::Ref<platform::ScrollRect> scrollRect;
    platform::Ref<platform::VerticalLayoutGroup> scrollContentVerticalLayout;
    Node buttonProViewParent;
    int32_t bottomPaddingPortrait = ScorePopupPlan::kPortraitPadding.bottom;
    int32_t bottomPaddingLandscape = ScorePopupPlan::kLandscapePadding.bottom;
    int32_t topPaddingPortrait = ScorePopupPlan::kPortraitPadding.top;
    int32_t topPaddingLandscape = ScorePopupPlan::kLandscapePadding.top;
    Node goalSuperParent;
    Nodes goalParents;
    Texts goalTitles, goalDescriptions, goalCardsScores;
    TextRef floatingTotalText, previousTurnScoreText, currentTurnDiffScoreText, normalErrorsText;
    // Exit, center, highway, railway, villages, expansion, goals: start of turn, and gain.
    Texts previousScoreTexts, currentDiffScoreTexts;
    TextRef permanentErrorsScoreText, errorsTotalText;
    std::vector<Nodes> multiplierMarks;  // per category: negative, zero, positive
    Node expansionParent, villageParent, goalParent;
    Texts baseDicesTexts;
    TextRef specialDicesTexts;
    Node regularDiceParent, nonDailyInfoButtonParent;
    platform::Ref<platform::Button> nonDailyInfoButton;
    Nodes specialRulesSlots;
    Texts customBaseDicesTexts;
    TextRef customSpecialDicesTexts;
    platform::Ref<platform::Button> infoButton;
    Node specialRulesParent, dailyChallengeParent;
    platform::Ref<platform::Button> velinaButton;
    IMatchController* bridge = nullptr;  // not owned; the controller outlives the popup

    template <class V>
    void VisitFields(V& v) {
        v("scrollRect", scrollRect);
        v("scrollContentVerticalLayout", scrollContentVerticalLayout);
        v("buttonProViewParent", buttonProViewParent);
        v("bottomPaddingPortrait", bottomPaddingPortrait);
        v("bottomPaddingLandscape", bottomPaddingLandscape);
        v("topPaddingPortrait", topPaddingPortrait);
        v("topPaddingLandscape", topPaddingLandscape);
        v("goalSuperParent", goalSuperParent);
        v("goalParents", goalParents);
        v("goalTitles", goalTitles);
        v("goalDescriptions", goalDescriptions);
        v("goalCardsScores", goalCardsScores);
        v("floatingTotalText", floatingTotalText);
        v("previousTurnScoreText", previousTurnScoreText);
        v("currentTurnDiffScoreText", currentTurnDiffScoreText);
        v("normalErrorsText", normalErrorsText);
        v("previousScoreTexts", previousScoreTexts);
        v("currentDiffScoreTexts", currentDiffScoreTexts);
        v("permanentErrorsScoreText", permanentErrorsScoreText);
        v("errorsTotalText", errorsTotalText);
        v("multiplierMarks", multiplierMarks);
        v("expansionParent", expansionParent);
        v("villageParent", villageParent);
        v("goalParent", goalParent);
        v("baseDicesTexts", baseDicesTexts);
        v("specialDicesTexts", specialDicesTexts);
        v("regularDiceParent", regularDiceParent);
        v("nonDailyInfoButtonParent", nonDailyInfoButtonParent);
        v("nonDailyInfoButton", nonDailyInfoButton);
        v("specialRulesSlots", specialRulesSlots);
        v("customBaseDicesTexts", customBaseDicesTexts);
        v("customSpecialDicesTexts", customSpecialDicesTexts);
        v("infoButton", infoButton);
        v("specialRulesParent", specialRulesParent);
        v("dailyChallengeParent", dailyChallengeParent);
        v("velinaButton", velinaButton);
    }

    void Init(IMatchController& matchBridge, const Snapshot& snapshot) override;
    void UpdateGraphicWithSnapshot(const Snapshot& snapshot) override;
    void UpdateErrors(const ZEV::PublicAndInterfaces::IReadonlyMatchState& matchState,
                      int32_t permanentErrorsScore) override;
    void InitDailyChallengeGraphic();
    void InitNonDailyGraphic();
    // The score line's buttons: the popup comes up.
    void Open();

protected:
    // In the tutorial the popup does not scroll and offers no view switch.
    void OnEnable() override;
};

// A daily rule row's marker told what the plan says of it.
void ApplyDailyRow(platform::GameObject& row, const ScorePopupPlan::DailyRow& plan);
