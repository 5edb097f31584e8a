/*
 * Plays the authored tutorial from its first step to the outro, once in portrait and once in
 * landscape, through the real controls. Each round of the loop notes the current step, has the
 * harness play it and waits for the status to change. The statuses gathered on the way are then
 * compared with the chapters and steps of the loaded configuration, and the log and the save
 * folder are checked last.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "match/SelectionPlan.h"
#include "match/TutorialTexts.h"
#include "match/tests/TutorialHarness.h"
#include "platform/tests/TestSupport.h"

namespace MatchTest {
namespace {

using namespace InteractionFilters;
using ZEV::PublicAndInterfaces::CellIndex;

// The parameter is true for landscape.
struct Layouts : ::testing::TestWithParam<bool> {};

TEST_P(Layouts, TheWholeTutorialPlaysByTapsFromItsFirstStepToTheOutroAndSavesNothing) {
    platform::testing::DataFolder folder;
    TutorialHarness h(GetParam());
    ASSERT_TRUE(h.tutorial);
    const TutorialConfiguration& config = *h.tutorial->Config();
    const auto& chapters = config.GetTutorial(Tutorials::MAIN)->tutorials;
    // Begins with the opening status, since the loop only adds the status reached after each step.
    std::vector<TutorialStatus> seen{h.Status()};
    int forcedChecked = 0;
    // The guard ends the loop if the outro is never reached; the assertion after it then reports
    // that.
    for (int guard = 0; guard < 100 && h.tutorial->GetCurrentStep()->type != TutorialStepType::Outro;
         ++guard) {
        const TutorialStatus before = h.Status();
        const TutorialStep step = *h.tutorial->GetCurrentStep();
        if (before == TutorialStatus{Tutorials::MAIN, 1, 1}) {
            // A text that points at a place has its landscape wording.
            ASSERT_TRUE(h.tutorial->currentTextBox);
            EXPECT_EQ(h.tutorial->currentTextBox->description->text(),
                      GetParam() ? "Tap the first die in the tray on the right: a straight highway."
                                 : "Tap the first die below the board: a straight highway.");
        }
        SCOPED_TRACE("chapter " + std::to_string(before.currentChapter) + " step " +
                     std::to_string(before.currentStep));
        // The rulebook's cell index is one higher than the step's board index on both axes, so (1,
        // 0) means cell (2, 1).
        if (step.needCustomRotation) {
            // The input side's dry run of the same placement keeps the orientation that joins the exit.
            const CellIndex cell(step.mainBoardIndex.x + 1, step.mainBoardIndex.y + 1);
            ZEV::CauseManagement::ConsequenceList out;
            ZEVSimulator& simulator = *h.bridge->rulebook->Simulator();
            // Has to run before PlayStep: it needs the die clicked in an earlier step and a board
            // on which the cell is not yet filled.
            ASSERT_TRUE(SelectionPlan::DryRun(
                simulator, h.bridge->rulebook->matchState,
                SelectionPlan::PlaceBatch(h.controls->lastClicked, cell, h.bridge->rulebook->matchState, {}),
                out));
            // The dry run's own choice must differ from the step's rotation. If they agreed, the
            // check after the move would pass even with the rotation ignored.
            EXPECT_NE(simulator.SimulatorRulebook().matchState.board.GetCell(cell)->CurrentOrientation(),
                      step.finalRotation);
        }
        PlayStep(h);
        ASSERT_TRUE(h.Until([&] { return !(h.Status() == before); })) << "the step did not advance";
        if (step.needCustomRotation) {
            // The face drawn takes the step's orientation, not the one the dry run found best.
            const CellIndex cell(step.mainBoardIndex.x + 1, step.mainBoardIndex.y + 1);
            EXPECT_EQ(h.bridge->rulebook->matchState.board.GetCell(cell)->CurrentOrientation(),
                      step.finalRotation);
            ++forcedChecked;
        }
        seen.push_back(h.Status());
    }
    ASSERT_EQ(h.tutorial->GetCurrentStep()->type, TutorialStepType::Outro);
    // Makes sure the rotation checks above really ran, and for one step only.
    EXPECT_EQ(forcedChecked, 1);
    // Every step of every chapter, in order.
    size_t i = 0;
    for (const auto& [c, chapter] : chapters)
        for (const auto& [s, unused] : chapter.steps) {
            // Fatal, because the next lines index `seen`.
            ASSERT_LT(i, seen.size());
            EXPECT_EQ(seen[i].currentChapter, c);
            EXPECT_EQ(seen[i].currentStep, s);
            ++i;
        }
    // Together with the loop above, this rules out skipped, repeated and surplus steps.
    EXPECT_EQ(i, seen.size());
    ASSERT_TRUE(h.Until(
        [&] { return h.tutorial->currentTextBox && Usable(h.tutorial->currentTextBox->button.Get()); }));
    EXPECT_TRUE(h.tutorial->customOutro->activeSelf()) << "the outro's menu and replay buttons";
    // A turn was played and passed, yet nothing was written.
    EXPECT_GE(h.bridge->rulebook->matchState.TurnIndex(), 1);
    // The message is only built when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(h.errors.empty()) << h.errors.front();
    // The keys the tapped controls sent, each matching its step.
    EXPECT_TRUE(h.Logged("#TUTORIAL# GET PROGRESS MESSAGE NORMALDICES_0 NORMALDICES_0"));
    EXPECT_TRUE(h.Logged("#TUTORIAL# GET PROGRESS MESSAGE SPECIALDICES_0 SPECIALDICES_0"));
    EXPECT_TRUE(h.Logged("#TUTORIAL# GET PROGRESS MESSAGE BOARD_1_0 "));
    // A missing folder and an empty one both count as nothing saved.
    const auto saves = std::filesystem::path(getenv("JUNCTION_DATA_DIR")) / "SaveFiles";
    EXPECT_TRUE(!std::filesystem::exists(saves) || std::filesystem::is_empty(saves));
}

INSTANTIATE_TEST_SUITE_P(Tutorial, Layouts, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace MatchTest
