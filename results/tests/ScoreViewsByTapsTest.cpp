/*
 * Plays matches through simulated taps and compares the score line, the breakdown and the final
 * count-up with figures worked out from the same match state. The first test stops in the third
 * turn and moves between the views by their buttons; the second plays to the end and checks the
 * final score and the exit marks. The chosen view is kept in PlayerPrefs, which outlives a test,
 * so the first test sets it back to 0.
 */
#include <gtest/gtest.h>

#include "app/tests/UiProbe.h"
#include "match/tests/GameplayHarness.h"
#include "platform/PlayerPrefs.h"
#include "results/CountUpPanel.h"
#include "results/ScoreHud.h"
#include "results/ScoreHudPlan.h"
#include "results/ScorePopup.h"
#include "results/ScorePopupPlan.h"

namespace {

using namespace MatchTest;

// An unset reference becomes a readable text, so a comparison fails with a message instead of a
// null access.
std::string TextOf(const platform::Ref<platform::Text>& text) {
    return text ? text->text() : "<none>";
}

TEST(ScoreViewsByTaps, TheScoreLineFollowsThePlayAndItsButtonsOpenTheBreakdown) {
    GameplayHarness h(SceneGame(MatchType::CustomGame, BaseConfig(11, Expansion::None)));
    ASSERT_TRUE(h.graphic);
    auto* hud = dynamic_cast<ScoreHud*>(h.graphic->scoreManager.Get());
    auto* popup = dynamic_cast<ScorePopup*>(h.graphic->scorePopupManager.Get());
    ASSERT_TRUE(hud && popup);
    h.Start();
    AutoPlayer player(11);
    // Two turns are played, which leaves the match in the third: the counter reads 3/7 and three
    // turn marks are on, the current one included.
    ASSERT_TRUE(h.PlayByTaps(player, GameplayHarness::kFrame, 2));

    // One snapshot serves both plans. Switching and opening views makes no move, so it stays valid
    // to the end of the test.
    const auto snapshot = h.bridge->rulebook->CreateSnapshot();
    const auto shown = ScoreHudPlan::PlanRefresh(*snapshot, false);
    EXPECT_EQ(TextOf(hud->currentTurnText), "3/7");
    // The field names do not match their content: the one named for the difference holds the score
    // before the gain, and the one named for the previous turn holds the gain.
    EXPECT_EQ(TextOf(hud->currentTurnDiffScoreText), shown.before);
    EXPECT_EQ(TextOf(hud->previousTurnScoreText), shown.gain);
    int checks = 0;
    for (auto& mark : hud->turnCheckMarks) checks += mark && mark->activeSelf();
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(hud->baseParent->gameObject().activeSelf());

    // The switch shows the detailed view with the category rows, and remembers it.
    h.TapPath("Portrait/SwitchToDetails");
    EXPECT_TRUE(hud->proviewParent->gameObject().activeSelf());
    EXPECT_FALSE(hud->baseParent->gameObject().activeSelf());
    EXPECT_EQ(platform::PlayerPrefs::GetInt(ScoreHudPlan::kProviewKey), 1);
    EXPECT_EQ(TextOf(hud->scoreTextsProview[0]), shown.rows[0].before);

    // The score button opens the breakdown, which agrees with the board; its dimmer closes it.
    EXPECT_FALSE(popup->gameObject().activeSelf());
    h.TapPath("Portrait/ScoreButton");
    ASSERT_TRUE(popup->gameObject().activeSelf());
    const auto breakdown = ScorePopupPlan::PlanRefresh(*snapshot);
    EXPECT_EQ(TextOf(popup->floatingTotalText), breakdown.total);
    EXPECT_EQ(TextOf(popup->previousScoreTexts[0]), breakdown.rows[0].before);
    EXPECT_TRUE(TextOf(popup->baseDicesTexts[0]).starts_with("<sprite name=\""));
    EXPECT_EQ(TextOf(popup->errorsTotalText),
              std::to_string(snapshot->Player().PlayerScoreRef().ErrorScore()));
    ui_probe::TapCorner(h.engine, popup->velinaButton->gameObject());
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // A goal card opens it too.
    h.TapPath("Portrait/GoalButton0");
    EXPECT_TRUE(popup->gameObject().activeSelf());
    ui_probe::TapCorner(h.engine, popup->velinaButton->gameObject());
    platform::PlayerPrefs::SetInt(ScoreHudPlan::kProviewKey, 0);
}

TEST(ScoreViewsByTaps, AWholeMatchEndsWithTheCountUpAtTheFinalScoreAndTurnEnd) {
    GameplayHarness h(SceneGame(MatchType::CustomGame, BaseConfig(12, Expansion::Wood)));
    ASSERT_TRUE(h.graphic);
    h.Start();
    AutoPlayer player(12);
    ASSERT_TRUE(h.PlayByTaps(player, GameplayHarness::kFrame));
    // Past the count-up.
    h.Step(1800);
    auto* hud = dynamic_cast<ScoreHud*>(h.graphic->scoreManager.Get());
    auto* panel = dynamic_cast<CountUpPanel*>(h.graphic->gameOverManager.Get());
    ASSERT_TRUE(hud && panel);
    const auto& state = h.State();
    // PlayerScore leaves the errors out and the error score is negative, so adding them gives the
    // final figure: 40 with errors of -3 would show 37.
    EXPECT_EQ(TextOf(panel->totalText),
              std::to_string(state.Player().PlayerScore() + state.Player().PlayerScoreRef().ErrorScore()));
    EXPECT_EQ(TextOf(hud->currentTurnText), "Last round");
    // Marks under a hidden parent are not part of the visible line, so just the visible ones have
    // to be ticked.
    for (auto& mark : hud->turnCheckMarks)
        if (mark && mark->parent()->activeSelf()) {
            EXPECT_TRUE(mark->activeSelf());
        }
    // The exit marks on the board name their networks from "a".
    const auto marks = ScoreHudPlan::ExitMarks(state);
    for (const auto& mark : marks) {
        // The mark's i and j pick the cell and its slot picks the letter and arrow there; the
        // railway flag chooses which of the two arrow sets must be lit.
        auto* props = h.graphic->boardManager->buildingPropsMatrix[mark.i][mark.j].Get();
        ASSERT_TRUE(props);
        EXPECT_TRUE(props->exitLettersDirection[mark.slot]->activeSelf());
        EXPECT_TRUE(
            (mark.railway ? props->exitArrowsRailwayDirection : props->exitArrowsHighwayDirection)[mark.slot]
                ->activeSelf());
    }
    // The end deletes the match's save, and says so at the error level.
    EXPECT_EQ(h.errors, std::vector<std::string>{"Game Deleted"});
}

}  // namespace
