/*
 * Plays moves in a rules match, builds the board view from the match's snapshot, and reads tiles,
 * die boxes, icons, exits and labels off the resulting nodes. Animations start as coroutines fed
 * with the consequence a move returned; the tests then step the engine to just short of a delay
 * and just past it to pin the timing. Sounds and animator triggers come back through the shared
 * Journal, so it has to be cleared right before the action being measured. Where a die box is
 * needed, it is put on its cell before the placement animation starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/ColorComponents.h"
#include "platform/Debug.h"
#include "platform/Journal.h"
#include "platform/ui/Text.h"
#include "view/board/BoardArtSupport.h"
#include "view/board/BoardCellPlan.h"
#include "view/board/ScrollZoom.h"
#include "view/tests/ViewTestSupport.h"
#include "view/tests/board/BoardScenarios.h"

namespace ViewTest {
namespace {

using platform::Journal;

// Cells count from one and the board's matrices from zero, so cell (2, 1) is entry [1][0]. The
// helpers that take a cell do the shift, while tests that index a matrix directly do it by hand.
class BoardView : public ViewEngineTest {
protected:
    // A die box standing on the cell, as the dice tray leaves it there before the board animates.
    ZEVGraphicDieBox* BoxOn(ZEVGraphicBoardManager& board, CellIndex cell, Rotations showing) {
        GameObject* parent = board.diceParentMatrix[cell.x - 1][cell.y - 1].Get();
        GameObject* node = platform::Object::Instantiate(*ZEVGraphicHelper::GetDiceBox(), parent);
        auto* box = node->GetComponent<ZEVGraphicDieBox>();
        // The rotation the box shows is compared with the one the die is placed in, and that
        // decides whether a turn is played, so it must be set before PlaceBaseTile starts.
        box->currentRotation = showing;
        // Instantiating only hangs the node under the cell. The board works on the box it has on
        // record for the cell, so the box is entered there too.
        board.SetDiceBox(cell.x - 1, cell.y - 1, box);
        return box;
    }
    // An empty string means the box holds no artwork yet, which lets a test check the moment
    // before a swap without touching a null reference.
    static std::string ArtOf(const ZEVGraphicDieBox& box) {
        return box.currentContainedDice ? box.currentContainedDice->name() : "";
    }
    // Looks at the node's own flag, not at its parents'. A missing node counts as hidden, so a
    // false result does not prove that the node exists.
    static bool Shown(const platform::Ref<GameObject>& node) { return node && node->activeSelf(); }
    std::vector<std::string> Sounds() { return Journal::Details("sound"); }
    // Compares only the start of each line, so a test need not know what follows the name. An
    // empty list gives false.
    static bool AnyStartsWith(const std::vector<std::string>& list, const std::string& prefix) {
        return std::any_of(list.begin(), list.end(),
                           [&](const std::string& s) { return s.starts_with(prefix); });
    }
};

TEST_F(BoardView, RebuildDrawsTilesBoxesIconsAndExitsFromTheSnapshot) {
    Match m(Expansion::Classic, "Challenge");
    m.Place(0, "RailwayT", {2, 1});
    m.Place(3, "StationCurve", {1, 1});
    m.Rotate({1, 1});  // mirrored
    // Ending the turn makes the first two dice permanent. The die placed after it stays pending,
    // so one snapshot covers both ways of drawing a cell.
    m.Pass();
    m.Place(0, "HighwayStraight", {4, 1});  // placed this turn
    const auto state = m.Snapshot();
    ZEVGraphicBoardManager* board = MakeBoard(*state);
    ASSERT_NE(board, nullptr);

    // The mirrored station curve: its tile art flipped west to east, the village houses on it.
    const auto& slot = board->SlotAt({1, 1});
    ASSERT_TRUE(slot.stripe);
    EXPECT_EQ(slot.stripe->gameObject().name(), "StationCurve_2_stripe(Clone)");
    // The flip is a negative x scale on the same artwork; there is no separate mirrored tile.
    EXPECT_EQ(slot.stripe->gameObject().transform.localScale.x, -1);
    // The cell's masking group goes fully transparent under a permanent tile and stays opaque
    // under a pending die, as the check on (4, 1) shows.
    EXPECT_EQ(board->maskingCanvasGroupsMatrix[0][0]->alpha, 0);
    auto* props = board->buildingPropsMatrix[0][0].Get();
    EXPECT_TRUE(props->village1Image->gameObject().activeSelf());
    EXPECT_TRUE(props->stationImage->gameObject().activeSelf());
    EXPECT_FALSE(board->borderMatrix[0][0]->dashedBordersParent->activeSelf());

    // The die placed this turn stands in a plain box with its artwork.
    const auto& pending = board->SlotAt({4, 1});
    ASSERT_TRUE(pending.diceBox);
    EXPECT_EQ(ArtOf(*pending.diceBox), "HighwayStraight_0_die(Clone)");
    EXPECT_EQ(board->maskingCanvasGroupsMatrix[3][0]->alpha, 1);
    EXPECT_FALSE(pending.stripe);

    // An open village shows its icon in the village colour; other cells show none.
    auto* open = board->buildingPropsMatrix[4][2].Get();  // (5,3)
    ASSERT_TRUE(Shown(open->iconVillageSlot));
    EXPECT_FALSE(Shown(open->iconAcademySlot));
    // Passing true takes in inactive images as well, so the position in the list does not depend
    // on what is switched on. The call to at() throws if the icon has fewer than two images.
    const auto glyphs = open->iconVillageSlot->GetComponentsInChildren<platform::Image>(true);
    const platform::Color village = ZEVGraphicHelper::ColorMap()->SpecialContentColor(
        Expansion::Classic, ZEV::Rules::CellSpecialContent::Village);
    EXPECT_EQ(glyphs.at(1)->color.r, village.r);
    EXPECT_FALSE(Shown(board->buildingPropsMatrix[3][3]->iconVillageSlot));  // (4,4)

    // The north rail exit at (2,0) is linked by the rail T; the highway exit above the new die is not.
    auto* rail = board->borderMatrix[1][0].Get();
    // A linked exit shows its solid drawing and hides the wire one; an exit without a link shows
    // the wire.
    EXPECT_TRUE(Shown(rail->exitRailsParent));
    EXPECT_FALSE(Shown(rail->exitRailsWireParent));
    auto* road = board->borderMatrix[3][0].Get();
    EXPECT_TRUE(Shown(road->exitRoadWireParent));
    EXPECT_TRUE(road->exitRoadsWires[2]->GetChild(0)->activeSelf());

    // Calling back() on an empty vector is undefined, so the test stops here if the board reported
    // no count. The expected number comes from planning the same snapshot again, which keeps the
    // test free of a hand-counted value.
    ASSERT_FALSE(host.counts.empty());
    EXPECT_EQ(host.counts.back(), BoardPlan::PlanRebuild(*state).permanentErrors);
}

// The first pass shows the box already in the die's rotation, so the art appears at once. The
// second shows it a quarter turn off, so a trigger fires and the art waits 0.035 s.
TEST_F(BoardView, APlacementSwapsAtOnceWithoutATriggerAnd0035sAfterOne) {
    Match m(Expansion::Classic);
    ZEVGraphicBoardManager* board = MakeBoard(*m.Snapshot());
    for (bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "with a trigger" : "without a trigger");
        // Both passes play in the same match and turn, so each needs its own die and its own cell.
        const CellIndex cell = turned ? CellIndex(2, 1) : CellIndex(6, 1);
        auto cons = m.Place(turned ? 1 : 0, "HighwayStraight", cell);
        ZEVGraphicDieBox* box = BoxOn(*board, cell, turned ? Rotations::Ninety : Rotations::Base);
        Journal::Clear();
        // A coroutine runs up to its first wait as soon as it is started, which is why the results
        // can be checked before any step.
        board->StartCoroutine(board->PlaceBaseTile(cons));
        if (!turned) {
            EXPECT_EQ(ArtOf(*box), "HighwayStraight_0_die(Clone)");
            EXPECT_TRUE(Journal::Details("animator").empty());
            continue;
        }
        EXPECT_EQ(ArtOf(*box), "");
        EXPECT_EQ(Journal::Details("animator").at(0), "DieBox(Clone) trigger RotateCounterClockwise");
        // Frames of 5 ms bracket the delay closely: six frames reach 0.03 s, short of 0.035, and
        // two more reach 0.04 s, past it.
        Step(0.005, 6);  // 0.03 s
        EXPECT_EQ(ArtOf(*box), "");
        Step(0.005, 2);  // 0.04 s
        EXPECT_EQ(ArtOf(*box), "HighwayStraight_0_die(Clone)");
        // The box started at Ninety and must now record the die's real rotation, or the next turn
        // would be worked out from the wrong start.
        EXPECT_EQ(box->currentRotation, Rotations::Base);
        EXPECT_EQ(box->FaceImage()->color, (platform::Color{0, 0, 0, 1}));
    }
}

TEST_F(BoardView, ATurnSwapsTheArt0135sAfterItsTrigger) {
    Match m(Expansion::Classic, "Challenge");
    ZEVGraphicBoardManager* board = MakeBoard(*m.Snapshot());
    m.Place(0, "RailwayT", {2, 1});
    auto placed = m.Place(3, "StationCurve", {1, 1});
    ZEVGraphicDieBox* box = BoxOn(*board, {1, 1}, Rotations::Base);
    board->StartCoroutine(board->PlaceBaseTile(placed));
    const auto turned = m.Rotate({1, 1});  // to the mirror of the half turn
    // Placing may have written to the journal, so it is cleared after that and before the turn;
    // entry 0 is then the turn's own trigger.
    Journal::Clear();
    board->StartCoroutine(board->RotateTile(turned));
    EXPECT_EQ(Journal::Details("animator").at(0), "DieBox(Clone) trigger FlipVertical");
    const std::string before = ArtOf(*box);
    // 26 frames of 5 ms give 0.13 s, just under the 0.135 s delay, so the old art must still be
    // there. Four more frames give 0.15 s.
    Step(0.005, 26);  // 0.13 s
    EXPECT_EQ(ArtOf(*box), before);
    EXPECT_EQ(box->currentRotation, Rotations::OneHundredEightyFlipped);  // stored before the last wait
    Step(0.005, 4);                                                       // 0.15 s
    ASSERT_EQ(ArtOf(*box), "StationCurve_2_die(Clone)");
    // The art inside a box is mirrored the same way as a permanent tile, by an x scale of -1.
    EXPECT_EQ(box->currentContainedDice->transform.localScale.x, -1);
}

TEST_F(BoardView, ConsolidationRemovesOnlyItsOwnBoxesOneSecondAfterConsolidate) {
    Match m(Expansion::Classic);
    ZEVGraphicBoardManager* board = MakeBoard(*m.Snapshot());
    auto first = m.Place(0, "HighwayStraight", {2, 1});
    ZEVGraphicDieBox* box = BoxOn(*board, {2, 1}, Rotations::Base);
    board->StartCoroutine(board->PlaceBaseTile(first));
    // The reference turns false once the box is destroyed, whereas the raw pointer would dangle.
    // The later checks depend on that.
    const platform::Ref<ZEVGraphicDieBox> consolidated = box;
    auto passed = m.Pass();
    ASSERT_EQ(passed->consequenceId, ConsequenceId::TurnPassed);
    Journal::Clear();
    board->StartCoroutine(board->ConsolidateTurn(passed));
    EXPECT_EQ(Journal::Details("animator").at(0), "DieBox(Clone) trigger Consolidate");
    // The permanent tile is there before any time passes, beneath the box that is still fading, so
    // the cell does not go bare during the second of the animation.
    ASSERT_TRUE(board->SlotAt({2, 1}).stripe);
    EXPECT_EQ(board->maskingCanvasGroupsMatrix[1][0]->alpha, 0);

    // A die of the next turn placed while the old boxes fade out.
    auto next = m.Place(0, "HighwayStraight", {6, 1});
    // This box is on the board when the fade ends. The cleanup must remove the boxes of the turn
    // it was started for, not whatever boxes it finds by then.
    const platform::Ref<ZEVGraphicDieBox> placedMeanwhile = BoxOn(*board, {6, 1}, Rotations::Base);
    board->StartCoroutine(board->PlaceBaseTile(next));
    // 19 frames of 0.05 s make 0.95 s, with the old box still alive; two more make 1.05 s and it
    // must be gone.
    Step(0.05, 19);  // 0.95 s
    EXPECT_TRUE(consolidated);
    Step(0.05, 2);
    EXPECT_FALSE(consolidated);
    // The slot must let go of the box as well, while the slot at (6, 1) keeps pointing to the
    // newer one.
    EXPECT_FALSE(board->SlotAt({2, 1}).diceBox);
    EXPECT_TRUE(placedMeanwhile);
    EXPECT_EQ(board->SlotAt({6, 1}).diceBox, placedMeanwhile);
}

TEST_F(BoardView, TheLongestRouteBlinksTwiceWithItsSoundAndEndsOnEachImagesOwnColour) {
    Match m(Expansion::Classic);
    m.Place(0, "HighwayStraight", {1, 4});
    m.Place(1, "HighwayStraight", {2, 4});
    m.Pass();
    const auto state = m.Snapshot();
    ZEVGraphicBoardManager* board = MakeBoard(*state);
    const auto& score = state->Player().PlayerScoreRef();
    ASSERT_EQ(score.LongestHighwayScoreConsolidatedCells().size(), 2u);
    auto* art = board->SlotAt({1, 4}).stripe->GetComponentsInChildren<platform::Image>(true).back();
    // A starting alpha other than 1 tells the two outcomes apart: a blink that ended on full
    // opacity would pass with an opaque image but fail with this one.
    art->color.a = 0.6f;  // drawn half see-through by its template
    Journal::Clear();
    board->StartCoroutine(board->HighwayLongestAnimation(score));
    EXPECT_TRUE(AnyStartsWith(Sounds(), "CarBy"));
    // Each fade takes 0.25 s, or five frames. The alpha goes 0.6, 0.2, 0.6, 0.2 and back to 0.6,
    // so two blinks last one second.
    Step(0.05, 5);  // the first fade down
    EXPECT_NEAR(art->color.a, 0.2f, 1e-4);
    Step(0.05, 5);
    EXPECT_NEAR(art->color.a, 0.6f, 1e-4);
    Step(0.05, 5);
    EXPECT_NEAR(art->color.a, 0.2f, 1e-4);  // the second blink
    // One frame more than the last fade needs, so the routine has finished. The comparison is then
    // exact, because the stored colour is put back rather than approached.
    Step(0.05, 6);
    EXPECT_EQ(art->color.a, 0.6f);
    EXPECT_EQ(art->color.r, 1);
}

TEST_F(BoardView, ADimmedEmptyCellPlaysBlockedAndAPendingOneDoesNot) {
    Match m(Expansion::Classic);
    m.Place(0, "HighwayStraight", {2, 1});
    const auto state = m.Snapshot();
    ZEVGraphicBoardManager* board = MakeBoard(*state);
    const auto& empty = *state->Board().GetCell({5, 5});
    const auto& pending = *state->Board().GetCell({2, 1});
    // Both cells get the same call. What differs is their content: (5, 5) is empty and (2, 1)
    // holds this turn's die, and that alone decides whether a click is answered with the blocked
    // sound.
    board->SetHighlight(empty, true);
    board->SetHighlight(pending, true);
    board->SetHighlight(empty, true);  // again: still one listener
    // The search includes inactive nodes, so the overlay is found whether or not it is switched
    // on.
    auto* overlay = board->maskingCanvasGroupsMatrix[4][4]
                        ->GetComponentInChildren<ImageColorComponent>(true)
                        ->GetComponent<platform::CanvasGroup>();
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    // Three frames, 0.15 s, are enough for the overlay to finish its fade in either direction.
    Step(0.05, 3);
    EXPECT_EQ(overlay->alpha, 1);
    EXPECT_EQ(board->buttonMatrix[4][4]->colors.pressedColor, ZEVGraphicBoardManager::kBlockedPressedColor);
    EXPECT_EQ(board->buttonMatrix[1][0]->colors.pressedColor.a,
              ZEVGraphicBoardManager::kHighlightPressedAlpha);

    Journal::Clear();
    board->buttonMatrix[4][4]->onClick.Invoke();
    // The exact count matters here: a second listener from the repeated highlight would play the
    // sound twice.
    EXPECT_EQ(Sounds().size(), 1u);
    EXPECT_TRUE(AnyStartsWith(Sounds(), "TileBlocked"));
    Journal::Clear();
    board->buttonMatrix[1][0]->onClick.Invoke();
    EXPECT_TRUE(Sounds().empty());

    board->SetHighlight(empty, false);
    Step(0.05, 3);
    EXPECT_EQ(overlay->alpha, 0);
    // Once faded out the overlay is also switched off, and the click listener has gone with it, as
    // the silent click below shows.
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    Journal::Clear();
    board->buttonMatrix[4][4]->onClick.Invoke();
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(BoardView, EndOfTurnLabelsShowTheGainsAndGoASecondLater) {
    Match m(Expansion::Classic);
    // Before the measured turn, row 4 holds two separate stretches, (1, 4) to (2, 4) and (6, 4) to
    // (7, 4). The longest highway is therefore 2 cells.
    m.Place(0, "HighwayStraight", {1, 4});
    m.Place(1, "HighwayStraight", {2, 4});
    m.Place(2, "HighwayStraight", {7, 4});
    m.Place(3, "OverpassRoadRail", {6, 4});
    m.Pass();
    ZEVGraphicBoardManager* board = MakeBoard(*m.Snapshot());
    // These three close the gap and make one highway of 7 cells, a growth of 5. The three cells
    // also lie in the central square, so (3, 4) shows 2 + 1 = 3 and (5, 4) shows 1 + 1 = 2.
    m.Place(0, "HighwayStraight", {3, 4});
    m.Place(1, "HighwayStraight", {4, 4});
    m.Place(2, "HighwayStraight", {5, 4});
    const auto passed = m.Pass();
    EXPECT_TRUE(board->EndTurnScoreAnimation(passed));
    // A hidden label reads as "-", which keeps it distinct from a visible label with any number.
    auto label = [&](int x, int y) {
        auto* props = board->buildingPropsMatrix[x - 1][y - 1].Get();
        return props->mainScoreParent->activeSelf() ? props->mainScoreText->text() : std::string("-");
    };
    // The highway's growth of 5 split 2, 2, 1, plus one each for the central square.
    EXPECT_EQ(label(3, 4), "3");
    EXPECT_EQ(label(4, 4), "3");
    EXPECT_EQ(label(5, 4), "2");
    // The highway through this cell grew, but its tile is from an earlier turn; the gain is shown
    // on the new tiles.
    EXPECT_EQ(label(1, 4), "-");
    // Eleven frames of 0.1 s make 1.1 s, past the second for which the labels stay.
    Step(0.1, 11);
    EXPECT_EQ(label(3, 4), "-");
}

TEST_F(BoardView, MissingTileArtIsLoggedAndDrawnAsMissing) {
    Match m(Expansion::Classic);
    m.Place(0, "HighwayStraight", {2, 1});
    m.Pass();
    const auto stripe = ResourceTree::Shared().root() / "Stripe" / "HighwayStraight_0_stripe.json";
    const auto aside = stripe.string() + ".aside";
    // The file must be out of the way before the board is built, since that is when the artwork is
    // looked up.
    std::filesystem::rename(stripe, aside);
    std::vector<std::string> errors;
    // The subscriber writes into a local vector, so it has to be removed before this test returns.
    const int listener = platform::Debug::AddSubscriber([&](platform::LogType type, std::string_view line) {
        if (type == platform::LogType::Error) errors.emplace_back(line);
    });
    ZEVGraphicBoardManager* board = MakeBoard(*m.Snapshot());
    platform::Debug::RemoveSubscriber(listener);
    // The resource tree is shared with other tests, so the file goes back before the first ASSERT,
    // which could leave the function early.
    std::filesystem::rename(aside, stripe);
    const auto& slot = board->SlotAt({2, 1});
    ASSERT_TRUE(slot.stripe);
    auto* image = slot.stripe->GetComponent<platform::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "Board/Missing");
    EXPECT_TRUE(platform::SpriteRegistry::Contains("Board/Missing"));
    EXPECT_TRUE(AnyStartsWith(errors, "Board view: no artwork 'Stripe/HighwayStraight_0_stripe'"));
}

}  // namespace
}  // namespace ViewTest

namespace ViewTest {
namespace {

TEST_F(BoardView, AcceptingTheMalusBurnsTheNamedCactiAndClearsEveryCross) {
    Match m(Expansion::Desert);
    m.PlaceExpansion(0, "Cactus2", {3, 3});
    m.PlaceExpansion(1, "Cactus1B", {5, 5});
    m.Pass();
    ZEVGraphicBoardManager* board = MakeBoard(*m.Snapshot());
    auto* two = board->SlotAt({3, 3}).stripe.Get();
    auto* one = board->SlotAt({5, 5}).stripe.Get();
    // The counts are asserted first because the checks below index straight into these vectors.
    ASSERT_EQ(two->cactusXs.size(), 2u);
    ASSERT_EQ(one->cactusAnimators.size(), 1u);
    board->PreviewAridity({{3, 3}, {5, 5}});
    EXPECT_TRUE(two->cactusXs[1]->activeSelf());
    EXPECT_TRUE(one->cactusXs[0]->activeSelf());

    // The consequence is built by hand and names only (3, 3), although both cells are crossed in
    // the preview. Burning must follow the consequence, while the crosses are cleared on the whole
    // preview.
    auto cons = std::make_shared<GeneralConsequenceWithIndexes>(
        0, ConsequenceId::ExpansionMalusAccepted, std::vector<int32_t>{}, std::vector<CellIndex>{{3, 3}},
        InvalidType::None);
    board->StartCoroutine(board->AcceptAridity(cons));
    EXPECT_FALSE(two->cactusXs[0]->activeSelf());
    EXPECT_FALSE(one->cactusXs[0]->activeSelf());
    EXPECT_TRUE(board->currentAridityPreview.empty());
    // The crosses vanish at once, but the burnt look is driven by the animator and needs a few
    // frames to show.
    Step(0.05, 3);
    EXPECT_TRUE(two->cactusAnimators[0]->gameObject().FindChild("Burnt")->activeSelf());
    EXPECT_TRUE(two->cactusAnimators[1]->gameObject().FindChild("Burnt")->activeSelf());
    EXPECT_FALSE(one->cactusAnimators[0]->gameObject().FindChild("Burnt")->activeSelf());

    board->ResetAridity({{3, 3}});
    Step(0.05, 3);
    EXPECT_FALSE(two->cactusAnimators[0]->gameObject().FindChild("Burnt")->activeSelf());
}

TEST_F(BoardView, BuildingsTakeTheEndOfMatchLookAndGiveItBack) {
    Match m(Expansion::Classic);
    m.Place(3, "StationStraight", {4, 1});
    m.Pass();
    ZEVGraphicBoardManager* board = MakeBoard(*m.Snapshot());
    auto* props = board->buildingPropsMatrix[3][0].Get();
    auto material = props->CellMaterial();
    ASSERT_TRUE(material);  // the station's
    props->StartCoroutine(props->AnimateGameOver());
    // After 0.5 s the value only has to lie near 0.4, with room for about a frame's difference.
    // Eight more frames bring it to 1.3 s, when it must have stopped at exactly 1.
    Step(0.1, 5);
    EXPECT_NEAR(material->GetFloat("Transition"), 0.4f, 0.11f);
    Step(0.1, 8);
    EXPECT_EQ(material->GetFloat("Transition"), 1);
    // The reset must write the material back to 0, or the building would keep its end-of-match
    // look.
    props->ResetAll();
    EXPECT_EQ(material->GetFloat("Transition"), 0);
    EXPECT_FALSE(board->buildingPropsMatrix[4][4]->CellMaterial());  // nothing built there
}

TEST_F(BoardView, SmallViewUtilities) {
    // The component under test is given no reference to this node, so it has to find the slot by
    // itself and stay on it.
    GameObject* slot = GameObject::Create("BGSlot", canvas);
    slot->transform.anchoredPosition = {100, 50};
    GameObject* scroller = GameObject::Create("Scroller", canvas);
    GameObject* pinned = GameObject::Create("Pinned", scroller);
    pinned->AddComponent<FixedWorldPosition>();
    auto* spinner = GameObject::Create("Spinner", canvas)->AddComponent<Rotate>();
    auto* rect = scroller->AddComponent<platform::ScrollRect>();
    rect->scrollSensitivity = 40;
    scroller->AddComponent<ScrollRectSetup>();
    // The sensitivity of 40 is replaced as soon as the setup component is added, before any frame
    // runs.
    EXPECT_EQ(rect->scrollSensitivity, 1);
    Step(0.5);
    // Moving the parent would carry the pinned child along by (-80, 30). The next frame has to
    // cancel that.
    scroller->transform.anchoredPosition = {-80, 30};
    Step(0.5);
    const auto at = platform::rect::WorldPosition(*pinned), wanted = platform::rect::WorldPosition(*slot);
    EXPECT_NEAR(at.x, wanted.x, 1e-3);
    EXPECT_NEAR(at.y, wanted.y, 1e-3);
    // The spinner turns 100 degrees a second about y, so two frames of 0.5 s give 50 + 50.
    EXPECT_NEAR(spinner->gameObject().transform.localEulerAngles.y, 100, 1e-3);  // two half-second frames
}

}  // namespace
}  // namespace ViewTest
