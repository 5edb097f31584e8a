/*
 * Turns the registry and the raw report text into display rows without touching the UI. The
 * registry drives the loop and so fixes which rows exist; the report, looked up by each entry's
 * key, only sets the unlocked flag and the percent. Values are type-checked before they are read,
 * so a wrong type leaves the row's default.
 */
#include "app/menu/AchievementsScreenPlan.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

std::string AchievementTitle(std::string_view name) {
    std::string title;
    bool wordStart = true;
    for (char c : name) {
        if (c == '_') {
            // Leading underscores add nothing and a run adds one space; the loop below trims the
            // end, so "_TOP__TEN_" becomes "Top Ten".
            if (!title.empty() && title.back() != ' ') title += ' ';
            wordStart = true;
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        title += static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
        wordStart = false;
    }
    while (!title.empty() && title.back() == ' ') title.pop_back();
    return title;
}

AchievementsScreenPlan PlanAchievementsScreen(const std::vector<AchievementRow>& registry,
                                              std::string_view reportsText) {
    // With exceptions off, a failed parse gives a discarded value, which the object test then
    // replaces with an empty object.
    nlohmann::json reports = nlohmann::json::parse(reportsText, nullptr, false);
    if (!reports.is_object()) reports = nlohmann::json::object();

    AchievementsScreenPlan plan;
    for (const AchievementRow& entry : registry) {
        AchievementsScreenRow row{entry.index, entry.key, AchievementTitle(entry.name)};
        if (const auto found = reports.find(entry.key); found != reports.end() && found->is_object()) {
            const auto unlocked = found->find("unlocked");
            row.unlocked = unlocked != found->end() && unlocked->is_boolean() && unlocked->get<bool>();
            const auto steps = found->find("steps");
            // Clamping as a double comes before the cast, so a huge number cannot overflow
            // int32_t: 250 gives 100, and 99.9 is cut to 99.
            if (steps != found->end() && steps->is_number())
                row.percent = static_cast<int32_t>(std::clamp(steps->get<double>(), 0.0, 100.0));
        }
        if (row.unlocked) ++plan.unlockedCount;
        plan.rows.push_back(std::move(row));
    }
    plan.countText = std::to_string(plan.unlockedCount) + " / " + std::to_string(registry.size());
    return plan;
}
