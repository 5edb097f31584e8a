/*
 * Answers picture requests from files on disk and falls back to the web client, storing what it
 * fetches. An address is hashed into a file name, the file is checked before use, and a bad one is
 * deleted so that the same call goes on to download it again. A hit and a download both reach the
 * caller through the client's callback.
 */
#include "platform/web/ImageCache.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <system_error>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Files.h"
#include "platform/web/ImageSniff.h"

namespace fs = std::filesystem;

namespace platform {

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0xA7 becomes "a7" and 32 bytes give 64 digits.
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0xF];
    }
    return text;
}

namespace {

// The stored copy when it is whole: within the size cap and still a picture.
std::optional<std::string> ReadStored(const fs::path& path, size_t cap) {
    // With an error code the file calls report trouble here instead of throwing, and a missing
    // file is simply a miss.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (size <= cap) {
        auto bytes = Files::ReadAllText(path);
        if (bytes && SniffImageKind(*bytes) != ImageKind::Unknown) return bytes;
    }
    Debug::LogWarning("ImageCache: dropping a broken cached picture " + path.filename().string());
    Files::Delete(path);
    return std::nullopt;
}

}  // namespace

ImageCache::ImageCache(WebClient& client, fs::path folder) : client_(client), folder_(std::move(folder)) {}

fs::path ImageCache::DefaultFolder() {
    return Application::temporaryCachePath() / "images";
}

fs::path ImageCache::PathFor(std::string_view address) const {
    return folder_ / (Sha256Hex(address) + ".img");
}

WebRequest ImageCache::Load(std::string_view address, bool useCache, WebCallback callback) {
    if (!useCache) return client_.GetImage(address, std::move(callback));

    const fs::path path = PathFor(address);
    // The cap is the one used for downloads, so after it is lowered, stored pictures above it are
    // dropped too.
    if (auto stored = ReadStored(path, client_.options().maxImageBytes)) {
        WebResponse response;
        response.status = 200;
        response.body = std::move(*stored);
        response.fromCache = true;
        // Answer posts the response to the queue, so even on a hit the callback does not run
        // inside Load.
        return client_.Answer(std::move(response), std::move(callback));
    }
    // Holds the folder, not the cache, so a cache destroyed meanwhile is no danger.
    return client_.GetImage(
        address, [folder = folder_, path, callback = std::move(callback)](const WebResponse& response) {
            if (response.ok() && Files::CreateDirectory(folder)) {
                // A failed write only costs a later download; the picture is still handed on.
                Files::WriteAtomic(path, response.body,
                                   fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
            }
            if (callback) callback(response);
        });
}

bool ImageCache::Clear(std::string_view address) {
    const fs::path path = PathFor(address);
    // Nothing stored already counts as success.
    if (!Files::Exists(path)) return true;
    return Files::Delete(path);
}

}  // namespace platform
