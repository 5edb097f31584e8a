/*
 * Plays the end-of-match count-up in a real gameplay scene and checks its timing, texts,
 * achievements and board decoration. Each test starts a match, copies its state, edits the copy
 * and wraps it in a game-over consequence. Run then steps the engine until the panel's routine
 * ends and notes what was on screen as each row was journaled. The journal is cleared at the start
 * of a run, so what a test reads from it afterwards belongs to the latest run.
 */
#include <gtest/gtest.h>

#include <map>

#include "match/tests/DisplayTestSupport.h"
#include "platform/Time.h"
#include "results/CountUpPanel.h"
#include "results/CountUpPlan.h"
#include "results/ResultAchievements.h"
#include "results/ScoreHud.h"

namespace {

using namespace MatchTest;
using ScoreHudPlan::Category;

class CountUpScene : public MatchScreenTest {
protected:
    CountUpPanel& Panel() { return *dynamic_cast<CountUpPanel*>(graphic->gameOverManager.Get()); }

    // The game-over consequence over a copy of the live state, with its scores as the test sets them.
    static ConsequencePtr Ended(const ZEVMatchState& state) {
        // The consequence owns its own copy, so edits the test makes to its state afterwards do
        // not reach it.
        return std::make_shared<GeneralConsequence>(0, ConsequenceId::GameEnded, std::vector<int32_t>{0},
                                                    std::make_shared<const ZEVMatchState>(state),
                                                    InvalidType::None);
    }

    // What the panel showed when each row came up: the seconds since the start, the row's value and the
    // total then; and the seconds the whole routine took.
    struct Seen {
        // A category missing from these maps never came up, which is how the tests check for
        // absent rows.
        std::map<Category, double> at;
        std::map<Category, std::string> value, totalThen;
        double end = 0;
    };
    // The frame limit keeps a routine that never ends from hanging the test, and the check after
    // the loop then reports it.
    Seen Run(const ConsequencePtr& ended, bool instant = false) {
        CountUpPanel& panel = Panel();
        platform::Journal::Clear();
        const auto routine = graphic->StartCoroutine(instant ? panel.AnimateGameOverInstant(ended)
                                                             : panel.AnimateGameOver(ended));
        Seen seen;
        size_t notes = 0;
        for (int frame = 0; engine.scheduler().IsRunning(routine) && frame < 6000; ++frame) {
            engine.Step(kFrame);
            const auto all = Steps("count-up ");
            // Steps returns the whole list since the journal was cleared, so notes remembers how
            // far it has been read. Reading after each frame catches the texts as they were when
            // the row appeared.
            for (; notes < all.size(); ++notes) {
                const auto row = static_cast<Category>(std::stoi(all[notes]));
                seen.at[row] = (frame + 1) * kFrame;
                seen.value[row] = panel.rowTexts[static_cast<size_t>(row)]->text();
                seen.totalThen[row] = panel.totalText->text();
            }
            seen.end = (frame + 1) * kFrame;
        }
        EXPECT_FALSE(engine.scheduler().IsRunning(routine));
        return seen;
    }
};

// At scale 1 the exit row comes at 0.5 s, the centre at 2.5 s, the highway at 4.5 s and the
// railway at 5.0 s. The highway has no points and so costs only its half second. At scale 2 all of
// these times are halved.
TEST_F(CountUpScene, RowsWaitTheirHalfSecondAndLongerOnlyForPointsOnTheBoard) {
    Start(BaseConfig(5, Expansion::None));
    ZEVMatchState state = controller.rules->matchState;
    auto& score = state.player.playerScore;
    // Two centre cells score; nothing else is on the board.
    score.centerScore = 2;
    score.centerScoreConsolidatedCells = {CellIndex(4, 4), CellIndex(4, 5)};
    score.longestRailwayScore = 3;  // a total without cells to show it on
    const auto rows = CountUpPlan::PlanRows(state);
    const bool villages = ScoreHudPlan::HasVillages(state);

    for (float scale : {1.0f, 2.0f}) {
        platform::Time::SetTimeScale(scale);
        const Seen seen = Run(Ended(state));
        const double k = 1.0 / scale;
        // Set-up, then the exit row's half second and its 1.5 s whatever it showed.
        EXPECT_NEAR(seen.at.at(Category::Exit), 0.5 * k, 0.05);
        EXPECT_NEAR(seen.at.at(Category::Center) - seen.at.at(Category::Exit), 2.0 * k, 0.05);
        EXPECT_NEAR(seen.at.at(Category::Highway) - seen.at.at(Category::Center), 2.0 * k, 0.05);
        EXPECT_NEAR(seen.at.at(Category::Railway) - seen.at.at(Category::Highway), 0.5 * k, 0.05);
        EXPECT_EQ(seen.at.count(Category::Villages), villages ? 1u : 0u);
        EXPECT_EQ(seen.at.count(Category::Expansion), 0u);
        // The errors row is followed by its own half second and two more seconds before the
        // routine ends.
        EXPECT_NEAR(seen.end - seen.at.at(Category::Errors), (0.5 + 2.0) * k, 0.05);
        // The total lags one row behind the row coming up, and ends at the final score.
        std::string before = "0";
        // Each row must find the total of the row before it, and the first must find "0". The
        // second pass checks this too, so the panel has to reset the total at every start.
        for (const auto& row : rows) {
            EXPECT_EQ(seen.value.at(row.category), std::to_string(row.value));
            EXPECT_EQ(seen.totalThen.at(row.category), before);
            before = std::to_string(row.totalAfter);
        }
        EXPECT_EQ(Panel().totalText->text(), std::to_string(state.player.PlayerScore() + score.ErrorScore()));
    }
    // The time scale is global, so it is put back for the tests that follow.
    platform::Time::SetTimeScale(1);
    EXPECT_TRUE(Journaled("sound", "Party"));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(CountUpScene, TheEndReportsTheAchievementsOfTheVariantAndTheInstantOneNothing) {
    Start(BaseConfig(6, Expansion::None), MatchType::ScoreAttack);
    ZEVMatchState state = controller.rules->matchState;
    state.player.playerScore.exitScore = 50;
    // The expected list comes from the same rule the game uses, so this checks that the
    // achievements are reported, in order, and not which ones are deserved.
    const auto expected = ResultAchievements::Earned(state, MatchType::ScoreAttack, false, Expansion::None);
    Run(Ended(state));
    std::vector<std::string> names;
    for (AchievementNames a : expected) names.push_back(std::to_string(static_cast<int32_t>(a)));
    EXPECT_EQ(platform::Journal::Details("achievement"), names);

    // The instant one: a frame, the rows and the total as they were, no achievement.
    Panel().totalText->SetText("kept");
    const Seen seen = Run(Ended(state), true);
    EXPECT_LE(seen.end, kFrame);
    EXPECT_TRUE(seen.at.empty());
    EXPECT_EQ(Panel().totalText->text(), "kept");
    EXPECT_TRUE(platform::Journal::Details("achievement").empty());
    EXPECT_TRUE(Panel().gameObject().activeSelf());
}

TEST_F(CountUpScene, TheFinishedBoardIsDecoratedUnlessTheBatteryIsSaved) {
    Show(Start(BaseConfig(7, Expansion::Wood)));
    PlaceRouteDice();
    ZEVMatchState state = controller.rules->matchState;
    CountUpPanel& panel = Panel();
    // Counts the children of all four corner slots over the whole board.
    const auto propsUnder = [&] {
        int count = 0;
        for (auto& column : panel.boardManager->buildingPropsMatrix)
            for (auto& props : column)
                for (auto* slot : {&props->propBottomDxSlotParent, &props->propBottomSxSlotParent,
                                   &props->propTopDxSlotParent, &props->propTopSxSlotParent})
                    count += (*slot)->childCount();
        return count;
    };
    // Every drawn cell takes four props, one in each corner.
    ZEV::Rules::MainPropsSO four = *panel.mainPropsSO;
    // All the weight lies on index 4, the choice of four props. The set is shared and const, so a
    // changed copy takes its place.
    for (auto& [expansion, set] : four.propsDict) set.centerWeights = set.outerWeigths = {0, 0, 0, 0, 1};
    panel.mainPropsSO = std::make_shared<const ZEV::Rules::MainPropsSO>(four);
    int drawn = 0;
    for (const auto& column : state.board.GetAllInnerCellReadOnly())
        for (const auto& cell : column)
            drawn += cell.Type() != FaceType::Empty && cell.Type() != FaceType::Mountain;
    // On an empty board both expected counts would be zero and the test would prove nothing.
    ASSERT_GT(drawn, 0);

    // The run with battery saving comes first because it must leave the slots empty. The second
    // run then adds to nothing and its count is exact.
    DataManager::OptionsPlayerPrefs::BatterySaveEnabled(true);
    Run(Ended(state), true);
    EXPECT_EQ(propsUnder(), 0);
    DataManager::OptionsPlayerPrefs::BatterySaveEnabled(false);
    Run(Ended(state), true);
    EXPECT_EQ(propsUnder(), 4 * drawn);
    // The sum alone could also be reached by piling props into one corner, so one of the corners
    // is checked for having at most one.
    for (auto& column : panel.boardManager->buildingPropsMatrix)
        for (auto& props : column) EXPECT_LE(props->propTopSxSlotParent->childCount(), 1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
