/*
 * Appends request lines to text files in one folder under the data folder and reads them back.
 * Append opens and closes its file on each call, so a line is there for Lines to read as soon as
 * Append returns.
 */
#include "platform/services/ServiceLog.h"

#include <fstream>
#include <system_error>

#include "platform/Application.h"
#include "platform/Debug.h"

namespace platform {

std::filesystem::path ServiceLog::Folder() {
    return Application::persistentDataPath() / "services";
}

void ServiceLog::Append(std::string_view file, std::string_view line) {
    // The error is ignored because a missing folder shows up when the file fails to open.
    std::error_code ignored;
    std::filesystem::create_directories(Folder(), ignored);
    // A log, not state: appended in place rather than rewritten atomically.
    std::ofstream out(Folder() / std::string(file), std::ios::app);
    if (!out) {
        Debug::LogWarning("services: cannot write " + (Folder() / std::string(file)).string());
        return;
    }
    out << line << '\n';
}

// A file that does not exist gives an empty list.
std::vector<std::string> ServiceLog::Lines(std::string_view file) {
    std::vector<std::string> lines;
    std::ifstream in(Folder() / std::string(file));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace platform
