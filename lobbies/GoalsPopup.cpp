/*
 * Lets the player choose up to three goals for the custom game being set up on the CreateGame
 * page. Init builds one card per goal and preselects the page's current goals; taps go through
 * Select, which keeps the cards, the counters, the count and the goal list in step. Without an
 * expansion any three base goals complete the choice; with one it takes two base goals and one of
 * the expansion. Confirm hands the list to the page, and closing destroys the cards, so Init must
 * run before each opening.
 */
#include "lobbies/GoalsPopup.h"

#include <algorithm>
#include <cmath>

#include "app/AppLog.h"
#include "app/LocalizationManager.h"
#include "lobbies/CreateGame.h"
#include "lobbies/CreateGameCore.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/ui/RectLayout.h"
#include "rules/GoalsExt.h"

using platform::GameObject;
using ZEV::Rules::Expansion;
using ZEV::Rules::GoalType;

namespace {

void Show(const platform::Ref<GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- GoalSlot

void GoalSlot::Init(GoalType goal, bool enableToggles, bool enableMultiplier) {
    goalType = goal;
    expansion = ZEV::Rules::GoalsExt::GetCompatibleExpansion(goal);
    if (goalPreview) goalPreview->sprite = CreateGameCore::GoalThumbnail(goal);
    if (title) title->SetText(LocalizationManager::LocalizedString(CreateGameCore::GoalKey(goal, "_TITLE")));
    if (description)
        description->SetText(LocalizationManager::LocalizedString(CreateGameCore::GoalKey(goal, "_DESCR")));
    Show(negativeScoreMultiplier, enableMultiplier);
    Show(selectionGroup, enableToggles);
    // A goal without an expansion leaves the card's colours as its template has them.
    if (expansion && dynamicColors) dynamicColors->InitColors(*expansion, false);
}

void GoalSlot::Toggle() {
    if (selectionMark) {
        // The mark's own active flag decides and selected follows it, so the two cannot drift
        // apart; a card without a mark flips the flag alone.
        selectionMark->SetActive(!selectionMark->activeSelf());
        selected = selectionMark->activeSelf();
    } else {
        selected = !selected;
    }
}

// ---------------------------------------------------------------- GoalsPopup

void GoalsPopup::Init(CreateGame* page) {
    createCustomGame = platform::Ref<CreateGame>(page);
    // Without a page the popup falls back to base goals only.
    currentExpansion = page ? page->newGameInstance.config.availableExpansion : Expansion::None;
    auto bind = [this](const platform::Ref<platform::Button>& button, std::function<void()> handler) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, std::move(handler));
    };
    bind(closeButton, [this] { Close(); });
    bind(velinaButton, [this] { Close(); });
    bind(confirmButton, [this] { Confirm(); });
    bind(unselectButton, [this] { UnselectAll(); });
    bind(randomizeButton, [this] { Randomize(); });

    // Cards from an earlier Init must go first; with duplicates PreSelect would select a goal once
    // per card.
    Clear();
    const GameObject* prefab = platform::Resources::Load<GameObject>(goalSlotPrefab);
    if (!prefab) {
        AppLog::Error("GoalsPopup: no card template '" + goalSlotPrefab + "'");
        return;
    }
    auto add = [&](GoalType goal, bool expansionCard) {
        GameObject* node =
            platform::Object::Instantiate(*prefab, goalSlotParent ? goalSlotParent.Get() : &gameObject());
        auto* slot = node->GetComponent<GoalSlot>();
        if (!slot) return;
        // The expansion's cards stand first, after the subtitle and header.
        if (expansionCard) node->SetSiblingIndex(2);
        if (slot->selectionGroup) slot->selectionGroup->SetActive(true);
        instantiatedGoalsSlots.emplace_back(slot);
        slot->Init(goal, true, false);
        platform::Ref<GoalSlot> ref(slot);
        if (slot->myButton)
            slot->myButton->onClick.AddListener(*this, [this, ref] {
                // The Ref is checked because the card may be destroyed while the listener still
                // exists.
                if (ref) Select(ref.Get());
            });
    };
    for (GoalType goal : ZEV::Rules::GoalsExt::GetCompatibleGoals(Expansion::None)) add(goal, false);
    // Each of these cards goes in at index 2 and pushes the earlier ones down, so goals listed A,
    // B, C appear as C, B, A.
    if (expansionMode())
        for (GoalType goal : ZEV::Rules::GoalsExt::GetCompatibleGoals(currentExpansion)) add(goal, true);
    for (const auto* part : {&divider, &baseHeader, &expansionHeader, &subtitle})
        Show(*part, expansionMode());
    if (expansionHeader) {
        if (auto* colour = expansionHeader->GetComponentInChildren<DynamicTextColorComponent>(true))
            colour->Init(currentExpansion);
    }
    // Preselection must run once, because Select toggles and a second pass would undo the first.
    // An active popup gets no OnEnable from activation, so it is called directly; otherwise
    // activating the popup triggers it.
    if (gameObject().activeSelf()) {
        PreSelect();
    } else {
        gameObject().SetActive(true);
    }
}

void GoalsPopup::OnEnable() {
    if (createCustomGame) PreSelect();
}

// Assumes no card is selected yet. Each match goes through Select as a tap would, so counters and
// limits are set the same way.
void GoalsPopup::PreSelect() {
    if (!createCustomGame) return;
    const std::vector<GoalType> goals = createCustomGame->newGameInstance.config.availableGoals;
    for (GoalType goal : goals) {
        for (const auto& slot : instantiatedGoalsSlots) {
            if (slot && slot->goalType == goal) Select(slot.Get());
        }
    }
    // Overrides what Select left behind: after preselection the player can confirm the goals as
    // they stand, even with fewer than three.
    if (confirmButton) confirmButton->SetInteractable(true);
}

void GoalsPopup::Select(GoalSlot* slot) {
    if (expansionMode()) {
        SelectExpansion(slot);
    } else {
        SelectBase(slot);
    }
}

// Indexes start at 0 and those out of range are ignored, so there may be fewer counters than
// goals.
void GoalsPopup::Counter(int index, bool shown) {
    if (index >= 0 && index < static_cast<int>(selectedCounters.size())) Show(selectedCounters[index], shown);
}

// The goal list is derived from the selected cards, in the order they were chosen.
void GoalsPopup::Rebuild() {
    selectedGoals.clear();
    for (const auto& slot : selectedGoalsSlots)
        if (slot) selectedGoals.push_back(slot->goalType);
}

void GoalsPopup::SelectBase(GoalSlot* s) {
    auto found = std::find_if(selectedGoalsSlots.begin(), selectedGoalsSlots.end(),
                              [s](const auto& ref) { return ref.Get() == s; });
    if (s->selected) {
        // Leaving the full state frees the other cards again. From three goals, counter 2 then
        // goes dark and the count becomes 2.
        if (selectedGoalsCount == 3) EnableAll();
        if (found != selectedGoalsSlots.end()) selectedGoalsSlots.erase(found);
        s->Toggle();
        Counter(selectedGoalsCount - 1, false);
        --selectedGoalsCount;
    } else {
        selectedGoalsSlots.emplace_back(s);
        s->Toggle();
        // The count before the increment is the index of the next counter: the third pick lights
        // counter 2 and makes the count 3, which locks the remaining cards below.
        Counter(selectedGoalsCount, true);
        ++selectedGoalsCount;
    }
    Rebuild();
    if (selectedGoalsCount == 3) DisableTheRest();
}

void GoalsPopup::SelectExpansion(GoalSlot* s) {
    auto found = std::find_if(selectedGoalsSlots.begin(), selectedGoalsSlots.end(),
                              [s](const auto& ref) { return ref.Get() == s; });
    if (s->selected) {
        // Taking a card back reopens only its own group; the other group stays locked if its quota
        // is still filled.
        SetGroup(s->Group(), true);
        if (confirmButton) confirmButton->SetInteractable(false);
        if (found != selectedGoalsSlots.end()) selectedGoalsSlots.erase(found);
        s->Toggle();
        Counter(selectedGoalsCount - 1, false);
        --selectedGoalsCount;
    } else {
        selectedGoalsSlots.emplace_back(s);
        s->Toggle();
        Counter(selectedGoalsCount, true);
        ++selectedGoalsCount;
        if (s->Group() == Expansion::None) {
            const auto base =
                std::count_if(selectedGoalsSlots.begin(), selectedGoalsSlots.end(),
                              [](const auto& ref) { return ref && ref->Group() == Expansion::None; });
            // The new card is already in the list, so this is true on the second base pick. If the
            // total is then only 2, the expansion goal is still to come and the list scrolls to
            // its start, where those cards stand.
            if (base == 2) {
                SetGroup(Expansion::None, false);
                if (confirmButton) confirmButton->SetInteractable(selectedGoalsCount == 3);
                if (selectedGoalsCount <= 2) StartCoroutine(SmoothScroll(0));
            }
        } else {
            SetGroup(currentExpansion, false);
            // One expansion goal fills that group. Confirm opens only at a total of 3, meaning
            // both base goals are chosen as well.
            if (confirmButton) confirmButton->SetInteractable(selectedGoalsCount == 3);
            if (selectedGoalsCount <= 2 && divider) {
                const float y = std::fabs(divider->transform.anchoredPosition.y);
                const float h = platform::rect::Size(*divider).y;
                // With base goals still to choose, scrolls to the divider. At y -600 with height
                // 40 the target is 600 - 20 = 580.
                StartCoroutine(SmoothScroll(y - h / 2));
            }
        }
    }
    Rebuild();
}

void GoalsPopup::EnableAll() {
    for (const auto& slot : instantiatedGoalsSlots) {
        // Selected cards are skipped because they were never locked; a chosen card stays tappable
        // so it can be taken back.
        if (!slot || slot->selected) continue;
        Show(slot->selectionGroup, true);
        if (slot->myButton) slot->myButton->SetInteractable(true);
    }
    if (confirmButton) confirmButton->SetInteractable(false);
}

void GoalsPopup::DisableTheRest() {
    for (const auto& slot : instantiatedGoalsSlots) {
        if (!slot || slot->selected) continue;
        Show(slot->selectionGroup, false);
        if (slot->myButton) slot->myButton->SetInteractable(false);
    }
    if (confirmButton) confirmButton->SetInteractable(true);
}

void GoalsPopup::SetGroup(Expansion group, bool enabled) {
    for (const auto& slot : instantiatedGoalsSlots) {
        if (!slot || slot->selected || slot->Group() != group) continue;
        Show(slot->selectionGroup, enabled);
        if (slot->myButton) slot->myButton->SetInteractable(enabled);
    }
    // Reopening a group means the choice is incomplete, so confirm goes off. When locking a group,
    // the caller decides on confirm.
    if (enabled && confirmButton) confirmButton->SetInteractable(false);
}

void GoalsPopup::UnselectAll() {
    if (!selectedGoalsSlots.empty()) {
        for (const auto& slot : instantiatedGoalsSlots) {
            // Flips the cards directly instead of going through Select, since the counters, the
            // buttons and the count are reset together here.
            if (slot && slot->selected) slot->Toggle();
        }
        for (int i = 0; i < static_cast<int>(selectedCounters.size()); ++i) Counter(i, false);
        EnableAll();
    }
    selectedGoalsCount = 0;
    selectedGoalsSlots.clear();
}

void GoalsPopup::Confirm() {
    // The goals must be handed over before Close, which empties the list.
    if (createCustomGame) createCustomGame->AddGoalsToGame(std::vector<GoalType>(selectedGoals));
    Close();
}

void GoalsPopup::Randomize() {
    if (createCustomGame) createCustomGame->RandomizeGoals();
    Close();
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.0f);
}

void GoalsPopup::Clear() {
    for (const auto& slot : instantiatedGoalsSlots)
        if (slot) platform::Object::DestroyImmediate(&slot->gameObject());
    instantiatedGoalsSlots.clear();
    selectedGoalsSlots.clear();
    selectedGoals.clear();
    selectedGoalsCount = 0;
    for (int i = 0; i < static_cast<int>(selectedCounters.size()); ++i) Counter(i, false);
}

void GoalsPopup::Close() {
    // Needs the cards to exist, so it comes before Clear destroys them.
    UnselectAll();
    gameObject().SetActive(false);
    Clear();
}

platform::Routine GoalsPopup::SmoothScroll(float targetY) {
    if (!scrollRect || !scrollRect->content) co_return;
    float t = 0;
    while (t <= 1) {
        // Fetched again each frame, since the content may be destroyed while the routine waits.
        GameObject* content = scrollRect->content.Get();
        if (!content) co_return;
        platform::Vector2 current = content->transform.anchoredPosition;
        // k is the share of the remaining distance covered in this frame, so the motion is not
        // linear. From 0 to 100 with t at 0, 0.25 and 0.5, y becomes 0, 25 and 62.5; x heads for 0
        // the same way.
        const float k = std::clamp(t, 0.0f, 1.0f);
        content->transform.anchoredPosition = {current.x + (0 - current.x) * k,
                                               current.y + (targetY - current.y) * k};
        t += platform::Time::deltaTime() / kScrollSeconds;
        co_await platform::NextFrame{};
    }
}
