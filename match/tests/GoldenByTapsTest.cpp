/*
 * Turns each cause of the engine's golden match into gestures on the InputRig and requires that
 * exactly this cause be accepted before the next is made. The order cannot change, because each
 * gesture relies on the dice, board and controls left by the causes before it. What the display
 * applied after the start is then compared with the golden log, and the final state with the
 * golden scores.
 */
#include <gtest/gtest.h>

#include "engine/tests/rules/GoldenMatch.h"
#include "match/tests/InputTestSupport.h"

namespace MatchTest {
namespace {

// The engine's golden match, each of its causes made by the taps and drags a player would use, at 60 frames
// a second: the display is handed the frozen consequence log and the match ends on the frozen score.
TEST(GoldenByTaps, TheGoldenMatchPlayedByTapsKeepsItsLogAndScore) {
    const EngineTest::GoldenMatchRun golden = EngineTest::PlayGoldenMatch();
    InputRig rig(NewGame(MatchType::CustomGame, golden.config));
    rig.session->display->seconds = 0.05f;
    rig.Begin();
    // Begin has already shown the start consequences; the comparison at the end skips them by
    // starting from this count.
    const size_t startShown = rig.session->display->applied.size();
    auto& c = rig.Controls();
    const auto tapped = [&](const ZEVInteractionManager::ButtonRef& die, const GeneralCause& cause) {
        // The cast holds only for causes that name a cell, so pass and malus causes must not come
        // through here. The die goes first, since the cell tap places whatever is selected.
        const auto& cell = static_cast<const GeneralCauseWithIndexes&>(cause).cellIndexes.front();
        rig.Tap(die);
        rig.TapCell(cell);
    };
    for (const auto& cause : golden.causes) {
        const size_t before = rig.Accepted().size();
        const auto index = static_cast<size_t>(cause->parameters.front());
        switch (cause->causeId) {
            case CauseId::PlaceTile:
                tapped(c.normalDiceButton[index], *cause);
                break;
            case CauseId::PlaceSpecialTile:
            case CauseId::PlaceUniversity:
                tapped(c.specialDiceButton[index], *cause);
                break;
            case CauseId::PlaceExpansionTile:
                tapped(c.expansionDiceButton[index], *cause);
                break;
            case CauseId::PlaceFactoryDuplicated:
                rig.Tap(c.factoryDiceButton);
                EXPECT_TRUE(c.isFactoryModeActive);
                tapped(c.factoryDiceButtons[index], *cause);
                break;
            case CauseId::AcceptExpansionMalus:
                // Only the first arid die is tapped, to select it before the drag; this break
                // leaves the loop, not the switch.
                for (size_t i = 0; i < rig.State().dices.expansionDiceList.size(); ++i)
                    if (rig.State().dices.expansionDiceList[i].CurrentFace().FaceType() ==
                        FaceType::Desert_Arid) {
                        rig.Tap(c.expansionDiceButton[i]);
                        break;
                    }
                rig.Drag(c.preTurnButton, 0.95f);
                break;
            case CauseId::PassTurn:
                rig.Drag(c.passTurnButton, 0.95f);
                break;
            default:
                FAIL() << "no taps for " << cause->ToString();
        }
        // A drag is confirmed some frames after its release, so frames run until the list grows,
        // for at most 5 seconds. Settling before the count also catches a second cause sent by the
        // same gesture.
        rig.Until([&] { return rig.Accepted().size() > before; });
        rig.Settle();
        ASSERT_EQ(rig.Accepted().size(), before + 1) << cause->ToString();
        EXPECT_EQ(rig.Accepted().back()->ToString(), cause->ToString());
    }
    std::vector<std::string> shown;
    for (size_t i = startShown; i < rig.session->display->applied.size(); ++i)
        shown.push_back(rig.session->display->applied[i]->ToString());
    EXPECT_EQ(shown, golden.log);
    EXPECT_EQ(rig.State().player.PlayerScoreRef().TotalScore(), EngineTest::kGoldenScore);
    EXPECT_EQ(rig.State().player.PlayerScoreRef().ErrorScore(), EngineTest::kGoldenErrors);
    EXPECT_TRUE(AutoPlayer::Over(*rig.session->bridge->rulebook));
}

}  // namespace
}  // namespace MatchTest
