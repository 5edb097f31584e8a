/*
 * Shows an expansion's level and progress in two steps: PlanExpansionExpSlot works out the texts
 * and the bar value without any UI, and UpdateGraphic puts them into the widgets that are set.
 * InitGraphic first removes the cover and the background and then updates; later changes need
 * UpdateGraphic alone.
 */
#include "app/expansion/ExpansionExpSlot.h"

#include <algorithm>
#include <cctype>

#include "app/ExpHelpers.h"
#include "app/LocalizationManager.h"
#include "rules/EnumNames.h"

ExpansionExpSlotPlan PlanExpansionExpSlot(const ExpansionInfo& info) {
    ExpansionExpSlotPlan plan;
    std::string name(ZEV::Rules::EnumName(info.expansion));
    // The lambda takes an unsigned char because toupper is undefined for most negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    plan.nameKey = "EXPANSION_NAME_" + name;
    plan.levelText = std::to_string(info.myLevel);
    // At the top level experience stays empty, as UpdateGraphic shows a fixed text instead.
    if (info.myLevel >= kMaxDeckLevel) {
        plan.maxLevel = true;
        plan.slider = 1;
        return plan;
    }
    const int32_t gained = ExpHelpers::CalculateMissingExp(info.myLevel, info.myExp);
    const int32_t size = ExpHelpers::CalculateCurrentLevelSize(info.myLevel);
    // The result of CalculateMissingExp is used as the points gained within the level: 30 of 120
    // gives "30/120 " and a bar at 0.25. The closing space separates the localized word added
    // later.
    plan.experience = std::to_string(gained) + "/" + std::to_string(size) + " ";
    // A level that spans no points (level 0) leaves the bar empty instead of dividing by zero.
    plan.slider = size != 0 ? static_cast<float>(gained) / static_cast<float>(size) : 0.0f;
    return plan;
}

void ExpansionExpSlot::InitGraphic(const ExpansionInfo& info) {
    if (myExpansionCover) platform::Object::Destroy(myExpansionCover.Get());
    if (myExpansionBg) platform::Object::Destroy(myExpansionBg.Get());
    UpdateGraphic(info);
}

void ExpansionExpSlot::UpdateGraphic(const ExpansionInfo& info) {
    const ExpansionExpSlotPlan plan = PlanExpansionExpSlot(info);
    if (expansionNameText) expansionNameText->SetText(LocalizationManager::LocalizedString(plan.nameKey));
    if (currentLevelText) currentLevelText->SetText(plan.levelText);
    if (currentExpText) {
        currentExpText->SetText(
            plan.maxLevel ? LocalizationManager::LocalizedString("PROFILE_MAX_LEVEL")
                          : plan.experience + LocalizationManager::LocalizedString("PROFILE_EXPERIENCE"));
    }
    if (currentLevelImage) currentLevelImage->SetValue(plan.slider);
}

void ExpansionExpSlot::LevelUpTrigger() {
    if (gameOverLevelUp) gameOverLevelUp->SetActive(true);
}
