#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// The file calls the saves need of the per-application writable folder. Paths are full paths.
class IDataFolder {
public:
    using Clock = std::chrono::system_clock;

    virtual ~IDataFolder() = default;

    virtual std::string Root() const = 0;
    virtual bool FileExists(const std::string& path) const = 0;
    virtual bool CreateDirectory(const std::string& path) = 0;
    // Full paths of the regular files directly inside `folder`, sorted by name.
    virtual std::vector<std::string> ListFiles(const std::string& folder) const = 0;
    virtual std::optional<std::string> ReadAllText(const std::string& path) const = 0;
    // Atomic: a reader sees the old text or the new one, never a part.
    virtual bool WriteAllText(const std::string& path, const std::string& text) = 0;
    virtual bool DeleteFile(const std::string& path) = 0;
    virtual std::optional<Clock::time_point> GetLastWriteTimeUtc(const std::string& path) const = 0;
    virtual bool SetLastWriteTimeUtc(const std::string& path, Clock::time_point time) = 0;
};
