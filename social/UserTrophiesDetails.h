/*
 * Declares a popup that shows showcase trophies in tiles that cannot be selected.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "app/online/PopupMarkers.h"
#include "platform/Component.h"
#include "platform/ui/Button.h"
#include "social/TrophySlot.h"

// Another player's showcase, read only.
class UserTrophiesDetails : public platform::Component, public UserTrophiesDetailsBase {
public:
    // Index i shows showcase place i.
    std::vector<platform::Ref<TrophySlot>> trophySlots;  // three
    platform::Ref<platform::Button> velinaButton;
    platform::Ref<platform::Button> closeButton;

    template <class V>
    void VisitFields(V& v) {
        v("trophySlots", trophySlots);
        v("velinaButton", velinaButton);
        v("closeButton", closeButton);
    }

    // Meant to run once per popup: it adds listeners without removing earlier ones.
    void Init(const std::vector<int32_t>& showcaseTrophies);
};
