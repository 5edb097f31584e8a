#include <gtest/gtest.h>

#include "engine/tests/rules/GoldenMatch.h"
#include "match/tests/GameplayHarness.h"
#include "platform/ui/Text.h"

namespace MatchTest {
namespace {

// The engine's golden match on the gameplay scene itself, each cause made by the taps and drags a player
// would use at 60 frames a second: every one is accepted, the display logs the frozen consequences and the
// match ends on the frozen score. Both layouts, so no control lies over another that the match needs.
class GoldenOnScene : public ::testing::TestWithParam<bool> {
protected:
    platform::testing::DataFolder data;
};

TEST_P(GoldenOnScene, TheGoldenMatchPlayedByTapsKeepsItsLogAndScore) {
    const EngineTest::GoldenMatchRun golden = EngineTest::PlayGoldenMatch();
    GameplayHarness h(SceneGame(MatchType::CustomGame, golden.config),
                      {.landscape = GetParam(), .speedMode = false, .skipDice = false});
    ASSERT_EQ(h.graphic->isLandscape, GetParam());
    h.Start();
    const size_t logStart = h.log.size();
    auto& c = *h.controls;
    const auto& saved = DataManager::Instance().saveList;
    // A control the player can see and that takes input; the expansion dice may need their drawer opened.
    const auto tap = [&](const ZEVInteractionManager::ButtonRef& button, const std::string& what) {
        ASSERT_TRUE(button) << what;
        if (!button->gameObject().activeInHierarchy() && c.openButton &&
            c.openButton->gameObject().activeInHierarchy()) {
            h.Tap(c.openButton->gameObject());
            h.Step(30);
        }
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << what;
        ASSERT_TRUE(button->interactable()) << what;
        h.Tap(button->gameObject());
    };
    const auto cell = [&](const GeneralCause& cause) {
        const auto& at = static_cast<const GeneralCauseWithIndexes&>(cause).cellIndexes.front();
        tap(c.boardButtons[at.x - 1][at.y - 1], "cell " + at.ToCompactString());
    };
    for (const auto& cause : golden.causes) {
        SCOPED_TRACE(cause->ToString());
        const size_t before = saved.size();
        const auto index = static_cast<size_t>(cause->parameters.front());
        switch (cause->causeId) {
            case CauseId::PlaceTile:
                tap(c.normalDiceButton[index], "route die");
                cell(*cause);
                break;
            case CauseId::PlaceSpecialTile:
            case CauseId::PlaceUniversity:
                tap(c.specialDiceButton[index], "special die");
                cell(*cause);
                break;
            case CauseId::PlaceExpansionTile:
                tap(c.expansionDiceButton[index], "expansion die");
                cell(*cause);
                break;
            case CauseId::PlaceFactoryDuplicated:
                tap(c.factoryDiceButton, "factory button");
                ASSERT_TRUE(c.isFactoryModeActive);
                tap(c.factoryDiceButtons[index], "factory copy");
                cell(*cause);
                break;
            case CauseId::AcceptExpansionMalus:
                for (size_t i = 0; i < h.State().dices.expansionDiceList.size(); ++i)
                    if (h.State().dices.expansionDiceList[i].CurrentFace().FaceType() ==
                        FaceType::Desert_Arid) {
                        tap(c.expansionDiceButton[i], "arid die");
                        break;
                    }
                ASSERT_TRUE(c.preTurnButton->gameObject().activeInHierarchy());
                h.Drag(c.preTurnButton->gameObject(), 0.95f);
                break;
            case CauseId::PassTurn:
                ASSERT_TRUE(c.passTurnButton->gameObject().activeInHierarchy());
                h.Drag(c.passTurnButton->gameObject(), 0.95f);
                break;
            default:
                FAIL() << "no taps for it";
        }
        // A drag's confirmation fills its track before the cause goes.
        for (int frame = 0; frame < 600 && saved.size() == before; ++frame) h.Step();
        ASSERT_EQ(saved.size(), before + 1) << "last clicked " << c.lastClicked.ToCompactString();
        EXPECT_EQ(saved.back()->ToString(), cause->ToString());
        h.Settle();
    }
    EXPECT_TRUE(AutoPlayer::Over(*h.bridge->rulebook));
    std::vector<std::string> shown;
    const std::string prefix = "#CONSEQUENCE# PROCESS CONSEQUENCE ";
    for (size_t i = logStart; i < h.log.size(); ++i)
        if (h.log[i].rfind(prefix, 0) == 0) shown.push_back(h.log[i].substr(prefix.size()));
    EXPECT_EQ(shown, golden.log);
    EXPECT_EQ(h.State().player.PlayerScoreRef().TotalScore(), EngineTest::kGoldenScore);
    EXPECT_EQ(h.State().player.PlayerScoreRef().ErrorScore(), EngineTest::kGoldenErrors);
    // On through the count-up to the result screens, with the final score: the result popup over the share
    // card in portrait, the card alone in landscape.
    const std::string side = GetParam() ? "Landscape/" : "Portrait/";
    const auto text = [&](const std::string& path) {
        const platform::GameObject* node = h.Node(side + path);
        const auto* label = node ? node->GetComponent<platform::Text>() : nullptr;
        return label ? label->text() : "<none>";
    };
    ZEVGraphicShareManager* share =
        GetParam() ? h.graphic->landscapeShareManager.Get() : h.graphic->shareManager.Get();
    ASSERT_TRUE(share);
    for (int frame = 0; frame < 3600 && !share->gameObject().activeInHierarchy(); ++frame) h.Step();
    ASSERT_TRUE(share->gameObject().activeInHierarchy());
    const std::string total = std::to_string(EngineTest::kGoldenScore + EngineTest::kGoldenErrors);
    EXPECT_EQ(text("Share/Card/Total/Value"), total);
    if (GetParam()) {
        EXPECT_FALSE(h.graphic->gameOverPopupManager);
    } else {
        ASSERT_TRUE(h.graphic->gameOverPopupManager);
        EXPECT_TRUE(h.graphic->gameOverPopupManager->gameObject().activeInHierarchy());
        EXPECT_EQ(text("ResultPopup/Panel/Total/Value"), total);
    }
    // The finished game's save goes, on the error channel as everywhere.
    EXPECT_EQ(h.errors, std::vector<std::string>{"Game Deleted"});
}

INSTANTIATE_TEST_SUITE_P(Layouts, GoldenOnScene, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace MatchTest
