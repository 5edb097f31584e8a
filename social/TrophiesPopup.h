/*
 * Declares the picker's widgets, its selection state and the steps that change it. Init fills the
 * tile list, SelectTrophy and UnselectAllTrophies change the selection, and
 * ConfirmSelectedTrophies reads it to save. The two private helpers apply the result to tiles and
 * marks.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "social/TrophySlot.h"

class FriendList;

// The showcase picker: up to three of the player's trophies, in the order tapped, saved for other players
// to see.
class TrophiesPopup : public platform::Component {
public:
    platform::Ref<platform::GameObject> noContent;
    platform::Ref<platform::Text> trophiesCount;
    platform::Ref<platform::GameObject> trophySlotPrefab;  // the tile template
    platform::Ref<platform::GameObject> trophySlotParent;
    std::vector<platform::Ref<platform::GameObject>> selectedCounters;  // three marks
    platform::Ref<platform::Button> velinaButton, closeButton, confirmButton, unselectButton;
    // Must equal the size of selectedTrophiesSlots between calls; it also serves as the index of
    // the next mark to light.
    int32_t selectedTrophiesCount = 0;
    std::vector<platform::Ref<TrophySlot>> instantiatedTrophiesSlots;
    // Holds the tap order, which becomes the order of the ids handed on when confirming.
    std::vector<platform::Ref<TrophySlot>> selectedTrophiesSlots;
    platform::Ref<FriendList> friendList;

    // Visits only the widget references and settings; the count, both slot lists and friendList
    // are filled at run time and stay out.
    template <class V>
    void VisitFields(V& v) {
        v("noContent", noContent);
        v("trophiesCount", trophiesCount);
        v("trophySlotPrefab", trophySlotPrefab);
        v("trophySlotParent", trophySlotParent);
        v("selectedCounters", selectedCounters);
        v("velinaButton", velinaButton);
        v("closeButton", closeButton);
        v("confirmButton", confirmButton);
        v("unselectButton", unselectButton);
    }

    // unlockedTrophies: none stops after the buttons.
    void Init(FriendList* owner, std::optional<std::vector<int32_t>> unlockedTrophies);
    void SelectTrophy(TrophySlot& slot);
    void EnableSlots();
    void DisableSlots();
    void UnselectAllTrophies();
    void ConfirmSelectedTrophies();

private:
    void SetSlotsUsable(bool usable);
    void ShowCounter(int32_t index, bool shown);
};
