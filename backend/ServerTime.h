#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "backend/CallRunner.h"

// The backend's clock as online records keep it: ticks of 100 ns since 0001-01-01 00:00:00.
namespace ServerTime {

inline constexpr int64_t kTicksPerMilli = 10000;
inline constexpr int64_t kUnixEpochTicks = 621355968000000000;
inline constexpr int64_t kTicksPerMinute = 600000000;

int64_t TicksFromUnixMillis(int64_t unixMillis);
// "YYYY-MM-DDTHH:MM:SS[.fff]Z", as the time operation answers; none for any other text.
std::optional<int64_t> UnixMillisFromIso(std::string_view text);

// GetTime in ticks. An answer without a readable time is a failure of the call.
void GetTicks(std::function<void(int64_t ticks)> succeeded, CallRunner::Failure failed);

}  // namespace ServerTime
