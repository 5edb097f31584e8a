/*
 * Drives the trophy picker from building its tiles to saving the choice. Init makes one tile per
 * unlocked trophy, and taps reach SelectTrophy, which keeps the selection list, the count and the
 * counter marks in step and locks the other tiles at three. Confirming sends the selection to the
 * backend; only on success are the session and the profile screen updated and the popup destroyed.
 */
#include "social/TrophiesPopup.h"

#include <algorithm>

#include "app/AppLog.h"
#include "app/menu/MenuLogic.h"
#include "backend/BackendConnection.h"
#include "backend/CallRunner.h"
#include "backend/OnlineManager.h"
#include "backend/api/DirectCalls.h"
#include "platform/Debug.h"
#include "social/FriendList.h"
#include "social/PlayerRowPlan.h"
#include "social/TrophyPlan.h"

using platform::Object;

// Meant to run once per popup: it adds listeners without removing earlier ones and appends to
// instantiatedTrophiesSlots. An empty list differs from none: it still shows noContent and sets
// the count label.
void TrophiesPopup::Init(FriendList* owner, std::optional<std::vector<int32_t>> unlockedTrophies) {
    friendList = platform::Ref<FriendList>(owner);
    auto destroy = [this] { Object::Destroy(&gameObject()); };
    if (closeButton) closeButton->onClick.AddListener(*this, destroy);
    if (velinaButton) velinaButton->onClick.AddListener(*this, destroy);
    if (confirmButton) confirmButton->onClick.AddListener(*this, [this] { ConfirmSelectedTrophies(); });
    if (unselectButton) unselectButton->onClick.AddListener(*this, [this] { UnselectAllTrophies(); });
    selectedTrophiesSlots.clear();
    selectedTrophiesCount = 0;
    if (!unlockedTrophies) return;
    if (noContent) noContent->SetActive(unlockedTrophies->empty());
    if (trophiesCount) trophiesCount->SetText("0/" + std::to_string(kTrophyCount));
    if (!trophySlotPrefab || !trophySlotParent) return;
    for (int32_t id : *unlockedTrophies) {
        platform::GameObject* tile = Object::Instantiate(*trophySlotPrefab, trophySlotParent.Get());
        TrophySlot* slot = tile->GetComponent<TrophySlot>();
        if (!slot) continue;
        if (slot->selectionGroup) slot->selectionGroup->SetActive(true);
        instantiatedTrophiesSlots.emplace_back(slot);
        slot->Init(id, true, true);
        if (slot->myButton) {
            // The tap handler keeps a checked reference, so a tile that has been destroyed is
            // ignored.
            platform::Ref<TrophySlot> ref(slot);
            slot->myButton->onClick.AddListener(*this, [this, ref] {
                if (TrophySlot* tapped = ref.Get()) SelectTrophy(*tapped);
            });
        }
    }
}

void TrophiesPopup::ShowCounter(int32_t index, bool shown) {
    // An index outside the list or an unset mark is skipped, so a template with fewer marks still
    // works.
    if (index >= 0 && static_cast<size_t>(index) < selectedCounters.size() && selectedCounters[index])
        selectedCounters[index]->SetActive(shown);
}

void TrophiesPopup::SelectTrophy(TrophySlot& slot) {
    if (slot.selected) {
        // Leaving the full state, so the locked tiles are opened again before the count drops.
        if (selectedTrophiesCount == 3) EnableSlots();
        std::erase_if(selectedTrophiesSlots,
                      [&slot](const platform::Ref<TrophySlot>& s) { return s.Get() == &slot; });
        slot.Toggle();
        // Marks show how many are chosen, not which: releasing the first of three hides the mark
        // at index 2, and the other two trophies keep their order.
        ShowCounter(selectedTrophiesCount - 1, false);
        --selectedTrophiesCount;
    } else {
        selectedTrophiesSlots.emplace_back(&slot);
        slot.Toggle();
        // The count before the increment is the index of the next free mark: the first pick lights
        // mark 0.
        ShowCounter(selectedTrophiesCount, true);
        ++selectedTrophiesCount;
    }
    if (selectedTrophiesCount == 3) DisableSlots();
}

void TrophiesPopup::SetSlotsUsable(bool usable) {
    for (const auto& ref : instantiatedTrophiesSlots) {
        TrophySlot* slot = ref.Get();
        // Selected tiles are passed over, so at three picks the player can still tap one of them
        // to release it.
        if (!slot || slot->selected) continue;
        if (slot->selectionGroup) slot->selectionGroup->SetActive(usable);
        if (slot->myButton) slot->myButton->SetInteractable(usable);
    }
}

void TrophiesPopup::DisableSlots() {
    SetSlotsUsable(false);
}

void TrophiesPopup::EnableSlots() {
    SetSlotsUsable(true);
}

void TrophiesPopup::UnselectAllTrophies() {
    if (selectedTrophiesSlots.empty()) return;
    for (size_t i = 0; i < selectedTrophiesSlots.size(); ++i) {
        if (TrophySlot* slot = selectedTrophiesSlots[i].Get()) slot->Toggle();
        ShowCounter(static_cast<int32_t>(i), false);
    }
    // Comes after the toggles because SetSlotsUsable skips tiles still marked as selected.
    EnableSlots();
    selectedTrophiesCount = 0;
    selectedTrophiesSlots.clear();
}

void TrophiesPopup::ConfirmSelectedTrophies() {
    std::vector<int32_t> chosen;
    // Ids are gathered in tap order. With nothing selected the list is empty and is still sent,
    // which makes confirming a way to save an empty choice.
    for (const auto& ref : selectedTrophiesSlots)
        if (TrophySlot* slot = ref.Get()) chosen.push_back(slot->trophyId);
    const std::vector<int32_t> showcase = ShowcaseOfSelection(chosen);
    backend::api::UpdateUserDataRequest request;
    request.Data["selectedTrophies"] = ShowcaseRecord(showcase);
    request.Public = true;
    platform::Ref<TrophiesPopup> self(this);
    backend::api::UpdateUserData(
        BackendConnection::Client(), request,
        [self, showcase] {
            // The session takes the new showcase even if the popup was closed while the save was
            // running; only the screen update needs the popup.
            if (auto session = OnlineManager::LiveSession()) session->selectedTrophies = showcase;
            TrophiesPopup* popup = self.Get();
            if (!popup) return;
            if (FriendList* screen = popup->friendList.Get()) screen->ShowcaseTrophies(showcase);
            Object::Destroy(&popup->gameObject());
        },
        [](const backend::api::CallError& error) {
            platform::Debug::LogError("FAILED SEND DATA");
            // The picker stays open with its choice, so confirming again retries.
            const PelkorError kind = CallRunner::Classify(error).Or(PelkorError::SAVE_ERROR);
            if (MenuLogic* menu = MenuLogic::Instance())
                menu->OpenNetworkingErrorPopup(kind, [] {
                    // The menu is looked up again because it may have gone by the time the player
                    // answers the popup.
                    if (MenuLogic* open = MenuLogic::Instance()) open->ClosePopup();
                });
        });
}
