#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/web/WebClient.h"

namespace platform {

// Downloaded pictures kept on disk, one file per address, named by the SHA-256 of the address so no part
// of an address ever becomes a path. Files survive restarts; a broken file is dropped and fetched again.
class ImageCache {
public:
    explicit ImageCache(WebClient& client, std::filesystem::path folder = DefaultFolder());

    static std::filesystem::path DefaultFolder();  // "images" in the temporary cache folder

    // With useCache, a stored copy answers (fromCache set) and a download is stored; without, the address is
    // always fetched and nothing is stored. The callback runs on the main loop.
    WebRequest Load(std::string_view address, bool useCache, WebCallback callback);

    // Forgets the stored copy of address; true when none is left.
    bool Clear(std::string_view address);

    std::filesystem::path PathFor(std::string_view address) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    WebClient& client_;
    std::filesystem::path folder_;
};

// 64 lowercase hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace platform
