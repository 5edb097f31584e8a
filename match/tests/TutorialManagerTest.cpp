/*
 * Tests what moves the tutorial on and what its text box shows. The first two tests put a manager
 * alone over a small configuration built in code and hand it consequences or keys directly,
 * without stepping a frame. The other two load the whole gameplay scene through the harness, set
 * the status one step short of the step they want, and let GoNextStep bring it up. The tutorial
 * flag is global, so both fixtures set it and clear it again.
 */
#include <gtest/gtest.h>

#include "match/TutorialTexts.h"
#include "match/tests/TutorialHarness.h"
#include "platform/Ref.h"
#include "platform/tests/TestSupport.h"

namespace MatchTest {
namespace {

using ZEV::CauseManagement::ConsequenceId;
using ZEV::CauseManagement::GeneralConsequence;
using ZEV::CauseManagement::InvalidType;

// Only the id matters to these tests; the other arguments are neutral fillers.
GeneralConsequence Of(ConsequenceId id) {
    return GeneralConsequence(0, id, {0}, InvalidType::None);
}

// A manager alone over a two-step chapter whose first step waits for the given consequences.
struct Lone {
    // The second step is there so that the first has somewhere to go: Step() reads 0 while the
    // conditions are unmet and 1 once they are met. The engine is a member, so it exists before
    // the body creates the manager's object.
    explicit Lone(std::vector<ConsequenceId> conditions) {
        platform::Debug::SetEchoToStderr(false);
        DataManager::Instance().isTutorialMode = true;
        auto config = std::make_shared<TutorialConfiguration>();
        auto& steps = config->tutorials[Tutorials::MAIN].tutorials[0].steps;
        steps[0].type = TutorialStepType::Interaction;
        steps[0].progressConditions = std::move(conditions);
        steps[1].type = TutorialStepType::Outro;
        manager = platform::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
        manager->config = config;
    }
    // The flag outlives the fixture, so it is cleared for the tests that run after it in the same
    // process.
    ~Lone() {
        DataManager::Instance().isTutorialMode = false;
        platform::Debug::SetEchoToStderr(true);
    }
    int32_t Step() const { return manager->currentStatus.currentStep; }

    platform::Engine engine;
    TutorialManager* manager = nullptr;
};

// The cases fix progress as a count of shown consequences found in the list, compared with the
// list's length. With TilePlaced and TurnPassed listed, showing TileRotated, TurnPassed,
// TileRotated counts 1 of 2 and stays. TilePlaced shown twice counts 2 and advances, though no
// turn was passed: which entries were matched is not asked.
TEST(TutorialProgress, EachListedConsequenceCountsOnceAndTheListsLengthIsNeeded) {
    const struct {
        std::vector<ConsequenceId> conditions;
        std::vector<ConsequenceId> shown;
        int32_t stepAfter;
    } cases[] = {
        {{ConsequenceId::TilePlaced}, {ConsequenceId::TileRotated}, 0},
        {{ConsequenceId::TilePlaced}, {ConsequenceId::TilePlaced}, 1},
        {{ConsequenceId::TilePlaced, ConsequenceId::TilePlaced}, {ConsequenceId::TilePlaced}, 0},
        {{ConsequenceId::TilePlaced, ConsequenceId::TilePlaced},
         {ConsequenceId::TilePlaced, ConsequenceId::TilePlaced},
         1},
        {{ConsequenceId::TilePlaced, ConsequenceId::TurnPassed},
         {ConsequenceId::TileRotated, ConsequenceId::TurnPassed, ConsequenceId::TileRotated},
         0},
        {{ConsequenceId::TilePlaced, ConsequenceId::TurnPassed},
         {ConsequenceId::TurnPassed, ConsequenceId::TilePlaced},
         1},
        {{ConsequenceId::TilePlaced, ConsequenceId::TurnPassed},
         {ConsequenceId::TilePlaced, ConsequenceId::TilePlaced},
         1},
    };
    for (const auto& c : cases) {
        // A new manager for each case, so that no count or status carries over from the one
        // before.
        Lone lone(c.conditions);
        for (ConsequenceId id : c.shown) lone.manager->CheckProgressConsequence(Of(id));
        EXPECT_EQ(lone.Step(), c.stepAfter)
            << c.conditions.size() << " conditions, " << c.shown.size() << " shown";
    }
}

TEST(TutorialProgress, AKeyAdvancesOnlyWhenItIsTheStepsAndOnlyInTheTutorial) {
    Lone lone({});
    lone.manager->config = [] {
        auto config = std::make_shared<TutorialConfiguration>();
        auto& steps = config->tutorials[Tutorials::MAIN].tutorials[0].steps;
        steps[0].progressKey = "BOARD_2_3";
        steps[1].progressKey = "NORMALDICES_1";
        // The empty third step gives the second one a successor. Without it, the last check could
        // pass merely because the tutorial had ended.
        steps[2] = {};
        return config;
    }();
    // The same numbers in the other order: the key must match exactly.
    lone.manager->GetProgressMessage("BOARD_3_2");
    EXPECT_EQ(lone.Step(), 0);
    lone.manager->GetProgressMessage("BOARD_2_3");
    EXPECT_EQ(lone.Step(), 1);
    // The key sent next is the right one for step 1, so only the cleared flag can hold the
    // tutorial back.
    DataManager::Instance().isTutorialMode = false;
    lone.manager->GetProgressMessage("NORMALDICES_1");
    EXPECT_EQ(lone.Step(), 1);
}

// Frames until the label shows its whole text.
int FramesToType(TutorialHarness& h, const platform::Text& label) {
    // Gives 0 when the text is already whole. A label that never finishes gives 600, which is far
    // above the limits the callers check, so it shows up as a failure and not as an endless loop.
    int frames = 0;
    while (label.maxVisibleCharacters < static_cast<int>(label.text().size()) && frames < 600) {
        h.Step();
        ++frames;
    }
    return frames;
}

TEST(TutorialBox, TheTitleIsTypedFirstAndANullTitleIsHiddenAndNotWaitedFor) {
    platform::testing::DataFolder folder;
    TutorialHarness h;
    // Speed mode doubles game time: 0.2 s of typing is 0.1 s of frames at 1/60.
    const int typing = static_cast<int>(TutorialTexts::kTypingSeconds / 2 / TutorialHarness::kFrame) + 1;
    TutorialTextBox* box = h.tutorial->currentTextBox.Get();
    ASSERT_TRUE(box && box->title && box->description && box->button);
    EXPECT_EQ(box->title->text(), "Welcome to Junction");
    EXPECT_FALSE(box->button->interactable()) << "the button waits for the texts";
    EXPECT_EQ(box->description->maxVisibleCharacters, 0);
    const int title = FramesToType(h, *box->title);
    // A tenth of a second is 6 frames, which makes `typing` 7, so the title may take 5 to 7
    // frames. The slack covers rounding and the frame in which typing begins or ends.
    EXPECT_LE(title, typing);
    EXPECT_GE(title, typing - 2);
    EXPECT_LT(box->description->maxVisibleCharacters, static_cast<int>(box->description->text().size()))
        << "the description starts once the title is in";
    FramesToType(h, *box->description);
    // One more frame lets the box react to the last character before the button is checked.
    h.Step();
    EXPECT_TRUE(box->button->interactable());

    // A step whose title is "null": no title, and its description starts at once.
    h.tutorial->currentStatus = {Tutorials::MAIN, 3, 0};
    // The status was put on step 0 of chapter 3, so an ordinary advance lands on step 1 and brings
    // up the box under test.
    h.tutorial->GoNextStep(false);
    ASSERT_EQ(h.Status(), (TutorialStatus{Tutorials::MAIN, 3, 1}));
    // The box is read again, because the pointer taken earlier belongs to the first step.
    box = h.tutorial->currentTextBox.Get();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->title->gameObject().activeSelf());
    // The text itself stays "null"; it is the title's inactive object that keeps it off the
    // screen.
    EXPECT_EQ(box->title->text(), "null");
    h.Step();
    // Characters after a single frame show that the description did not wait for the hidden title.
    EXPECT_GT(box->description->maxVisibleCharacters, 0);
    EXPECT_LE(FramesToType(h, *box->description), typing);
}

TEST(TutorialBox, TheOutrosReplayStartsTheTutorialAgainAndItsMenuButtonLeavesTutorialMode) {
    platform::testing::DataFolder folder;
    TutorialHarness h;
    h.tutorial->currentStatus = {Tutorials::MAIN, 8, 0};
    // Relies on the authored tutorial having its outro right after step 0 of chapter 8. The
    // assertion below stops the test if the chapters are rearranged.
    h.tutorial->GoNextStep(false);
    ASSERT_EQ(h.tutorial->GetCurrentStep()->type, TutorialStepType::Outro);
    ASSERT_TRUE(h.tutorial->customOutro->activeSelf());
    platform::GameObject* replay = h.tutorial->customOutro->FindChild("Buttons/Replay");
    ASSERT_TRUE(replay);
    // By handle, not address: the reloaded manager may be allocated where the old one stood.
    const platform::Ref<TutorialManager> first(h.tutorial);
    h.Tap(*replay);
    // Three things must hold: the old manager is gone, a new one exists, and the new one has its
    // bridge. Testing only for a manager would be satisfied by the old one before the reload.
    ASSERT_TRUE(h.Until([&] {
        auto* manager = platform::Object::FindObjectOfType<TutorialManager>(true);
        return !first.Get() && manager && manager->bridge;
    }));
    // From here `h.tutorial` is stale, so the new manager is used instead.
    auto* again = platform::Object::FindObjectOfType<TutorialManager>(true);
    EXPECT_EQ(again->currentStatus, (TutorialStatus{Tutorials::MAIN, 0, 0}));
    EXPECT_TRUE(DataManager::Instance().isTutorialMode);

    again->GotoMenu();
    // Checked with no frame in between, so the call itself must clear the flag and the game, not
    // the scene change that follows.
    EXPECT_FALSE(DataManager::Instance().isTutorialMode);
    EXPECT_FALSE(DataManager::Instance().CurrentGame);
}

}  // namespace
}  // namespace MatchTest
