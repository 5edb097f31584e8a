/*
 * Turns the achievement table's JSON text into rows, or into one message that says why it is
 * refused. Parsing is all or nothing: the first fault ends it, so a caller never gets part of a
 * table. The index, key and group in a row repeat what its position already implies, and Parse
 * checks them against that position. Load fetches the text, hands it to Parse and turns either
 * kind of failure into a logged error and an empty list.
 */
#include "app/AchievementRegistry.h"

#include <nlohmann/json.hpp>

#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/TextAsset.h"

namespace AchievementRegistry {

// The bounds are inclusive upper ends tested in ascending order, so 44 is "base" and 45 is
// "classic". The last bound, 82, is kRowCount - 1; a change to the row count has to move it too.
std::string_view GroupOf(int32_t index) {
    if (index < 0) return "";
    if (index <= 44) return "base";
    if (index <= 53) return "classic";
    if (index <= 62) return "daily";
    if (index <= 72) return "forest";
    if (index <= 82) return "desert";
    return "";
}

std::variant<std::vector<AchievementRow>, std::string> Parse(std::string_view text) {
    // With exceptions turned off, a syntax error yields a discarded value, which the next check
    // catches before the value is used.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("rows") || !json["rows"].is_array())
        return std::string("the table is not a JSON object with a \"rows\" list");
    const auto& list = json["rows"];
    if (list.size() != static_cast<size_t>(kRowCount))
        return "the table has " + std::to_string(list.size()) + " rows, not " + std::to_string(kRowCount);
    std::vector<AchievementRow> rows;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& in = list[i];
        const std::string where = "row " + std::to_string(i);
        auto field = [&](const char* name, auto kind) {
            return in.is_object() && in.contains(name) && kind(in[name]);
        };
        const auto isInt = [](const nlohmann::json& v) { return v.is_number_integer(); };
        const auto isText = [](const nlohmann::json& v) { return v.is_string(); };
        // The kinds are checked before the get calls below, which would throw on a missing or
        // mistyped field.
        if (!field("index", isInt) || !field("max", isInt) || !field("key", isText) ||
            !field("name", isText) || !field("group", isText) || !field("raisedBy", isText))
            return where + ": needs index, key, name, max, group and raisedBy";
        AchievementRow row{in["index"].get<int32_t>(),     in["key"].get<std::string>(),
                           in["name"].get<std::string>(),  in["max"].get<int32_t>(),
                           in["group"].get<std::string>(), in["raisedBy"].get<std::string>()};
        // Rows must be listed by index without gaps. Position 45, for example, needs index 45, key
        // "ZEVACH_46" and group "classic".
        if (row.index != static_cast<int32_t>(i))
            return where + ": index " + std::to_string(row.index) + " out of order";
        const std::string expectedKey = "ZEVACH_" + std::to_string(i + 1);
        if (row.key != expectedKey)
            return where + ": key \"" + row.key + "\" should be \"" + expectedKey + "\"";
        if (row.max < 1) return where + " (" + row.key + "): max " + std::to_string(row.max) + " is below 1";
        if (row.group != GroupOf(row.index))
            return where + " (" + row.key + "): group \"" + row.group + "\" should be \"" +
                   std::string(GroupOf(row.index)) + "\"";
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<AchievementRow> Load() {
    auto asset = platform::Resources::Load<platform::TextAsset>(kPath);
    if (!asset) {
        platform::Debug::LogError(std::string("#ACHIEVEMENTS# No achievement table at ") + kPath);
        return {};
    }
    auto parsed = Parse(asset->text);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        platform::Debug::LogError("#ACHIEVEMENTS# The achievement table is refused: " + *error);
        return {};
    }
    return std::get<std::vector<AchievementRow>>(std::move(parsed));
}

}  // namespace AchievementRegistry
