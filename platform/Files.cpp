/*
 * Reads, writes, lists and deletes files, with changes on disk limited to the two data folders.
 * Calls that change something first ask IsInDataFolders, which resolves links and compares paths;
 * reading, listing and existence checks take any path. Writing goes through a temporary file whose
 * name ListFiles knows to skip. Failed changes are logged and return false.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Application.h"
#include "platform/Debug.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// weakly_canonical follows links in the part that exists and tidies the rest, so a file not yet
// created can be checked too. If that fails, only the text of the path is normalised.
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::absolute(path).lexically_normal() : full;
}

bool WriteFully(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    // A write may take only part: 4 of 10 bytes leaves 6 for the next pass. On failure errno stays
    // set for the caller's message.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<fs::path> Files::SafeJoin(const fs::path& base, std::string_view relative) {
    const fs::path rel(relative);
    if (relative.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        return std::nullopt;
    for (const auto& part : rel) {
        // Whole components are compared, so a name like "a..b" passes while "a/../b" is refused
        // even though it stays inside.
        if (part == "..") return std::nullopt;
    }
    fs::path joined = base / rel;
    if (!IsInside(joined, base)) return std::nullopt;  // a link inside base pointing out of it
    return joined;
}

// Comparing components keeps /data/game2 out of /data/game, which a string prefix would let in.
// The folder counts as inside itself.
bool Files::IsInside(const fs::path& path, const fs::path& folder) {
    const fs::path full = Resolved(path);
    const fs::path root = Resolved(folder);
    auto p = full.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // trailing separator
        if (p == full.end() || *p != *r) return false;
    }
    return true;
}

bool Files::IsInDataFolders(const fs::path& path) {
    return IsInside(path, Application::persistentDataPath()) ||
           IsInside(path, Application::temporaryCachePath());
}

bool Files::WriteAllText(const fs::path& path, std::string_view text) {
    return WriteAtomic(
        path, text,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

bool Files::WriteAtomic(const fs::path& path, std::string_view bytes, fs::perms permissions) {
    if (!IsInDataFolders(path)) {
        Debug::LogError("Files: refusing to write outside the data folders: " + path.string());
        return false;
    }
    static std::atomic<unsigned> counter{0};
    // Placed beside the target, because rename cannot cross file systems. If process 4711 makes
    // the third write, save.json goes through .save.json.tmp4711-3.
    const fs::path temp = path.parent_path() / ("." + path.filename().string() + ".tmp" +
                                                std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // The parent folder must exist already. The rename puts this new file in place of the old one,
    // so permissions, less the umask, also apply when overwriting.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          static_cast<mode_t>(permissions) & 0777);
    if (fd < 0) {
        Debug::LogError("Files: cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    // Flushed before the rename, so the final name is not switched to data still waiting in
    // memory; close runs even after a failed write.
    const bool written = WriteFully(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        // Taken before unlink, which may overwrite errno.
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        Debug::LogError("Files: cannot write " + path.string() + ": " + reason);
        return false;
    }
    return true;
}

std::optional<std::string> Files::ReadAllText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets only text's fail bit, so the result is an empty string, not nullopt.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::CreateDirectory(const fs::path& path) {
    if (!IsInDataFolders(path)) {
        Debug::LogError("Files: refusing to create a folder outside the data folders: " + path.string());
        return false;
    }
    std::error_code ec;
    // Its return value is false for a folder that already exists, so success is judged by ec.
    fs::create_directories(path, ec);
    if (ec) Debug::LogError("Files: cannot create " + path.string() + ": " + ec.message());
    return !ec;
}

std::vector<fs::path> Files::ListFiles(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> found;
    std::error_code ec;
    // A missing folder sets ec at once and gives an empty list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        if (name.starts_with(".") && name.find(".tmp") != std::string::npos) continue;  // half-written
        if (!extension.empty() && it->path().extension() != extension) continue;
        found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<std::chrono::system_clock::time_point> Files::LastWriteTime(const fs::path& path) {
    std::error_code ec;
    auto when = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    // The file clock may differ from system_clock in epoch and tick, hence both the conversion and
    // the cast.
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        fs::file_time_type::clock::to_sys(when));
}

bool Files::SetLastWriteTime(const fs::path& path, std::chrono::system_clock::time_point when) {
    if (!IsInDataFolders(path)) {
        Debug::LogError("Files: refusing to touch a file outside the data folders: " + path.string());
        return false;
    }
    std::error_code ec;
    fs::last_write_time(path, fs::file_time_type::clock::from_sys(when), ec);
    if (ec) Debug::LogError("Files: cannot set the time of " + path.string() + ": " + ec.message());
    return !ec;
}

bool Files::Delete(const fs::path& path) {
    // Both folders count as inside themselves, so they are compared separately to keep either from
    // being removed whole.
    if (!IsInDataFolders(path) || Resolved(path) == Resolved(Application::persistentDataPath()) ||
        Resolved(path) == Resolved(Application::temporaryCachePath())) {
        Debug::LogError("Files: refusing to delete outside the data folders: " + path.string());
        return false;
    }
    std::error_code ec;
    // Removes a folder with its contents; a path that does not exist is no error and returns true.
    fs::remove_all(path, ec);
    if (ec) Debug::LogError("Files: cannot delete " + path.string() + ": " + ec.message());
    return !ec;
}

}  // namespace platform
