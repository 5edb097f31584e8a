/*
 * Checks the texts and numbers that callers send. The predicates judge a value and answer true or
 * false, while the field readers throw InvalidParams with the field's name in the message. The
 * required readers call the optional ones and refuse an empty result, so type, length and range
 * are tested in one place. Nothing here keeps state.
 */
#include "server/Validation.h"

#include "server/ServiceError.h"

#include <cctype>
#include <limits>

namespace server {
namespace {

// Bytes are read as unsigned, so UTF-8 bytes from 0x80 up do not turn negative and pass for
// control characters.
bool HasControl(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// Counts the bytes that do not have the UTF-8 continuation form 10xxxxxx: "é" is the two bytes C3
// A9 and counts once.
std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Being noreturn, it lets the readers use a value right after the test that calls it.
[[noreturn]] void Bad(const char* name, const char* what) {
    throw ApiError(ErrorCode::InvalidParams, std::string(name) + " " + what);
}

}  // namespace

bool IsValidDisplayName(std::string_view name) {
    std::size_t length = CodePoints(name);
    if (length < 3 || length > 15 || HasControl(name)) return false;
    if (name.find_first_of(",/%$@") != std::string_view::npos) return false;
    // The length test has already refused an empty name, on which front() and back() would be
    // undefined.
    if (name.front() == ' ' || name.back() == ' ') return false;
    return !StartsWithNoCase(name, "guest");
}

bool IsValidEmail(std::string_view email) {
    if (email.empty() || email.size() > kMaxEmailLength || HasControl(email)) return false;
    if (email.find_first_of(" ,/%$") != std::string_view::npos) return false;
    std::size_t at = email.find('@');
    if (at == 0 || at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos)
        return false;
    // The last dot needs text on both sides: "b.c" has its dot at 1 of 3 bytes and passes, "b."
    // and ".c" do not.
    std::string_view domain = email.substr(at + 1);
    std::size_t dot = domain.rfind('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size();
}

bool IsValidPassword(std::string_view password) {
    return password.size() >= kMinPasswordLength && password.size() <= kMaxPasswordLength;
}

bool IsValidDataKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (unsigned char c : key)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

bool IsValidId(std::string_view id) {
    return IsValidDataKey(id);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // With equal sizes the prefix test covers the whole text.
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

const nlohmann::json* Field(const nlohmann::json& request, const char* name) {
    auto it = request.find(name);
    // An explicit null counts as absent, so optional readers fall back and required ones refuse
    // it. On a value that is not an object, find() gives end().
    if (it == request.end() || it->is_null()) return nullptr;
    return &*it;
}

std::string RequireString(const nlohmann::json& request, const char* name, std::size_t maxLength) {
    auto value = OptionalString(request, name, maxLength);
    if (!value) Bad(name, "is required");
    return *value;
}

std::optional<std::string> OptionalString(const nlohmann::json& request, const char* name,
                                          std::size_t maxLength) {
    const auto* field = Field(request, name);
    if (!field) return std::nullopt;
    if (!field->is_string()) Bad(name, "must be text");
    const auto& text = field->get_ref<const std::string&>();
    // The limit is in bytes, not in code points.
    if (text.size() > maxLength) Bad(name, "is too long");
    return text;
}

std::int32_t RequireInt32(const nlohmann::json& request, const char* name) {
    auto value = OptionalInt32(request, name);
    if (!value) Bad(name, "is required");
    return *value;
}

std::optional<std::int32_t> OptionalInt32(const nlohmann::json& request, const char* name) {
    const auto* field = Field(request, name);
    if (!field) return std::nullopt;
    // A number written as 5.0 is held as floating point and refused here.
    if (!field->is_number_integer()) Bad(name, "must be an integer");
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (field->is_number_unsigned()) {
        auto value = field->get<std::uint64_t>();
        // Compared while still unsigned: 3000000000 is above 2147483647 and is refused before the
        // cast.
        if (value > static_cast<std::uint64_t>(kMax)) Bad(name, "is out of range");
        return static_cast<std::int32_t>(value);
    }
    auto value = field->get<std::int64_t>();
    if (value < kMin || value > kMax) Bad(name, "is out of range");
    return static_cast<std::int32_t>(value);
}

bool OptionalBool(const nlohmann::json& request, const char* name, bool fallback) {
    const auto* field = Field(request, name);
    if (!field) return fallback;
    if (!field->is_boolean()) Bad(name, "must be true or false");
    return field->get<bool>();
}

}  // namespace server
