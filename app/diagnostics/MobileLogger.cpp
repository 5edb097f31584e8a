/*
 * Keeps the latest console lines in memory and writes them out as JSON on request. Listen
 * subscribes to the console, LogCallback turns each line into a dated entry, and SaveToFile passes
 * the list through ToJson to the disk. The callback and the save share the static list and take
 * the same mutex around it.
 */
#include "app/diagnostics/MobileLogger.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/Files.h"

MobileLogger::LogInfo MobileLogger::logs;

namespace {

// Console lines may come from any thread.
std::mutex& ListMutex() {
    // Created on first use, which the language makes thread-safe, so it exists however early a
    // line arrives.
    static std::mutex mutex;
    return mutex;
}

}  // namespace

std::filesystem::path MobileLogger::LogPath() {
    return platform::Application::persistentDataPath() / "Mobile";
}

std::string MobileLogger::TypeName(platform::LogType type) {
    switch (type) {
        case platform::LogType::Log:
            return "Log";
        case platform::LogType::Warning:
            return "Warning";
        case platform::LogType::Error:
            return "Error";
        case platform::LogType::Exception:
            return "Exception";
    }
    // Reached only by a value outside the four cases.
    return "Log";
}

std::string MobileLogger::LocalDateTime(std::chrono::system_clock::time_point when) {
    const time_t seconds = std::chrono::system_clock::to_time_t(when);
    tm local{};
    localtime_r(&seconds, &local);
    char text[128];
    // Seconds east of UTC. An offset of -12600 gives 210 minutes, printed as -03:30; the sign is
    // taken separately so that the division works on a positive number.
    const long offset = local.tm_gmtoff;
    const long minutes = std::labs(offset) / 60;
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

void MobileLogger::LogCallback(std::string_view condition, std::string_view stackTrace,
                               platform::LogType type) {
    // Built before locking to keep the locked part short.
    MobileLog log{std::string(condition), std::string(stackTrace), TypeName(type),
                  LocalDateTime(std::chrono::system_clock::now())};
    std::lock_guard lock(ListMutex());
    logs.logInfoList.push_back(std::move(log));
    if (logs.logInfoList.size() >= kListLimit) logs.logInfoList.erase(logs.logInfoList.begin());
}

// Takes no lock itself; SaveToFile holds the mutex while it passes the shared list.
std::string MobileLogger::ToJson(const LogInfo& info) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const MobileLog& log : info.logInfoList) {
        nlohmann::ordered_json entry;
        entry["condition"] = log.condition;
        entry["stackTrace"] = log.stackTrace;
        entry["type"] = log.type;
        entry["dateTime"] = log.dateTime;
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json document;
    document["logInfoList"] = std::move(list);
    // Console lines are not always valid UTF-8; a broken byte must not lose the whole log.
    return document.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool MobileLogger::SaveToFile() {
    std::string text;
    {
        // The lock ends before the disk work, so logging threads do not wait for it, and a console
        // line printed during the write can take the mutex.
        std::lock_guard lock(ListMutex());
        if (logs.logInfoList.empty()) return false;
        text = ToJson(logs);
    }
    const std::filesystem::path folder = LogPath();
    return platform::Files::CreateDirectory(folder) &&
           platform::Files::WriteAllText(folder / kFileName, text);
}

void MobileLogger::Listen() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    // Entries that arrive this way have an empty stackTrace.
    platform::Debug::AddSubscriber(
        [](platform::LogType type, std::string_view line) { LogCallback(line, "", type); });
}
