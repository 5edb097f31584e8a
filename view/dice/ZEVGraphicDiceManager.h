#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/GeneralConsequence.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Graphic.h"
#include "rules/CellIndex.h"
#include "rules/Readonly.h"
#include "view/dice/DiceTrayPlan.h"
#include "view/dice/IDiceTrayBoard.h"
#include "view/dice/IDiceTrayControls.h"
#include "view/dice/ZEVGraphicDieBox.h"

// The dice tray of the match screen: the route dice, the six special faces, the expansion dice, an undo box
// under each, the counters and the factory row. It is built from snapshots and, while a turn is played, moves
// its boxes to and from the board one consequence at a time.
class ZEVGraphicDiceManager : public platform::Component {
public:
    using Snapshot = ZEV::PublicAndInterfaces::Snapshot;
    using CellIndex = ZEV::PublicAndInterfaces::CellIndex;
    using Consequence = std::shared_ptr<const ZEV::CauseManagement::GeneralConsequence>;
    using BoxRef = platform::Ref<ZEVGraphicDieBox>;
    using Nodes = std::vector<platform::Ref<platform::GameObject>>;

    // Set in the tray templates.
    platform::Ref<platform::Animator> expansionAnimator;
    platform::AnimationCurve positionCurve;
    Nodes baseDiceParents, specialDiceParents, expansionDiceParents;
    Nodes undoBaseDiceParents, undoSpecialDiceParents, undoExpansionDiceParents;
    Nodes expansionDiceGameobjects;
    Nodes specialCounters;
    platform::Ref<platform::GameObject> universityCounterParent;
    Nodes universityCounter;
    platform::Ref<platform::GameObject> factoryDiceParent;
    platform::Ref<platform::Animator> factoryDiceSuperParent;
    std::vector<std::string> factoryCounterAsSprites;
    float rotationSwitchDelay = 0.035f;
    platform::Ref<platform::GameObject> landscapeExpansionParent;

    // Run-time state.
    std::vector<BoxRef> factoryDiceGos;
    BoxRef undoFactoryDiceGo;
    std::unordered_map<CellIndex, BoxRef> placedFactoryGos;  // keyed by the 0-based view cell
    std::vector<BoxRef> baseDiceGos, specialDiceGos, expansionDiceGos;
    std::vector<BoxRef> undoBaseDiceGos, undoSpecialDiceGos, undoExpansionDiceGos;
    BoxRef factoryButtonBox;
    platform::Ref<platform::Image> factoryDiceCounter;
    IDiceTrayControls* interactions = nullptr;  // not owned; both live as long as the match screen
    IDiceTrayBoard* boardGraphic = nullptr;
    std::vector<ZEV::Rules::DiceSO> saveBaseSos;
    std::vector<ZEV::Rules::DiceFaceSO> saveSpecialSos;
    std::vector<ZEV::Rules::DiceSO> saveExpansionsSos;
    CellIndex factorySwitch{-1, -1};  // 1-based cell of a factory copy being moved
    bool universityActivated = false;
    bool factoryModeActivated = false;
    int onlyOneActivate = -1;  // base die whose factory copy is on the board this turn

    static constexpr float kMoveSeconds = 0.25f;

    template <class V>
    void VisitFields(V& v) {
        v("expansionAnimator", expansionAnimator);
        v("positionCurve", positionCurve);
        v("baseDiceParents", baseDiceParents);
        v("specialDiceParents", specialDiceParents);
        v("expansionDiceParents", expansionDiceParents);
        v("undoBaseDiceParents", undoBaseDiceParents);
        v("undoSpecialDiceParents", undoSpecialDiceParents);
        v("undoExpansionDiceParents", undoExpansionDiceParents);
        v("expansionDiceGameobjects", expansionDiceGameobjects);
        v("specialCounters", specialCounters);
        v("universityCounterParent", universityCounterParent);
        v("universityCounter", universityCounter);
        v("factoryDiceParent", factoryDiceParent);
        v("factoryDiceSuperParent", factoryDiceSuperParent);
        v("factoryCounterAsSprites", factoryCounterAsSprites);
        v("rotationSwitchDelay", rotationSwitchDelay);
        v("landscapeExpansionParent", landscapeExpansionParent);
    }

    // Building from snapshots.
    void Init(const Snapshot& matchState, IDiceTrayControls* interactionSide, IDiceTrayBoard* board,
              std::vector<ZEV::Rules::DiceSO> baseDiceSos,
              std::vector<ZEV::Rules::DiceFaceSO> specialFacesSos,
              std::vector<ZEV::Rules::DiceSO> expansionDiceSos);
    void InstantiateCurrentDices(const Snapshot& matchState, bool keepSpecial, bool onlyExpansion);
    void UpdateGraphicWithSnapshot(const Snapshot& matchState, bool istantDices);
    void DestroyDices(bool keepSpecial);
    void TurnPassedUpdate(const Snapshot& matchstate);
    void ActivateUniversity(const Snapshot& matchState, bool activated);

    // Routines of a played turn; the caller starts them on this component and waits for their end.
    platform::Routine PlaceBaseTile(Consequence cons);
    platform::Routine PlaceExpansionTile(Consequence cons);
    platform::Routine PlaceFactoryTile(Consequence cons);
    platform::Routine PlaceSpecialTile(Consequence cons);
    platform::Routine PlaceUniversityTile(Consequence cons);
    platform::Routine RemoveBaseTile(Consequence cons);
    platform::Routine RemoveExpansionTile(Consequence cons);
    platform::Routine RemoveFactory(Consequence cons);
    platform::Routine RemoveSpecialTile(Consequence cons);
    platform::Routine RemoveUniversityTile(Consequence cons);
    void DiscardSpecialTile(Consequence cons);
    platform::Routine ActivateUniversity(Consequence cons, bool activated);
    platform::Routine ResetTurnAnimation();
    platform::Routine SwitchToNextDices(Consequence cons, bool keepSpecial, bool onlyExpansion);
    void InstantSwitchToNextDices(Consequence cons, bool keepSpecial, bool onlyExpansion);
    void PrepareFactorySwitch(CellIndex index);

    // Factory mode.
    void TurnOnFactory();
    void TurnOffFactory();
    void UpdateFactory(const Snapshot& matchState, bool isFactoryMode);
    void SetFactoryUndo(const Snapshot& matchState, CellIndex cellIndex, int index);
    void RemoveFactoryUndo(const Snapshot& matchState);

private:
    using IReadonlyMatchState = ZEV::PublicAndInterfaces::IReadonlyMatchState;
    enum class Kind { Base, Expansion, Special, University };

    DiceTrayPlan::Definitions Definitions() const;
    std::vector<BoxRef>& Entries(DiceTrayPlan::Row row, DiceTrayPlan::Slot slot);
    platform::GameObject* ParentOf(DiceTrayPlan::Row row, DiceTrayPlan::Slot slot, int index) const;
    IDiceTrayControls::Buttons* ButtonsOf(DiceTrayPlan::Row row, DiceTrayPlan::Slot slot) const;
    // Creates the box, stores it in its tray array and registers its button.
    BoxRef Apply(const DiceTrayPlan::BoxPlan& plan);
    void ApplyMarks(const std::vector<DiceTrayPlan::SpecialMarks>& marks, const IReadonlyMatchState& state);
    void ApplyCounters(const DiceTrayPlan::Counters& counters);
    void ShowExpansionPlaces(const std::array<bool, 2>& shown);
    // Destroys the box unless it stands on a board cell, where the board destroys it; empties the entry.
    void Release(BoxRef& entry, bool immediate);
    bool OnBoard(const ZEVGraphicDieBox& box) const;
    platform::Color UiColor(ZEV::Rules::Expansion e, const std::string& key) const;

    platform::Routine Place(Consequence cons, Kind kind);
    platform::Routine Remove(Consequence cons, Kind kind);
    platform::Routine MoveBox(BoxRef box);
    // The tray and undo entries of a die of this kind.
    std::vector<BoxRef>& TrayEntries(Kind kind);
    std::vector<BoxRef>& UndoEntries(Kind kind);
    platform::GameObject* TraySlot(Kind kind, int index) const;
};

// Puts node under parent without moving it on screen: its anchored position and size offset are set so that
// its rectangle covers the same screen area in the new parent's space.
void ReparentKeepingWorldRect(platform::GameObject& node, platform::GameObject& parent);
