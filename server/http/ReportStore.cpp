/*
 * Stores uploads under new random names in one folder and limits what each address may send within
 * a time window. Store checks the size, books the file in the shared usage table, writes it with
 * the lock released, and takes the booking back if the write fails. The mutex guards the table
 * alone; on disk, names are kept apart by exclusive creation and link. Read first puts the name
 * through IsStoredName, so a name holding a path separator never reaches the file system.
 */
#include "server/http/ReportStore.h"

#include "server/Crypto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace server::http {
namespace {

namespace fs = std::filesystem;

// A stored name is 16 hex digits, a dash and at most 64 kept characters, 81 in all, so it fits the
// 128 that IsStoredName accepts. Raising one limit means checking the other.
constexpr std::size_t kMaxSafePart = 64;
constexpr std::size_t kMaxStoredName = 128;

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

bool IsAlphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Writes the whole file under a temporary name first, so a reader never sees a part of it.
bool WriteNew(const fs::path& folder, const std::string& name, std::string_view bytes) {
    // The leading dot makes IsStoredName refuse the temporary name, so Read cannot return a
    // half-written file.
    const fs::path temporary = folder / (".tmp-" + name);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. Empty
    // input skips the loop and stores an empty file.
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    bool ok = written == bytes.size() && ::fsync(fd) == 0;
    // close stands before ok in the condition so that the descriptor is released even after a
    // failed write or fsync.
    ok = ::close(fd) == 0 && ok;
    // link() fails when the name exists, so a stored file is never replaced.
    ok = ok && ::link(temporary.c_str(), (folder / name).c_str()) == 0;
    ::unlink(temporary.c_str());
    return ok;
}

}  // namespace

ReportStore::ReportStore(fs::path folder, ReportLimits limits, std::shared_ptr<const Clock> clock)
    : folder_(std::move(folder)), limits_(limits), clock_(std::move(clock)) {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error || !fs::is_directory(folder_))
        throw std::runtime_error("cannot create the report folder " + folder_.string());
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, error);
}

bool ReportStore::IsStoredName(std::string_view name) {
    // The emptiness test must come first, since front() on an empty view is undefined.
    if (name.empty() || name.size() > kMaxStoredName || !IsAlphanumeric(name.front())) return false;
    for (char c : name)
        if (!IsNameCharacter(c)) return false;
    return name.find("..") == std::string_view::npos;
}

// Characters outside the set are dropped, not replaced: "../../etc/x.txt" becomes ".etcx.txt",
// then "etcx.txt" once the leading dot goes.
std::string ReportStore::SafePart(std::string_view fileName) {
    std::string kept;
    for (char c : fileName) {
        if (!IsNameCharacter(c)) continue;
        // Compares with the last kept character, not the last read one, so "a./.b" also ends up as
        // "a.b" and no ".." can form.
        if (c == '.' && !kept.empty() && kept.back() == '.') continue;
        kept += c;
    }
    // The end holds the extension.
    if (kept.size() > kMaxSafePart) kept.erase(0, kept.size() - kMaxSafePart);
    while (!kept.empty() && kept.front() == '.') kept.erase(0, 1);
    return kept.empty() ? "upload" : kept;
}

ReportStore::Stored ReportStore::Store(std::string_view address, std::string_view fileName,
                                       std::string_view bytes) {
    Stored result;
    if (bytes.size() > limits_.maxFileBytes) {
        result.refusal = Refusal::TooLarge;
        return result;
    }
    const std::int64_t now = clock_->NowMillis();
    const std::int64_t window = limits_.windowSeconds * 1000;
    {
        std::lock_guard lock(mutex_);
        // Addresses whose window has passed are forgotten, so the table stays as small as the traffic.
        std::erase_if(usage_, [&](const auto& entry) { return now - entry.second.windowStart >= window; });
        Usage& usage = usage_[std::string(address)];
        // The window starts with an address's first counted file and does not slide with later
        // ones.
        if (usage.files == 0) usage.windowStart = now;
        if (usage.files + 1 > limits_.maxFilesPerAddress ||
            usage.bytes + bytes.size() > limits_.maxBytesPerAddress) {
            result.refusal = Refusal::OverQuota;
            // Adding 999 rounds up to whole seconds: with 1500 ms left the answer is 2, so a
            // client that waits that long does not return early.
            result.retryAfterSeconds =
                std::max<std::int64_t>(1, (usage.windowStart + window - now + 999) / 1000);
            // Removes the entry that the lookup above may just have created, so a refused first
            // upload leaves nothing behind.
            if (usage.files == 0) usage_.erase(std::string(address));
            return result;
        }
        // Counted before writing, so parallel uploads of one address cannot pass the limit together.
        ++usage.files;
        usage.bytes += bytes.size();
    }
    const std::string name = RandomHex(8) + "-" + SafePart(fileName);
    if (!WriteNew(folder_, name, bytes)) {
        std::lock_guard lock(mutex_);
        // The lock was free during the write, so the entry may be gone or begun anew; the checks
        // keep the unsigned counts from wrapping below zero.
        if (auto it = usage_.find(address); it != usage_.end()) {
            if (it->second.files > 0) --it->second.files;
            it->second.bytes -= std::min(it->second.bytes, bytes.size());
        }
        result.refusal = Refusal::WriteFailed;
        return result;
    }
    result.name = name;
    return result;
}

std::optional<std::string> ReportStore::Read(std::string_view name) const {
    if (!IsStoredName(name)) return std::nullopt;
    const fs::path path = folder_ / std::string(name);
    std::error_code error;
    // symlink_status does not follow links, so a symbolic link in the folder is refused like a
    // missing file.
    if (!fs::is_regular_file(fs::symlink_status(path, error))) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    // An empty file gives an empty string, which callers can tell apart from nullopt.
    content << in.rdbuf();
    return content.str();
}

}  // namespace server::http
