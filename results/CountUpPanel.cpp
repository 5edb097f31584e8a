/*
 * Plays the score count-up at the end of a match and leaves the board in its finished look.
 * AnimateGameOver walks the planned rows, runs the board or goal animation that belongs to each
 * and updates the total, then awards achievements. AnimateGameOverInstant reaches the same
 * finished board without the rows, the waits or the awards. Both end in FinishedLook, which clears
 * the board's helper graphics and may add decorative props. Init has to come first, since it
 * supplies the board, the score manager and the props configuration; a missing board or node is
 * skipped.
 */
#include "results/CountUpPanel.h"

#include <string>

#include "app/AudioManager.h"
#include "app/DataManager.h"
#include "match/MatchAchievements.h"
#include "match/MatchJournal.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "results/CountUpPlan.h"
#include "results/NodeHelpers.h"
#include "results/ResultAchievements.h"
#include "results/ScoreHud.h"
#include "rules/assets/JsonAssetSource.h"

namespace {

using platform::GameObject;
using ResultsNodes::At;
using ScoreHudPlan::Category;

void Hide(const platform::Ref<GameObject>& node) {
    if (GameObject* n = node.Get()) n->SetActive(false);
}

}  // namespace

void CountUpPanel::Init(const ConsequencePtr&, ZEVGraphicBoardManager* board, IMatchController& matchBridge,
                        ZEVGraphicScoreManager* hud) {
    ZEV::Rules::FileAssetSource assets(platform::Resources::Root());
    mainPropsSO = assets.LoadMainProps(EndPropsPlan::kPropsConfigPath);
    boardManager = board;
    // Only the address is kept, so the controller has to outlive the panel's use of it.
    bridge = &matchBridge;
    scoreManager = hud;
    // A draw function set before Init is kept, which lets a caller make the choice of props
    // repeatable.
    if (!draw) draw = [](int n) { return platform::Random::Range(0, n); };
}

// Each category has three mark nodes, and the flags switch each of them on or off. The loop stops
// at the shorter of the two lists, so a category without nodes is left out.
void CountUpPanel::SetMarks(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state) {
    const auto multipliers = ScoreHudPlan::Multipliers(state.MatchStateConfig());
    for (size_t c = 0; c < multipliers.size() && c < multiplierMarks.size(); ++c) {
        const auto marks = ScoreHudPlan::Marks(multipliers[c]);
        // The order must match the order of the nodes in multiplierMarks: negative at 0, zero at
        // 1, positive at 2.
        const bool flags[] = {marks.negative, marks.zero, marks.positive};
        for (size_t k = 0; k < 3; ++k)
            if (GameObject* mark = At(multiplierMarks[c], k)) mark->SetActive(flags[k]);
    }
}

void CountUpPanel::GoalCardsOut() {
    // The card lists belong to ScoreHud, so with no score manager, or one of another kind, this
    // does nothing.
    if (auto* hud = dynamic_cast<ScoreHud*>(scoreManager.Get())) {
        for (auto& card : hud->challengeGos)
            if (card) card->SetTrigger("Out");
        for (auto& card : hud->goalAnimatorProview)
            if (card) card->SetTrigger("Out");
    }
}

// A coroutine that is suspended many times, so cons is taken by value: the frame then holds its
// own copy, where a reference could outlive the caller's object. Without a consequence or a
// snapshot it ends before the panel is shown.
platform::Routine CountUpPanel::AnimateGameOver(ConsequencePtr cons) {
    if (!cons || !cons->linkedSnapshot) co_return;
    // state, current and previous all refer into this snapshot and are used across the waits, so
    // the pointer is held in the frame.
    const auto snapshot = cons->linkedSnapshot;
    const auto& state = *snapshot;
    const auto& current = state.Player().PlayerScoreRef();
    const auto& previous = state.Player().PreviousPlayerScoreRef();
    ZEVGraphicBoardManager* board = boardManager.Get();

    // Done before the panel is activated, so it does not appear with the marks of an earlier
    // match.
    SetMarks(state);
    gameObject().SetActive(true);
    if (totalText) totalText->SetText("0");
    co_await platform::WaitForSeconds(CountUpPlan::kSetupSeconds);

    for (const CountUpPlan::Row& row : CountUpPlan::PlanRows(state)) {
        // The category's number is the index into rowParents, rowTexts and rowAnimators, so those
        // lists have to follow the order of the Category enum.
        const auto index = static_cast<size_t>(row.category);
        if (GameObject* parent = At(rowParents, index)) parent->SetActive(true);
        if (auto* label = At(rowTexts, index)) label->SetText(std::to_string(row.value));
        MatchJournal::Note("count-up " + std::to_string(index));
        co_await platform::WaitForSeconds(CountUpPlan::kRowSeconds);

        bool shown = false;
        // A fresh grid for each row, so no cell carries over. In most cases the animation call
        // gets the grid first and the matching ActivateGraphic call then puts it on display and
        // reports whether anything was shown.
        ZEVGraphicBoardManager::ScoreGrid cells{};
        switch (row.category) {
            case Category::Exit:
                // The one animation awaited here: the row goes on when it has finished, and shown
                // stays false.
                if (board) co_await board->EndTurnExitScoreAnimation(cons, true, true);
                break;
            case Category::Center:
                if (board) {
                    board->CenterScoreAnimation(current, previous, cells, true);
                    shown = board->MainScoreActivateGraphic(cells, true);
                }
                break;
            case Category::Highway:
                if (board) {
                    board->LongestHighwayAnimation(cons, current, previous, cells, true);
                    shown = board->LongestRoadActivateGraphic(cells);
                }
                break;
            case Category::Railway:
                if (board) {
                    board->LongestRailwayAnimation(cons, current, previous, cells, true);
                    shown = board->LongestRailActivateGraphic(cells);
                }
                break;
            case Category::Villages:
                if (board) {
                    cells = board->VillageScoreAnimation(current, previous, true);
                    shown = board->VillageScoreActivateGraphic(cells);
                }
                break;
            case Category::Expansion:
                if (board) {
                    board->ExpansionScoreAnimation(current, previous, cells, {}, true);
                    shown = board->MainScoreActivateGraphic(cells, true);
                }
                break;
            case Category::Goals:
                // Goals are shown by the score manager, so this row works without a board.
                shown = scoreManager && scoreManager->EndTurnGoalScoreAnimation(cons, true);
                break;
            case Category::Errors:
                if (board) {
                    // Old error marks are cleared before UpdateErrorsGameOver works out the ones
                    // to display.
                    board->ResetErrors(state);
                    shown = board->ErrorScoreActivateGraphic(false, board->UpdateErrorsGameOver(state), true);
                }
                break;
        }
        // Depends on the category as well as on shown, so a row that put nothing on the board need
        // not hold up the count.
        if (CountUpPlan::WaitsAfter(row.category, shown))
            co_await platform::WaitForSeconds(CountUpPlan::kShownSeconds);

        // Comes after the wait, so the goal cards stay up while their points are on show.
        if (row.category == Category::Goals) GoalCardsOut();
        // Started without being awaited, so the score graphics are cleared while the count moves
        // on. The exit row is left out.
        if (board && row.category != Category::Exit) board->StartCoroutine(board->ResetEndTurnScore(0));
        // The running total comes ready from the plan; nothing is added up here.
        if (totalText) totalText->SetText(std::to_string(row.totalAfter));
        if (auto* animator = At(rowAnimators, index)) animator->SetTrigger("Out");
    }

    FinishedLook(state);
    co_await platform::WaitForSeconds(CountUpPlan::kPartySeconds);

    const auto& game = DataManager::Instance().CurrentGame;
    // Without a current game the match counts as a custom one, and the expansion is taken from the
    // snapshot's own configuration.
    const MatchType type = game ? game->type : MatchType::CustomGame;
    const auto variant = game ? game->config.availableExpansion : state.MatchStateConfig().availableExpansion;
    for (AchievementNames name :
         ResultAchievements::Earned(state, type, DataManager::Instance().isTutorialMode, variant))
        MatchAchievements::Award(static_cast<int32_t>(name));
}

// Never waits: the board's coroutines are started and left to run, so the finished look is applied
// in the same pass. Row texts, the total and the multiplier marks are not touched.
platform::Routine CountUpPanel::AnimateGameOverInstant(ConsequencePtr cons) {
    if (!cons || !cons->linkedSnapshot) co_return;
    const auto snapshot = cons->linkedSnapshot;
    const auto& state = *snapshot;
    const auto& current = state.Player().PlayerScoreRef();
    const auto& previous = state.Player().PreviousPlayerScoreRef();
    gameObject().SetActive(true);
    if (ZEVGraphicBoardManager* board = boardManager.Get()) {
        board->StartCoroutine(board->EndTurnExitScoreAnimation(cons, true, false));
        // The grid stays empty, so MainScoreActivateGraphic is given no points to show.
        ZEVGraphicBoardManager::ScoreGrid cells{};
        board->MainScoreActivateGraphic(cells, false);
        board->StartCoroutine(board->ResetEndTurnScore(0));
        board->VillageScoreActivateGraphic(board->VillageScoreAnimation(current, previous, true));
        board->StartCoroutine(board->ResetEndTurnScore(0));
        GoalCardsOut();
        board->StartCoroutine(board->ResetEndTurnScore(0));
        board->ResetErrors(state);
        board->ErrorScoreActivateGraphic(false, board->UpdateErrorsGameOver(state), false);
        board->StartCoroutine(board->ResetEndTurnScore(0));
    }
    FinishedLook(state);
}

// Shared by the timed and the instant path, both of which have activated the panel before the
// coroutines started here.
void CountUpPanel::FinishedLook(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state) {
    if (ZEVGraphicBoardManager* board = boardManager.Get()) {
        board->DeactivateIconsGameOver();
        // The first mask serves only to reach its parent, the layer that holds the masks, which is
        // then hidden as a whole. Both levels are checked for being empty before indexing.
        if (!board->maskingCanvasGroupsMatrix.empty() && !board->maskingCanvasGroupsMatrix[0].empty())
            if (auto* mask = board->maskingCanvasGroupsMatrix[0][0].Get())
                if (GameObject* layer = mask->gameObject().parent()) layer->SetActive(false);
        for (size_t i = 0; i < board->borderMatrix.size(); ++i)
            for (size_t j = 0; j < board->borderMatrix[i].size(); ++j) {
                if (ZEVGraphicCellBorder* border = board->borderMatrix[i][j].Get())
                    for (const auto* node : {&border->dashedBordersParent, &border->placedBordersParent,
                                             &border->exitRailsWireParent, &border->exitRoadWireParent,
                                             &border->bleedRailsParent, &border->bleedRoadsParent})
                        Hide(*node);
                // The props matrix may be smaller than the border matrix. The check comes after
                // the borders are hidden, so a cell without props still loses its lines.
                if (i >= board->buildingPropsMatrix.size() || j >= board->buildingPropsMatrix[i].size())
                    continue;
                if (ZEVGraphicBuildingProps* props = board->buildingPropsMatrix[i][j].Get()) {
                    for (const auto& line : props->countryExitLines) Hide(line);
                    // Started once per cell and not awaited, so the buildings animate side by
                    // side.
                    StartCoroutine(props->AnimateGameOver());
                }
            }
    }
    // Battery saving drops only the extra props; the sound plays either way.
    if (!DataManager::OptionsPlayerPrefs::BatterySaveEnabled()) PopulateProps(state);
    AudioManager::PlayOneShootAudio(CountUpPlan::kPartySound);
}

void CountUpPanel::PopulateProps(const ZEV::PublicAndInterfaces::IReadonlyMatchState& matchState) {
    ZEVGraphicBoardManager* board = boardManager.Get();
    if (!board || !mainPropsSO) return;
    const EndPropsPlan::Draw from = draw ? draw : [](int n) { return platform::Random::Range(0, n); };
    for (const auto& prop : EndPropsPlan::PlanProps(matchState, *mainPropsSO, from)) {
        // The cast also catches negative positions: -1 becomes the largest size_t and fails the
        // bound like one that is too high.
        if (static_cast<size_t>(prop.i) >= board->buildingPropsMatrix.size()) continue;
        const auto& column = board->buildingPropsMatrix[static_cast<size_t>(prop.i)];
        if (static_cast<size_t>(prop.j) >= column.size()) continue;
        ZEVGraphicBuildingProps* props = column[static_cast<size_t>(prop.j)].Get();
        if (!props) continue;
        // The order is the meaning of prop.slot: 0 is bottom dx, 1 bottom sx, 2 top dx and 3 top
        // sx. The plan has to keep to that range and numbering.
        const platform::Ref<GameObject>* slots[] = {&props->propBottomDxSlotParent,
                                                    &props->propBottomSxSlotParent,
                                                    &props->propTopDxSlotParent, &props->propTopSxSlotParent};
        GameObject* parent = slots[prop.slot]->Get();
        GameObject* source = platform::Resources::LoadTemplate(prop.path);
        // A prop whose slot node or template is missing is left out, and the rest are still
        // placed.
        if (parent && source) platform::Object::Instantiate(*source, parent);
    }
}
