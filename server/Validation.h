#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Size limits of what callers may store.
inline constexpr std::size_t kMaxKeyLength = 64;
inline constexpr std::size_t kMaxUserValueLength = 32 * 1024;
inline constexpr std::size_t kMaxUserKeys = 100;
inline constexpr std::size_t kMaxKeysPerUpdate = 16;
inline constexpr std::size_t kMaxGroupValueLength = 64 * 1024;
inline constexpr std::size_t kMaxGroupKeys = 64;
inline constexpr std::size_t kMaxEmailLength = 254;
inline constexpr std::size_t kMinPasswordLength = 6;
inline constexpr std::size_t kMaxPasswordLength = 128;
inline constexpr std::size_t kMaxPushTokenLength = 4096;
inline constexpr std::size_t kMaxAvatarUrlLength = 1024;
inline constexpr std::int64_t kMinScore = -9999;
inline constexpr std::int64_t kMaxScore = 99999;

// Names are written into comma, slash and percent separated records, so those characters are refused;
// "@" would make a name look like an e-mail address in the friend search; "Guest" marks guest accounts.
bool IsValidDisplayName(std::string_view name);
bool IsValidEmail(std::string_view email);
bool IsValidPassword(std::string_view password);
bool IsValidDataKey(std::string_view key);
bool IsValidId(std::string_view id);
// ASCII letter case only: keys and ids are ASCII.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Request field readers: a field of the wrong type, or a required one that is missing, is InvalidParams.
const nlohmann::json* Field(const nlohmann::json& request, const char* name);
std::string RequireString(const nlohmann::json& request, const char* name, std::size_t maxLength);
std::optional<std::string> OptionalString(const nlohmann::json& request, const char* name,
                                          std::size_t maxLength);
// Every number the service reads is a 32-bit integer; one outside that range is refused, however the JSON
// holds it (a large unsigned number would otherwise wrap to a negative one).
std::int32_t RequireInt32(const nlohmann::json& request, const char* name);
std::optional<std::int32_t> OptionalInt32(const nlohmann::json& request, const char* name);
bool OptionalBool(const nlohmann::json& request, const char* name, bool fallback);

}  // namespace server
