/*
 * Drives the score display of a match in two views, base and proview, which ShowMode switches
 * between. Init stores the board, places the goal cards, sets the mode and multiplier marks and
 * ends with a full refresh; later refreshes go through UpdateGraphicWithSnapshot, which also
 * redraws the exit marks on the board's cells. The ScoreHudPlan functions decide what to show from
 * a match state, and the code here copies their result onto nodes. Goal badges run apart from
 * this: EndTurnGoalScoreAnimation shows them and a coroutine hides them after a delay.
 */
#include "results/ScoreHud.h"

#include <string>

#include "app/DataManager.h"
#include "app/LocalizationManager.h"
#include "app/ZEVGraphicHelper.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "results/NodeHelpers.h"
#include "results/ResultsArt.h"
#include "results/ScoreHudPlan.h"
#include "view/board/ZEVGraphicBoardManager.h"

namespace {

using platform::GameObject;
using ResultsNodes::At;
using ResultsNodes::SetText;
using ResultsNodes::Show;

void Trigger(platform::Animator* animator, const char* name) {
    if (animator) animator->SetTrigger(name);
}

// The animator that slides a gain text in sits two levels above it.
void SetIn(platform::Text* gain, bool in) {
    if (!gain || !gain->gameObject().parent() || !gain->gameObject().parent()->parent()) return;
    if (auto* animator = gain->gameObject().parent()->parent()->GetComponent<platform::Animator>())
        animator->SetBool("In", in);
}

// Each category has a list of nodes with its negative, zero and positive mark at 0, 1 and 2. A
// category beyond the end of marks is skipped, so a layout may have fewer lists than the plan.
void ApplyMarks(const std::vector<ScoreHud::Nodes>& marks, size_t category,
                const ScoreHudPlan::MultiplierMarks& shown) {
    if (category >= marks.size()) return;
    const bool flags[] = {shown.negative, shown.zero, shown.positive};
    for (size_t k = 0; k < 3; ++k) Show(At(marks[category], k), flags[k]);
}

// With skipBg, an image on a node named exactly "Bg" keeps its colour, so that name in the layout
// matters.
void Tint(GameObject* root, platform::Color color, bool skipBg) {
    if (!root) return;
    for (auto* image : root->GetComponentsInChildren<platform::Image>(true))
        if (!skipBg || image->gameObject().name() != "Bg") image->color = color;
}

}  // namespace

// Falls back to the placeholder card when path has no template, and gives null when the
// placeholder is missing too.
GameObject* PlaceGoalCard(const std::string& path, GameObject* parent) {
    GameObject* source = platform::Resources::LoadTemplate(path);
    if (!source) source = platform::Resources::LoadTemplate(ScoreHudPlan::kGoalCardPlaceholder);
    return source ? platform::Object::Instantiate(*source, parent) : nullptr;
}

void ScoreHud::Init(const Snapshot& snapshot, bool, ZEVGraphicBoardManager* board) {
    // The letter sprites must be registered before the refresh at the end of Init puts them on the
    // exit marks.
    ResultsArt::Register();
    // Set before the refresh, because DrawExitMarks does nothing without a board. It is also kept
    // when the snapshot is null and the rest of Init is skipped.
    boardGraphic = board;
    if (!snapshot) return;
    const auto plan = ScoreHudPlan::PlanInit(*snapshot, DataManager::Instance().isTutorialMode,
                                             platform::PlayerPrefs::GetInt(ScoreHudPlan::kProviewKey));
    // A shown goal gets one card in each view, and an unused slot is hidden in both. Cards are
    // added and none removed, so Init is meant to run once for a given set of parents.
    for (size_t i = 0; i < plan.goalShown.size(); ++i) {
        if (plan.goalShown[i]) {
            if (GameObject* parent = At(goalParents, i)) PlaceGoalCard(plan.goalCard[i], parent);
            if (GameObject* parent = At(goalParentsProview, i)) PlaceGoalCard(plan.goalCard[i], parent);
        } else {
            Show(At(goalSuperParent, i), false);
            if (auto* animator = At(goalAnimatorProview, i)) animator->gameObject().SetActive(false);
        }
    }
    ShowMode(plan.mode);
    // Visibility is set through alpha here, so the parent's node stays active even when it cannot
    // be seen.
    if (villageParent) villageParent->alpha = plan.villageAlpha;
    if (expansionParent) expansionParent->alpha = plan.expansionAlpha;
    for (size_t c = 0; c < plan.marks.size(); ++c) {
        ApplyMarks(multiplierMarks, c, plan.marks[c]);
        ApplyMarks(multiplierMarksSimple, c, plan.marks[c]);
    }
    // The counter and scores read right before the first consequence plays.
    UpdateGraphicWithSnapshot(snapshot, false);
}

// Mode 1 shows the proview and mode 0 the base view; with another value both are hidden.
void ScoreHud::ShowMode(int mode) {
    if (proviewParent) proviewParent->gameObject().SetActive(mode == 1);
    if (baseParent) baseParent->gameObject().SetActive(mode == 0);
}

// The current mode is read from the preferences, not from the nodes, and the new one is written
// back under the same key, so the next Init opens in the view chosen last. No refresh is needed,
// as UpdateGraphicWithSnapshot fills both views whichever is visible.
void ScoreHud::SwitchMode(int32_t currentTurn) {
    const auto change =
        ScoreHudPlan::PlanSwitch(platform::PlayerPrefs::GetInt(ScoreHudPlan::kProviewKey), currentTurn);
    platform::PlayerPrefs::SetInt(ScoreHudPlan::kProviewKey, change.mode);
    ShowMode(change.mode);
    // Sends "Pass" to the first change.passes turn markers; Trigger ignores a null animator.
    for (int i = 0; i < change.passes; ++i) Trigger(At(turnParents, static_cast<size_t>(i)), "Pass");
}

void ScoreHud::UpdateGraphicWithSnapshot(const Snapshot& snapshot, bool isEndGame) {
    // A null snapshot leaves the display as it was.
    if (!snapshot) return;
    const auto& state = *snapshot;
    const auto r = ScoreHudPlan::PlanRefresh(state, isEndGame);

    // The markers form a run from the left: with r.markers at 3, indices 0 to 2 are active and the
    // rest are off. The check marks below follow the same rule with r.checks.
    for (size_t i = 0; i < turnParents.size(); ++i)
        if (auto* marker = turnParents[i].Get())
            marker->gameObject().SetActive(static_cast<int32_t>(i) < r.markers);
    SetText(currentTurnText.Get(),
            r.turnEnd ? LocalizationManager::LocalizedString(ScoreHudPlan::kTurnEndKey) : r.turnCounter);
    SetText(landscapeCurrentTurnText.Get(),
            LocalizationManager::LocalizedString(ScoreHudPlan::kTurnLabelKey) + " " + r.landscapeTurn);

    DrawExitMarks(state);

    for (size_t i = 0; i < turnCheckMarks.size(); ++i)
        Show(turnCheckMarks[i].Get(), static_cast<int32_t>(i) < r.checks);

    SetText(currentTurnDiffScoreText.Get(), r.before);
    SetText(previousTurnScoreText.Get(), r.gain);
    if (previousTurnScoreText && previousTurnScoreText->gameObject().parent())
        previousTurnScoreText->gameObject().parent()->SetActive(true);
    SetText(currentTurnErrorsText.Get(), r.errors);
    SetText(currentTurnDiffScoreTextProview.Get(), r.before);
    SetText(previousTurnScoreTextProview.Get(), r.gain);
    SetText(currentTurnErrorsTextProview.Get(), r.errors);

    // Each row has the score before, the gain, and a flag that slides the gain in or out through
    // SetIn.
    for (size_t k = 0; k < r.rows.size(); ++k) {
        SetText(At(scoreTextsProview, k), r.rows[k].before);
        SetText(At(scoreTextsProviewDiff, k), r.rows[k].gain);
        SetIn(At(scoreTextsProviewDiff, k), r.rows[k].in);
    }

    const ::ColorMap* colors = ZEVGraphicHelper::ColorMap();
    // Bounded by both the planned goals and the proview score texts, so a layout with fewer of
    // those texts also limits what is refreshed in the base view.
    for (size_t i = 0; i < r.goals.size() && i < goalsScoreTextProview.size(); ++i) {
        const auto& g = r.goals[i];
        if (g.lateScale)
            if (auto* card = At(challengeGos, i)) card->gameObject().transform.localScale = {0.9f, 0.9f, 0};
        // Only the colour channels change; the background keeps its own alpha. Without a colour
        // map the background is left alone.
        if (auto* bg = At(goalScoresBg, i); bg && colors) {
            const platform::Color c = colors->Score(g.scoring ? ScoreColor::Yellow : ScoreColor::White);
            bg->color = {c.r, c.g, c.b, bg->color.a};
        }
        SetText(At(currentTexts, i), g.current);
        Show(At(challengeCurrentGos, i), g.scoring);
        // The check is only switched on here. A false g.check does not remove one already shown,
        // unlike the Show call above, which follows its flag both ways.
        if (g.check) Show(At(challengeChecks, i), true);
        SetText(At(goalsScoreTextProview, i), g.proview);
        SetText(At(goalsScoreTextProviewDiff, i), g.proviewGain);
        SetIn(At(goalsScoreTextProviewDiff, i), g.in);
    }
}

void ScoreHud::DrawExitMarks(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state) {
    ZEVGraphicBoardManager* board = boardGraphic.Get();
    if (!board) return;
    const auto& matrix = board->buildingPropsMatrix;
    // All four directions of each list are hidden on every building before marks are drawn;
    // otherwise a mark that no longer applies would remain from the last refresh. This includes
    // the longest railway and highway nodes, which this method does not show again.
    for (const auto& column : matrix)
        for (const auto& entry : column)
            if (ZEVGraphicBuildingProps* props = entry.Get())
                for (const auto* list : {&props->exitArrowsRailwayDirection,
                                         &props->exitArrowsHighwayDirection, &props->exitLettersDirection,
                                         &props->longestRailwayDirection, &props->longestHighwayDirection})
                    for (size_t k = 0; k < 4; ++k) Show(At(*list, k), false);
    const ::ColorMap* colors = ZEVGraphicHelper::ColorMap();
    const auto expansion = state.MatchStateConfig().availableExpansion;
    for (const auto& mark : ScoreHudPlan::ExitMarks(state)) {
        // The casts make one comparison cover both ends: a negative index would become a huge
        // unsigned value and be skipped like one past the end.
        if (static_cast<size_t>(mark.i) >= matrix.size() ||
            static_cast<size_t>(mark.j) >= matrix[mark.i].size())
            continue;
        ZEVGraphicBuildingProps* props = matrix[mark.i][mark.j].Get();
        if (!props) continue;
        // Marks of one network share a colour, picked with the match's expansion. Without a colour
        // map they are still drawn, in kMissing.
        const platform::Color color =
            colors ? colors->NetworkColor(expansion, mark.network) : ColorMap::kMissing;
        const auto slot = static_cast<size_t>(mark.slot);
        GameObject* arrow =
            At(mark.railway ? props->exitArrowsRailwayDirection : props->exitArrowsHighwayDirection, slot);
        Show(arrow, true);
        // The arrow is tinted whole, while the letter further down keeps its "Bg" image untinted.
        Tint(arrow, color, false);
        GameObject* letter = At(props->exitLettersDirection, slot);
        Show(letter, true);
        if (!letter) continue;
        // Only the image on a node named "Letter" takes the sprite, so other images under the same
        // node keep theirs.
        for (auto* image : letter->GetComponentsInChildren<platform::Image>(true))
            if (image->gameObject().name() == "Letter") image->sprite = mark.letter;
        Tint(letter, color, true);
    }
}

// Returns true when at least one badge appears, so a caller can tell whether there is something to
// watch. A goal that is merely sent out does not count. Without a consequence or its linked
// snapshot nothing is started.
bool ScoreHud::EndTurnGoalScoreAnimation(const ZEV::CauseManagement::ConsequencePtr& consequence,
                                         bool isGameOver) {
    if (!consequence || !consequence->linkedSnapshot) return false;
    bool shown = false;
    const auto badges = ScoreHudPlan::PlanBadges(*consequence->linkedSnapshot, isGameOver);
    for (size_t k = 0; k < badges.size(); ++k) {
        if (badges[k].shown) {
            Show(At(goalScoresParent, k), true);
            Show(At(goalScoresParentProview, k), true);
            SetText(At(goalScoresText, k), std::to_string(badges[k].score));
            SetText(At(goalScoresTextProview, k), std::to_string(badges[k].score));
            shown = true;
        }
        // Independent of the badge: a goal's card can leave with or without a score shown, and the
        // trigger goes to both views.
        if (badges[k].out) {
            Trigger(At(challengeGos, k), "Out");
            Trigger(At(goalAnimatorProview, k), "Out");
        }
    }
    // Started even if no badge appeared; hiding badges that are already hidden changes nothing.
    StartCoroutine(ResetEndTurnScore());
    return shown;
}

// Waits kBadgeSeconds, then hides all three badge slots in both views, without checking which were
// shown.
platform::Routine ScoreHud::ResetEndTurnScore() {
    co_await platform::WaitForSeconds(ScoreHudPlan::kBadgeSeconds);
    for (size_t k = 0; k < 3; ++k) {
        Show(At(goalScoresParent, k), false);
        Show(At(goalScoresParentProview, k), false);
    }
}
