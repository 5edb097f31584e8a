#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whole-file access for the game's own folders. Writes and deletions are confined to the persistent data
// and cache folders; every write is atomic (temporary file, flush, rename), so a crash leaves the old file.
// Failures are logged and reported by the return value.
class Files {
public:
    // base/relative when relative stays inside base (no absolute path, no "..", no escaping link).
    static std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& base,
                                                         std::string_view relative);
    static bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);
    static bool IsInDataFolders(const std::filesystem::path& path);

    static bool WriteAllText(const std::filesystem::path& path, std::string_view text);
    // permissions applies to a newly created file (the key file is written 0600).
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes,
                            std::filesystem::perms permissions);
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path);

    static bool Exists(const std::filesystem::path& path);
    static bool CreateDirectory(const std::filesystem::path& path);
    // Regular files directly in folder, by name; extension like ".dcs", empty for all.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                                        std::string_view extension = "");
    static std::optional<std::chrono::system_clock::time_point> LastWriteTime(
        const std::filesystem::path& path);
    static bool SetLastWriteTime(const std::filesystem::path& path,
                                 std::chrono::system_clock::time_point when);
    static bool Delete(const std::filesystem::path& path);
};

}  // namespace platform
