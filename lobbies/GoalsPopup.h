/*
 * Declares a goal card and the picker that shows a set of them. The picker keeps the cards it made
 * in one list and the picked ones in two more, as cards and as goal types, next to a separate
 * count, so a change to the selection has to keep all of these in step. Base and expansion cards
 * have their own select entry points, and the current expansion decides which mode the picker is
 * in.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ColorComponents.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "rules/Enums.h"

// A forward declaration is enough, since this header only holds a reference to the page and passes
// a pointer to it.
class CreateGame;

// One goal card: thumbnail, title and description, with a selection frame in the goal picker.
class GoalSlot : public platform::Component {
public:
    platform::Ref<platform::Image> goalPreview;
    platform::Ref<DynamicColorsHelper> dynamicColors;
    platform::Ref<platform::Text> title, description;
    platform::Ref<platform::GameObject> selectionGroup, selectionMark, negativeScoreMultiplier;
    platform::Ref<platform::Button> myButton;
    // Selection, goal type and expansion are run-time state and are left out of VisitFields, so a
    // visitor never sees them.
    bool selected = false;
    ZEV::Rules::GoalType goalType = ZEV::Rules::GoalType::None;
    // Empty is a separate state from None here, but Group() reports both as None.
    std::optional<ZEV::Rules::Expansion> expansion;

    template <class V>
    void VisitFields(V& v) {
        v("goalPreview", goalPreview);
        v("dynamicColors", dynamicColors);
        v("title", title);
        v("description", description);
        v("selectionGroup", selectionGroup);
        v("selectionMark", selectionMark);
        v("negativeScoreMultiplier", negativeScoreMultiplier);
        v("myButton", myButton);
    }

    void Init(ZEV::Rules::GoalType goal, bool enableToggles, bool enableMultiplier);
    void Toggle();
    // Folding an empty expansion into None lets a caller compare groups without testing the
    // optional first; the result is the same value that expansionMode() reads as base mode.
    ZEV::Rules::Expansion Group() const { return expansion.value_or(ZEV::Rules::Expansion::None); }
};

// The goal picker: three base goals, or two base goals and one of the expansion's, kept in the order picked.
class GoalsPopup : public platform::Component {
public:
    static constexpr float kScrollSeconds = 0.4f;

    platform::Ref<CreateGame> createCustomGame;
    std::string goalSlotPrefab;  // resource path of one card
    platform::Ref<platform::GameObject> goalSlotParent;
    platform::Ref<platform::ScrollRect> scrollRect;
    std::vector<platform::Ref<platform::GameObject>> selectedCounters;
    platform::Ref<platform::GameObject> subtitle, expansionHeader, baseHeader, divider;
    platform::Ref<platform::Button> velinaButton, closeButton, confirmButton, unselectButton, randomizeButton;
    int selectedGoalsCount = 0;
    std::vector<platform::Ref<GoalSlot>> instantiatedGoalsSlots;
    std::vector<platform::Ref<GoalSlot>> selectedGoalsSlots;
    // Holds plain goal types beside the card references, so the picked goals can be read without
    // reaching through a card.
    std::vector<ZEV::Rules::GoalType> selectedGoals;
    ZEV::Rules::Expansion currentExpansion = ZEV::Rules::Expansion::None;

    // Visits the wired references and the prefab path under fixed names. The page, the lists of
    // cards and goals, the count and the current expansion are not visited, so they start from
    // their defaults in a new object.
    template <class V>
    void VisitFields(V& v) {
        v("goalSlotPrefab", goalSlotPrefab);
        v("goalSlotParent", goalSlotParent);
        v("scrollRect", scrollRect);
        v("selectedCounters", selectedCounters);
        v("subtitle", subtitle);
        v("expansionHeader", expansionHeader);
        v("baseHeader", baseHeader);
        v("divider", divider);
        v("velinaButton", velinaButton);
        v("closeButton", closeButton);
        v("confirmButton", confirmButton);
        v("unselectButton", unselectButton);
        v("randomizeButton", randomizeButton);
    }

    void Init(CreateGame* page);
    void SelectBase(GoalSlot* slot);
    void SelectExpansion(GoalSlot* slot);
    void Confirm();
    void Randomize();
    void Close();
    void UnselectAll();

protected:
    void OnEnable() override;

private:
    void Select(GoalSlot* slot);
    void PreSelect();
    void EnableAll();
    void DisableTheRest();
    void SetGroup(ZEV::Rules::Expansion group, bool enabled);
    void Rebuild();
    void Counter(int index, bool shown);
    void Clear();
    platform::Routine SmoothScroll(float targetY);
    // Any expansion other than None counts, so a newly added one switches the mode without a
    // change here.
    bool expansionMode() const { return currentExpansion != ZEV::Rules::Expansion::None; }
};
