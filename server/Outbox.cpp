/*
 * Stores a mail as indented JSON under a .tmp name, flushes it with fsync and only then renames it
 * to .mail, so the final name stands for content already on disk; a failure after the open removes
 * the .tmp before the throw.
 */
#include "server/Outbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace server {

void WriteOutboxMail(const std::string& dataDir, const nlohmann::json& mail, const std::string& uniqueName) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(dataDir) / "outbox";
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
    fs::path target = dir / (uniqueName + ".mail");
    fs::path temporary = dir / (uniqueName + ".tmp");

    std::string text = mail.dump(2) + "\n";
    // O_EXCL makes the call throw when a .tmp of the same uniqueName is already there, so two
    // writers never share one file.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create an outbox file");
    std::size_t written = 0;
    while (written < text.size()) {
        // A write may take only part of the text, so each round goes on from written; an
        // interrupted one is repeated with nothing counted.
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
            throw std::runtime_error("cannot write an outbox file");
        }
        written += static_cast<std::size_t>(n);
    }
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw std::runtime_error("cannot store an outbox file");
    }
}

}  // namespace server
