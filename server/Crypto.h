#pragma once

#include <string>
#include <string_view>

namespace server {

// Hex text of `byteCount` bytes from the system's secure generator.
std::string RandomHex(std::size_t byteCount);

std::string Sha256Hex(std::string_view data);

// PBKDF2-HMAC-SHA256, 32 output bytes as hex.
std::string Pbkdf2Sha256Hex(std::string_view password, std::string_view salt, int iterations);

// Compares without leaking where the texts first differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace server
