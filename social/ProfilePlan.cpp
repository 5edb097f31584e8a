/*
 * Turns profile data into plain values for a screen to apply: tab visibility, level progress,
 * request ids, deck rows and avatar page numbers. The functions share no state and don't call one
 * another; the level arithmetic rests on ExpHelpers and the medal name on MedalSprite.
 */
#include "social/ProfilePlan.h"

#include "app/ExpHelpers.h"
#include "rules/EnumNames.h"
#include "social/PlayerRowPlan.h"

TabPlan PlanTab(ProfileTab tab) {
    const bool general = tab == ProfileTab::General, decks = tab == ProfileTab::Decks,
               friends = tab == ProfileTab::Friends;
    // The values fill TabPlan by position, so they must follow its order: three panels, three
    // markers, three holders.
    return {general, decks, friends, general, decks, friends, !friends, !friends, friends};
}

LevelPanelPlan PlanLevelPanel(int32_t experience, int32_t rating) {
    LevelPanelPlan plan;
    plan.level = ExpHelpers::CalculateLevel(experience);
    plan.maxLevel = plan.level == ExpHelpers::kMaxLevel;
    const int32_t base = ExpHelpers::CalculateLevelBaseIndex(plan.level);
    const int32_t span = ExpHelpers::CalculateLevelBaseIndex(plan.level + 1) - base;
    if (!plan.maxLevel) plan.expNumbers = std::to_string(experience - base) + "/" + std::to_string(span);
    // If a level starts at 100 and the next at 125, 112 experience gives 12 / 25 = 0.48. The span
    // test keeps the division from meeting zero.
    plan.bar =
        plan.maxLevel || span <= 0 ? 1.0f : static_cast<float>(experience - base) / static_cast<float>(span);
    plan.karma = static_cast<float>(rating) / 250.0f;
    plan.medal = MedalSprite(plan.level);
    return plan;
}

std::vector<std::string> RequestIds(std::string_view request) {
    std::vector<std::string> ids;
    size_t start = 0;
    // For "a,,b" the parts start at 0, 2 and 3, and the middle one is empty. The last part ends at
    // the size, which moves start past it and ends the loop.
    while (start <= request.size()) {
        size_t comma = request.find(',', start);
        if (comma == std::string_view::npos) comma = request.size();
        if (comma > start) ids.emplace_back(request.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

std::vector<DeckRow> PlanDeckRows(const std::map<ZEV::Rules::Expansion, int32_t>& deckExp) {
    std::vector<DeckRow> rows;
    for (ZEV::Rules::Expansion e : ZEV::Rules::EnumValues<ZEV::Rules::Expansion>()) {
        const auto found = deckExp.find(e);
        if (found != deckExp.end())
            rows.push_back({e, found->second, "Slots/Final/StatsExpSlot" + ZEV::Rules::EnumName(e)});
    }
    return rows;
}

int32_t AvatarPageOf(int32_t avatar) {
    return avatar / kAvatarPageSize;
}

std::string AvatarPageLabel(int32_t page) {
    return std::to_string(page + 1) + "/" + std::to_string(kAvatarPageCount);
}

// Wraps round: page 1 of two is followed by page 0.
int32_t NextAvatarPage(int32_t page) {
    return page + 1 >= kAvatarPageCount ? 0 : page + 1;
}

int32_t PreviousAvatarPage(int32_t page) {
    return page - 1 < 0 ? kAvatarPageCount - 1 : page - 1;
}
