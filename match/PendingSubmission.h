#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "app/GameInstance.h"
#include "rules/Enums.h"

// A finished score-attack or daily game whose score the backend has not taken yet. It is written before the
// score is sent and goes once the backend accepts it, so neither a failed answer nor a closed game loses it;
// the next start of the gameplay scene sends it again.
struct PendingSubmission {
    static constexpr int32_t kMaxFailedStarts = 3;

    MatchType type = MatchType::ScoreAttack;
    ZEV::Rules::Expansion expansion = ZEV::Rules::Expansion::None;
    int32_t dailyChallengeIndex = -1;
    std::string gameText;  // the game's save text: its configuration and causes
    int32_t failedStarts = 0;

    bool SameGame(const PendingSubmission& other) const {
        return type == other.type && gameText == other.gameText;
    }
    bool operator==(const PendingSubmission&) const = default;
};

// The records, one file in the data folder, written atomically.
namespace PendingSubmissions {

std::string Path(const IDataFolder& folder);
// An unreadable file reads as no record (and is logged).
std::vector<PendingSubmission> Read(const IDataFolder& folder);
bool Write(IDataFolder& folder, const std::vector<PendingSubmission>& records);
// Adds the record, replacing one of the same game.
void Add(IDataFolder& folder, const PendingSubmission& record);
void Remove(IDataFolder& folder, const PendingSubmission& record);
// One more start failed to send it: counted, or dropped with a log line at the third.
void CountFailedStart(IDataFolder& folder, const PendingSubmission& record);

}  // namespace PendingSubmissions
