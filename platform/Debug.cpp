/*
 * Sends messages to stderr and to registered subscribers, sharing one state across the process.
 * The logging calls funnel into Write, which prints first and then calls the subscribers, so
 * silencing the echo leaves them untouched. A message written from inside a subscriber can reach
 * stderr but is not passed to subscribers.
 */
#include "platform/Debug.h"

#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

// One console per process: tools and tests log before any engine exists.
struct Console {
    std::vector<std::pair<int, Debug::Subscriber>> subscribers;
    int lastId = 0;
    bool echo = true;
    bool writing = false;
};

Console& TheConsole() {
    static Console console;
    return console;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Log:
            return "";
        case LogType::Warning:
            return "warning: ";
        case LogType::Error:
            return "error: ";
        case LogType::Exception:
            return "exception: ";
    }
    return "";
}

}  // namespace

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}
void Debug::LogException(const std::exception& error) {
    Write(LogType::Exception, error.what());
}

void Debug::Write(LogType type, std::string_view message) {
    Console& console = TheConsole();
    if (console.echo) std::cerr << Prefix(type) << message << '\n';
    if (console.writing) return;  // a subscriber that logs must not loop
    // The assignment yields a reference to writing itself, so the destructor clears the real flag,
    // also when a subscriber throws.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{console.writing = true};
    // Subscribers may add or remove entries meanwhile; the copy keeps the loop valid, and one
    // removed now still gets this message.
    auto subscribers = console.subscribers;
    for (auto& [id, subscriber] : subscribers) subscriber(type, message);
}

int Debug::AddSubscriber(Subscriber subscriber) {
    Console& console = TheConsole();
    // Removal leaves lastId alone, so ids run 1, 2, 3 without reuse.
    console.subscribers.emplace_back(++console.lastId, std::move(subscriber));
    return console.lastId;
}

void Debug::RemoveSubscriber(int id) {
    std::erase_if(TheConsole().subscribers, [id](const auto& s) { return s.first == id; });
}

void Debug::SetEchoToStderr(bool echo) {
    TheConsole().echo = echo;
}

}  // namespace platform
