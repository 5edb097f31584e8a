#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Enums.h"

// The profile screen's tabs: which panels and markers each shows.
enum class ProfileTab { General, Decks, Friends };
struct TabPlan {
    bool generalParent, deckParent, friendListParent;
    bool generalSelected, deckSelected, friendListSelected;  // the "not selected" markers are the opposites
    bool editTrophiesHolder, editProfileHolder, addFriendHolder;
};
TabPlan PlanTab(ProfileTab tab);

// The level panel for an experience total and a rating.
struct LevelPanelPlan {
    int32_t level = 1;
    bool maxLevel = false;   // the experience label shows the top-level text
    std::string expNumbers;  // "12/25", followed by a blank and the experience word
    float bar = 0;           // 0..1
    float karma = 0;         // rating / 250
    std::string medal;
};
LevelPanelPlan PlanLevelPanel(int32_t experience, int32_t rating);

// The ids of a "request" record ("a,,b"): empty parts skipped.
std::vector<std::string> RequestIds(std::string_view request);

// The deck rows of a profile, in expansion order, with their row template.
struct DeckRow {
    ZEV::Rules::Expansion expansion;
    int32_t experience;
    std::string templateName;  // "Slots/Final/StatsExpSlotWood"
};
std::vector<DeckRow> PlanDeckRows(const std::map<ZEV::Rules::Expansion, int32_t>& deckExp);

// The avatar picker's pages: 15 avatars each, two pages.
inline constexpr int32_t kAvatarPageSize = 15;
inline constexpr int32_t kAvatarPageCount = 2;
inline constexpr int32_t kAvatarChoices = kAvatarPageSize * kAvatarPageCount;
int32_t AvatarPageOf(int32_t avatar);
std::string AvatarPageLabel(int32_t page);  // "2/2" for the second
int32_t NextAvatarPage(int32_t page);
int32_t PreviousAvatarPage(int32_t page);
