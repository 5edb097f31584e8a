/*
 * Plays tile consequences on the board: placing, turning and removing a die, highlighting a cell,
 * and previewing or carrying out the burning of cacti. The tile routines first turn a consequence
 * into a Target, then refresh the error marks, make the cell's mask opaque and work on the die box
 * held in the cell's slot. The box must already be in its slot, since these routines look it up
 * and do not create it. Highlights work on the overlays under the masks, and cactus burns on the
 * stripes.
 */
#include "app/AudioManager.h"
#include "app/ColorComponents.h"
#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"
#include "engine/GeneralConsequence.h"
#include "platform/Debug.h"
#include "platform/Time.h"
#include "view/board/BoardArtSupport.h"
#include "view/board/ZEVGraphicBoardManager.h"

using ZEV::CauseManagement::GeneralConsequenceWithIndexes;

namespace {

// The cell is held by value, so a routine can go on reading it after a wait.
struct Target {
    ZEV::CauseManagement::MatchSnapshot snapshot;
    ZEV::Rules::Cell cell;
};

// The snapshot and its board's cell at the consequence's first index, when the consequence names an inner
// cell of a snapshot.
std::optional<Target> TargetOf(const ZEVGraphicBoardManager::ConsequencePtr& cons) {
    const auto* withCells = dynamic_cast<const GeneralConsequenceWithIndexes*>(cons.get());
    if (!withCells || withCells->cellIndexes.empty() || !cons->linkedSnapshot) {
        platform::Debug::LogError("Board view: a tile consequence without its cell or snapshot");
        return std::nullopt;
    }
    // Just the first index counts; further ones in the list are not looked at.
    const auto index = withCells->cellIndexes.front();
    if (!BoardPlan::IsInner(index)) {
        platform::Debug::LogError("Board view: a tile consequence outside the board");
        return std::nullopt;
    }
    auto cell = cons->linkedSnapshot->Board().GetCellReadOnly(index);
    if (!cell) return std::nullopt;
    return Target{cons->linkedSnapshot, *cell};
}

}  // namespace

// The pointer is moved into Place's own parameter, which lives in that coroutine's frame, so the
// routine can use the consequence after this call has returned.
platform::Routine ZEVGraphicBoardManager::PlaceBaseTile(ConsequencePtr cons) {
    return Place(std::move(cons), Placement::Base);
}
platform::Routine ZEVGraphicBoardManager::PlaceFactoryTile(ConsequencePtr cons) {
    return Place(std::move(cons), Placement::Factory);
}
platform::Routine ZEVGraphicBoardManager::PlaceSpecialTile(ConsequencePtr cons) {
    return Place(std::move(cons), Placement::Special);
}
platform::Routine ZEVGraphicBoardManager::PlaceUniversityTile(ConsequencePtr cons) {
    return Place(std::move(cons), Placement::University);
}

// Shared by the four placements. The kind changes only the end state: Base paints the face black,
// Factory paints it white and records the base rotation instead of the cell's, Special resets the
// box's scale to 1, and University adds nothing of its own.
platform::Routine ZEVGraphicBoardManager::Place(ConsequencePtr cons, Placement kind) {
    const auto target = TargetOf(cons);
    if (!target) co_return;
    const auto& cell = target->cell;
    const CellIndex at = cell.Index();
    // Done before the box is looked up and before the wait, so the marks and the host's count
    // change at once, even when the cell has no box.
    UpdateErrors(*target->snapshot);
    if (auto* mask = maskingCanvasGroupsMatrix[at.x - 1][at.y - 1].Get()) mask->alpha = 1;
    const BoardPlan::FaceArt art = BoardPlan::ArtOf(cell);
    // A copy of the slot's reference: the slot may be emptied or given another box during the
    // wait, and this routine keeps to the box it began with.
    const platform::Ref<ZEVGraphicDieBox> box = SlotAt(at).diceBox;
    if (!box) {
        platform::Debug::LogError("Board view: no die box on " + at.ToCompactString() + " to place");
        co_return;
    }
    // Without a trigger between the two rotations the wait is skipped and the new art appears at
    // once.
    if (auto trigger = ZEVGraphicHelper::GetRotationString(box->currentRotation, cell.CurrentOrientation())) {
        if (box->animmyAnimator) box->animmyAnimator->SetTrigger(*trigger);
        co_await platform::WaitForSeconds(rotationSwitchDelay);
        // The box can be destroyed during the wait, for instance by UpdateGraphicWithSnapshot, and
        // the reference then tests false.
        if (!box) co_return;
    }
    // Recorded as the starting rotation for the next GetRotationString call on this box.
    box->currentRotation = kind == Placement::Factory ? Rotations::Base : cell.CurrentOrientation();
    ShowDieArt(*box, art, art.flipped);
    if (platform::Image* face = box->FaceImage()) {
        if (kind == Placement::Base) face->color = platform::Color{0, 0, 0, 1};
        if (kind == Placement::Factory) face->color = platform::Color{1, 1, 1, 1};
    }
    if (kind == Placement::Special) box->gameObject().transform.localScale = {1, 1, 1};
    // The selection follows what the cell holds, not the kind of placement; content other than
    // these four turns none on.
    switch (cell.SpecialContent()) {
        case ZEV::Rules::CellSpecialContent::University:
            BoardArt::Show(box->selectedUniversity, true);
            break;
        case ZEV::Rules::CellSpecialContent::Factory:
            BoardArt::Show(box->selectedFactory, true);
            break;
        case ZEV::Rules::CellSpecialContent::Village:
            BoardArt::Show(box->selectedVillage, true);
            break;
        case ZEV::Rules::CellSpecialContent::Research:
            BoardArt::Show(box->selectedResearch, true);
            break;
        default:
            break;
    }
}

// Turns the box as Place does, but records the cell's own rotation, then waits another 0.1 seconds
// and checks the box again before changing the art. With a trigger the art changes after
// rotationSwitchDelay plus 0.1 seconds, without one after 0.1.
platform::Routine ZEVGraphicBoardManager::RotateTile(ConsequencePtr cons) {
    const auto target = TargetOf(cons);
    if (!target) co_return;
    const auto& cell = target->cell;
    const CellIndex at = cell.Index();
    UpdateErrors(*target->snapshot);
    if (auto* mask = maskingCanvasGroupsMatrix[at.x - 1][at.y - 1].Get()) mask->alpha = 1;
    const BoardPlan::FaceArt art = BoardPlan::ArtOf(cell);
    const platform::Ref<ZEVGraphicDieBox> box = SlotAt(at).diceBox;
    if (!box) {
        platform::Debug::LogError("Board view: no die box on " + at.ToCompactString() + " to turn");
        co_return;
    }
    if (auto trigger = ZEVGraphicHelper::GetRotationString(box->currentRotation, cell.CurrentOrientation())) {
        if (box->animmyAnimator) box->animmyAnimator->SetTrigger(*trigger);
        co_await platform::WaitForSeconds(rotationSwitchDelay);
        if (!box) co_return;
    }
    box->currentRotation = cell.CurrentOrientation();
    co_await platform::WaitForSeconds(0.1f);
    if (!box) co_return;
    ShowDieArt(*box, art, art.flipped);
    if (cell.PlacementType() == 0)
        if (platform::Image* face = box->FaceImage()) face->color = platform::Color{1, 1, 1, 1};
}

platform::Routine ZEVGraphicBoardManager::RemoveBaseTile(ConsequencePtr cons) {
    return Remove(std::move(cons));
}
platform::Routine ZEVGraphicBoardManager::RemoveFactoryTile(ConsequencePtr cons) {
    return Remove(std::move(cons));
}
platform::Routine ZEVGraphicBoardManager::RemoveSpecialTile(ConsequencePtr cons) {
    return Remove(std::move(cons));
}
platform::Routine ZEVGraphicBoardManager::RemoveUniversityTile(ConsequencePtr cons) {
    return Remove(std::move(cons));
}

// Shared by the four removals. It finishes without a wait and does not destroy the box object;
// just the slot's hold on it ends.
platform::Routine ZEVGraphicBoardManager::Remove(ConsequencePtr cons) {
    const auto target = TargetOf(cons);
    if (!target) co_return;
    const CellIndex at = target->cell.Index();
    UpdateErrors(*target->snapshot);
    if (auto* mask = maskingCanvasGroupsMatrix[at.x - 1][at.y - 1].Get()) mask->alpha = 1;
    // Taken by reference because the slot itself has to be emptied: UpdateGraphicWithSnapshot
    // destroys the box a slot still holds.
    BoardGraphicSlot& slot = SlotAt(at);
    if (slot.diceBox) slot.diceBox->HideSelections();
    slot.diceBox.Reset();  // the box is the tray's again
    co_return;
}

// Switches a cell's highlight on or off: the overlay under its mask fades through LerpAlpha, and
// the button gets a matching pressed colour. The blocked sound is hooked up just for an empty cell
// that is being highlighted.
void ZEVGraphicBoardManager::SetHighlight(const Cell& cell, bool isOn) {
    const CellIndex at = cell.Index();
    if (!BoardPlan::IsInner(at)) return;
    const int i = at.x - 1, j = at.y - 1;
    auto* mask = maskingCanvasGroupsMatrix[i][j].Get();
    auto* colorComponent = mask ? mask->GetComponentInChildren<ImageColorComponent>(true) : nullptr;
    platform::CanvasGroup* overlay =
        colorComponent ? colorComponent->GetComponent<platform::CanvasGroup>() : nullptr;
    platform::Button* button = buttonMatrix[i][j].Get();
    // A finished fade-out leaves the overlay inactive, so it has to be switched on before it can
    // fade in.
    if (isOn && overlay) overlay->gameObject().SetActive(true);
    if (button) {
        // Removed first in each case, so highlighting the same empty cell twice does not make one
        // click play the sound twice.
        button->onClick.RemoveListener(this, &ZEVGraphicBoardManager::EmptyTileBlockedSound);
        if (isOn && cell.Type() == ZEV::Rules::FaceType::Empty) {
            button->onClick.AddListener(this, &ZEVGraphicBoardManager::EmptyTileBlockedSound);
            button->colors.pressedColor = kBlockedPressedColor;
        } else {
            // Stays white when there is no palette or no current game; the alpha is replaced
            // either way.
            platform::Color dimm{1, 1, 1, 1};
            const auto& game = DataManager::Instance().CurrentGame;
            if (const ColorMap* palette = ZEVGraphicHelper::ColorMap(); palette && game)
                dimm = palette->UiColor(game->config.availableExpansion, "SecondaryDimm");
            dimm.a = kHighlightPressedAlpha;
            button->colors.pressedColor = dimm;
        }
    }
    if (overlay) StartCoroutine(LerpAlpha(overlay, isOn));
}

platform::Routine ZEVGraphicBoardManager::LerpAlpha(platform::Ref<platform::CanvasGroup> canvasGroup,
                                                    bool toOne) {
    const float target = toOne ? 1.0f : 0.0f;
    for (float t = 0;;) {
        if (!canvasGroup) co_return;
        t += platform::Time::deltaTime();
        canvasGroup->alpha += (target - canvasGroup->alpha) * std::min(1.0f, t / 0.1f);
        // Past 0.1 seconds the share is capped at 1, so the alpha has reached its target when the
        // loop ends.
        if (t > 0.1f) break;
        co_await platform::NextFrame{};
    }
    if (!toOne && canvasGroup) canvasGroup->gameObject().SetActive(false);
}

// Hides the overlays without a fade; the buttons keep their listeners and pressed colours.
void ZEVGraphicBoardManager::InstantResetHighlight() {
    for (const auto& column : maskingCanvasGroupsMatrix)
        for (const auto& mask : column) {
            auto* colorComponent = mask ? mask->GetComponentInChildren<ImageColorComponent>(true) : nullptr;
            auto* overlay = colorComponent ? colorComponent->GetComponent<platform::CanvasGroup>() : nullptr;
            if (!overlay) continue;
            overlay->alpha = 0;
            overlay->gameObject().SetActive(false);
        }
}

void ZEVGraphicBoardManager::EmptyTileBlockedSound() {
    AudioManager::PlayParallelWithRandom("TileBlocked");
}

// Adds to the stripes already previewed; ClearAridityPreview takes the crosses off the whole
// collection.
void ZEVGraphicBoardManager::PreviewAridity(const std::vector<CellIndex>& previewBurningCacti) {
    for (const CellIndex& cell : previewBurningCacti) {
        if (!BoardPlan::IsInner(cell)) continue;
        ZEVGraphicStripe* stripe = StripeUnder(cell);
        if (!stripe) continue;
        currentAridityPreview.emplace_back(stripe);
        stripe->ShowCrosses(true);
    }
}

void ZEVGraphicBoardManager::ClearAridityPreview() {
    // A stripe destroyed since the preview, as by a rebuild of the board, tests false and is
    // skipped.
    for (const auto& stripe : currentAridityPreview)
        if (stripe) stripe->ShowCrosses(false);
    currentAridityPreview.clear();
}

// Fires the burn on the stripes of the consequence's inner cells, then drops the preview; the
// crosses go even when the consequence carries no cells.
platform::Routine ZEVGraphicBoardManager::AcceptAridity(ConsequencePtr cons) {
    if (const auto* withCells = dynamic_cast<const GeneralConsequenceWithIndexes*>(cons.get())) {
        for (const CellIndex& cell : withCells->cellIndexes)
            if (BoardPlan::IsInner(cell))
                if (ZEVGraphicStripe* stripe = StripeUnder(cell)) stripe->FireCactusTrigger("burn");
    }
    ClearAridityPreview();
    co_return;
}

// Sends the reset trigger where AcceptAridity sends the burn; cells outside the board or without a
// stripe are passed over.
void ZEVGraphicBoardManager::ResetAridity(const std::vector<CellIndex>& cells) {
    for (const CellIndex& cell : cells)
        if (BoardPlan::IsInner(cell))
            if (ZEVGraphicStripe* stripe = StripeUnder(cell)) stripe->FireCactusTrigger("reset");
}
