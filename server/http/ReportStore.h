#pragma once

#include "server/Clock.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace server::http {

// What one client address may upload within one window, and how large one file may be.
struct ReportLimits {
    std::size_t maxFileBytes = 1024 * 1024;
    std::size_t maxFilesPerAddress = 30;
    std::size_t maxBytesPerAddress = 16 * 1024 * 1024;
    std::int64_t windowSeconds = 3600;
};

// The files of bug reports, kept in one folder. Every stored file gets a fresh name of its own, made from
// random digits and the safe characters of the name its sender gave, so no upload replaces another or
// reaches outside the folder. Safe to call from several threads.
class ReportStore {
public:
    // Creates the folder (0700) when it is missing; throws std::runtime_error when it cannot.
    ReportStore(std::filesystem::path folder, ReportLimits limits, std::shared_ptr<const Clock> clock);

    enum class Refusal { None, TooLarge, OverQuota, WriteFailed };
    struct Stored {
        Refusal refusal = Refusal::None;
        std::string name;  // set when stored
        std::int64_t retryAfterSeconds = 0;
    };
    Stored Store(std::string_view address, std::string_view fileName, std::string_view bytes);

    // The content of a stored file; none for a name this store could not have made or a missing file.
    std::optional<std::string> Read(std::string_view name) const;

    // Names this store makes: letters, digits, '.', '-' and '_', starting with a letter or digit, no "..".
    static bool IsStoredName(std::string_view name);
    // The sender's name reduced to those characters (at most 64 of them), "upload" when nothing is left.
    static std::string SafePart(std::string_view fileName);

    const std::filesystem::path& folder() const { return folder_; }
    const ReportLimits& limits() const { return limits_; }

private:
    struct Usage {
        std::int64_t windowStart = 0;
        std::size_t files = 0;
        std::size_t bytes = 0;
    };

    std::filesystem::path folder_;
    ReportLimits limits_;
    std::shared_ptr<const Clock> clock_;
    mutable std::mutex mutex_;
    std::map<std::string, Usage, std::less<>> usage_;
};

}  // namespace server::http
