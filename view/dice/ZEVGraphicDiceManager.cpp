/*
 * Turns match snapshots into the boxes of the dice tray. Planning functions from DiceTrayPlan
 * decide what a snapshot calls for, and the methods here carry the result out: Apply creates
 * boxes, ApplyMarks recolours and hides special ones, ApplyCounters and ShowExpansionPlaces switch
 * nodes on and off. Init has to come first, since it sizes the entry lists and stores the
 * definitions, board and controls used by the later steps. Tray and board can refer to the same
 * box, so boxes are let go through Release, which leaves one standing on a board cell alone.
 */
#include "view/dice/ZEVGraphicDiceManager.h"

#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"
#include "platform/Debug.h"
#include "platform/Resources.h"

using platform::GameObject;
using platform::Object;
using namespace DiceTrayPlan;

namespace {

constexpr const char* kLog = "ZEVGraphicDiceManager: ";

// A negative index, an index past the end and an empty reference all come back as null, so callers
// need a single test.
template <class T>
T* At(const std::vector<platform::Ref<T>>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].Get()
                                                                  : nullptr;
}

// Grows the list to reach the index: storing at 3 in a list of one entry gives four, with entries
// 1 and 2 default-constructed. A negative index is dropped before the cast could turn it into a
// huge size.
template <class T>
void Store(std::vector<T>& list, int index, T value) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1);
    list[static_cast<size_t>(index)] = std::move(value);
}

// An empty reference is skipped, so a template may leave such a node unset.
void SetActive(const platform::Ref<GameObject>& node, bool active) {
    if (GameObject* n = node.Get()) n->SetActive(active);
}

// "Base2", "UndoSpecial0", "Factory1", "UndoFactory": what the journal and a reader of the tree see.
std::string BoxName(const BoxPlan& plan) {
    // Picked by the numeric value of Row, so the order of these names has to follow the enum.
    static constexpr const char* kRows[] = {"Base", "Special", "Expansion", "Factory"};
    std::string name = plan.slot == Slot::Undo ? "Undo" : "";
    name += kRows[static_cast<int>(plan.row)];
    if (!(plan.row == Row::Factory && plan.slot == Slot::Undo)) name += std::to_string(plan.index);
    return name;
}

}  // namespace

// Building.

DiceTrayPlan::Definitions ZEVGraphicDiceManager::Definitions() const {
    return {saveBaseSos, saveSpecialSos, saveExpansionsSos};
}

// Prepares the tray without creating dice: the lists get empty entries in the planned sizes, and
// the boxes come later from InstantiateCurrentDices. A null snapshot is logged and leaves every
// member as it was.
void ZEVGraphicDiceManager::Init(const Snapshot& matchState, IDiceTrayControls* interactionSide,
                                 IDiceTrayBoard* board, std::vector<ZEV::Rules::DiceSO> baseDiceSos,
                                 std::vector<ZEV::Rules::DiceFaceSO> specialFacesSos,
                                 std::vector<ZEV::Rules::DiceSO> expansionDiceSos) {
    if (!matchState) {
        platform::Debug::LogError(std::string(kLog) + "Init without a snapshot");
        return;
    }
    // The current game names the expansion dice; a tray shown without one (a replay tool) uses the
    // snapshot's.
    const auto& current = DataManager::Instance().CurrentGame;
    const auto& config = current ? current->config : matchState->MatchStateConfig();
    const InitPlan plan = PlanInit(*matchState, config.expansionDiceNames.size());

    SetActive(landscapeExpansionParent, plan.landscapeExpansionShown);
    interactions = interactionSide;
    boardGraphic = board;
    placedFactoryGos.clear();
    baseDiceGos.assign(plan.baseBoxes, {});
    undoBaseDiceGos.assign(plan.baseBoxes, {});
    specialDiceGos.assign(plan.specialBoxes, {});
    undoSpecialDiceGos.assign(plan.specialBoxes, {});
    expansionDiceGos.assign(plan.expansionBoxes, {});
    undoExpansionDiceGos.assign(plan.expansionBoxes, {});
    saveBaseSos = std::move(baseDiceSos);
    saveSpecialSos = std::move(specialFacesSos);
    saveExpansionsSos = std::move(expansionDiceSos);
    // Sized from the member because baseDiceSos has been moved from by now.
    factoryDiceGos.assign(saveBaseSos.size(), {});

    GameObject* buttonTemplate = platform::Resources::LoadTemplate(kDieBoxFactoryButton);
    // A missing template or parent is only logged; the rest of the tray is still set up, without a
    // factory button.
    if (buttonTemplate && factoryDiceParent) {
        GameObject* node = Object::Instantiate(*buttonTemplate, factoryDiceParent.Get());
        node->SetName("FactoryButton");
        factoryButtonBox = node->GetComponent<ZEVGraphicDieBox>();
        if (factoryButtonBox) factoryDiceCounter = factoryButtonBox->factoryCounter;
    } else {
        platform::Debug::LogError(std::string(kLog) + "no factory button ('" + kDieBoxFactoryButton +
                                  "' or its parent is missing)");
    }
    SetActive(universityCounterParent, plan.universityCounterShown);
    ShowExpansionPlaces(plan.expansionPlaces);
}

// Adds boxes from a snapshot without emptying the tray first; only the entries named in the plan
// are replaced, by Apply. The size of expansionDiceGos, fixed by Init, tells the planner how many
// expansion places exist.
void ZEVGraphicDiceManager::InstantiateCurrentDices(const Snapshot& matchState, bool keepSpecial,
                                                    bool onlyExpansion) {
    if (!matchState) return;
    const Build build =
        PlanInstantiate(*matchState, Definitions(), keepSpecial, onlyExpansion, expansionDiceGos.size());
    // Boxes come before marks, because ApplyMarks finds them through the entry lists that Apply
    // fills.
    for (const BoxPlan& box : build.boxes) Apply(box);
    ApplyMarks(build.marks, *matchState);
    ShowExpansionPlaces(build.expansionPlaces);
    ApplyCounters(build.counters);
}

// With istantDices the whole tray is emptied and rebuilt. Otherwise the special boxes outlive the
// clearing, and PlanSpecialRefresh decides which boxes are created and how the special ones are
// marked.
void ZEVGraphicDiceManager::UpdateGraphicWithSnapshot(const Snapshot& matchState, bool istantDices) {
    if (!matchState) return;
    if (istantDices) {
        DestroyDices(false);
        InstantiateCurrentDices(matchState, false, false);
        return;
    }
    DestroyDices(true);
    const Build build = PlanSpecialRefresh(*matchState, Definitions(), expansionDiceGos.size());
    for (const BoxPlan& box : build.boxes) Apply(box);
    ApplyMarks(build.marks, *matchState);
    ShowExpansionPlaces(build.expansionPlaces);
    ApplyCounters(build.counters);
}

// Empties the entries but keeps the list sizes, so indexes stay valid for the next build. Factory
// boxes are not part of this, and special ones go only when keepSpecial is false.
void ZEVGraphicDiceManager::DestroyDices(bool keepSpecial) {
    for (auto* list : {&baseDiceGos, &expansionDiceGos, &undoBaseDiceGos, &undoExpansionDiceGos})
        for (BoxRef& entry : *list) Release(entry, false);
    if (keepSpecial) return;
    for (auto* list : {&specialDiceGos, &undoSpecialDiceGos})
        for (BoxRef& entry : *list) Release(entry, false);
}

// Creates no boxes: it only re-marks the special boxes already in the entry lists.
void ZEVGraphicDiceManager::TurnPassedUpdate(const Snapshot& matchstate) {
    if (matchstate) ApplyMarks(PlanTurnPassed(*matchstate), *matchstate);
}

void ZEVGraphicDiceManager::ActivateUniversity(const Snapshot& matchState, bool activated) {
    // Asking for the state already in force does nothing, so repeated calls do not rebuild the
    // boxes.
    if (!matchState || activated == universityActivated) return;
    universityActivated = activated;
    const UniversitySwitch plan = PlanUniversitySwitch(*matchState, Definitions(), activated);
    for (int index : plan.destroyed) {
        if (index < 0 || static_cast<size_t>(index) >= specialDiceGos.size()) continue;
        // Destroyed at once, so the old boxes are gone before the replacements below are created.
        Release(specialDiceGos[static_cast<size_t>(index)], true);
        // Checked separately because Apply can grow the tray and undo lists independently of each
        // other.
        if (static_cast<size_t>(index) < undoSpecialDiceGos.size())
            Release(undoSpecialDiceGos[static_cast<size_t>(index)], true);
    }
    for (const BoxPlan& box : plan.boxes) Apply(box);
    ApplyMarks(plan.marks, *matchState);
}

// Applying plans.

std::vector<ZEVGraphicDiceManager::BoxRef>& ZEVGraphicDiceManager::Entries(Row row, Slot slot) {
    const bool tray = slot == Slot::Tray;
    switch (row) {
        case Row::Base:
            return tray ? baseDiceGos : undoBaseDiceGos;
        case Row::Special:
            return tray ? specialDiceGos : undoSpecialDiceGos;
        case Row::Expansion:
            return tray ? expansionDiceGos : undoExpansionDiceGos;
        case Row::Factory:
            // Apply deals with the factory undo box before calling this, as that box has a single
            // reference and no list.
            break;
    }
    return factoryDiceGos;
}

// Gives null when the template has no node for the index; Apply then creates no box.
GameObject* ZEVGraphicDiceManager::ParentOf(Row row, Slot slot, int index) const {
    const bool tray = slot == Slot::Tray;
    switch (row) {
        case Row::Base:
        // Factory dice stand in the route dice's places, so factory die 2 and base die 2 have the
        // same parent.
        case Row::Factory:
            return At(tray ? baseDiceParents : undoBaseDiceParents, index);
        case Row::Special:
            return At(tray ? specialDiceParents : undoSpecialDiceParents, index);
        case Row::Expansion:
            return At(tray ? expansionDiceParents : undoExpansionDiceParents, index);
    }
    return nullptr;
}

IDiceTrayControls::Buttons* ZEVGraphicDiceManager::ButtonsOf(Row row, Slot slot) const {
    IDiceTrayControls* side = interactions;
    if (!side) return nullptr;
    const bool tray = slot == Slot::Tray;
    switch (row) {
        case Row::Base:
            return tray ? &side->normalDiceButton : &side->undoNormalDiceButton;
        case Row::Special:
            return tray ? &side->specialDiceButton : &side->undoSpecialDiceButton;
        case Row::Expansion:
            return tray ? &side->expansionDiceButton : &side->undoExpansionDiceButton;
        case Row::Factory:
            // The one factory undo button is kept in undoFactoryDiceButton, so there is no list to
            // return for it.
            return tray ? &side->factoryDiceButtons : nullptr;
    }
    return nullptr;
}

// Follows one plan through entry, parent, box and button. A base undo plan with index 2 fills
// undoBaseDiceGos[2], stands under undoBaseDiceParents[2], is named "UndoBase2" and registers its
// button at undoNormalDiceButton[2]. The result is empty when the index is negative or the parent
// is missing.
ZEVGraphicDiceManager::BoxRef ZEVGraphicDiceManager::Apply(const BoxPlan& plan) {
    if (plan.index < 0) return {};
    const bool factoryUndo = plan.row == Row::Factory && plan.slot == Slot::Undo;
    BoxRef* slot = &undoFactoryDiceGo;
    if (!factoryUndo) {
        auto& list = Entries(plan.row, plan.slot);
        // Any resize happens before the address of the element is taken, since growing the list
        // would invalidate it.
        if (static_cast<size_t>(plan.index) >= list.size()) list.resize(static_cast<size_t>(plan.index) + 1);
        slot = &list[static_cast<size_t>(plan.index)];
    }
    BoxRef& entry = *slot;
    // Lets go of the previous box before the parent is checked, so a missing parent leaves the
    // entry empty. A previous box that stands on the board stays there.
    Release(entry, false);

    GameObject* parent = ParentOf(plan.row, plan.slot, plan.index);
    if (!parent) {
        platform::Debug::LogError(std::string(kLog) + "no slot for die " + std::to_string(plan.index));
        return {};
    }
    auto* box = &ZEVGraphicDieBox::Instantiate(platform::Resources::LoadTemplate(plan.boxTemplate),
                                               plan.boxTemplate, *parent);
    GameObject* node = &box->gameObject();
    node->SetName(BoxName(plan));
    entry = box;
    // Optional parts of the plan that are not set leave the box as its template made it. A flipped
    // picture is mirrored by a negative x scale on the whole box.
    if (plan.art) {
        box->ShowArt(plan.art->name);
        node->transform.localScale = {plan.art->flipped ? -1.0f : 1.0f, 1, 1};
    }
    if (plan.background) box->ShowBackground(*plan.background);
    if (plan.resetRotation) box->currentRotation = Rotations::Base;
    if (plan.state) box->SetState(*plan.state);
    if (plan.tint) {
        // Tray and undo boxes carry their tint on different background nodes; the alpha of the
        // node's image is kept.
        GameObject* target = plan.slot == Slot::Tray ? box->bgGameobject.Get() : box->bgUndoGameobject.Get();
        ZEVGraphicDieBox::TintKeepingAlpha(target, UiColor(plan.tint->expansion, plan.tint->key));
    }
    // Has to follow ShowArt, because FaceImage looks inside the artwork placed there.
    if (plan.whiteFace)
        if (auto* face = box->FaceImage()) face->color = platform::Color{1, 1, 1, 1};
    if (factoryUndo) {
        if (interactions) interactions->undoFactoryDiceButton = box->button();
    } else if (auto* buttons = ButtonsOf(plan.row, plan.slot)) {
        Store(*buttons, plan.index, platform::Ref<platform::Button>(box->button()));
    }
    return entry;
}

// Compares by identity over all 7 × 7 cells. Without a board nothing counts as placed, so Release
// destroys the box.
bool ZEVGraphicDiceManager::OnBoard(const ZEVGraphicDieBox& box) const {
    const IDiceTrayBoard* board = boardGraphic;
    if (!board) return false;
    for (int i = 0; i < IDiceTrayBoard::kCells; ++i)
        for (int j = 0; j < IDiceTrayBoard::kCells; ++j)
            if (board->GetDiceBox(i, j).Get() == &box) return true;
    return false;
}

void ZEVGraphicDiceManager::Release(BoxRef& entry, bool immediate) {
    ZEVGraphicDieBox* box = entry.Get();
    // The pointer is read first, since the reference is emptied whether or not the box is
    // destroyed. This frees the tray place for a new box even while the old one remains on the
    // board.
    entry.Reset();
    if (!box || OnBoard(*box)) return;
    if (immediate) {
        Object::DestroyImmediate(&box->gameObject());
    } else {
        Object::Destroy(&box->gameObject());
    }
}

// Without a palette the problem is logged and the missing colour is returned, so callers can use
// the result unchecked.
platform::Color ZEVGraphicDiceManager::UiColor(ZEV::Rules::Expansion e, const std::string& key) const {
    if (const ::ColorMap* palette = ZEVGraphicHelper::ColorMap()) return palette->UiColor(e, key);
    platform::Debug::LogError(std::string(kLog) + "no palette for '" + key + "'");
    return ::ColorMap::kMissing;
}

// Brings the special boxes in line with the marks, by index. Tray and undo box are handled
// independently, so a mark still reaches the undo box when its tray entry is empty.
void ZEVGraphicDiceManager::ApplyMarks(const std::vector<SpecialMarks>& marks,
                                       const IReadonlyMatchState& state) {
    const platform::Color secondary = UiColor(state.MatchStateConfig().availableExpansion, "Secondary");
    for (const SpecialMarks& m : marks) {
        ZEVGraphicDieBox* undo = At(undoSpecialDiceGos, m.index);
        ZEVGraphicDieBox* tray = At(specialDiceGos, m.index);
        // A box standing on the board is the board's to show.
        if (tray && OnBoard(*tray)) tray = nullptr;
        auto face = [undo](platform::Color color) {
            if (auto* image = undo ? undo->FaceImage() : nullptr) image->color = color;
        };
        // The three flags are applied in turn and a later one overrides the face colour and tray
        // visibility of an earlier one: a die marked both available and consumed ends with the
        // secondary colour and a hidden tray box.
        if (m.available) {
            if (undo) undo->SetBool("Unavailable", false);
            face(platform::Color{0, 0, 0, 1});
            if (tray) tray->gameObject().SetActive(true);
        }
        if (m.unavailable) {
            // Play jumps to the state directly when the plan asks for it; the bool is set in
            // either case.
            if (undo && m.playStates) undo->Play("Unavailable");
            if (undo) undo->SetBool("Unavailable", true);
            face(secondary);
            if (tray) tray->gameObject().SetActive(false);
        }
        if (m.consumed) {
            if (undo && m.playStates) undo->Play("SpecialConsumed");
            if (undo) undo->SetBool("Consumed", true);
            face(secondary);
            if (tray) tray->gameObject().SetActive(false);
        }
    }
}

// Lights counters from the left: universityMarks of 2 switches nodes 0 and 1 on and the rest off.
void ZEVGraphicDiceManager::ApplyCounters(const Counters& counters) {
    for (size_t j = 0; j < universityCounter.size(); ++j)
        SetActive(universityCounter[j], static_cast<int>(j) < counters.universityMarks);
    // Tests that a value is present, not that it is true; an absent value leaves the node as it
    // is. Node 3 is the university's, while nodes 0 to 2 count the special dice, so specialUsed of
    // 2 lights 0 and 1 and darkens 2.
    if (counters.universityUsed && specialCounters.size() > 3)
        SetActive(specialCounters[3], *counters.universityUsed);
    if (counters.specialUsed)
        for (size_t j = 0; j < 3 && j < specialCounters.size(); ++j)
            SetActive(specialCounters[j], static_cast<int>(j) < *counters.specialUsed);
}

// Stops at the shorter of the two lists, so a template may have fewer places than the plan covers.
void ZEVGraphicDiceManager::ShowExpansionPlaces(const std::array<bool, 2>& shown) {
    for (size_t j = 0; j < shown.size() && j < expansionDiceGameobjects.size(); ++j)
        SetActive(expansionDiceGameobjects[j], shown[j]);
}
