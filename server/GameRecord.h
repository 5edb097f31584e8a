#pragma once

#include "server/Store.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// Keys of an online game's shared group that the creating client writes once.
inline constexpr const char* kRecordKeys[] = {"gameData", "partecipants", "expiry", "creation"};
inline constexpr const char* kStateKey = "State";
inline constexpr int kSeatDeclined = 5;  // the seat state of a player who declined the invitation

std::optional<std::string> EntryValue(const std::vector<DataEntry>& data, std::string_view key);

// The "gameData" record, member order kept as the client wrote it; null when missing or not an object.
nlohmann::ordered_json ParseGameData(const std::vector<DataEntry>& data);

// Players holding a seat: the ordered seats of "gameData" and the entries of "partecipants"; bots excluded.
std::vector<std::string> SeatIds(const std::vector<DataEntry>& data);

// A per-player entry "<flag>%<game text>" with a flag other than "0" is a final board.
bool IsFinalEntry(std::string_view entry);

// True when every ordered seat has sent a final board, withdrawn or declined.
bool IsGameComplete(const std::vector<DataEntry>& data);

}  // namespace server
