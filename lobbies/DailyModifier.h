#pragma once

#include <cstddef>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "results/DailyModifier.h"
#include "rules/assets/GameConfigSO.h"

// Places the special-rule markers of a challenge into the slots, one per slot from slot 0, each a fresh copy
// of its template told its value; shows the slots used and returns how many were. Markers beyond the slots
// are left out.
size_t PlaceDailyModifiers(const ZEV::Rules::GameConfigSO& config,
                           const std::vector<platform::Ref<platform::GameObject>>& slots);

// Removes the markers an earlier fill placed into the slots, so a refill starts from empty slots.
void ClearDailyModifiers(const std::vector<platform::Ref<platform::GameObject>>& slots);

void RegisterModifierComponents();
