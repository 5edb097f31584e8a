#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The decisions of a bug report, apart from the screen and the network: sizes, names, texts, addresses.
namespace ReportPlan {

// Screens of more pixels than this are sent at two thirds of their size; 1920 × 1080 stays whole.
inline constexpr int64_t kFullSizePixels = 2'073'600;
inline constexpr int kJpegQuality = 50;
inline constexpr int kLogCharacters = 100'000;
inline constexpr int kGzipLevel = 1;  // the fastest
inline constexpr float kCooldownSeconds = 3;
inline constexpr int kFileCount = 3;

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};
Size ScreenshotSize(int width, int height);

// A name of letters, digits, '-' and '_' (at most 64) as it is, anything else "player", so the files it
// names stay in the data folder.
std::string SafeUserName(std::string_view name);
// "18/12/2026 09:43:25".
std::string DateText(const std::tm& local);
// user + "-" + date, with "/", " " and ":" made "-", escaped for an address.
std::string BaseName(std::string_view userName, std::string_view dateText);
// Letters, digits and "-_.~" as they are, every other byte as %XX.
std::string EscapeDataString(std::string_view text);

struct FileNames {
    std::string screen, save, log;
};
FileNames FilesFor(const std::string& baseName);

// What a report of one file sends: its part's content type, by order (0 screenshot, 1 save text, 2 log).
const char* ContentTypeOf(int upload);

// "ANDROID-" + the build text (trimmed), or "ANDROID-UNKNOWN" without one.
std::string BuildVersion(const std::optional<std::string>& versionText);

// The three addresses of the report on a backend server.
struct Addresses {
    std::string upload;  // takes one file per POST
    std::string files;   // where the stored files are reached, ending in "/"
    std::string form;    // the prefilled form, ending in a query
};

// The addresses on a server given as "http(s)://host[:port]" (a trailing "/" allowed), the paths appended;
// none without a server (the built-in backend) or for an address with a path, query or user part.
std::optional<Addresses> AddressesOn(const std::optional<std::string>& server, std::string_view uploadPath,
                                     std::string_view filesPath, std::string_view formPath);

// The form's fields; the file fields are addresses under Addresses::files.
struct FormValues {
    std::string userName;
    std::string buildVersion;
    std::string screenshot, save, log;
    int32_t seed = -1;
};
// The form address with the seven fields appended, every space removed.
std::string FormAddress(std::string_view prefill, const FormValues& values);

// The stored file's name from the upload's answer ({"name": ...}); none when it does not say.
std::optional<std::string> StoredName(std::string_view answer);

}  // namespace ReportPlan
