/*
 * Drives the dice tray with a real rules match and checks what appears on screen: which boxes
 * exist, what they hang under, which animator state they show and what the controls are told. A
 * test usually sets up a Match, initialises the tray and then feeds it consequences, mostly ones
 * the match itself produced. Coroutines are finished with Run, or started and stepped in small
 * time slices where the delay itself matters. Box references double as life signs: they turn false
 * once the box is destroyed, so one taken before a call tells afterwards whether that box
 * survived.
 */
#include <algorithm>

#include "platform/Journal.h"
#include "view/tests/dice/DiceTestSupport.h"

namespace DiceTest {
namespace {

using platform::Journal;

// Gives null for an index past the end instead of reading out of bounds, so EXPECT_FALSE(Box(list,
// i)) also holds for a row that was never filled. Uses that dereference the result directly count
// on the box being there.
ZEVGraphicDieBox* Box(const std::vector<ZEVGraphicDiceManager::BoxRef>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

// The style is read from the child objects: a "Badge" must be present and an "Icon" absent. A null
// box counts as not academy, so a negative check alone does not prove that a box exists.
bool Academy(const ZEVGraphicDieBox* box) {
    return box && box->gameObject().FindChild("Badge") && !box->gameObject().FindChild("Icon");
}

// The first match in list order wins. A failed search marks the test as failed but does not stop
// it, so the caller carries on with a null pointer.
ConsequencePtr Find(const ConsequenceList& list, ConsequenceId id) {
    for (const auto& c : list)
        if (c->consequenceId == id) return c;
    ADD_FAILURE() << "no " << ZEV::Rules::EnumName(id);
    return nullptr;
}

// Compares whole lines, not substrings. The cast lets the result be compared with plain int
// literals without a signed/unsigned mismatch.
int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class DiceTrayModesTest : public TrayTest {
protected:
    // A match whose player has covered a factory, with the tray built.
    void StartWithFactory(Match& match) {
        // The state is written directly, which spares the test from playing until a factory is
        // really covered.
        match.rules->matchState.activeFactoryCounter = 1;
        Refresh(*match.rules);
        Init(match);
        // Init and a refresh from a snapshot leave the base row empty, so the route dice need this
        // explicit call.
        tray->InstantiateCurrentDices(match.Now(), false, false);
    }
    void EnterFactoryMode(Match& match) {
        // The test plays the part of the controls here and raises the flag itself.
        // PlaceFactoryTile lowers it again, while a test that leaves the mode by hand must clear
        // it before calling UpdateFactory with false.
        controls.isFactoryModeActive = true;
        tray->UpdateFactory(match.Now(), true);
    }
};

TEST_F(DiceTrayModesTest, FactoryModeShowsTheCopiesOnce) {
    Match match(BaseConfig(7));
    StartWithFactory(match);
    EnterFactoryMode(match);
    // Copied by value, so that the boxes of the first entry can be compared with whatever the tray
    // holds after the second.
    std::vector<ZEVGraphicDiceManager::BoxRef> copies = tray->factoryDiceGos;
    EnterFactoryMode(match);  // entering twice changes nothing
    // Fatal on purpose: the loop below indexes four entries.
    ASSERT_EQ(copies.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(copies[i]);
        EXPECT_EQ(tray->factoryDiceGos[i], copies[i]);
        EXPECT_EQ(copies[i]->gameObject().parent(), tray->baseDiceParents[i].Get());
        EXPECT_EQ(copies[i]->FaceImage()->color, (platform::Color{1, 1, 1, 1}));
        EXPECT_EQ(controls.factoryDiceButtons[i].Get(), copies[i]->button());
        // The normal boxes are hidden through their alpha and not destroyed, which is why leaving
        // the mode can show them again at alpha 1.
        EXPECT_EQ(Box(tray->baseDiceGos, i)->canvasGroup->alpha, 0);
        EXPECT_EQ(Box(tray->undoBaseDiceGos, i)->canvasGroup->alpha, 0);
    }
    EXPECT_EQ(StateOf(tray->factoryButtonBox.Get()), 1);
    // Two updates in total for building the tray and entering the mode twice; one more anywhere on
    // that path would show up here.
    EXPECT_EQ(controls.interactionUpdates, 2);

    controls.isFactoryModeActive = false;
    tray->UpdateFactory(match.Now(), false);
    // No engine step lies between leaving the mode and this check, so the copies have to go within
    // the call itself.
    for (const auto& copy : copies) EXPECT_FALSE(copy);
    EXPECT_EQ(Box(tray->baseDiceGos, 0)->canvasGroup->alpha, 1);
    EXPECT_EQ(StateOf(tray->factoryButtonBox.Get()), 0);
}

// Follows one copy through its whole life: placed on the board, lifted and put down on a second
// cell, then taken back. The same reference is checked throughout, which proves that the move
// reuses the box instead of building a new one.
TEST_F(DiceTrayModesTest, APlacedCopyMovesToAnotherCellWithoutARemovalAnimation) {
    Match match(BaseConfig(7));
    StartWithFactory(match);
    EnterFactoryMode(match);
    const ZEVGraphicDiceManager::BoxRef copy = tray->factoryDiceGos[2];
    // Stands for the copies that are not chosen and must vanish when the placement ends factory
    // mode.
    const ZEVGraphicDiceManager::BoxRef other = tray->factoryDiceGos[0];
    const auto placed = match.Place(CauseId::PlaceFactoryDuplicated, 2, ConsequenceId::FactoryPlaced);
    const CellIndex first = Cells(placed).front();
    Run(tray->PlaceFactoryTile(placed));

    // Rules cells count from 1 and the board view from 0, so a rules cell (3,4) is found under
    // DiceParent(2,3). The keys of placedFactoryGos count from 0 as well.
    EXPECT_EQ(copy->gameObject().parent(), board->DiceParent(first.x - 1, first.y - 1));
    EXPECT_EQ(board->GetDiceBox(first.x - 1, first.y - 1), copy);
    EXPECT_EQ(tray->placedFactoryGos.at(CellIndex(first.x - 1, first.y - 1)), copy);
    // The tray's slot is emptied while the box lives on, now reached through the board and
    // placedFactoryGos.
    EXPECT_FALSE(tray->factoryDiceGos[2]);
    EXPECT_FALSE(other);  // leaving factory mode took the other copies away
    EXPECT_FALSE(controls.isFactoryModeActive);
    EXPECT_EQ(StateOf(copy.Get()), 1);
    ASSERT_TRUE(tray->undoFactoryDiceGo);
    EXPECT_EQ(tray->undoFactoryDiceGo->gameObject().parent(), tray->undoBaseDiceParents[2].Get());
    EXPECT_EQ(StateOf(tray->undoFactoryDiceGo.Get()), 4);
    EXPECT_EQ(controls.undoFactoryDiceButton.Get(), tray->undoFactoryDiceGo->button());
    // Holds the index of the die whose copy is on the board, and -1 when there is none. Only that
    // die stays hidden in the tray; the others come back.
    EXPECT_EQ(tray->onlyOneActivate, 2);
    EXPECT_EQ(Box(tray->baseDiceGos, 2)->canvasGroup->alpha, 0);
    EXPECT_EQ(Box(tray->baseDiceGos, 1)->canvasGroup->alpha, 1);
    EXPECT_EQ(StateOf(tray->factoryButtonBox.Get()), 0);

    // A move: the copy is lifted (half of the move, two parameters) and put down elsewhere.
    Journal::Enable(true);
    const auto lifted =
        Find(match.Do(CauseId::RemoveFactoryDuplicated, {2, -1}, first), ConsequenceId::FactoryRemoved);
    ASSERT_EQ(lifted->parameters.size(), 2u);
    // Must run before the placement arrives, because it tells the tray which cell the copy is
    // leaving. Once the move is done, factorySwitch is back at its idle value (-1,-1).
    tray->PrepareFactorySwitch(first);
    const CellIndex second = match.FirstCellFor(CauseId::PlaceFactoryDuplicated, 2, first);
    // An x of -1 means no other cell takes the die, and nothing below would make sense without
    // one.
    ASSERT_NE(second.x, -1);
    Run(tray->PlaceFactoryTile(
        Find(match.Do(CauseId::PlaceFactoryDuplicated, {2}, second), ConsequenceId::FactoryPlaced)));

    EXPECT_EQ(copy->gameObject().parent(), board->DiceParent(second.x - 1, second.y - 1));
    EXPECT_EQ(board->GetDiceBox(second.x - 1, second.y - 1), copy);
    EXPECT_FALSE(board->GetDiceBox(first.x - 1, first.y - 1));
    EXPECT_EQ(tray->placedFactoryGos.size(), 1u);
    EXPECT_EQ(tray->placedFactoryGos.count(CellIndex(second.x - 1, second.y - 1)), 1u);
    EXPECT_EQ(tray->factorySwitch, CellIndex(-1, -1));
    for (const auto& line : Journal::Details("animator"))
        EXPECT_EQ(line.find("trigger Destroy"), std::string::npos);

    // Taking it back plays "Destroy" and the copy is gone half a second later.
    const auto removed =
        Find(match.Do(CauseId::RemoveFactoryDuplicated, {2}, second), ConsequenceId::FactoryRemoved);
    // Started rather than run to the end, so the checks up to the first step see what happens at
    // once: the trigger, the undo box going away and the base die showing again.
    const auto running = tray->StartCoroutine(tray->RemoveFactory(removed));
    EXPECT_EQ(Count(Journal::Details("animator"), "Factory2 trigger Destroy"), 1);
    EXPECT_FALSE(tray->undoFactoryDiceGo);
    EXPECT_EQ(tray->onlyOneActivate, -1);
    EXPECT_EQ(Box(tray->baseDiceGos, 2)->canvasGroup->alpha, 1);
    // The two steps bracket the half second: the copy is still alive at 0.45 and gone by 0.55.
    engine.Step(0.45);
    EXPECT_TRUE(copy);
    engine.Step(0.1);
    EXPECT_FALSE(engine.scheduler().IsRunning(running));
    EXPECT_FALSE(copy);
    EXPECT_TRUE(tray->placedFactoryGos.empty());
}

TEST_F(DiceTrayModesTest, RemovingAFactoryCopyThatIsNotThereLogsAndChangesNothing) {
    Match match(BaseConfig(7));
    StartWithFactory(match);
    // Matches the die index in the stray consequence below, so a removal that went ahead
    // regardless would reset it and be noticed.
    tray->onlyOneActivate = 1;
    auto stray = std::make_shared<GeneralConsequenceWithIndexes>(
        0, ConsequenceId::FactoryRemoved, std::vector<int32_t>{1}, std::vector<CellIndex>{CellIndex(3, 3)},
        InvalidType::None);
    // This constructor call takes no snapshot, so it is attached separately.
    stray->linkedSnapshot = match.Now();
    Run(tray->RemoveFactory(stray));
    ASSERT_EQ(errors.size(), 1u);
    // The message names the cell as the rules count it, (3,3), not the board's zero-based (2,2).
    EXPECT_NE(errors.front().find("no factory copy placed on (3,3)"), std::string::npos);
    EXPECT_EQ(tray->onlyOneActivate, 1);
}

TEST_F(DiceTrayModesTest, TheFactoryRowAndTheResetTurnAnimation) {
    Match match(BaseConfig(7));
    StartWithFactory(match);
    tray->TurnOnFactory();
    // "Out" is the hidden position of the row, so turning the row on clears it and turning it off
    // sets it.
    EXPECT_FALSE(tray->factoryDiceSuperParent->GetBool("Out"));
    tray->TurnOffFactory();
    EXPECT_TRUE(tray->factoryDiceSuperParent->GetBool("Out"));

    const auto placed = match.Place(CauseId::PlaceTile, 0, ConsequenceId::TilePlaced);
    Run(tray->PlaceBaseTile(placed));
    Journal::Enable(true);
    const auto running = tray->StartCoroutine(tray->ResetTurnAnimation());
    // The exact list matters: die 0 was placed and gets the trigger at once, while the three dice
    // still in the tray get none.
    EXPECT_EQ(Journal::Details("animator"), (std::vector<std::string>{"Base0 trigger Consolidate"}));
    // The coroutine outlasts the trigger: it is still waiting at 0.65 and has ended by 0.75.
    engine.Step(0.65);
    EXPECT_TRUE(engine.scheduler().IsRunning(running));
    engine.Step(0.1);
    EXPECT_FALSE(engine.scheduler().IsRunning(running));
}

TEST_F(DiceTrayModesTest, UniversityStyleComesAndGoes) {
    Match match(BaseConfig(9));
    match.rules->matchState.activeUniversity = true;
    Refresh(*match.rules);
    Init(match);
    tray->UpdateGraphicWithSnapshot(match.Now(), true);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(Academy(Box(tray->specialDiceGos, i))) << i;
        EXPECT_TRUE(Academy(Box(tray->undoSpecialDiceGos, i))) << i;
        // The undo boxes wear the academy style but hold no artwork until a face is placed.
        EXPECT_FALSE(Box(tray->undoSpecialDiceGos, i)->currentContainedDice) << i;
    }

    // A university placement keeps its undo box showing; the style switches off at once.
    const auto placed = match.Place(CauseId::PlaceUniversity, 3, ConsequenceId::UniversityPlaced);
    Run(tray->PlaceUniversityTile(placed));
    // State 3 is also what the undo boxes of unplaced faces show; an ordinary special placement
    // moves its undo box to 4 instead.
    EXPECT_EQ(StateOf(Box(tray->undoSpecialDiceGos, 3)), 3);
    tray->ActivateUniversity(match.Now(), true);
    // Taken between the two calls, so that it refers to the very box the switch-off has to
    // replace.
    const ZEVGraphicDiceManager::BoxRef before = tray->specialDiceGos[0];
    tray->ActivateUniversity(match.Now(), false);
    EXPECT_FALSE(before);  // destroyed at once
    // Face 3 is left out because its box now sits on the board and is checked separately below.
    for (size_t i : {0u, 1u, 2u, 4u, 5u}) {
        EXPECT_FALSE(Academy(Box(tray->specialDiceGos, i))) << i;
        EXPECT_EQ(StateOf(Box(tray->undoSpecialDiceGos, i)), 3) << i;
    }
    // The face on the board keeps its box.
    const CellIndex cell = Cells(placed).front();
    EXPECT_TRUE(board->GetDiceBox(cell.x - 1, cell.y - 1));
    EXPECT_EQ(board->GetDiceBox(cell.x - 1, cell.y - 1), tray->specialDiceGos[3]);
}

TEST_F(DiceTrayModesTest, TakingBackASpecialFaceWhileTheUniversityWaitsRestoresItsStyle) {
    Match match(BaseConfig(9));
    match.rules->matchState.activeUniversity = true;
    Refresh(*match.rules);
    Init(match);
    tray->UpdateGraphicWithSnapshot(match.Now(), true);
    tray->ActivateUniversity(match.Now(), true);
    const auto placed = match.Place(CauseId::PlaceSpecialTile, 1, ConsequenceId::SpecialTilePlaced);
    Run(tray->PlaceSpecialTile(placed));
    EXPECT_EQ(StateOf(Box(tray->undoSpecialDiceGos, 1)), 4);
    // The others close for the turn.
    EXPECT_TRUE(BoolOf(Box(tray->undoSpecialDiceGos, 0), "Unavailable"));
    // The other faces are only deactivated, not destroyed, so they can return if the placement is
    // taken back.
    EXPECT_FALSE(Box(tray->specialDiceGos, 0)->gameObject().activeSelf());
    EXPECT_TRUE(tray->specialCounters[0]->activeSelf());
    EXPECT_FALSE(tray->specialCounters[1]->activeSelf());

    // The style is switched off before the removal, so that the academy boxes seen afterwards can
    // only come from RemoveSpecialTile.
    tray->ActivateUniversity(match.Now(), false);
    const auto removed = Find(match.Do(CauseId::RemoveSpecialTile, {1}, Cells(placed).front()),
                              ConsequenceId::SpecialTileRemoved);
    Run(tray->RemoveSpecialTile(removed));
    EXPECT_TRUE(tray->universityActivated);
    for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(Academy(Box(tray->specialDiceGos, i))) << i;
    EXPECT_FALSE(tray->specialCounters[0]->activeSelf());
}

TEST_F(DiceTrayModesTest, DiscardingASpecialFaceClosesItAndTheOthers) {
    Match match(BaseConfig(5));
    Init(match);
    tray->InstantiateCurrentDices(match.Now(), false, false);
    // A face discarded in this turn, as the engine reports it.
    match.rules->matchState.dices.specialDiceAvailable[4] = false;
    // The match is still in its first turn, which counts as 0, so the face reads as used in the
    // current turn.
    match.rules->matchState.dices.specialDiceUsedInTurn[4] = 0;
    match.rules->matchState.dices.usedSpecialDiceCounter = 1;
    // Built after the edits above, because its snapshot has to show face 4 as spent.
    auto discard = std::make_shared<GeneralConsequence>(
        0, ConsequenceId::SpecialDiscarded, std::vector<int32_t>{4}, match.Now(), InvalidType::None);
    tray->DiscardSpecialTile(discard);
    EXPECT_EQ(StateOf(Box(tray->undoSpecialDiceGos, 4)), 4);
    // The loop includes face 4 itself: the discarded face and the five others close alike.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(BoolOf(Box(tray->undoSpecialDiceGos, i), "Unavailable")) << i;
        EXPECT_FALSE(Box(tray->specialDiceGos, i)->gameObject().activeSelf()) << i;
        EXPECT_EQ(Box(tray->undoSpecialDiceGos, i)->FaceImage()->color.r,
                  ZEVGraphicHelper::ColorMap()->UiColor(Expansion::Classic, "Secondary").r);
    }
    EXPECT_TRUE(tray->specialCounters[0]->activeSelf());
}

TEST_F(DiceTrayModesTest, AReloadPlaysTheStatesOfClosedSpecialFaces) {
    Match match(BaseConfig(5));
    match.Place(CauseId::PlaceSpecialTile, 3, ConsequenceId::SpecialTilePlaced);
    PlayTurnGreedy(*match.rules);
    Init(match);
    // Enabled after Init, so the lines come from the refresh alone.
    Journal::Enable(true);
    tray->UpdateGraphicWithSnapshot(match.Now(), false);
    const auto lines = Journal::Details("animator");
    const auto play = std::find(lines.begin(), lines.end(), "UndoSpecial3 play SpecialConsumed");
    ASSERT_NE(play, lines.end());
    // The search starts at the "play" line, so this also checks the order: the flag has to be set
    // after the state is played.
    EXPECT_NE(std::find(play, lines.end(), "UndoSpecial3 Consumed=true"), lines.end());
    EXPECT_EQ(Count(lines, "UndoSpecial0 play Unavailable"), 0);  // available faces play nothing
    EXPECT_FALSE(Box(tray->specialDiceGos, 3));
    EXPECT_TRUE(Box(tray->specialDiceGos, 0));
}

TEST_F(DiceTrayModesTest, TheTrayNeverDestroysABoxTheBoardHolds) {
    Match match(BaseConfig(7));
    Init(match);
    tray->InstantiateCurrentDices(match.Now(), false, false);
    const auto first = match.Place(CauseId::PlaceTile, 0, ConsequenceId::TilePlaced);
    const auto second = match.Place(CauseId::PlaceTile, 1, ConsequenceId::TilePlaced);
    Run(tray->PlaceBaseTile(first));
    Run(tray->PlaceBaseTile(second));
    const ZEVGraphicDiceManager::BoxRef onBoard = tray->baseDiceGos[0];
    const ZEVGraphicDiceManager::BoxRef consolidated = tray->baseDiceGos[1];
    const ZEVGraphicDiceManager::BoxRef inTray = tray->baseDiceGos[2];
    // The board's consolidation got to one of them first.
    platform::Object::Destroy(&consolidated->gameObject());
    // Gives the engine a frame, so that the tray meets a reference whose box is already gone.
    engine.Step(0.02);

    // The argument keeps the special row, as the check on specialDiceGos below shows.
    tray->DestroyDices(true);
    engine.Step(0.02);
    EXPECT_TRUE(onBoard);  // still the board's, which destroys it when it consolidates
    EXPECT_FALSE(inTray);
    // The tray drops its references to the whole row, including the one to the box that lives on
    // under the board.
    EXPECT_TRUE(
        std::all_of(tray->baseDiceGos.begin(), tray->baseDiceGos.end(), [](const auto& b) { return !b; }));
    EXPECT_TRUE(tray->specialDiceGos[0]);  // kept
    EXPECT_TRUE(errors.empty());
}

TEST_F(DiceTrayModesTest, CounterMarksFollowTheSnapshotsCounts) {
    Match match(BaseConfig(7));
    Init(match);
    for (int count : {0, 2, 9}) {
        SCOPED_TRACE(count);
        match.rules->matchState.board.SetUniversityCounter(count);
        // True only in the last pass. The fourth special mark follows this flag and not the number
        // of special faces drawn.
        match.rules->matchState.usedUniversity = count == 9;
        tray->UpdateGraphicWithSnapshot(match.Now(), true);
        // Mark j is lit exactly when j is below the count: for 2 that is marks 0 and 1.
        for (size_t j = 0; j < tray->universityCounter.size(); ++j)
            EXPECT_EQ(tray->universityCounter[j]->activeSelf(), static_cast<int>(j) < count) << j;
        EXPECT_EQ(tray->specialCounters[3]->activeSelf(), count == 9);
    }
}

TEST_F(DiceTrayModesTest, MissingArtworkIsLoggedAndDrawnAsMissing) {
    Match match(BaseConfig(7));
    // A copy, so the match keeps its own definitions. Spoiling every face of die 0 makes the
    // result independent of the roll, and the tray is initialised directly to receive the altered
    // set.
    auto definitions = match.Definitions();
    for (auto& face : definitions.base[0].faces)
        for (auto& [rotation, graphic] : face.prefabNameDictionary) graphic.prefabName = "NoSuchArt";
    tray->Init(match.Now(), &controls, board.get(), definitions.base, definitions.special,
               definitions.expansion);
    tray->InstantiateCurrentDices(match.Now(), false, false);
    ZEVGraphicDieBox* box = Box(tray->baseDiceGos, 0);
    ASSERT_TRUE(box && box->currentContainedDice);
    auto* plate = box->currentContainedDice->GetComponent<platform::Image>();
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->sprite, kMissingDieSprite);
    EXPECT_TRUE(box->FaceImage());
    ASSERT_FALSE(errors.empty());
    // The log shows the full resource path, built from the folder, the prefab name and the "_die"
    // suffix.
    EXPECT_NE(errors.front().find("'Dice/NoSuchArt_die'"), std::string::npos);
    // One broken die must not affect its neighbour.
    EXPECT_TRUE(Box(tray->baseDiceGos, 1)->currentContainedDice->FindChild("Art"));

    // A box template the resources lack: a box all the same, drawn as missing, that takes artwork.
    errors.clear();
    ZEVGraphicDieBox& lost = ZEVGraphicDieBox::Instantiate(nullptr, "NoSuchBox", *canvas);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("'NoSuchBox'"), std::string::npos);
    EXPECT_EQ(lost.GetComponent<platform::Image>()->sprite, kMissingDieSprite);
    lost.ShowArt(definitions.special[0].prefabNameDictionary.front().second.prefabName);
    EXPECT_TRUE(lost.FaceImage());
}

TEST_F(DiceTrayModesTest, SwitchingToTheNextDicesWaitsForTheRoll) {
    Match match(BaseConfig(7));
    Init(match);
    tray->UpdateGraphicWithSnapshot(match.Now(), false);
    // A refresh from a snapshot fills the special row but not the base row, which gives the roll
    // below something visible to add.
    EXPECT_FALSE(Box(tray->baseDiceGos, 0));
    EXPECT_TRUE(Box(tray->specialDiceGos, 0));
    auto turn = std::make_shared<GeneralConsequence>(0, ConsequenceId::DicesRolled, std::vector<int32_t>{},
                                                     match.Now(), InvalidType::None);
    const auto running = tray->StartCoroutine(tray->SwitchToNextDices(turn, true, false));
    // The dice appear between 0.35 and 0.45 seconds after the start, and the coroutine has ended
    // by then too.
    engine.Step(0.35);
    EXPECT_FALSE(Box(tray->baseDiceGos, 0));
    engine.Step(0.1);
    EXPECT_FALSE(engine.scheduler().IsRunning(running));
    EXPECT_TRUE(Box(tray->baseDiceGos, 0));
}

}  // namespace
}  // namespace DiceTest
