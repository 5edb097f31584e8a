#pragma once

#include "rules/Enums.h"

// The menu's theme expansion, written by the menu and read by the widgets that follow its theme. The
// palette helper ZEVGraphicHelper derives from this, so its readers write ZEVGraphicHelper::menuExpansion.
struct MenuExpansionState {
    static inline ZEV::Rules::Expansion menuExpansion = ZEV::Rules::Expansion::None;
};
