/*
 * Fills the score breakdown popup from plans computed elsewhere, writing texts and toggling nodes.
 * Init must come first: it stores the controller, wires the dimmer, places the goal cards, then
 * picks the daily or the regular layout and ends with a first score refresh. Later snapshots go
 * through the refresh alone, which rewrites the numbers without rebuilding cards or rule rows. The
 * error texts have their own update, because the permanent score is passed in by the caller.
 */
#include "results/ScorePopup.h"

#include <string>

#include "app/DataManager.h"
#include "app/DeviceInfo.h"
#include "app/LocalizationManager.h"
#include "match/IMatchController.h"
#include "platform/Resources.h"
#include "results/DailyModifier.h"
#include "results/NodeHelpers.h"
#include "results/ResultsArt.h"
#include "results/ScoreHud.h"

namespace {

using platform::GameObject;
using ResultsNodes::At;
using ResultsNodes::SetText;
using ResultsNodes::Show;

// Toggles the node holding the label, so whatever else sits under that node goes with it. A null
// label or one without a parent is passed over.
void ShowParent(platform::Text* label, bool shown) {
    if (label && label->gameObject().parent()) label->gameObject().parent()->SetActive(shown);
}

}  // namespace

// Chooses the marker's Init overload by the row's kind: a text, a number, or neither. A row
// without a marker is left as instantiated.
void ApplyDailyRow(GameObject& row, const ScorePopupPlan::DailyRow& plan) {
    using Kind = ScorePopupPlan::DailyRow::Kind;
    DailyModifier* marker = row.GetComponent<DailyModifier>();
    if (!marker) return;
    if (plan.kind == Kind::Text)
        marker->Init(plan.text);
    else if (plan.kind == Kind::Value)
        marker->Init(plan.value);
    else
        marker->Init();
}

void ScorePopup::Init(IMatchController& matchBridge, const Snapshot& snapshot) {
    ResultsArt::Register();
    const bool tutorial = DataManager::Instance().isTutorialMode;
    if (platform::Button* dimmer = velinaButton.Get()) {
        // Clearing first keeps a repeated Init from stacking listeners. In the tutorial none is
        // added back, so a tap on the dimmer doesn't close the popup.
        dimmer->onClick.RemoveAllListeners();
        if (!tutorial) {
            platform::Ref<ScorePopup> self(this);
            dimmer->onClick.AddListener(*this, [self] {
                if (self) self->gameObject().SetActive(false);
            });
        }
    }
    // Stored before the snapshot check, so a null snapshot still leaves the controller and dimmer
    // set up, with the rest of the popup untouched.
    bridge = &matchBridge;
    if (!snapshot) return;
    using StudioBrisvane::Utils::DeviceInfo;
    const bool landscape = DeviceInfo::ScreenRatioCategory() == DeviceInfo::RatioCategory::landscape;
    const auto& game = DataManager::Instance().CurrentGame;
    // Without a current game the popup uses the regular layout.
    const bool daily = game && game->config.gameType == ZEV::Rules::GameType::DailyChallenge;
    const auto plan = ScorePopupPlan::PlanInit(*snapshot, landscape, daily);

    for (size_t i = 0; i < plan.goals.size() && i < goalParents.size(); ++i) {
        GameObject* parent = goalParents[i].Get();
        if (!parent) continue;
        // Hides the child already first in the slot, so it doesn't show beside the card placed
        // next.
        if (parent->childCount() > 0) parent->GetChild(0)->SetActive(false);
        const auto& goal = plan.goals[i];
        if (goal.shown) {
            PlaceGoalCard(goal.card, parent);
            SetText(At(goalTitles, i), LocalizationManager::LocalizedString(goal.title));
            SetText(At(goalDescriptions, i), LocalizationManager::LocalizedString(goal.description));
        } else if (parent->parent()) {
            // An unused goal hides one level higher than the card's slot, taking everything under
            // that node with it.
            parent->parent()->SetActive(false);
        }
    }
    Show(goalParent.Get(), plan.goalsShown);
    Show(goalSuperParent.Get(), plan.goalsShown);

    if (auto* layout = scrollContentVerticalLayout.Get()) {
        layout->padding.bottom =
            static_cast<float>(landscape ? bottomPaddingLandscape : bottomPaddingPortrait);
        layout->padding.top = static_cast<float>(landscape ? topPaddingLandscape : topPaddingPortrait);
    }
    // Bounded by both sizes, so a scene with fewer mark sets than categories is accepted. A
    // category whose flags are all false has its three marks hidden.
    for (size_t c = 0; c < plan.marks.size() && c < multiplierMarks.size(); ++c) {
        const bool flags[] = {plan.marks[c].negative, plan.marks[c].zero, plan.marks[c].positive};
        for (size_t k = 0; k < 3; ++k) Show(At(multiplierMarks[c], k), flags[k]);
    }
    Show(villageParent.Get(), plan.villageShown);
    Show(expansionParent.Get(), plan.expansionShown);
    if (daily)
        InitDailyChallengeGraphic();
    else
        InitNonDailyGraphic();
    // Comes last so that the popup holds current numbers before it is first opened.
    UpdateGraphicWithSnapshot(snapshot);
}

void ScorePopup::InitNonDailyGraphic() {
    ZEV::Rules::ZEVRules* rules = bridge ? bridge->Rulebook() : nullptr;
    // Without a rulebook the dice texts keep their content, but the layout switch and the button
    // below are still handled.
    if (rules) {
        const auto strips = ScorePopupPlan::Strips(rules->matchState);
        for (size_t d = 0; d < strips.dice.size(); ++d) {
            SetText(At(baseDicesTexts, d), strips.dice[d]);
            ShowParent(At(baseDicesTexts, d), true);
        }
        SetText(specialDicesTexts.Get(), strips.special);
        ShowParent(specialDicesTexts.Get(), true);
    }
    Show(specialRulesParent.Get(), false);
    Show(regularDiceParent.Get(), true);
    Show(dailyChallengeParent.Get(), false);
    // The listener reads bridge when clicked rather than capturing it now, so a later Init with
    // another controller takes effect. The false argument asks for the regular info, where the
    // daily layout passes true.
    if (platform::Button* button = nonDailyInfoButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this] {
            if (bridge) bridge->OpenModifiersInfoPopup(false);
        });
    }
    // A missing rulebook counts as no expansion, which hides the info button. Only Wood and Desert
    // show it.
    const auto expansion =
        rules ? rules->matchState.MatchStateConfig().availableExpansion : ZEV::Rules::Expansion::None;
    Show(nonDailyInfoButtonParent.Get(),
         expansion == ZEV::Rules::Expansion::Wood || expansion == ZEV::Rules::Expansion::Desert);
}

void ScorePopup::InitDailyChallengeGraphic() {
    ZEV::Rules::ZEVRules* rules = bridge ? bridge->Rulebook() : nullptr;
    if (rules) {
        const auto strips = ScorePopupPlan::Strips(rules->matchState);
        for (size_t d = 0; d < strips.dice.size(); ++d) {
            SetText(At(customBaseDicesTexts, d), strips.dice[d]);
            ShowParent(At(customBaseDicesTexts, d), true);
        }
        SetText(customSpecialDicesTexts.Get(), strips.special);
        ShowParent(customSpecialDicesTexts.Get(), true);
        size_t slot = 0;
        for (const auto& row : ScorePopupPlan::DailyRows(rules->matchState.MatchStateConfig())) {
            GameObject* parent = At(specialRulesSlots, slot);
            // Rows beyond the available slots are dropped.
            if (!parent) break;
            GameObject* source = platform::Resources::LoadTemplate(row.resource);
            // A row without a template uses up no slot, so the rest stay packed: if the second of
            // three is missing, the third lands in slot 1.
            if (!source) continue;
            ApplyDailyRow(*platform::Object::Instantiate(*source, parent), row);
            parent->SetActive(true);
            ++slot;
        }
    }
    if (platform::Button* button = infoButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this] {
            if (bridge) bridge->OpenModifiersInfoPopup(true);
        });
    }
    // The exact reverse of the regular layout's three switches; both sides must set all three so
    // that either can follow the other.
    Show(specialRulesParent.Get(), true);
    Show(regularDiceParent.Get(), false);
    Show(dailyChallengeParent.Get(), true);
}

void ScorePopup::UpdateGraphicWithSnapshot(const Snapshot& snapshot) {
    if (!snapshot) return;
    const auto r = ScorePopupPlan::PlanRefresh(*snapshot);
    for (size_t i = 0; i < r.goalCards.size(); ++i) SetText(At(goalCardsScores, i), r.goalCards[i]);
    SetText(floatingTotalText.Get(), r.total);
    SetText(previousTurnScoreText.Get(), r.before);
    SetText(currentTurnDiffScoreText.Get(), r.gain);
    // The total's gain is shown on every refresh, even at zero, whereas each category's gain below
    // follows its own flag.
    ShowParent(currentTurnDiffScoreText.Get(), true);
    for (size_t k = 0; k < r.rows.size(); ++k) {
        SetText(At(previousScoreTexts, k), r.rows[k].before);
        SetText(At(currentDiffScoreTexts, k), r.rows[k].gain);
        ShowParent(At(currentDiffScoreTexts, k), r.rows[k].gainShown);
    }
}

// Takes the match state by reference, so unlike the snapshot refresh it has no null case. Neither
// of the two updates calls the other.
void ScorePopup::UpdateErrors(const ZEV::PublicAndInterfaces::IReadonlyMatchState& matchState,
                              int32_t permanentErrorsScore) {
    const auto e = ScorePopupPlan::PlanErrors(matchState, permanentErrorsScore);
    SetText(normalErrorsText.Get(), e.normal);
    SetText(permanentErrorsScoreText.Get(), e.permanent);
    SetText(errorsTotalText.Get(), e.total);
}

// Only activates the object; the numbers shown are those last written by Init or an update.
void ScorePopup::Open() {
    gameObject().SetActive(true);
}

// Runs each time the popup is enabled. Outside the tutorial it returns at once, and nothing here
// turns scrolling or the view button back on after a tutorial has disabled them.
void ScorePopup::OnEnable() {
    if (!DataManager::Instance().isTutorialMode) return;
    if (auto* scroll = scrollRect.Get()) scroll->SetEnabled(false);
    Show(buttonProViewParent.Get(), false);
}
