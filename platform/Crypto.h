#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::crypto {

std::vector<uint8_t> RandomBytes(size_t count);  // throws std::runtime_error when the system has no entropy

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

// AES-256-GCM with a random 96-bit nonce: Base64 of nonce, cipher text and 128-bit tag. The associated data
// binds the value to where it is stored (its key name), so a value moved to another key fails to open.
std::string Seal(const std::vector<uint8_t>& key, std::string_view plain, std::string_view associated);
// None when the text was changed, sealed with another key or for other associated data.
std::optional<std::string> Open(const std::vector<uint8_t>& key, std::string_view sealed,
                                std::string_view associated);

}  // namespace platform::crypto
