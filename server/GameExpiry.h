#pragma once

#include "server/Operations.h"

#include <string>

namespace server {

// How long after its completion a finished game stays, so that its players still see the results.
inline constexpr std::int64_t kResultsKeptMillis = 7LL * 24 * 60 * 60 * 1000;

// The record's "expiry" as the clients read it: ticks of 100 ns since 0001-01-01.
std::int64_t TicksOf(std::int64_t unixMillis);

// Called when the server sets a game COMPLETE: its expiry moves to kResultsKeptMillis after now when that
// is later. An expiry that does not read is left as it is.
void KeepForResults(CallContext& ctx, const std::string& groupId);

// Tells each seated player that the game is over.
void PushGameCompleted(CallContext& ctx, const std::string& groupId);

}  // namespace server
