#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::crypto {

std::vector<uint8_t> RandomBytes(size_t count);  // throws std::runtime_error when the system has no entropy

// The MD5 digest of the bytes as 32 lowercase hexadecimal digits; a checksum, never a secret's guard.
std::string Md5Hex(std::string_view bytes);

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

// AES-256-GCM with a random 96-bit nonce: Base64 of nonce, cipher text and 128-bit tag. The associated data
// binds the value to where it is stored (its key name), so a value moved to another key fails to open.
std::string Seal(const std::vector<uint8_t>& key, std::string_view plain, std::string_view associated);
// None when the text was changed, sealed with another key or for other associated data.
std::optional<std::string> Open(const std::vector<uint8_t>& key, std::string_view sealed,
                                std::string_view associated);

// PBKDF2 (RFC 8018) with HMAC-SHA1.
std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                                    size_t length);

// AES-128-CBC with PKCS#7 padding, for stored forms that other readers share; new secrets use Seal.
std::string Aes128CbcEncrypt(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                             std::string_view plain);
// None when the padding does not check out (another key, a damaged text).
std::optional<std::string> Aes128CbcDecrypt(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                                            std::string_view cipher);

}  // namespace platform::crypto
