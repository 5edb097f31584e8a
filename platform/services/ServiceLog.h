#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the local stand-ins of platform services were asked, one line per request, in
// "<data folder>/services/<file>", so tests and a curious player can read it.
class ServiceLog {
public:
    static std::filesystem::path Folder();
    static void Append(std::string_view file, std::string_view line);
    static std::vector<std::string> Lines(std::string_view file);
};

}  // namespace platform
