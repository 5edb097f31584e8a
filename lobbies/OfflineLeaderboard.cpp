/*
 * Passes the expansion to the page's colour helper, or does nothing without one.
 */
#include "lobbies/OfflineLeaderboard.h"

#include "app/ColorComponents.h"

void OfflineLeaderboard::Init(ZEV::Rules::Expansion e) {
    if (dynamicColorsHelper) dynamicColorsHelper->InitColors(e, false);
}
