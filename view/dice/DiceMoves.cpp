/*
 * Carries dice between the tray and the board and switches the tray between turns and factory
 * mode. For a placement or removal, Read extracts the die index and cell, the box is reparented
 * where it stands, and MoveBox slides it into place; counters then follow from the linked
 * snapshot. A base, expansion or special box stays in its tray list while on the board, whereas a
 * factory copy passes from factoryDiceGos to placedFactoryGos. factorySwitch, factoryModeActivated
 * and onlyOneActivate carry state between calls: a pending move, the mode, and the die hidden for
 * a placed factory.
 */
#include <algorithm>

#include "app/ZEVGraphicHelper.h"
#include "platform/Debug.h"
#include "platform/Time.h"
#include "view/dice/ZEVGraphicDiceManager.h"

using platform::GameObject;
using platform::Object;
using ZEV::CauseManagement::GeneralConsequenceWithIndexes;
using namespace DiceTrayPlan;

namespace {

constexpr const char* kLog = "ZEVGraphicDiceManager: ";

// The die index and the 1-based board cell of a consequence, when it carries both and the cell is inner.
struct Target {
    int index = -1;
    ZEV::PublicAndInterfaces::CellIndex cell{-1, -1};
};

// Fills target, or logs and returns false; a null consequence fails the cast and is refused too.
// Without needsIndex the index stays −1 and empty parameters are accepted, as RemoveFactory needs.
// Coordinates must lie in 1 to 7, so (0, 3) is refused. The die index is not range-checked here,
// because At turns a bad one into null later.
bool Read(const ZEVGraphicDiceManager::Consequence& cons, Target& target, bool needsIndex, const char* what) {
    const auto* withCells = dynamic_cast<const GeneralConsequenceWithIndexes*>(cons.get());
    const bool ok = withCells && withCells->linkedSnapshot && !withCells->cellIndexes.empty() &&
                    (!needsIndex || !withCells->parameters.empty());
    if (ok) {
        target.cell = withCells->cellIndexes.front();
        if (needsIndex) target.index = withCells->parameters.front();
    }
    if (!ok || target.cell.x < 1 || target.cell.x > 7 || target.cell.y < 1 || target.cell.y > 7) {
        platform::Debug::LogError(std::string(kLog) + what + ": the consequence names no inner cell");
        return false;
    }
    return true;
}

template <class T>
T* At(const std::vector<platform::Ref<T>>& list, int index) {
    // Null stands for a negative index, one past the end and a destroyed object alike, so callers
    // need a single test.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].Get()
                                                                  : nullptr;
}

// Accepts null so that the result of At can go straight in.
void Opacity(ZEVGraphicDieBox* box, float alpha) {
    if (box) box->SetOpacity(alpha);
}

}  // namespace

// Special and University dice share one list, so an index names the same box for both. Leaving out
// a default case lets the compiler warn when a new Kind is not handled.
std::vector<ZEVGraphicDiceManager::BoxRef>& ZEVGraphicDiceManager::TrayEntries(Kind kind) {
    switch (kind) {
        case Kind::Base:
            return baseDiceGos;
        case Kind::Expansion:
            return expansionDiceGos;
        case Kind::Special:
        case Kind::University:
            break;
    }
    return specialDiceGos;
}

std::vector<ZEVGraphicDiceManager::BoxRef>& ZEVGraphicDiceManager::UndoEntries(Kind kind) {
    switch (kind) {
        case Kind::Base:
            return undoBaseDiceGos;
        case Kind::Expansion:
            return undoExpansionDiceGos;
        case Kind::Special:
        case Kind::University:
            break;
    }
    return undoSpecialDiceGos;
}

// Groups the kinds as TrayEntries does, so one kind and index name both a box and the slot it
// returns to.
GameObject* ZEVGraphicDiceManager::TraySlot(Kind kind, int index) const {
    switch (kind) {
        case Kind::Base:
            return At(baseDiceParents, index);
        case Kind::Expansion:
            return At(expansionDiceParents, index);
        case Kind::Special:
        case Kind::University:
            break;
    }
    return At(specialDiceParents, index);
}

// Shrinks the offsets that ReparentKeepingWorldRect left down to zero, where the box's rect
// matches its anchors in the new parent. With position.x = 100 and k = 0.25 the box stands at 75.
platform::Routine ZEVGraphicDiceManager::MoveBox(BoxRef box) {
    if (!box) co_return;
    auto& rect = box->gameObject().transform;
    const platform::Vector2 position = rect.anchoredPosition, size = rect.sizeDelta;
    for (float t = 0; t <= kMoveSeconds;) {
        const float x = t / kMoveSeconds;
        // An empty curve falls back to linear motion, and the clamp cuts any overshoot, so the
        // offsets never change sign.
        const float k = std::clamp(positionCurve.length() > 0 ? positionCurve.Evaluate(x) : x, 0.0f, 1.0f);
        rect.sizeDelta = {size.x - size.x * k, size.y - size.y * k};
        rect.anchoredPosition = {position.x - position.x * k, position.y - position.y * k};
        t += platform::Time::deltaTime();
        co_await platform::NextFrame{};
        // The box can be destroyed during the wait, and rect refers into it, so it is tested
        // before the next use.
        if (!box) co_return;
    }
    // The last step in the loop may fall short of the full time, so the end values are set
    // outright.
    box->gameObject().transform.sizeDelta = {0, 0};
    box->gameObject().transform.anchoredPosition = {0, 0};
}

// Placements.

platform::Routine ZEVGraphicDiceManager::PlaceBaseTile(Consequence cons) {
    // Not a coroutine itself: it returns the routine that Place creates, and the consequence moves
    // into that routine's own parameter.
    return Place(std::move(cons), Kind::Base);
}
platform::Routine ZEVGraphicDiceManager::PlaceExpansionTile(Consequence cons) {
    return Place(std::move(cons), Kind::Expansion);
}
platform::Routine ZEVGraphicDiceManager::PlaceSpecialTile(Consequence cons) {
    return Place(std::move(cons), Kind::Special);
}
platform::Routine ZEVGraphicDiceManager::PlaceUniversityTile(Consequence cons) {
    return Place(std::move(cons), Kind::University);
}

// Puts the tray's own box on the cell, not a copy, and leaves its entry in TrayEntries so that
// Remove can find it by the same index. The matching undo box changes at once, while the counters
// and special marks wait until the move has ended.
platform::Routine ZEVGraphicDiceManager::Place(Consequence cons, Kind kind) {
    Target target;
    if (!Read(cons, target, true, "placement")) co_return;
    const auto snapshot = cons->linkedSnapshot;
    BoxRef box = At(TrayEntries(kind), target.index);
    // Board cells count from 1 and IDiceTrayBoard from 0, so the cell (3, 5) becomes (2, 4).
    GameObject* cell =
        boardGraphic ? boardGraphic->DiceParent(target.cell.x - 1, target.cell.y - 1) : nullptr;
    if (!box || !cell) {
        platform::Debug::LogError(std::string(kLog) + "no box of die " + std::to_string(target.index) +
                                  " or no board cell to place it on");
        co_return;
    }
    ReparentKeepingWorldRect(box->gameObject(), *cell);
    boardGraphic->SetDiceBox(target.cell.x - 1, target.cell.y - 1, box);
    // On the board the box is drawn above the cell but the cell's button takes the taps (select, turn,
    // move); the box's sorting canvas would otherwise catch them.
    if (box->canvasGroup) box->canvasGroup->blocksRaycasts = false;
    box->HideSelections();
    box->gameObject().transform.localScale = {1, 1, 1};
    const bool special = kind == Kind::Special || kind == Kind::University;
    if (!special) box->SetState(1);
    if (ZEVGraphicDieBox* undo = At(UndoEntries(kind), target.index)) {
        undo->ShowBackground(false);
        undo->SetState(kind == Kind::University ? 3 : 4);
    }
    co_await MoveBox(box);
    // From here on only the snapshot is used, so the counters are brought up to date even if the
    // box was destroyed on its way.
    ApplyCounters(CountersOf(*snapshot, special));
    if (special) ApplyMarks(PlanSpecialPlaced(*snapshot, target.index), *snapshot);
}

// Places a new factory copy or moves one already on the board. For a move, PrepareFactorySwitch
// must have stored the old cell first, and the box is taken from there; otherwise it comes from
// factoryDiceGos under the die index.
platform::Routine ZEVGraphicDiceManager::PlaceFactoryTile(Consequence cons) {
    Target target;
    if (!Read(cons, target, true, "factory placement") || !boardGraphic) co_return;
    const auto snapshot = cons->linkedSnapshot;
    const CellIndex to{target.cell.x - 1, target.cell.y - 1};
    const bool moving = factorySwitch.x != -1;
    const CellIndex from{factorySwitch.x - 1, factorySwitch.y - 1};
    BoxRef box = moving ? boardGraphic->GetDiceBox(from.x, from.y) : BoxRef(At(factoryDiceGos, target.index));
    GameObject* cell = boardGraphic->DiceParent(to.x, to.y);
    if (!box || !cell) {
        platform::Debug::LogError(std::string(kLog) + "no factory copy to place on the board");
        // Without this reset the next placement would still count as a move.
        factorySwitch = {-1, -1};
        co_return;
    }
    boardGraphic->SetDiceBox(to.x, to.y, box);
    // The copy leaves its old cell, so no cell but the new one refers to it.
    if (moving) boardGraphic->SetDiceBox(from.x, from.y, {});
    ReparentKeepingWorldRect(box->gameObject(), *cell);
    // The map is keyed by the 0-based cell, the same key RemoveFactory builds. The old key is
    // erased first, and a live box already stored under the new one is kept.
    if (moving) placedFactoryGos.erase(from);
    if (auto& placed = placedFactoryGos[to]; !placed) placed = box;
    box->HideSelections();
    box->gameObject().transform.localScale = {1, 1, 1};
    box->SetState(1);
    if (interactions) interactions->isFactoryModeActive = false;
    // A placed copy must leave this list, or UpdateFactory would release it along with the unused
    // copies when factory mode ends. A moved copy left it at its first placement.
    if (!moving && static_cast<size_t>(target.index) < factoryDiceGos.size())
        factoryDiceGos[static_cast<size_t>(target.index)].Reset();
    if (interactions) interactions->UpdateFactory(snapshot);
    SetFactoryUndo(snapshot, target.cell, target.index);
    // Fetched only after SetFactoryUndo, which applies a plan for this box when there is none yet.
    if (ZEVGraphicDieBox* undo = undoFactoryDiceGo.Get()) {
        undo->ShowBackground(false);
        undo->SetState(4);
    }
    co_await MoveBox(box);
    ApplyCounters(CountersOf(*snapshot, false));
    if (factoryButtonBox) factoryButtonBox->SetState(0);
    factorySwitch = {-1, -1};
}

// Removals.

platform::Routine ZEVGraphicDiceManager::RemoveBaseTile(Consequence cons) {
    return Remove(std::move(cons), Kind::Base);
}
platform::Routine ZEVGraphicDiceManager::RemoveExpansionTile(Consequence cons) {
    return Remove(std::move(cons), Kind::Expansion);
}
platform::Routine ZEVGraphicDiceManager::RemoveSpecialTile(Consequence cons) {
    return Remove(std::move(cons), Kind::Special);
}
platform::Routine ZEVGraphicDiceManager::RemoveUniversityTile(Consequence cons) {
    return Remove(std::move(cons), Kind::University);
}

// Takes the box back to its tray slot, then turns it to the base rotation and shows its face
// again. The box is tested after each wait, since it can be destroyed meanwhile.
platform::Routine ZEVGraphicDiceManager::Remove(Consequence cons, Kind kind) {
    Target target;
    if (!Read(cons, target, true, "removal")) co_return;
    const auto snapshot = cons->linkedSnapshot;
    const auto cell = snapshot->Board().GetCellReadOnly(target.cell);
    BoxRef box = At(TrayEntries(kind), target.index);
    GameObject* slot = TraySlot(kind, target.index);
    if (!box || !slot || !cell) {
        platform::Debug::LogError(std::string(kLog) + "no box or tray slot for die " +
                                  std::to_string(target.index));
        co_return;
    }
    ReparentKeepingWorldRect(box->gameObject(), *slot);
    // Place switched this off so that the cell's button got the taps; back in the tray the box has
    // to take them itself.
    if (box->canvasGroup) box->canvasGroup->blocksRaycasts = true;
    box->HideSelections();
    box->gameObject().transform.localScale = {1, 1, 1};
    const bool special = kind == Kind::Special || kind == Kind::University;
    if (!special) box->SetState(1);
    if (ZEVGraphicDieBox* undo = At(UndoEntries(kind), target.index)) {
        undo->ShowBackground(true);
        undo->SetState(3);
    }
    co_await MoveBox(box);
    if (!box) co_return;
    // No trigger means no turn and no wait. Otherwise the art is replaced only after the turn has
    // had its delay, and currentRotation returns to Base so that the next trigger is worked out
    // from there.
    if (auto trigger =
            ZEVGraphicHelper::GetRotationString(box->currentRotation, cell->CurrentOrientation())) {
        box->SetTrigger(*trigger);
        co_await platform::WaitForSeconds(rotationSwitchDelay);
        if (!box) co_return;
    }
    box->currentRotation = Rotations::Base;
    const auto& dices = snapshot->Dices();
    // Base and expansion faces are looked up through the snapshot's dice, while special faces are
    // indexed directly by die, hence the size check on that branch alone.
    const ZEV::Rules::DiceFaceSO* face =
        kind == Kind::Base        ? RolledFace(saveBaseSos, dices.BaseDices(), target.index)
        : kind == Kind::Expansion ? RolledFace(saveExpansionsSos, dices.ExpansionDices(), target.index)
        : static_cast<size_t>(target.index) < saveSpecialSos.size()
            ? &saveSpecialSos[static_cast<size_t>(target.index)]
            : nullptr;
    box->ShowArt(face ? ArtOf(*face).name : std::string());
    ApplyCounters(CountersOf(*snapshot, special));
    if (!special) co_return;
    ApplyMarks(PlanSpecialRemoved(*snapshot), *snapshot);
    // Taking back the university die itself does not come here. The activation is started on its
    // own rather than awaited, so this routine ends without waiting for it.
    if (kind == Kind::Special && snapshot->ActiveUniversity() && !snapshot->UsedUniversity())
        StartCoroutine(ActivateUniversity(cons, true));
}

// Finds the copy by its cell alone, so the consequence needs no die index. The map entry and the
// undo box go at once, but the object stays another 0.5 seconds so that the Destroy trigger has
// time to show.
platform::Routine ZEVGraphicDiceManager::RemoveFactory(Consequence cons) {
    Target target;
    if (!Read(cons, target, false, "factory removal")) co_return;
    const auto snapshot = cons->linkedSnapshot;
    const CellIndex key{target.cell.x - 1, target.cell.y - 1};
    auto found = placedFactoryGos.find(key);
    if (found == placedFactoryGos.end()) {
        platform::Debug::LogError(std::string(kLog) + "no factory copy placed on " +
                                  target.cell.ToCompactString());
        co_return;
    }
    BoxRef box = found->second;
    // The Ref was copied out beforehand because erasing invalidates the iterator.
    placedFactoryGos.erase(found);
    if (box) {
        box->HideSelections();
        box->gameObject().transform.localScale = {1, 1, 1};
        box->SetTrigger("Destroy");
    }
    RemoveFactoryUndo(snapshot);
    co_await platform::WaitForSeconds(0.5f);
    ApplyCounters(CountersOf(*snapshot, false));
    if (box) Object::Destroy(&box->gameObject());
}

void ZEVGraphicDiceManager::DiscardSpecialTile(Consequence cons) {
    // Read is not used because it insists on an inner board cell, and a discard needs only the
    // index of the face.
    if (!cons || !cons->linkedSnapshot || cons->parameters.empty()) {
        platform::Debug::LogError(std::string(kLog) + "discard: the consequence names no special face");
        return;
    }
    const auto& snapshot = *cons->linkedSnapshot;
    const int i = cons->parameters.front();
    if (ZEVGraphicDieBox* undo = At(undoSpecialDiceGos, i)) {
        undo->ShowBackground(false);
        undo->SetState(4);
    }
    // The discarded face takes the unavailable look like the others.
    std::vector<SpecialMarks> marks{{.index = i, .unavailable = true}};
    for (const SpecialMarks& other : PlanSpecialDiscarded(snapshot, i)) marks.push_back(other);
    ApplyCounters(CountersOf(snapshot, true));
    ApplyMarks(marks, snapshot);
}

// Turn flow.

platform::Routine ZEVGraphicDiceManager::ActivateUniversity(Consequence cons, bool activated) {
    // Passing a snapshot selects the other overload, so this is not recursion; the work is done
    // without waiting for a frame.
    if (cons) ActivateUniversity(cons->linkedSnapshot, activated);
    co_return;
}

platform::Routine ZEVGraphicDiceManager::ResetTurnAnimation() {
    if (boardGraphic)
        for (int i = 0; i < IDiceTrayBoard::kCells; ++i)
            for (int j = 0; j < IDiceTrayBoard::kCells; ++j)
                if (auto box = boardGraphic->GetDiceBox(i, j)) box->SetTrigger("Consolidate");
    // Gives the Consolidate triggers time to show before whoever awaits this routine goes on.
    co_await platform::WaitForSeconds(0.7f);
}

platform::Routine ZEVGraphicDiceManager::SwitchToNextDices(Consequence cons, bool keepSpecial,
                                                           bool onlyExpansion) {
    (void)keepSpecial;  // the special faces are always kept: the turn start rebuilt them already
    co_await platform::WaitForSeconds(0.4f);
    if (cons) InstantiateCurrentDices(cons->linkedSnapshot, true, onlyExpansion);
}

// Unlike SwitchToNextDices, this has no delay and passes keepSpecial on as given.
void ZEVGraphicDiceManager::InstantSwitchToNextDices(Consequence cons, bool keepSpecial, bool onlyExpansion) {
    if (cons) InstantiateCurrentDices(cons->linkedSnapshot, keepSpecial, onlyExpansion);
}

// Takes a 1-based board cell and must come before the PlaceFactoryTile call it is meant for, which
// resets it to −1. An x of −1 means that no move is pending.
void ZEVGraphicDiceManager::PrepareFactorySwitch(CellIndex index) {
    factorySwitch = index;
}

// Factory mode.

void ZEVGraphicDiceManager::TurnOnFactory() {
    if (factoryDiceSuperParent) factoryDiceSuperParent->SetBool("Out", false);
}

void ZEVGraphicDiceManager::TurnOffFactory() {
    if (factoryDiceSuperParent) factoryDiceSuperParent->SetBool("Out", true);
}

// Hides or shows dice only when the mode changes: factoryModeActivated remembers the last one, so
// a repeated call with the same flag just refreshes the interactions.
void ZEVGraphicDiceManager::UpdateFactory(const Snapshot& matchState, bool isFactoryMode) {
    if (!matchState) return;
    const auto available = matchState->Dices().BaseDiceAvailable();
    const size_t dice = matchState->Dices().BaseDices().size();
    if (isFactoryMode && !factoryModeActivated) {
        factoryModeActivated = true;
        if (factoryButtonBox) factoryButtonBox->SetState(1);
        for (size_t i = 0; i < dice; ++i) {
            // Only available dice are hidden. The box of a die already used may be standing on the
            // board, since Place leaves it in baseDiceGos, and would vanish from there.
            if (i < available.size() && available[i]) Opacity(At(baseDiceGos, static_cast<int>(i)), 0);
            Opacity(At(undoBaseDiceGos, static_cast<int>(i)), 0);
        }
        for (const BoxPlan& copy : PlanFactoryCopies(*matchState, Definitions())) Apply(copy);
    } else if (!isFactoryMode && factoryModeActivated) {
        if (factoryButtonBox) factoryButtonBox->SetState(0);
        factoryModeActivated = false;
        for (size_t i = 0; i < dice; ++i) {
            // Copies placed on the board have already left this list, so they stay when the others
            // are released.
            if (i < factoryDiceGos.size()) Release(factoryDiceGos[i], true);
            Opacity(At(baseDiceGos, static_cast<int>(i)), 1);
            Opacity(At(undoBaseDiceGos, static_cast<int>(i)), 1);
        }
    }
    if (interactions) interactions->UpdateInteractions(matchState);
}

void ZEVGraphicDiceManager::SetFactoryUndo(const Snapshot& matchState, CellIndex cellIndex, int index) {
    (void)cellIndex;
    if (!matchState) return;
    // Remembered so that RemoveFactoryUndo knows which die to show again.
    onlyOneActivate = index;
    const auto available = matchState->Dices().BaseDiceAvailable();
    if (index >= 0 && static_cast<size_t>(index) < available.size() && available[static_cast<size_t>(index)])
        Opacity(At(baseDiceGos, index), 0);
    Opacity(At(undoBaseDiceGos, index), 0);
    // A factory that is only being moved still has its undo box, so no second one is made.
    if (!undoFactoryDiceGo) Apply(PlanFactoryUndo(*matchState, Definitions(), index));
}

// Reverses SetFactoryUndo for the remembered die. At −1 there is nothing to restore, so calling it
// twice changes nothing more.
void ZEVGraphicDiceManager::RemoveFactoryUndo(const Snapshot& matchState) {
    (void)matchState;
    if (onlyOneActivate != -1) {
        Release(undoFactoryDiceGo, true);
        Opacity(At(baseDiceGos, onlyOneActivate), 1);
        Opacity(At(undoBaseDiceGos, onlyOneActivate), 1);
    }
    onlyOneActivate = -1;
}
