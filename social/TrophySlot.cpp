/*
 * Fills a tile from a trophy id and flips its tick; each part is optional, so a template lacking
 * one still gets the rest.
 */
#include "social/TrophySlot.h"

#include "app/LocalizationManager.h"
#include "social/PlayerRowPlan.h"
#include "social/TrophyPlan.h"

void TrophySlot::Init(int32_t id, bool isPopup, bool unlocked) {
    trophyId = id;
    if (selectionGroup) selectionGroup->SetActive(isPopup);
    if (myButton) myButton->SetEnabled(isPopup);
    if (animator) animator->SetEnabled(isPopup);
    if (title) title->SetText(LocalizationManager::LocalizedString(TrophyTitleKey(id)));
    if (description) description->SetText(LocalizationManager::LocalizedString(TrophyDescrKey(id)));
    if (trophyIcon) {
        trophyIcon->sprite = TrophySprite(id);
        // Only the alpha is written, so the icon's tint stays as it was.
        trophyIcon->color.a = unlocked ? 1.0f : kLockedTrophyAlpha;
    }
    if (locked) locked->SetActive(!unlocked);
    if (const auto theme = TrophyTheme(id); theme && dynamicColors) dynamicColors->InitColors(*theme, false);
}

void TrophySlot::Toggle() {
    if (!selectionMark) return;
    selectionMark->SetActive(!selectionMark->activeSelf());
    // Read back from the mark, so the flag and the visible tick agree after each toggle.
    selected = selectionMark->activeSelf();
}
