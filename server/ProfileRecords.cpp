/*
 * Checks the text of profile values and answers yes or no without changing it. The JSON records
 * are parsed in the mode that does not throw: malformed text becomes a discarded value, which
 * fails the is_object test and so returns false like any other wrong record.
 */
#include "server/ProfileRecords.h"

#include <nlohmann/json.hpp>

namespace server {

namespace {

constexpr int kTrophyCount = 83;
constexpr int kAvatarChoices = 30;
constexpr long long kMaxExperience = 123750;
constexpr long long kMaxDeckExperience = 1125;

}  // namespace

bool IsValidShowcaseRecord(std::string_view text) {
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object() || record.size() != 3) return false;
    // With the size already known to be 3, finding these three names rules out any extra key.
    for (const char* name : {"trophie1", "trophie2", "trophie3"}) {
        const auto found = record.find(name);
        if (found == record.end() || !found->is_number_integer()) return false;
        const auto id = found->get<long long>();
        if (id != -1 && (id < 0 || id >= kTrophyCount)) return false;
    }
    return true;
}

bool IsValidExperience(std::string_view text) {
    // Six digits reach at most 999999, so value cannot overflow below.
    if (text.empty() || text.size() > 6) return false;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Leading zeros are refused so that each number has one spelling: "0" passes, "05" does not.
    return value <= kMaxExperience && (text.size() == 1 || text[0] != '0');
}

bool IsValidDecksRecord(std::string_view text) {
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object()) return false;
    for (const auto& [name, deck] : record.items()) {
        if (!deck.is_object()) return false;
        const auto exp = deck.find("Exp");
        // A deck without Exp passes, and its other fields are not looked at.
        if (exp == deck.end()) continue;
        if (!exp->is_number_integer()) return false;
        // An unsigned reading keeps a huge number from wrapping into the range.
        if (exp->is_number_unsigned()
                ? exp->get<unsigned long long>() > kMaxDeckExperience
                : (exp->get<long long>() < 0 || exp->get<long long>() > kMaxDeckExperience))
            return false;
    }
    return true;
}

bool IsValidAvatarId(std::string_view text) {
    if (text.empty()) return true;  // no choice: read as avatar 0
    if (text.size() > 2) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // "29" gives 2 * 10 + 9 = 29 and passes; "30" is out of range and "07" has a leading zero.
    return value < kAvatarChoices && (text.size() == 1 || text[0] != '0');
}

}  // namespace server
