/*
 * Hands web addresses and folders to the desktop by starting xdg-open. Each public function checks
 * its argument first and then passes it to the same spawner. Success means the opener started, not
 * that anything was shown, because its exit status is discarded.
 */
#include "platform/sdl/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace platform {

namespace {

constexpr size_t kMaxUrlLength = 8192;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefix must be given in lower case.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool SpawnOpener(std::string argument, std::string& error) {
    std::string program = "xdg-open";
    // The strings are taken by value because argv needs writable, null-terminated buffers that
    // last through the spawn call.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        // posix_spawnp returns the error number itself, so errno is not consulted.
        error = "cannot start xdg-open: " + std::string(std::strerror(failed));
        return false;
    }
    // Reaped in the background so the hand-off never blocks a frame nor leaves a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    const size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    // Drops any user part: "me@host:80" leaves "host:80". What remains must not start with a
    // colon, so a port without a host is refused.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    return !authority.empty() && authority.front() != ':';
}

bool OpenURL(std::string_view url, std::string& error) {
    if (!IsOpenableUrl(url)) {
        error = "only http and https addresses are opened";
        return false;
    }
    return SpawnOpener(std::string(url), error);
}

bool OpenFolder(const std::string& folder, std::string& error) {
    std::error_code failure;
    const std::filesystem::path path(folder);
    // The error_code overload makes a failed lookup count as no folder instead of throwing. An
    // absolute path starts with a slash, so xdg-open cannot take it for an option.
    if (folder.empty() || !path.is_absolute() || !std::filesystem::is_directory(path, failure)) {
        error = "not an existing folder: " + folder;
        return false;
    }
    return SpawnOpener(folder, error);
}

}  // namespace platform
