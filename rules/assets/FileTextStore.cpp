/*
 * Serves asset texts from JSON files below a root folder, addressed by resource paths without
 * extension. Both operations check the path before touching the disk: a malformed one throws
 * AssetError, while a file that is absent gives no value and a folder that cannot be opened gives
 * an empty list. Paths returned by listing can be passed back to reading.
 */
#include "rules/assets/FileTextStore.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "rules/assets/AssetError.h"

namespace ZEV::Rules {

namespace {

// Plain components only: no absolute path, no "." or "..", no backslash, no empty component.
void CheckResourcePath(std::string_view path, bool allowEmpty) {
    if (path.empty()) {
        if (allowEmpty) return;
        throw AssetError(std::string(path), "resource path", "empty");
    }
    size_t start = 0;
    while (true) {
        size_t end = path.find('/', start);
        // "Dice/A" yields "Dice" and "A". A leading, doubled or trailing slash yields an empty
        // part and is refused.
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos ||
            part.find('\0') != std::string_view::npos)
            throw AssetError(std::string(path), "resource path", "must be plain names separated by '/'");
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

}  // namespace

std::optional<std::string> FileTextStore::Read(std::string_view resourcePath) {
    CheckResourcePath(resourcePath, false);
    std::filesystem::path file = root_ / (std::string(resourcePath) + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AssetError(std::string(resourcePath), "(file)", "could not be read");
    return text.str();
}

std::vector<std::string> FileTextStore::List(std::string_view folder) {
    // Trailing slashes are dropped first because the path check would refuse them: "Dice/" becomes
    // "Dice". An empty result lists the root itself.
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    CheckResourcePath(prefix, true);
    std::vector<std::string> paths;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(root_ / prefix, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        std::string stem = it->path().stem().string();
        paths.push_back(prefix.empty() ? stem : prefix + "/" + stem);
    }
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace ZEV::Rules
