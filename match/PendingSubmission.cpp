/*
 * Keeps unsent scores as a JSON array in one file of the data folder. Nothing is cached: Add,
 * Remove and CountFailedStart each read the whole list, change it in memory and write it back
 * whole. Records match by type and save text alone, so their other fields may differ. An entry
 * that FromJson rejects is left out of the list and so disappears from the file at the next write.
 */
#include "match/PendingSubmission.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/Debug.h"
#include "rules/EnumNames.h"

namespace PendingSubmissions {

namespace {

using nlohmann::json;

// The type is stored by name but the expansion by number, so renaming a type or renumbering the
// expansions affects records already on disk.
json ToJson(const PendingSubmission& r) {
    return {{"type", ZEV::Rules::EnumName(r.type)},
            {"expansion", static_cast<int32_t>(r.expansion)},
            {"dailyChallengeIndex", r.dailyChallengeIndex},
            {"gameText", r.gameText},
            {"failedStarts", r.failedStarts}};
}

std::optional<PendingSubmission> FromJson(const json& j) {
    if (!j.is_object()) return std::nullopt;
    PendingSubmission r;
    const auto type = j.find("type");
    if (type == j.end() || !type->is_string()) return std::nullopt;
    const auto parsed = ZEV::Rules::EnumFromName<MatchType>(type->get<std::string>());
    if (!parsed || (*parsed != MatchType::ScoreAttack && *parsed != MatchType::DailyChallenge))
        return std::nullopt;
    r.type = *parsed;
    // A missing expansion becomes -1 and fails the range check, so the cast sees only 0 to 3.
    const int32_t expansion = j.value("expansion", -1);
    if (expansion < 0 || expansion > 3) return std::nullopt;
    r.expansion = static_cast<ZEV::Rules::Expansion>(expansion);
    r.dailyChallengeIndex = j.value("dailyChallengeIndex", -1);
    r.gameText = j.value("gameText", std::string());
    r.failedStarts = j.value("failedStarts", 0);
    if (r.gameText.empty()) return std::nullopt;
    return r;
}

}  // namespace

std::string Path(const IDataFolder& folder) {
    return folder.Root() + "/PendingSubmissions.json";
}

std::vector<PendingSubmission> Read(const IDataFolder& folder) {
    std::vector<PendingSubmission> records;
    const auto text = folder.ReadAllText(Path(folder));
    if (!text) return records;
    // With exceptions turned off, malformed text yields a discarded value, which is not an array
    // and takes the branch below.
    const json all = json::parse(*text, nullptr, false);
    if (!all.is_array()) {
        platform::Debug::LogError("The pending submissions could not be read; they are dropped");
        return records;
    }
    for (const json& entry : all) {
        if (auto record = FromJson(entry))
            records.push_back(std::move(*record));
        else
            platform::Debug::LogError("A pending submission could not be read; it is dropped");
    }
    return records;
}

bool Write(IDataFolder& folder, const std::vector<PendingSubmission>& records) {
    // An empty list is stored as no file at all; if there is none already, that counts as success.
    if (records.empty()) return !folder.FileExists(Path(folder)) || folder.DeleteFile(Path(folder));
    json all = json::array();
    for (const auto& record : records) all.push_back(ToJson(record));
    return folder.WriteAllText(Path(folder), all.dump());
}

void Add(IDataFolder& folder, const PendingSubmission& record) {
    auto records = Read(folder);
    // The replacement goes to the end of the list and brings its own failedStarts, so the old
    // count is not carried over.
    std::erase_if(records, [&](const PendingSubmission& r) { return r.SameGame(record); });
    records.push_back(record);
    if (!Write(folder, records)) platform::Debug::LogError("The pending submission could not be written");
}

void Remove(IDataFolder& folder, const PendingSubmission& record) {
    auto records = Read(folder);
    const size_t before = records.size();
    std::erase_if(records, [&](const PendingSubmission& r) { return r.SameGame(record); });
    if (records.size() != before) Write(folder, records);
}

void CountFailedStart(IDataFolder& folder, const PendingSubmission& record) {
    auto records = Read(folder);
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (!it->SameGame(record)) continue;
        // With a limit of 3, a stored count of 0 becomes 1 and then 2, both written back; the next
        // failure reaches 3 and erases the record.
        if (++it->failedStarts >= PendingSubmission::kMaxFailedStarts) {
            platform::Debug::LogError("A " + ZEV::Rules::EnumName(it->type) +
                                      " score was dropped: the backend did not take it after " +
                                      std::to_string(PendingSubmission::kMaxFailedStarts) + " starts");
            // Erasing invalidates the iterator, so the loop must not go on; the return after the
            // write ends it.
            records.erase(it);
        }
        Write(folder, records);
        return;
    }
}

}  // namespace PendingSubmissions
