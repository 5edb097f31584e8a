#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rules/Enums.h"

// One deck's level and experience, filled by the screens that show it.
struct ExpansionInfo {
    int32_t myLevel = 1;  // 1 to 10
    int32_t myExp = 0;    // the deck's total experience
    ZEV::Rules::Expansion expansion = ZEV::Rules::Expansion::None;
};

// What the slot shows for a deck.
struct ExpansionExpSlotPlan {
    std::string nameKey;  // "EXPANSION_NAME_WOOD"
    std::string levelText;
    bool maxLevel = false;   // the experience label is the top-level text
    std::string experience;  // "25/75 ", followed by the experience word; empty at the top level
    float slider = 0;        // progress inside the level, 0 to 1
};

inline constexpr int32_t kMaxDeckLevel = 10;

ExpansionExpSlotPlan PlanExpansionExpSlot(const ExpansionInfo& info);

// A deck's level slot of a profile or a result screen.
class ExpansionExpSlot : public platform::Component {
public:
    platform::Ref<platform::GameObject> currentExpansionBgParent;
    platform::Ref<platform::Text> expansionNameText;
    platform::Ref<platform::Text> currentLevelText;
    platform::Ref<platform::Text> currentExpText;
    platform::Ref<platform::Slider> currentLevelImage;
    platform::Ref<platform::GameObject> gameOverLevelUp;
    platform::Ref<platform::GameObject> myExpansionCover;  // placeholders removed once the slot is filled
    platform::Ref<platform::GameObject> myExpansionBg;
    platform::Ref<platform::GameObject> expansionSlot;

    template <class V>
    void VisitFields(V& v) {
        v("currentExpansionBgParent", currentExpansionBgParent);
        v("expansionNameText", expansionNameText);
        v("currentLevelText", currentLevelText);
        v("currentExpText", currentExpText);
        v("currentLevelImage", currentLevelImage);
        v("gameOverLevelUp", gameOverLevelUp);
        v("myExpansionCover", myExpansionCover);
        v("myExpansionBg", myExpansionBg);
        v("expansionSlot", expansionSlot);
    }

    void InitGraphic(const ExpansionInfo& info);
    // The texts and the bar only; the result screens call it on every frame of their count-up.
    void UpdateGraphic(const ExpansionInfo& info);
    void LevelUpTrigger();
};
