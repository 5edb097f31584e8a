#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace platform {

enum class LogType { Log, Warning, Error, Exception };

// The console. Subscribers see every line (the device log keeps them); the echo to stderr can be silenced.
class Debug {
public:
    using Subscriber = std::function<void(LogType, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& error);
    static void Write(LogType type, std::string_view message);

    static int AddSubscriber(Subscriber subscriber);
    static void RemoveSubscriber(int id);
    static void SetEchoToStderr(bool echo);
};

}  // namespace platform
