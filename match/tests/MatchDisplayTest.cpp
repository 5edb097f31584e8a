/*
 * Plays matches on the match rules inside a test scene and checks what the screen shows, in which
 * order and after how many seconds. Start opens a match and returns its first consequence; later
 * ones come from causes given to Do, or are built by hand around a snapshot of the rules. Show and
 * ShowAll run the display routine of those consequences, which leaves its steps, texts and
 * animator triggers in the journal. Steps, FrameOf, SecondsBetween and Journaled then read that
 * journal. Tests therefore clear the journal between set-up and the part they measure, and set
 * preferences such as dice skipping before the display they should affect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ZEVAchievementManager.h"
#include "match/MatchSequencePlan.h"
#include "match/tests/DisplayTestSupport.h"
#include "platform/ui/Text.h"
#include "view/dice/ZEVGraphicDie3D.h"

namespace MatchTest {
namespace {

using MatchPlan::Op;

std::string TextAt(GameObject* node) {
    auto* label = node ? node->GetComponent<platform::Text>() : nullptr;
    return label ? label->text() : "<none>";
}

// Adds nothing to the fixture but the suite's name; its default form is the portrait scene, which
// the first test confirms. The landscape form is the separate fixture near the end.
class MatchDisplay : public MatchScreenTest {};

TEST_F(MatchDisplay, TheSceneSetsUpTheScreenForTheMatch) {
    ASSERT_TRUE(graphic);
    Start(BaseConfig(7, Expansion::Wood));
    EXPECT_TRUE(graphic->initDone);
    EXPECT_FALSE(graphic->isLandscape);
    EXPECT_EQ(graphic->currentDiceManager, graphic->portraitDiceManager);
    ASSERT_TRUE(graphic->boardManager);
    EXPECT_TRUE(graphic->boardManager->gameObject().name().starts_with("BoardWood"));
    EXPECT_EQ(graphic->bgAcquerelloImage->sprite, "BgAcquerelloWOO");
    // One background per parent, the banner's train and bridge in the forest's colour.
    EXPECT_TRUE(Node("Portrait/Bg/WoodBg(Clone)") || Node("Portrait/Bg")->childCount() == 1);
    EXPECT_EQ(Node("Portrait/Hud/Band/BgTop")->childCount(), 1);
    auto* banner = graphic->turnTransitionManager.Get();
    ASSERT_TRUE(banner);
    ASSERT_EQ(banner->trainSlot->childCount(), 1);
    EXPECT_EQ(banner->trainSlot->GetChild(0)->GetComponent<platform::Image>()->sprite, "Match/TrainGreen");
    EXPECT_EQ(banner->bridgeSlot->GetChild(0)->GetComponent<platform::Image>()->sprite, "Match/BridgeGreen");
    // Turn markers for the match's turns; goals shown outside the classic variant.
    const auto& markers = graphic->scoreManager->turnParents;
    // The number of turns is taken from the rules, not written here, so the marker and counter
    // checks hold for whatever length this configuration gives. The scene may own more markers
    // than the match has turns: with seven turns, markers 0 to 6 must be active and any further
    // ones hidden.
    const int turns = controller.rules->matchState.MaxTurnIndex();
    for (size_t i = 0; i < markers.size(); ++i)
        EXPECT_EQ(markers[i]->gameObject().activeSelf(), static_cast<int>(i) < turns) << i;
    EXPECT_TRUE(graphic->classicOnlyDeactivate->activeSelf());
    // The counter is one-based although the turn index starts at zero, so a fresh match reads "1/"
    // and not "0/".
    EXPECT_EQ(TextAt(Node("Portrait/Hud/Counter")), "1/" + std::to_string(turns));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(MatchDisplay, TheClassicVariantHidesTheGoals) {
    Start(BaseConfig(7, Expansion::Classic));
    EXPECT_FALSE(graphic->classicOnlyDeactivate->activeSelf());
    EXPECT_EQ(graphic->bgAcquerelloImage->sprite, "BgAcquerelloBAS");
}

// Times the whole opening: the routine's length is the number of frames Show needed times the
// frame length, and the journal then splits that total into its phases. The routine ends when the
// tray is handed over; the banner outlives it and is checked separately at the end.
TEST_F(MatchDisplay, TheStartRollsFliesAndHandsOverInAboutFiveAndAHalfSeconds) {
    const auto start = Start(BaseConfig(7, Expansion::None));
    ASSERT_TRUE(start);
    EXPECT_FALSE(BannerShown());
    const int frames = Show(start);
    // Roll 3.5, the start's 0.5, flight 0.75 (to the frame past it), landing 0.25, tray 0.4.
    EXPECT_NEAR(frames * kFrame, 5.4, 0.05);
    // Exactly one rebind and one enable: the player gets the controls once, at the end of the
    // opening, and not again while the banner lingers.
    EXPECT_EQ(controller.controls.rebinds, 1);
    EXPECT_EQ(controller.controls.enables, 1);
    EXPECT_NEAR(SecondsBetween("banner BannerRoll", "banner TrayShow"), 3.5, 0.02);
    EXPECT_NEAR(SecondsBetween("banner TrayShow", "banner BannerOk"), 0.5, 0.02);
    // Flight 0.75 plus landing 0.25. The tolerance is wider than for the neighbouring phases
    // because the flight runs on to the frame past its end.
    EXPECT_NEAR(SecondsBetween("banner BannerFlight", "banner TraySwitchNext"), 1.0, 0.04);
    EXPECT_NEAR(SecondsBetween("banner TraySwitchNext", "controls UpdateInteractions"), 0.4, 0.02);
    EXPECT_TRUE(Journaled("text", "Text: Round 1"));
    // The landed dice show their rolled faces, and the tray holds the turn's four boxes.
    auto* banner = graphic->turnTransitionManager.Get();
    // The dice are compared with the live state, not with the snapshot. That works because no
    // cause has been applied since the start, so both still describe the same roll.
    const auto& dice = controller.rules->matchState.dices.diceList;
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(banner->baseInstantiatedDices[i]);
        EXPECT_EQ(banner->baseInstantiatedDices[i]->shownFace(), static_cast<int>(dice[i].State()));
        EXPECT_TRUE(graphic->currentDiceManager->baseDiceGos[i]);
    }
    // The banner stays up 2 s more, then its slots go back and it hides.
    EXPECT_TRUE(BannerShown());
    EXPECT_TRUE(banner->resetPending());
    // 1.9 and then 0.15 more put the two checks at 1.9 s and 2.05 s, just before and just after
    // the 2 s limit, so a reset that comes too early fails as well as one that comes too late.
    Skip(1.9);
    EXPECT_TRUE(BannerShown());
    Skip(0.15);
    EXPECT_FALSE(BannerShown());
    EXPECT_NEAR(SecondsBetween("done GameStarted", "banner ResetPositions"), 2.0, 0.02);
    for (size_t i = 0; i < 4; ++i) {
        // The slots must be back under their remembered parents and also at offset zero; a slot
        // with the right parent but a leftover offset would start the next roll from the wrong
        // place.
        EXPECT_EQ(banner->baseDicesSlots[i]->parent(), banner->baseDicesSlotParents[i].Get());
        EXPECT_EQ(banner->baseDicesSlots[i]->transform.anchoredPosition, (platform::Vector2{0, 0}));
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Speed mode works through the time scale: at 2 the 5.4 s of a normal start become 2.7 s, and the
// 2 s the banner stays up become 1 s. The two skips below therefore check at 0.9 s and 1.05 s.
TEST_F(MatchDisplay, AReloadTakesAsLongAsAStartAndSpeedModeHalvesEveryWait) {
    DataManager::OptionsPlayerPrefs::SpeedModeEnabled(true);
    const auto start = Start(BaseConfig(8, Expansion::None));
    EXPECT_EQ(platform::Time::timeScale(), 2.0f);
    // The reload is built by hand and shown in place of the start, which is opened above but not
    // displayed. Its snapshot comes from the same fresh rules, so it covers the same roll and
    // tray.
    auto reload =
        std::make_shared<GeneralConsequence>(0, ConsequenceId::GameReloaded, std::vector<int32_t>{0},
                                             controller.rules->CreateSnapshot(), InvalidType::None);
    EXPECT_NEAR(Show(reload) * kFrame, 2.7, 0.05);
    Skip(0.9);
    EXPECT_TRUE(BannerShown());
    Skip(0.15);
    EXPECT_FALSE(BannerShown());
    DataManager::OptionsPlayerPrefs::SpeedModeEnabled(false);
}

// With dice skipping on, the opening has no timed step left, so the routine finishes in the same
// call that starts it. The tray must still be filled, the controls rebound and no banner reset
// left pending.
TEST_F(MatchDisplay, WithDiceSkippingTheBannerTakesOneFrameAndNoDieIsMade) {
    DataManager::OptionsPlayerPrefs::SkipDiceEnabled(true);
    auto makeButton = [](const char* name) {
        return GameObject::Create(name)->AddComponent<platform::Button>();
    };
    controller.controls.closeButton = makeButton("Close");
    controller.controls.openButton = makeButton("Open");
    // Hidden beforehand so that finding it active after the start shows that the display switched
    // the two buttons, and not that they were simply left as they were made.
    controller.controls.openButton->gameObject().SetActive(false);
    const auto start = Start(BaseConfig(9, Expansion::Desert));
    EXPECT_EQ(Show(start), 0);  // it ended where it started
    EXPECT_FALSE(BannerShown());
    EXPECT_EQ(controller.controls.rebinds, 1);
    EXPECT_TRUE(platform::Object::FindObjectsOfType<ZEVGraphicDie3D>(true).empty());
    for (const auto& box : graphic->currentDiceManager->baseDiceGos) EXPECT_TRUE(box);
    // The desert's expansion drawer starts closed after a start.
    EXPECT_TRUE(graphic->currentDiceManager->expansionAnimator->GetBool("Closed"));
    EXPECT_FALSE(controller.controls.closeButton->gameObject().activeSelf());
    EXPECT_TRUE(controller.controls.openButton->gameObject().activeSelf());
    EXPECT_FALSE(graphic->turnTransitionManager->resetPending());
    DataManager::OptionsPlayerPrefs::SkipDiceEnabled(false);
}

TEST_F(MatchDisplay, APassedTurnShowsItsGainsBlinksThenRollsTheNextTurn) {
    const auto start = Start(BaseConfig(11, Expansion::None));
    Show(start);
    // Lets the 2 s reset of the opening banner run out, so that it can't fall into the part that
    // is measured below.
    Skip(2.1);
    PlaceRouteDice();
    // The opening journaled the same roll, flight and tray steps. Without this the searches below
    // could match those instead of the ones from the passed turn.
    platform::Journal::Clear();
    const auto passed = Do(Cause(CauseId::PassTurn, {0}));
    const auto turn = Find(passed, ConsequenceId::TurnPassed);
    ASSERT_TRUE(turn);
    ShowAll(passed);
    // Steps returns the names without the prefix it was asked for, which is why the comparisons
    // below say "TurnGains" while SecondsBetween needs the full "display TurnGains".
    const std::vector<std::string> order = Steps("display ");
    // Position of a step's first occurrence. A step that never ran gets the position past the end,
    // so it breaks the chain below as soon as it stands on the smaller side of a comparison.
    auto at = [&order](const std::string& step) {
        return std::find(order.begin(), order.end(), step) - order.begin();
    };
    // Exit labels, consolidation not awaited, the gains, the two blinks, then the banner.
    EXPECT_LT(at("BoardExitScore"), at("BoardConsolidate"));
    EXPECT_LT(at("BoardConsolidate"), at("TurnGains"));
    EXPECT_LT(at("TurnGains"), at("BoardHighwayLongest"));
    EXPECT_LT(at("BoardHighwayLongest"), at("BoardRailwayLongest"));
    EXPECT_LT(at("BoardRailwayLongest"), at("HudTurnPass"));
    EXPECT_LT(at("HudTurnPass"), at("BannerNewTurn"));
    EXPECT_LT(at("BannerNewTurn"), at("RebaseScore"));
    EXPECT_EQ(SecondsBetween("display BoardExitScore", "display BoardConsolidate"), 0)
        << "consolidation starts when the exit labels are done";
    EXPECT_EQ(SecondsBetween("display BoardConsolidate", "display TurnGains"), 0)
        << "consolidation is not awaited";
    // The pass-turn banner: roll, flight, landing and the tray's switch.
    EXPECT_NEAR(SecondsBetween("display BannerNewTurn", "controls UpdateInteractions"), 4.9, 0.05);
    EXPECT_TRUE(Journaled("text", "Text: Round 2"));
    // The live previous score is the one the turn ended with, and the HUD shows the live state.
    const auto& player = controller.rules->matchState.player;
    EXPECT_EQ(player.PreviousPlayerScore(), player.PlayerScore());
    // The snapshot taken at the pass must agree with the live state: in both, the previous score
    // has already moved up to the score the turn ended with.
    EXPECT_EQ(turn->linkedSnapshot->Player().PreviousPlayerScore(), player.PlayerScore());
    // The marker of the turn just passed filled.
    EXPECT_TRUE(Journaled("animator", "Turn0 trigger Pass"));
    EXPECT_TRUE(Journaled("animator", "Band trigger Next"));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Compares the achievements the display reports with those the plan names for the same snapshot,
// in the same order, and then checks the progress stored in the registry.
TEST_F(MatchDisplay, TheBasicGamesPassReportsItsAchievements) {
    Show(Start(BaseConfig(12, Expansion::None)));
    PlaceRouteDice();
    const auto passed = Do(Cause(CauseId::PassTurn, {0}));
    platform::Journal::Clear();
    const auto turn = Find(passed, ConsequenceId::TurnPassed);
    std::vector<std::string> expected;
    auto* registry = ZEVAchievementManager::Instance();
    // Progress is noted after the pass was applied to the rules but before it is shown, so the
    // difference measured at the end is what the display itself added.
    std::map<AchievementIds, int32_t> before;
    for (const auto& [key, achievement] : registry->achivementDictionary)
        before[key] = achievement.Progress();
    // The expected ids are computed from the turn's snapshot instead of being listed here. The
    // check that there is at least one keeps the test from passing by comparing two empty lists.
    const auto awarded = MatchPlan::EndTurnAchievements(*turn->linkedSnapshot);
    ASSERT_FALSE(awarded.empty());
    for (int32_t a : awarded) expected.push_back(std::to_string(a));
    ShowAll(passed);
    EXPECT_EQ(platform::Journal::Details("achievement"), expected);
    // Each one step further in the registry, and nothing else.
    for (const auto& [key, achievement] : registry->achivementDictionary) {
        const bool listed =
            std::find(awarded.begin(), awarded.end(), static_cast<int32_t>(key)) != awarded.end();
        EXPECT_EQ(achievement.Progress(), before[key] + (listed ? 1 : 0)) << AchievementKey(key);
    }
}

// Covers a player who passes while the last banner still waits to be reset. If that old reset were
// left running, it could hide the banner in the middle of the new roll.
TEST_F(MatchDisplay, ANewTurnCancelsTheLastTurnsPendingReset) {
    DataManager::OptionsPlayerPrefs::SpeedModeEnabled(true);
    Show(Start(BaseConfig(13, Expansion::None)));
    auto* banner = graphic->turnTransitionManager.Get();
    ASSERT_TRUE(banner->resetPending());
    // A quick turn: passed before the banner of the last one went away.
    PlaceRouteDice();
    platform::Journal::Clear();
    const auto passed = Do(Cause(CauseId::PassTurn, {0}));
    const auto turn = Find(passed, ConsequenceId::TurnPassed);
    // Started and stepped by hand instead of through Show, because the banner has to be looked at
    // after every single frame and not just at the end.
    const auto routine = graphic->StartCoroutine(graphic->ApplyConsequence(turn));
    int frames = 0;
    bool hiddenMidRoll = false;
    // The limit of 2000 frames ends the test when the routine never finishes.
    while (engine.scheduler().IsRunning(routine) && frames < 2000) {
        engine.Step(kFrame);
        ++frames;
        // The watched stretch opens when the new banner begins and closes at the first TrayShow
        // after it. The flag keeps its value once set, so even one hidden frame in that stretch
        // fails the test.
        if (FrameOf("display BannerNewTurn") &&
            !FrameOf("banner TrayShow", *FrameOf("display BannerNewTurn")))
            hiddenMidRoll = hiddenMidRoll || !BannerShown();
    }
    EXPECT_FALSE(hiddenMidRoll);
    // The slots went back when the new turn began, once.
    const auto resets = Steps("banner ResetPositions");
    // Two entries would mean that the old reset was carried out early and then ran a second time
    // on its own timer.
    EXPECT_EQ(resets.size(), 1u);
    EXPECT_LT(*FrameOf("banner ResetPositions"), *FrameOf("banner BannerRoll"));
    DataManager::OptionsPlayerPrefs::SpeedModeEnabled(false);
}

// Plays both variants to their last turn and shows just the final pass. The classic match ends in
// the game-over banner; the desert match uses the new-turn banner in its expansion form, for one
// more roll.
TEST_F(MatchDisplay, TheLastTurnShowsTheGameOverBannerAndTheDesertsTheLastAridRoll) {
    for (Expansion e : {Expansion::Classic, Expansion::Desert}) {
        SCOPED_TRACE(ZEV::Rules::EnumName(e));
        DataManager::OptionsPlayerPrefs::SkipDiceEnabled(true);
        auto start = Start(BaseConfig(21, e));
        Show(start);
        // A reference, so the loop below sees the turn index move. The last turn has the index
        // MaxTurnIndex() - 1: in a match of seven turns the loop stops at 6, and the final pass
        // takes the index to 7, which is what the assertion on the snapshot expects.
        auto& state = controller.rules->matchState;
        // Straight to the last turn: every turn of the match passed on the rules alone.
        while (state.TurnIndex() + 1 < state.MaxTurnIndex()) {
            // Some turns open with a malus that must be accepted; it is cleared here before the
            // greedy player takes the turn. Variants without one never offer this cause and skip
            // the step.
            if (std::find(state.possibleCauses.begin(), state.possibleCauses.end(),
                          CauseId::AcceptExpansionMalus) != state.possibleCauses.end())
                Apply(*controller.rules, *Cause(CauseId::AcceptExpansionMalus, {0}));
            PlayTurnGreedy(*controller.rules);
        }
        // The loop's last pass may have opened the final turn with a malus, and the loop ends
        // before it would look again.
        if (std::find(state.possibleCauses.begin(), state.possibleCauses.end(),
                      CauseId::AcceptExpansionMalus) != state.possibleCauses.end())
            Apply(*controller.rules, *Cause(CauseId::AcceptExpansionMalus, {0}));
        // Skipping served only to get through the opening quickly. It must be off before the final
        // pass is shown, or the banner's rolls and waits would not take place.
        DataManager::OptionsPlayerPrefs::SkipDiceEnabled(false);
        platform::Journal::Clear();
        const auto passed = PlayTurnGreedy(*controller.rules);
        const auto turn = Find(passed, ConsequenceId::TurnPassed);
        ASSERT_TRUE(turn);
        ASSERT_EQ(turn->linkedSnapshot->TurnIndex(), turn->linkedSnapshot->MaxTurnIndex());
        Show(turn);
        if (e == Expansion::Desert) {
            EXPECT_TRUE(Journaled("text", "Text: Last arid roll"));
            EXPECT_TRUE(Journaled(MatchJournal::kKind, "display BannerNewTurn expansion"));
            // A slot may hold no die, so empty ones are passed over. Those that exist must be
            // hidden, since the last roll concerns the expansion dice alone.
            for (const auto& die : graphic->turnTransitionManager->baseInstantiatedDices) {
                if (die) {
                    EXPECT_FALSE(die->gameObject().activeSelf());
                }
            }
        } else {
            EXPECT_TRUE(Journaled("text", "Text: Game over"));
            EXPECT_TRUE(Journaled(MatchJournal::kKind, "display BannerLastTurn"));
            EXPECT_TRUE(Journaled("animator", "Proview trigger Out"));
            EXPECT_NEAR(SecondsBetween("banner BannerLogo", "banner BannerHide"), 2.5, 0.02);
            EXPECT_FALSE(BannerShown());
        }
    }
}

// Follows the overlay through both halves of its life: the trigger that brings it up and then
// reveals the arrows, and the accepted malus that takes everything away again.
TEST_F(MatchDisplay, TheAridityOverlayShowsForTwoSecondsAndGoesInOneAndAHalf) {
    const auto start = Start(BaseConfig(3, Expansion::Desert));
    DataManager::OptionsPlayerPrefs::SkipDiceEnabled(true);
    Show(start);
    // Not const, because the dice are turned by hand below. A die's state is the index of the face
    // it shows, so the index of an arid face is cast to a state; if a die has several arid faces,
    // the last one found stays.
    auto& state = controller.rules->matchState;
    // Both expansion dice arid.
    for (auto& die : state.dices.expansionDiceList)
        for (size_t i = 0; i < ZEV::Rules::Dice::kFaceCount; ++i)
            if (die.DiceFaces()[i].FaceType() == ZEV::Rules::FaceType::Desert_Arid)
                die.SetState(static_cast<ZEV::Rules::DiceState>(i));
    // The snapshot has to be taken after the dice were turned, since it is the snapshot and not
    // the live state that travels with the consequence.
    auto triggered =
        std::make_shared<GeneralConsequence>(0, ConsequenceId::ExpansionTriggered, std::vector<int32_t>{0},
                                             controller.rules->CreateSnapshot(), InvalidType::None);
    platform::Journal::Clear();
    // Started without Show so that the very first moment can be checked: the overlay is up before
    // any frame has passed, while the arrows are still hidden.
    const auto routine = graphic->StartCoroutine(graphic->ApplyConsequence(triggered));
    EXPECT_TRUE(graphic->aridityAnimationGo->activeSelf());
    for (const auto& arrow : graphic->aridityArrowsPortrait) EXPECT_FALSE(arrow->activeSelf());
    // 1.95 s and then 2.05 s, on either side of the 2 s the overlay takes.
    Skip(1.95);
    EXPECT_TRUE(engine.scheduler().IsRunning(routine));
    Skip(0.1);
    EXPECT_FALSE(engine.scheduler().IsRunning(routine));
    for (const auto& arrow : graphic->aridityArrowsPortrait) EXPECT_TRUE(arrow->activeSelf());
    EXPECT_TRUE(graphic->ariditySpecialArrowsPortrait->activeSelf());

    auto accepted = std::make_shared<GeneralConsequenceWithIndexes>(
        0, ConsequenceId::ExpansionMalusAccepted, std::vector<int32_t>{0}, std::vector<CellIndex>{},
        InvalidType::None);
    // This constructor takes cells but no snapshot, so the snapshot is attached afterwards and
    // before the consequence is shown.
    accepted->linkedSnapshot = controller.rules->CreateSnapshot();
    EXPECT_NEAR(Show(accepted) * kFrame, 1.5, 0.02);
    EXPECT_FALSE(graphic->aridityAnimationGo->activeSelf());
    for (const auto& arrow : graphic->aridityArrowsPortrait) EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(graphic->ariditySpecialArrowsPortrait->activeSelf());
    EXPECT_TRUE(Journaled("animator", "Aridity On=false"));
    // The arid dice left the tray.
    Skip(0.05);
    for (const auto& box : graphic->currentDiceManager->expansionDiceGos) EXPECT_FALSE(box);
    DataManager::OptionsPlayerPrefs::SkipDiceEnabled(false);
}

// Undoing a turn must empty the board of its boxes and refill the tray without touching the
// banner.
TEST_F(MatchDisplay, AResetRebuildsTheTrayWithoutABanner) {
    Show(Start(BaseConfig(14, Expansion::None)));
    Skip(2.1);
    PlaceRouteDice();
    auto* board = graphic->boardManager.Get();
    // Counting the boxes first makes sure there is something to clear; on an empty board the later
    // check for empty slots would prove nothing. The slot matrix is indexed from 0 to 6, unlike
    // cell indexes, which run from 1 to 7.
    int boxes = 0;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) boxes += board->allInstantiatedSlots[i][j].diceBox ? 1 : 0;
    EXPECT_GT(boxes, 0);
    platform::Journal::Clear();
    const auto reset = Do(Cause(CauseId::ResetTurn, {0}));
    ShowAll(reset);
    EXPECT_EQ(Steps("banner "), std::vector<std::string>{});
    EXPECT_FALSE(BannerShown());
    EXPECT_NEAR(SecondsBetween("display TrayResetTurnAnimation", "display BoardClearTurnBoxes"), 0.7, 0.02);
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) EXPECT_FALSE(board->allInstantiatedSlots[i][j].diceBox);
    for (const auto& box : graphic->currentDiceManager->baseDiceGos) EXPECT_TRUE(box);
    EXPECT_EQ(controller.controls.resetButtonHidden, 1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(MatchDisplay, ARefusedActionShakesTheBoxesItNamesAndSkipsCellsWithoutOne) {
    Show(Start(BaseConfig(15, Expansion::None)));
    Skip(2.1);
    PlaceRouteDice();
    std::vector<CellIndex> withBox;
    auto* board = graphic->boardManager.Get();
    // Both loops repeat the size test, because leaving the inner one alone would let the next
    // column add a third cell.
    for (int x = 1; x <= 7 && withBox.size() < 2; ++x)
        for (int y = 1; y <= 7 && withBox.size() < 2; ++y)
            if (board->SlotAt(CellIndex(x, y)).diceBox) withBox.emplace_back(x, y);
    ASSERT_EQ(withBox.size(), 2u);
    // A negative x means that nothing has been found yet, which can't clash with a real cell
    // because those start at 1.
    CellIndex empty(-1, -1);
    for (int x = 1; x <= 7 && empty.x < 0; ++x)
        for (int y = 1; y <= 7 && empty.x < 0; ++y)
            if (!board->SlotAt(CellIndex(x, y)).diceBox) empty = CellIndex(x, y);
    // The cell without a box is placed between the two with one, so the routine has to step over
    // it and still reach the second box.
    auto refused = std::make_shared<GeneralConsequenceWithIndexes>(
        0, ConsequenceId::InvalidCauseReceived, std::vector<int32_t>{0},
        std::vector<CellIndex>{withBox[0], empty, withBox[1]}, InvalidType::NotRemovable);
    refused->linkedSnapshot = controller.rules->CreateSnapshot();
    platform::Journal::Clear();
    // No frame is stepped after this, so the triggers must be fired in the routine's first run.
    graphic->StartCoroutine(graphic->ApplyInvalidConsequence(refused));
    std::vector<std::string> triggers;
    // The filter catches both "Blocked" and "Blocking", and the object's name in front is cut off,
    // so the test doesn't depend on which boxes were placed.
    for (const auto& d : platform::Journal::Details("animator"))
        if (d.find("trigger Block") != std::string::npos) triggers.push_back(d.substr(d.find("trigger")));
    // Two boxes give two triggers, and the cell between them adds none.
    EXPECT_EQ(triggers, (std::vector<std::string>{"trigger Blocked", "trigger Blocking"}));
}

TEST_F(MatchDisplay, HighlightsFollowTheListAndItsInversion) {
    Start(BaseConfig(16, Expansion::None));
    const auto& state = controller.rules->matchState;
    std::vector<const ZEV::Rules::Cell*> cells{state.board.GetCell(CellIndex(2, 3)),
                                               state.board.GetCell(CellIndex(5, 5))};
    // Counts active highlights over the whole board. A cell without a Highlight child counts as
    // dark instead of stopping the test.
    auto lit = [this] {
        int count = 0;
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j) {
                GameObject* highlight =
                    graphic->boardManager->maskingCanvasGroupsMatrix[i][j]->gameObject().FindChild(
                        "Highlight");
                count += highlight && highlight->activeSelf() ? 1 : 0;
            }
        return count;
    };
    graphic->SetPlacementHighlights(state, cells);
    Skip(0.2);
    EXPECT_EQ(lit(), 2);
    graphic->inverted = true;
    graphic->SetPlacementHighlights(state, cells);
    Skip(0.2);
    // Inverted, the list names the cells to leave dark: 7 x 7 = 49 cells, less the 2 listed,
    // leaves 47.
    EXPECT_EQ(lit(), 47);
    // Inversion is still on here. An empty list nevertheless means no highlights at all, not all
    // 49.
    graphic->SetPlacementHighlights(state, {});
    Skip(0.2);
    EXPECT_EQ(lit(), 0);
}

// Follows the end of a match from the count-up to the result popup and back to the menu, and
// checks on the way that the finished match's save is gone.
TEST_F(MatchDisplay, TheEndOfAnOfflineMatchDeletesItsSaveAndEndsOnTheShareScreen) {
    DataManager::OptionsPlayerPrefs::SkipDiceEnabled(true);
    Show(Start(BaseConfig(17, Expansion::None)));
    auto& data = DataManager::Instance();
    // A stand-alone file in the data folder takes the role of the save. Its content doesn't
    // matter, because only its disappearance is checked, and savePath below ties it to the current
    // game.
    const std::string save = data.Folder().Root() + "/ended.dcs";
    ASSERT_TRUE(data.Folder().WriteAllText(save, "x"));
    data.CurrentGame->savePath = save;
    auto ended = std::make_shared<GeneralConsequence>(0, ConsequenceId::GameEnded, std::vector<int32_t>{0},
                                                      controller.rules->CreateSnapshot(), InvalidType::None);
    // A second beside the count-up, which the display waits for.
    const double shown = Show(ended) * kFrame;
    EXPECT_NEAR(shown - SecondsBetween("display CountUp", "display HideCountUp"), 1.0, 0.05);
    EXPECT_FALSE(data.Folder().FileExists(save));
    EXPECT_FALSE(graphic->menuButton->activeSelf());
    EXPECT_TRUE(Journaled("animator", "Tray trigger Out"));
    auto* share = graphic->shareManager.Get();
    ASSERT_TRUE(share);
    EXPECT_TRUE(share->gameObject().activeSelf());
    EXPECT_FALSE(graphic->gameOverManager->gameObject().activeSelf());
    const auto& player = ended->linkedSnapshot->Player();
    // The card's total is the sum of the player's score and ErrorScore: 30 and 4 would read "34".
    EXPECT_EQ(TextAt(Node("Portrait/Share/Card/Total/Value")),
              std::to_string(player.PlayerScore() + player.PlayerScoreRef().ErrorScore()));
    // In portrait the result popup lies over the share screen: its share button uncovers the card, the
    // card's back brings the popup again, and the popup's menu button leaves the match.
    EXPECT_TRUE(graphic->gameOverPopupManager->gameObject().activeSelf());
    Tap("Portrait/ResultPopup/Panel/GoShare");
    EXPECT_FALSE(graphic->gameOverPopupManager->gameObject().activeSelf());
    Tap("Portrait/Share/Card/Back");
    EXPECT_TRUE(graphic->gameOverPopupManager->gameObject().activeSelf());
    EXPECT_EQ(controller.quits, 0);
    Tap("Portrait/ResultPopup/Panel/Menu");
    EXPECT_EQ(controller.quits, 1);
    // Leaving a finished match from the options needs no warning.
    EXPECT_TRUE(graphic->options->isGameOver);
    DataManager::OptionsPlayerPrefs::SkipDiceEnabled(false);
}

// An inspected match goes straight to the share screen on reload. The settle animation still
// starts, but no step is waited for, so Show returns 0 frames.
TEST_F(MatchDisplay, AnInspectedGameShowsItsEndWithoutWaiting) {
    DataManager::OptionsPlayerPrefs::SkipDiceEnabled(true);
    Start(BaseConfig(18, Expansion::None), MatchType::Inspect);
    auto reloaded =
        std::make_shared<GeneralConsequence>(0, ConsequenceId::GameReloaded, std::vector<int32_t>{0},
                                             controller.rules->CreateSnapshot(), InvalidType::None);
    EXPECT_EQ(Show(reloaded), 0);
    EXPECT_TRUE(graphic->shareManager->gameObject().activeSelf());
    EXPECT_TRUE(Journaled("animator", "Settle trigger Start"));
    // The full list is compared: hiding the base dice, with its flag on, is the only thing the
    // banner does, so there is no roll and no flight.
    EXPECT_EQ(Steps("banner "), (std::vector<std::string>{"BannerHideBaseDice on"}));
    DataManager::OptionsPlayerPrefs::SkipDiceEnabled(false);
}

// Each consequence's routine does the steps of its plan, in order, and nothing else.
TEST_F(MatchDisplay, EveryConsequenceWalksItsPlan) {
    DataManager::OptionsPlayerPrefs::SkipDiceEnabled(true);
    Show(Start(BaseConfig(19, Expansion::Desert)));
    // Each of these is built by hand and shown on the same screen, one after the other, without a
    // new match in between.
    const ConsequenceId ids[] = {ConsequenceId::InvalidCauseReceived,
                                 ConsequenceId::TileRotated,
                                 ConsequenceId::PreTurnExpansionDone,
                                 ConsequenceId::ExpansionTriggered,
                                 ConsequenceId::DicesRolled,
                                 ConsequenceId::PointEarned,
                                 ConsequenceId::GameStarted,
                                 ConsequenceId::GameReloaded,
                                 ConsequenceId::GameWon,
                                 ConsequenceId::GameLost,
                                 ConsequenceId::UniversityActivated,
                                 ConsequenceId::UniversityDeactivated,
                                 ConsequenceId::TurnResetted,
                                 ConsequenceId::SpecialDiscarded,
                                 ConsequenceId::ExpansionMalusAccepted,
                                 ConsequenceId::TurnPassed,
                                 ConsequenceId::GameEnded};
    for (ConsequenceId id : ids) {
        SCOPED_TRACE(ZEV::Rules::EnumName(id));
        // One type with an empty cell list serves for all ids. TileRotated would need a cell, so
        // showing it leaves the board view's message that the list at the end of the test allows.
        auto cons = std::make_shared<GeneralConsequenceWithIndexes>(
            0, id, std::vector<int32_t>{0}, std::vector<CellIndex>{}, InvalidType::None);
        cons->linkedSnapshot = controller.rules->CreateSnapshot();
        // The plan is made from the settings the screen derives for this same consequence, and
        // before it is shown, so both sides start from the same state.
        const auto plan = MatchPlan::PlanConsequence(id, graphic->SettingsFor(*cons));
        platform::Journal::Clear();
        const int frames = Show(cons);
        // Without a timed step the routine ends where it starts, so the controller sees what waits next.
        static const std::set<ConsequenceId> instant{ConsequenceId::InvalidCauseReceived,
                                                     ConsequenceId::PreTurnExpansionDone,
                                                     ConsequenceId::DicesRolled,
                                                     ConsequenceId::PointEarned,
                                                     ConsequenceId::GameWon,
                                                     ConsequenceId::GameLost,
                                                     ConsequenceId::UniversityActivated,
                                                     ConsequenceId::UniversityDeactivated,
                                                     ConsequenceId::GameStarted,
                                                     ConsequenceId::GameReloaded};
        // Only the listed ids must finish at once; the others may take time, and their length is
        // not checked here.
        if (instant.contains(id)) {
            EXPECT_EQ(frames, 0);
        }
        std::vector<std::string> expected;
        // Rebuilds the journal's wording from the plan: the operation's name, then " on" if its
        // flag is set, then its text. A sound step with the text TileMove becomes "Sound
        // TileMove".
        for (const auto& step : plan) {
            std::string name(MatchPlan::OpName(step.op));
            if (step.flag) name += " on";
            if (!step.text.empty()) name += " " + std::string(step.text);
            expected.push_back(name);
        }
        EXPECT_EQ(Steps("display "), expected);
    }
    // Placements, removals and rotations from the engine itself.
    CellIndex cell(-1, -1);
    for (int x = 1; x <= 7 && cell.x < 0; ++x)
        for (int y = 1; y <= 7 && cell.x < 0; ++y) {
            // Each try runs on a fresh copy of the rules, so neither a refused nor an accepted
            // placement changes the match on the screen.
            auto copy = controller.rules->CopyRulebook();
            if (!Refused(Apply(*copy, *CellCause(CauseId::PlaceTile, {0}, CellIndex(x, y)))))
                cell = CellIndex(x, y);
        }
    // If no cell took the tile, x is still -1 and the test stops here instead of placing at an
    // invalid cell.
    ASSERT_GE(cell.x, 1);
    const auto placed = Do(CellCause(CauseId::PlaceTile, {0}, cell));
    platform::Journal::Clear();
    ShowAll(placed);
    EXPECT_EQ(Steps("display "), (std::vector<std::string>{"Sound TileMove", "TrayPlaceBase",
                                                           "BoardPlaceBase", "UpdateScores"}));
    // Taking the tile back from the same cell must mirror the placement step for step: sound,
    // tray, board, scores.
    const auto removed = Do(CellCause(CauseId::RemoveTile, {0}, cell));
    platform::Journal::Clear();
    ShowAll(removed);
    EXPECT_EQ(Steps("display "), (std::vector<std::string>{"Sound TileMoveUndo", "TrayRemoveBase",
                                                           "BoardRemoveBase", "UpdateScores"}));
    DataManager::OptionsPlayerPrefs::SkipDiceEnabled(false);
    // The refusal's own line, the rotation that names no cell, and the save's deletion are all it says.
    const std::vector<std::string> expected{"INVALID CONSEQUENCE !!!",
                                            "Board view: a tile consequence without its cell or snapshot",
                                            "Game Deleted"};
    // The check goes one way: every message must be one of the three, but none of them has to
    // appear.
    for (const auto& e : errors)
        EXPECT_NE(std::find(expected.begin(), expected.end(), e), expected.end()) << e;
}

// Opens, closes and reopens the panel, since the same button has to work again after the panel's
// own close button was used. Nothing in this may quit the match.
TEST_F(MatchDisplay, TheMenuButtonOpensAndClosesTheOptionsPanel) {
    Show(Start(BaseConfig(23, Expansion::None)));
    Skip(2.1);
    auto* options = graphic->options.Get();
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->gameObject().activeSelf());
    Tap("Portrait/MenuButton");
    EXPECT_TRUE(options->gameObject().activeSelf());
    // The match's form of the panel: no language choice, and quitting asks nothing of a custom game.
    EXPECT_FALSE(options->ui.languageParent->activeSelf());
    EXPECT_TRUE(options->ui.quitGameParent->activeSelf());
    Tap("Portrait/OptionsSlot/OptionsPanel/Dialog/Close");
    EXPECT_FALSE(options->gameObject().activeSelf());
    Tap("Portrait/MenuButton");
    EXPECT_TRUE(options->gameObject().activeSelf());
    // The match is still running, so the panel must not take it for finished, as it does once
    // GameEnded was shown.
    EXPECT_FALSE(options->isGameOver);
    EXPECT_EQ(controller.quits, 0);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The snapshot is left out of the constructor on purpose. The display must then do nothing at all:
// no frame, no journaled step, and the menu button, which a complete GameEnded hides, stays
// active.
TEST_F(MatchDisplay, AConsequenceWithoutSnapshotShowsNothing) {
    Start(BaseConfig(20, Expansion::None));
    auto bare = std::make_shared<GeneralConsequence>(0, ConsequenceId::GameEnded, std::vector<int32_t>{0},
                                                     InvalidType::None);
    EXPECT_EQ(Show(bare), 0);
    EXPECT_EQ(Steps(), std::vector<std::string>{});
    EXPECT_TRUE(graphic->menuButton->activeSelf());
}

class MatchDisplayLandscape : public MatchScreenTest {
protected:
    // The argument picks the landscape scene in the shared fixture.
    MatchDisplayLandscape() : MatchScreenTest(true) {}
};

// In landscape the portrait tray doesn't exist and no result popup covers the share screen, so
// leaving the match falls to the share card itself.
TEST_F(MatchDisplayLandscape, TheLandscapeSceneUsesItsTrayAndItsShareScreenQuitsTheMatch) {
    DataManager::OptionsPlayerPrefs::SkipDiceEnabled(true);
    Show(Start(BaseConfig(22, Expansion::Wood)));
    EXPECT_TRUE(graphic->isLandscape);
    EXPECT_EQ(graphic->currentDiceManager, graphic->landscapeDiceManager);
    EXPECT_FALSE(graphic->portraitDiceManager);
    auto ended = std::make_shared<GeneralConsequence>(0, ConsequenceId::GameEnded, std::vector<int32_t>{0},
                                                      controller.rules->CreateSnapshot(), InvalidType::None);
    platform::Journal::Clear();
    Show(ended);
    const auto steps = Steps("display ");
    // Without the popup there is nothing to go back to: the same Back button that reopens the
    // popup in portrait quits the match here.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "ResultPopupInit"), 0);
    Tap("Landscape/Share/Card/Back");
    EXPECT_EQ(controller.quits, 1);
    DataManager::OptionsPlayerPrefs::SkipDiceEnabled(false);
}

}  // namespace
}  // namespace MatchTest
