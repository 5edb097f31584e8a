#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct JournalEntry {
    std::string kind;  // "scene", "sound", "animator", "text"...
    std::string detail;
    int64_t frame = 0;
};

// What happened on screen, kept only when a test switches it on.
class Journal {
public:
    static void Record(std::string_view kind, std::string_view detail);
    static void Enable(bool on);
    static bool enabled();
    static const std::vector<JournalEntry>& Entries();
    static std::vector<std::string> Details(std::string_view kind);
    static void Clear();
};

}  // namespace platform
