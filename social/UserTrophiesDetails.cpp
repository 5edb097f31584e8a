/*
 * Binds both buttons to destroy the popup and fills one tile per showcase place.
 */
#include "social/UserTrophiesDetails.h"

void UserTrophiesDetails::Init(const std::vector<int32_t>& showcaseTrophies) {
    for (const auto& button : {velinaButton, closeButton}) {
        if (button) button->onClick.AddListener(*this, [this] { platform::Object::Destroy(&gameObject()); });
    }
    for (size_t i = 0; i < trophySlots.size(); ++i) {
        TrophySlot* slot = trophySlots[i].Get();
        if (!slot) continue;
        // Missing places count as -1: with {12}, the second and third tiles are hidden.
        const int32_t id = i < showcaseTrophies.size() ? showcaseTrophies[i] : -1;
        slot->gameObject().SetActive(id != -1);
        if (id != -1) slot->Init(id, false, true);
    }
}
