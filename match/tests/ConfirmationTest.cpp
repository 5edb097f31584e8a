/*
 * Drives the pass, reset and pre-turn sliders by simulated touch and checks both ways of
 * confirming: a tap half-confirms and fills the slider until a plain button takes its place, while
 * a long enough drag sends the cause by itself. The fixture begins a match and places tiles until
 * passing is possible. Each test then taps or drags through the rig, steps frames until a
 * condition holds, and compares the controls with the causes the game accepted. The last test
 * builds its own desert match, because it needs the pre-turn choice.
 */
#include <gtest/gtest.h>

#include "app/LocalizationManager.h"
#include "engine/ZEVCauseManager.h"
#include "match/tests/InputTestSupport.h"

namespace MatchTest {
namespace {

std::string Localized(const char* key) {
    return LocalizationManager::LocalizedString(key);
}

// x runs outermost, so the list reads (1,1), (1,2) and so on to (7,7). The highlight check
// compares whole lists, so order counts there as well as content.
std::vector<CellIndex> EmptyCells(const ZEVMatchState& s) {
    std::vector<CellIndex> cells;
    for (int32_t x = 1; x <= 7; ++x)
        for (int32_t y = 1; y <= 7; ++y)
            if (s.board.IsCellEmpty({x, y})) cells.emplace_back(x, y);
    return cells;
}

// Each entry is dereferenced without a null check, so the list must hold no empty pointers.
size_t Count(const GameText::CauseList& causes, CauseId id) {
    return static_cast<size_t>(
        std::count_if(causes.begin(), causes.end(), [id](const auto& c) { return c->causeId == id; }));
}

class Confirmation : public ::testing::Test {
protected:
    Confirmation() : rig(NewGame(MatchType::CustomGame, BaseConfig(11))), c(rig.Controls()) {
        rig.Begin();
        // The tiles placed here also give the reset test something to take back.
        rig.PlaceUntilPassIsPossible();
    }
    bool Shown(const ZEVInteractionManager::SliderRef& slider) const {
        return slider->gameObject().activeSelf();
    }
    bool Shown(const ZEVInteractionManager::ButtonRef& button) const {
        return button->gameObject().activeSelf();
    }

    // Must stay declared before c, which is initialised from rig.Controls(); members are built in
    // declaration order.
    InputRig rig;
    ZEVInteractionManager& c;
};

TEST_F(Confirmation, ATapHalfConfirmsAndThePlainButtonPasses) {
    ASSERT_TRUE(Shown(c.passTurnButton));
    // Selects a die first, so that the slider tap has a selection to clear.
    rig.Tap(c.normalDiceButton[0]);
    rig.TapHandle(c.passTurnButton);
    EXPECT_EQ(c.lastClicked, SelectionPlan::kNoSelection) << "a tap on the slider deselects first";
    EXPECT_TRUE(c.preConfirmed && c.passTurnButton->preConfirmed);
    EXPECT_FALSE(Shown(c.resetTurnButton));
    EXPECT_EQ(rig.session->display->highlights.back(), EmptyCells(rig.State()))
        << "every empty cell is marked";
    // The plain button appears only when the fill has ended, so the animation is run out before
    // the button and labels are read. Three frames of slack cover the frame-by-frame stepping.
    const double took = rig.Until([&] { return !c.passTurnButton->animating; });
    EXPECT_NEAR(took, 0.33, 3 * InputRig::kFrame);
    EXPECT_TRUE(Shown(c.passTurnButton2));
    EXPECT_EQ(c.confirmText->text(), Localized("PASS_TURN"));
    EXPECT_FALSE(c.confirmArrow->activeSelf());
    // Input on the half-confirmed slider is ignored.
    rig.Drag(c.passTurnButton, 0.9f);
    EXPECT_EQ(Count(rig.Accepted(), CauseId::PassTurn), 0u);

    rig.Tap(c.passTurnButton2);
    EXPECT_EQ(Count(rig.Accepted(), CauseId::PassTurn), 1u);
    EXPECT_EQ(rig.Accepted().back()->ToString(), "CauseId = PassTurn PlayerId = 0 Parameters[0] = 0");
    EXPECT_FALSE(c.preConfirmed || c.passTurnButton->preConfirmed);
    EXPECT_FALSE(Shown(c.passTurnButton));
    // The slider is gone as soon as the plain button is tapped, but the turn index and the plain
    // button are checked only once the game has settled.
    rig.Settle();
    EXPECT_EQ(rig.State().TurnIndex(), 1);
    EXPECT_FALSE(Shown(c.passTurnButton2));
}

TEST_F(Confirmation, ADragBeyondEightyPercentPassesOnceAndThePlainButtonNeverShows) {
    rig.Drag(c.passTurnButton, 0.9f);
    EXPECT_TRUE(c.passTurnButton->animating);
    // The pass is not sent at the release: the slider first runs from 0.9 to its end, and that
    // last tenth of the track takes about 0.1 s.
    const double took = rig.Until([&] { return Count(rig.Accepted(), CauseId::PassTurn) > 0; });
    EXPECT_NEAR(took, 0.1, 3 * InputRig::kFrame);
    EXPECT_EQ(Count(rig.Accepted(), CauseId::PassTurn), 1u);
    EXPECT_FALSE(Shown(c.passTurnButton));
    // The half confirmation's fill was stopped with the pass: its plain button stays hidden.
    bool everShown = false;
    // Looks at every frame and not just the last one, so a button that flashed up briefly would
    // also be caught.
    for (int i = 0; i < 90; ++i) {
        rig.session->Frames(1, InputRig::kFrame);
        everShown = everShown || Shown(c.passTurnButton2);
    }
    EXPECT_FALSE(everShown);
    rig.Settle();
    EXPECT_EQ(Count(rig.Accepted(), CauseId::PassTurn), 1u);
}

TEST_F(Confirmation, TheLabelsFollowADragAndAnEarlyReleaseFallsBack) {
    ASSERT_TRUE(Shown(c.resetTurnButton));
    // The false keeps the finger down, so the labels can be read in mid-drag; the touch ends only
    // at the Release below.
    rig.Drag(c.passTurnButton, 0.85f, false);
    EXPECT_EQ(c.confirmText->text(), Localized("PASS_TURN"));
    EXPECT_FALSE(c.confirmArrow->activeSelf());
    EXPECT_FALSE(Shown(c.resetTurnButton)) << "the reset slider makes room for the pass";
    // Half the track is back under the threshold, so the labels must revert while the finger is
    // still down.
    const platform::Vector2 half = InputRig::AlongTrack(c.passTurnButton, 0.5f);
    platform::Input::SimulateMove(half);
    rig.session->Frames(1, InputRig::kFrame);
    EXPECT_EQ(c.confirmText->text(), Localized("POPUP_BTN_CONFIRM"));
    EXPECT_TRUE(c.confirmArrow->activeSelf());
    rig.Release(half);
    EXPECT_TRUE(c.passTurnButton->animating);
    // Running back from 0.5 to 0 takes 0.5 s, the same pace as the 0.1 s for the last tenth in the
    // test above.
    const double took = rig.Until([&] { return !c.passTurnButton->animating; });
    EXPECT_NEAR(took, 0.5, 3 * InputRig::kFrame);
    EXPECT_EQ(c.passTurnButton->value(), 0);
    EXPECT_TRUE(Shown(c.resetTurnButton)) << "the fall-back's cancel shows the reset slider again";
    EXPECT_EQ(Count(rig.Accepted(), CauseId::PassTurn), 0u);
}

TEST_F(Confirmation, DraggingTheResetSliderPastOnePercentHidesThePassSlider) {
    // Five percent is enough to hide the other slider but far too little to confirm, so the
    // release lets this one fall back.
    rig.Drag(c.resetTurnButton, 0.05f, false);
    EXPECT_FALSE(Shown(c.passTurnButton));
    rig.Release(InputRig::AlongTrack(c.resetTurnButton, 0.05f));
    rig.Until([&] { return !c.resetTurnButton->animating; });
    EXPECT_TRUE(Shown(c.passTurnButton)) << "the pass is possible, so its slider comes back";

    // A reset confirmed by a drag takes the turn's tiles back.
    rig.Drag(c.resetTurnButton, 0.95f);
    rig.Until([&] { return Count(rig.Accepted(), CauseId::ResetTurn) > 0; });
    EXPECT_EQ(Count(rig.Accepted(), CauseId::ResetTurn), 1u);
    EXPECT_FALSE(Shown(c.resetTurnButton));
    rig.Settle();
    // 49 is the full 7 by 7 board, so no placed tile survived the reset.
    EXPECT_EQ(EmptyCells(rig.State()).size(), 49u);
}

TEST_F(Confirmation, ATapOnTheBoardCancelsAHalfConfirmation) {
    rig.TapHandle(c.passTurnButton);
    rig.Until([&] { return !c.passTurnButton->animating; });
    ASSERT_TRUE(c.preConfirmed);
    // The cancelling tap lands on a die button. Both flags drop at once, but the slider still has
    // to run back, so its value and the label are read after the animation.
    rig.Tap(c.normalDiceButton[0]);
    EXPECT_FALSE(c.preConfirmed || c.passTurnButton->preConfirmed);
    rig.Until([&] { return !c.passTurnButton->animating; });
    EXPECT_EQ(c.passTurnButton->value(), 0);
    EXPECT_FALSE(Shown(c.passTurnButton2));
    EXPECT_EQ(c.confirmText->text(), Localized("POPUP_BTN_CONFIRM"));
}

// The desert's pre-turn choice with the malus on offer.
TEST(PreTurnConfirmation, NothingSelectedSendsNothingAndAnAridDieTakesTheMalus) {
    InputRig rig(NewGame(MatchType::CustomGame, BaseConfig(AridSeed(), Expansion::Desert)));
    rig.Begin();
    auto& c = rig.Controls();
    ZEVRules& rules = *rig.session->bridge->rulebook;
    // The dice flags are changed directly in the state, so the possible causes are worked out
    // again before the pass is played.
    for (auto& usable : rules.matchState.dices.baseDiceUsable) usable = false;
    rules.CauseManager().SetPossibleCauses(false);
    ASSERT_TRUE(rig.session->Play(Cause(CauseId::PassTurn, {0})));
    ASSERT_TRUE(ControlsPlan::IsPossible(rig.State(), CauseId::AcceptExpansionMalus));
    EXPECT_FALSE(c.preTurnButton->gameObject().activeSelf()) << "shown only for a selected die";

    const size_t before = rig.Accepted().size();
    // Called directly because the slider is hidden while no die is selected. The first call
    // half-confirms; the second finds nothing selected, sends nothing and puts the slider back.
    c.PreTurnConfirmed();
    EXPECT_TRUE(c.preTurnConfirmed);
    rig.Until([&] { return !c.preTurnButton->animating; });
    EXPECT_TRUE(c.preTurnButton2->gameObject().activeSelf());
    c.PreTurnConfirmed();
    EXPECT_EQ(rig.Accepted().size(), before);
    EXPECT_FALSE(c.preTurnConfirmed || c.preTurnButton->preConfirmed);
    EXPECT_EQ(c.preTurnButton->value(), 0);
    EXPECT_FALSE(c.preTurnButton->gameObject().activeSelf());

    // An arid expansion die selected: the slider shows, a drag accepts the malus.
    int32_t arid = -1;
    // If both dice are arid the later one is taken; if neither is, arid stays -1 and the assertion
    // below stops the test.
    for (size_t i = 0; i < rig.State().dices.expansionDiceList.size(); ++i)
        if (rig.State().dices.expansionDiceList[i].CurrentFace().FaceType() == FaceType::Desert_Arid)
            arid = static_cast<int32_t>(i);
    ASSERT_NE(arid, -1);
    rig.Tap(c.expansionDiceButton[static_cast<size_t>(arid)]);
    // A selected expansion die is recorded as a cell with x = -4 and the die's index as y.
    EXPECT_EQ(c.lastClicked, CellIndex(-4, arid));
    ASSERT_TRUE(c.preTurnButton->gameObject().activeSelf());
    rig.Drag(c.preTurnButton, 0.95f);
    rig.Until([&] { return rig.Accepted().size() > before; });
    ASSERT_EQ(rig.Accepted().size(), before + 1);
    EXPECT_EQ(rig.Accepted().back()->ToString(),
              "CauseId = AcceptExpansionMalus PlayerId = 0 Parameters[0] = 0");
}

}  // namespace
}  // namespace MatchTest
