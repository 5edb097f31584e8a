/*
 * Puts a text or a multiplier's mark on one marker, skipping whichever of the nodes involved its
 * template leaves unset.
 */
#include "results/DailyModifier.h"

void DailyModifier::Init(const std::string& s) {
    if (diceText) diceText->SetText(s);
}

void DailyModifier::Init(int32_t value) {
    platform::GameObject* mark = nullptr;
    if (value == 0)
        mark = zeroGo.Get();
    else if (value > 1)
        mark = positiveGo.Get();
    else if (value < 0)
        mark = negativeGo.Get();
    if (mark) mark->SetActive(true);
}
