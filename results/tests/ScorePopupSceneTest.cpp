/*
 * Starts matches in the full match screen and checks what the score breakdown popup then shows:
 * which sections are on, which daily rule rows sit in the slots, and what the texts and buttons
 * do. The tests choose a rules configuration, call Start, and after that read the popup's objects.
 * The controller records requests for the rules popup, so a button is judged by what it asked for.
 */
#include <gtest/gtest.h>

#include "match/tests/DisplayTestSupport.h"
#include "platform/PlayerPrefs.h"
#include "results/ScoreHud.h"
#include "results/ScorePopup.h"

namespace {

using namespace MatchTest;

class ScorePopupScene : public MatchScreenTest {
protected:
    ScorePopup& Popup() { return *dynamic_cast<ScorePopup*>(graphic->scorePopupManager.Get()); }
    int FilledSlots() {
        int filled = 0;
        // A slot counts when it is switched on and holds a row; the condition adds 1 or 0.
        for (auto& slot : Popup().specialRulesSlots) filled += slot->activeSelf() && slot->childCount() > 0;
        return filled;
    }
};

TEST_F(ScorePopupScene, ADailyChallengeListsOnlyTheRulesThatDiffer) {
    ZEVRulesConfig config = BaseConfig(8, Expansion::None);
    config.gameType = ZEV::Rules::GameType::DailyChallenge;
    config.turnCount = 6;
    Start(config, MatchType::DailyChallenge);
    ScorePopup& popup = Popup();
    EXPECT_TRUE(popup.dailyChallengeParent->activeSelf());
    EXPECT_FALSE(popup.regularDiceParent->activeSelf());
    ASSERT_EQ(FilledSlots(), 1);
    GameObject* turns = popup.specialRulesSlots[0]->GetChild(0);
    EXPECT_EQ(turns->FindChild("Text")->GetComponent<platform::Text>()->text(), "6");
    EXPECT_TRUE(popup.customBaseDicesTexts[3]->text().starts_with("<sprite name=\""));
    EXPECT_EQ(errors, std::vector<std::string>{});
    popup.infoButton->onClick.Invoke();
    // The daily button asks for the rules popup with true; the button of a regular match, tested
    // further down, passes false.
    EXPECT_EQ(controller.rulesPopups, std::vector<bool>{true});
}

TEST_F(ScorePopupScene, ChangedMultipliersAddTheirRowsWithTheirMarks) {
    ZEVRulesConfig config = BaseConfig(8, Expansion::None);
    config.gameType = ZEV::Rules::GameType::DailyChallenge;
    config.useCustomBaseDices = true;
    config.errorScoreMultiplier = 0;
    config.villagesScoreMultiplier = 2;
    Start(config, MatchType::DailyChallenge);
    // Three changed settings fill four slots, with villages third and errors fourth. The mark
    // follows the multiplier: 2 lights Positive and 0 lights Zero.
    ASSERT_EQ(FilledSlots(), 4);
    GameObject* villages = Popup().specialRulesSlots[2]->GetChild(0);
    EXPECT_TRUE(villages->FindChild("Marks/Positive")->activeSelf());
    EXPECT_FALSE(villages->FindChild("Marks/Zero")->activeSelf());
    GameObject* errorsRow = Popup().specialRulesSlots[3]->GetChild(0);
    EXPECT_TRUE(errorsRow->FindChild("Marks/Zero")->activeSelf());
}

TEST_F(ScorePopupScene, ARegularMatchShowsItsDiceAndTheRulesButtonOnlyWithAnExpansion) {
    for (auto [expansion, shown] : {std::pair{Expansion::Classic, false}, {Expansion::Desert, true}}) {
        Start(BaseConfig(9, expansion));
        ScorePopup& popup = Popup();
        EXPECT_TRUE(popup.regularDiceParent->activeSelf());
        EXPECT_FALSE(popup.dailyChallengeParent->activeSelf());
        EXPECT_EQ(popup.nonDailyInfoButtonParent->activeSelf(), shown) << static_cast<int>(expansion);
        EXPECT_EQ(popup.expansionParent->activeSelf(), shown);
        // Cleared so that the comparison sees this click alone. Invoke raises the click on the
        // button itself, so it also works in the Classic pass, where the button's parent is
        // hidden.
        controller.rulesPopups.clear();
        popup.nonDailyInfoButton->onClick.Invoke();
        EXPECT_EQ(controller.rulesPopups, std::vector<bool>{false});
    }
}

TEST_F(ScorePopupScene, TheBoardsErrorMarksSplitTheErrorLine) {
    Show(Start(BaseConfig(10, Expansion::None)));
    PlaceRouteDice();
    const auto& score = controller.rules->matchState.player.playerScore;
    ScorePopup& popup = Popup();
    const int permanent = graphic->boardManager->permanentErrors();
    EXPECT_EQ(popup.errorsTotalText->text(), std::to_string(score.ErrorScore()));
    EXPECT_EQ(popup.permanentErrorsScoreText->text(), std::to_string(permanent));
    EXPECT_EQ(popup.normalErrorsText->text(), std::to_string(score.ErrorScore() - permanent));
    // With no errors on the board the three texts could agree at zero, so this makes sure there
    // was something to split.
    EXPECT_LT(score.ErrorScore(), 0);
}

TEST_F(ScorePopupScene, InTheTutorialThePopupNeitherScrollsNorClosesOnTheDimmerAndTheLineStartsPlain) {
    // The stored preference asks for the detailed line, so the plain one seen below comes from the
    // tutorial flag.
    platform::PlayerPrefs::SetInt(ScoreHudPlan::kProviewKey, 1);
    DataManager::Instance().isTutorialMode = true;
    Start(BaseConfig(10, Expansion::None));
    ScorePopup& popup = Popup();
    auto* hud = dynamic_cast<ScoreHud*>(graphic->scoreManager.Get());
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->baseParent->gameObject().activeSelf());
    EXPECT_FALSE(hud->proviewParent->gameObject().activeSelf());
    popup.Open();
    EXPECT_FALSE(popup.scrollRect->enabled());
    EXPECT_FALSE(popup.buttonProViewParent->activeSelf());
    ui_probe::TapCorner(engine, popup.velinaButton->gameObject());
    EXPECT_TRUE(popup.gameObject().activeSelf());
    // Both values outlive this test, so they are put back for the part outside the tutorial and
    // for later tests.
    DataManager::Instance().isTutorialMode = false;
    platform::PlayerPrefs::SetInt(ScoreHudPlan::kProviewKey, 0);

    // Outside it, the dimmer closes the popup, once bound however often the popup is set up.
    Start(BaseConfig(10, Expansion::None));
    Start(BaseConfig(10, Expansion::None));
    popup.Open();
    // Start has now run three times on the same popup, the tutorial's included; adding a listener
    // on every run would give 3 here.
    EXPECT_EQ(popup.velinaButton->onClick.listenerCount(), 1u);
    ui_probe::TapCorner(engine, popup.velinaButton->gameObject());
    EXPECT_FALSE(popup.gameObject().activeSelf());
}

}  // namespace
