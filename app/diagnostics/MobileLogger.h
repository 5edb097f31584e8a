#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Debug.h"

// The device log: the last console lines of the run, written to "<data>/Mobile/Player.log" when a bug report
// asks for them.
class MobileLogger {
public:
    struct MobileLog {
        std::string condition;
        std::string stackTrace;
        std::string type;      // "Error", "Assert", "Warning", "Log" or "Exception"
        std::string dateTime;  // local time, "yyyy-MM-ddTHH:mm:sszzz"
    };
    struct LogInfo {
        std::vector<MobileLog> logInfoList;  // oldest first
    };

    // Reaching this many drops the oldest, so the list holds one less between messages.
    static constexpr size_t kListLimit = 500;
    static constexpr const char* kFileName = "Player.log";

    static LogInfo logs;

    // The folder "Mobile" of the persistent data folder.
    static std::filesystem::path LogPath();
    static void LogCallback(std::string_view condition, std::string_view stackTrace, platform::LogType type);
    // Writes the list when it holds anything; false when there was nothing or the write failed.
    static bool SaveToFile();
    // From now on every console line reaches LogCallback; a second call adds no second listener.
    static void Listen();

    static std::string TypeName(platform::LogType type);
    // "2026-12-18T09:43:25+01:00" in the machine's time zone.
    static std::string LocalDateTime(std::chrono::system_clock::time_point when);
    // The file's text: {"logInfoList": [...]}, one member per line, members in their order.
    static std::string ToJson(const LogInfo& info);
};
