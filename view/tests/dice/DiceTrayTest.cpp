/*
 * Checks the dice tray against a real match: boxes built from a snapshot, a die travelling to the
 * board, and a die coming back. Each test creates a Match, calls Init and InstantiateCurrentDices,
 * and only then looks boxes up by slot. The match acts first and yields a consequence; the tray
 * plays it as a coroutine, and the tests step the engine by chosen frame times to look at the
 * boxes between frames.
 */
#include <algorithm>
#include <cmath>

#include "platform/Journal.h"
#include "platform/Time.h"
#include "platform/ui/RectLayout.h"
#include "view/tests/dice/DiceTestSupport.h"

namespace DiceTest {
namespace {

using platform::Journal;
using platform::Vector2;

ZEVGraphicDieBox* Box(const std::vector<ZEVGraphicDiceManager::BoxRef>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

platform::Color Bg(const ZEVGraphicDieBox* box, bool undo) {
    auto* node = undo ? box->bgUndoGameobject.Get() : box->bgGameobject.Get();
    return node->GetComponent<platform::Image>()->color;
}

platform::Color Palette(Expansion e, const char* key) {
    return ZEVGraphicHelper::ColorMap()->UiColor(e, key);
}

// Alpha is left out, so a difference in opacity alone still counts as the same colour.
bool SameRgb(platform::Color a, platform::Color b) {
    return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f;
}

std::string FaceSprite(const ZEVGraphicDieBox* box) {
    auto* face = box ? box->FaceImage() : nullptr;
    return face ? face->sprite : "";
}

class DiceTrayTest : public TrayTest {};

TEST_F(DiceTrayTest, BuildFromASnapshotRegistersEveryButtonWithItsLook) {
    Match match(BaseConfig(7, Expansion::Desert));
    Init(match);
    tray->InstantiateCurrentDices(match.Now(), false, false);
    const auto s = match.Now();

    ASSERT_TRUE(tray->factoryButtonBox);
    EXPECT_EQ(tray->factoryDiceCounter.Get(), tray->factoryButtonBox->factoryCounter.Get());
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ZEVGraphicDieBox* box = Box(tray->baseDiceGos, i);
        ZEVGraphicDieBox* undo = Box(tray->undoBaseDiceGos, i);
        ASSERT_TRUE(box && undo);
        EXPECT_EQ(controls.normalDiceButton[i].Get(), box->button());
        EXPECT_EQ(controls.undoNormalDiceButton[i].Get(), undo->button());
        EXPECT_EQ(box->gameObject().parent(), tray->baseDiceParents[i].Get());
        EXPECT_TRUE(box->bgGameobject->activeSelf());
        EXPECT_FALSE(undo->bgGameobject->activeSelf());
        // State 3 goes with a die still in the tray; the later tests see 4 once the die is placed
        // and 3 again after its removal.
        EXPECT_EQ(StateOf(undo), 3);
        // Even in a Desert match the base dice take the None palette; only the undo plate follows
        // the match's expansion.
        EXPECT_TRUE(SameRgb(Bg(box, false), Palette(Expansion::None, "Dice")));
        EXPECT_TRUE(SameRgb(Bg(undo, true), Palette(Expansion::Desert, "SecondaryBright")));
        // The expected art is derived from the match state, so no rolled face is hard-coded. The
        // face is dereferenced unchecked and must exist for all four slots.
        const auto art = DiceTrayPlan::ArtOf(
            *DiceTrayPlan::RolledFace(match.Definitions().base, s->Dices().BaseDices(), static_cast<int>(i)));
        EXPECT_EQ(FaceSprite(box), TileSpriteName(art.name));
    }
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(Box(tray->expansionDiceGos, i));
        EXPECT_EQ(controls.expansionDiceButton[i].Get(), Box(tray->expansionDiceGos, i)->button());
        EXPECT_TRUE(SameRgb(Bg(Box(tray->undoExpansionDiceGos, i), true),
                            Palette(Expansion::Desert, "SecondaryDimm")));
        EXPECT_TRUE(tray->expansionDiceGameobjects[i]->activeSelf());
    }
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(controls.specialDiceButton[i].Get(), Box(tray->specialDiceGos, i)->button());
        EXPECT_FALSE(BoolOf(Box(tray->undoSpecialDiceGos, i), "Unavailable"));
        EXPECT_EQ(Box(tray->undoSpecialDiceGos, i)->FaceImage()->color, (platform::Color{0, 0, 0, 1}));
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DiceTrayTest, ABoxMovesInAQuarterSecondAndTheUndoSlotEmpties) {
    Match match(BaseConfig(7));
    Init(match);
    tray->InstantiateCurrentDices(match.Now(), false, false);
    ZEVGraphicDieBox* box = Box(tray->baseDiceGos, 1);
    const Vector2 before = platform::rect::WorldPosition(box->gameObject());
    const auto cons = match.Place(CauseId::PlaceTile, 1, ConsequenceId::TilePlaced);
    const CellIndex cell = Cells(cons).front();

    // StartCoroutine runs the move up to its first wait at once, so the checks below hold before
    // any engine step.
    const auto running = tray->StartCoroutine(tray->PlaceBaseTile(cons));
    // Same frame: on the cell, on screen where it was, and owned by the cell's slot.
    EXPECT_EQ(box->gameObject().parent(), board->DiceParent(cell.x - 1, cell.y - 1));
    EXPECT_EQ(board->GetDiceBox(cell.x - 1, cell.y - 1).Get(), box);
    const Vector2 still = platform::rect::WorldPosition(box->gameObject());
    EXPECT_NEAR(still.x, before.x, 0.01f);
    EXPECT_NEAR(still.y, before.y, 0.01f);
    EXPECT_EQ(StateOf(box), 1);
    EXPECT_EQ(StateOf(Box(tray->undoBaseDiceGos, 1)), 4);

    // Home is anchored position zero, so the length of this vector is the distance left to travel.
    // Without a real distance at the start, the midway comparison would prove nothing.
    const float start = std::hypot(box->gameObject().transform.anchoredPosition.x,
                                   box->gameObject().transform.anchoredPosition.y);
    ASSERT_GT(start, 1);
    // 0.1 + 0.05 = 0.15 s is short of the quarter second, so the box must be caught between start
    // and cell with the coroutine still running.
    engine.Step(0.1);
    engine.Step(0.05);
    const float midway = std::hypot(box->gameObject().transform.anchoredPosition.x,
                                    box->gameObject().transform.anchoredPosition.y);
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, start);
    EXPECT_TRUE(engine.scheduler().IsRunning(running));
    for (int frame = 0; frame < 3; ++frame) engine.Step(0.05);  // 0.3 s in all
    EXPECT_FALSE(engine.scheduler().IsRunning(running));
    EXPECT_EQ(box->gameObject().transform.anchoredPosition, (Vector2{0, 0}));
    EXPECT_EQ(box->gameObject().transform.sizeDelta, (Vector2{0, 0}));
}

TEST_F(DiceTrayTest, AFrameLongerThanTheMoveSnapsTheBoxHome) {
    Match match(BaseConfig(7));
    Init(match);
    tray->InstantiateCurrentDices(match.Now(), false, false);
    ZEVGraphicDieBox* box = Box(tray->baseDiceGos, 0);
    const auto cons = match.Place(CauseId::PlaceTile, 0, ConsequenceId::TilePlaced);
    engine.Step(0.5);  // the frame time the first step reads
    const auto running = tray->StartCoroutine(tray->PlaceBaseTile(cons));
    const Vector2 first = box->gameObject().transform.anchoredPosition;
    EXPECT_GT(std::hypot(first.x, first.y), 1);  // one step at the start of the curve
    // Half a second is twice the move's length; progress has to stop at the end of the curve, or
    // the box would overshoot its cell.
    engine.Step(0.5);
    EXPECT_FALSE(engine.scheduler().IsRunning(running));
    EXPECT_EQ(box->gameObject().transform.anchoredPosition, (Vector2{0, 0}));
}

TEST_F(DiceTrayTest, RemovalTurnsTheArtworkBackAndRedrawsItUnturned) {
    Match match(BaseConfig(7));
    Init(match);
    tray->InstantiateCurrentDices(match.Now(), false, false);
    ZEVGraphicDieBox* box = Box(tray->baseDiceGos, 0);
    const auto placed = match.Place(CauseId::PlaceTile, 0, ConsequenceId::TilePlaced);
    Run(tray->PlaceBaseTile(placed));
    const CellIndex cell = Cells(placed).front();
    box->currentRotation = Rotations::Ninety;  // as the board leaves it after a turn
    // This reference turns false once the object is destroyed, which is how the test tells the old
    // artwork from its replacement.
    const platform::Ref<platform::GameObject> oldArt = box->currentContainedDice;
    Journal::Enable(true);

    // Performs the removal in the match and picks out its TileRemoved consequence, or gives a null
    // pointer if there is none. The die must be on that cell at the time.
    auto removal = [&](int die, CellIndex at) {
        for (const auto& c : match.Do(CauseId::RemoveTile, {die}, at))
            if (c->consequenceId == ConsequenceId::TileRemoved) return c;
        return ConsequencePtr{};
    };
    const auto running = tray->StartCoroutine(tray->RemoveBaseTile(removal(0, cell)));
    EXPECT_EQ(box->gameObject().parent(), tray->baseDiceParents[0].Get());
    EXPECT_EQ(StateOf(Box(tray->undoBaseDiceGos, 0)), 3);
    EXPECT_TRUE(Box(tray->undoBaseDiceGos, 0)->bgGameobject->activeSelf());
    auto fired = [] {
        const auto animator = Journal::Details("animator");
        return std::count(animator.begin(), animator.end(), "Base0 trigger RotateCounterClockwise");
    };
    // At most 30 frames of 0.02 s, 0.6 s in all, which outlasts the move; a trigger that never
    // comes then fails the assertion instead of hanging the test.
    for (int frame = 0; frame < 30 && fired() == 0; ++frame) engine.Step(0.02);
    ASSERT_EQ(fired(), 1);
    // The old artwork must outlive the first frame after the trigger; by the second, 0.04 s after
    // it, the redraw is done and the coroutine over.
    engine.Step(0.02);
    EXPECT_TRUE(oldArt);  // turning still
    engine.Step(0.02);
    EXPECT_FALSE(engine.scheduler().IsRunning(running));
    EXPECT_EQ(box->currentRotation, Rotations::Base);
    EXPECT_FALSE(oldArt);
    EXPECT_TRUE(box->currentContainedDice);
    EXPECT_EQ(box->gameObject().transform.localScale.x, 1);

    // Orientations that agree fire nothing and redraw at once after the move.
    Journal::Clear();
    // The redraw left the box at Rotations::Base, so this second round trip has nothing to turn
    // back. Clearing the journal dropped the earlier trigger line, which would fail the search
    // below.
    const auto again = match.Place(CauseId::PlaceTile, 0, ConsequenceId::TilePlaced);
    Run(tray->PlaceBaseTile(again));
    Run(tray->RemoveBaseTile(removal(0, Cells(again).front())));
    for (const auto& line : Journal::Details("animator"))
        EXPECT_EQ(line.find("trigger Rotate"), std::string::npos);
}

}  // namespace
}  // namespace DiceTest
