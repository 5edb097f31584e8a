/*
 * Sorts trophy ids into colour groups by fixed ranges and brings a selection of any length to
 * exactly three places before it is written as JSON.
 */
#include "social/TrophyPlan.h"

#include <nlohmann/json.hpp>

std::optional<ZEV::Rules::Expansion> TrophyTheme(int32_t id) {
    using ZEV::Rules::Expansion;
    // Ids below 45 and from 54 to 62 match no range and get no theme.
    if (id >= 45 && id <= 53) return Expansion::Classic;
    if (id >= 63 && id <= 72) return Expansion::Wood;
    if (id >= 73) return Expansion::Desert;
    return std::nullopt;
}

std::vector<int32_t> ShowcaseOfSelection(const std::vector<int32_t>& selectedInOrder) {
    std::vector<int32_t> showcase(3, -1);
    for (size_t i = 0; i < selectedInOrder.size() && i < showcase.size(); ++i)
        showcase[i] = selectedInOrder[i];
    return showcase;
}

std::string ShowcaseRecord(const std::vector<int32_t>& showcase) {
    const std::vector<int32_t> places = ShowcaseOfSelection(showcase);
    // The ordered type writes the keys in the order they are set here.
    nlohmann::ordered_json record;
    record["trophie1"] = places[0];
    record["trophie2"] = places[1];
    record["trophie3"] = places[2];
    return record.dump();
}
