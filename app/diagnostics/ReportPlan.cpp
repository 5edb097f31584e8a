/*
 * Turns device facts, configured paths and server answers into the names, sizes and addresses a
 * report uses. Names flow one way: SafeUserName and DateText feed BaseName, whose result FilesFor
 * extends to the three file names. AddressesOn and StoredName supply the parts of the links that
 * FormAddress joins with the other fields. FormAddress removes spaces but escapes nothing, so its
 * callers have to pass values that already fit an address.
 */
#include "app/diagnostics/ReportPlan.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace ReportPlan {

namespace {

bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

}  // namespace

Size ScreenshotSize(int width, int height) {
    // The product is taken in 64 bits, so large sizes cannot overflow an int. 2560 × 1440 is
    // 3,686,400 pixels, above the limit, and becomes 1706 × 960, the fraction being cut off.
    if (static_cast<int64_t>(width) * height <= kFullSizePixels) return {width, height};
    return {static_cast<int>(width / 1.5), static_cast<int>(height / 1.5)};
}

std::string SafeUserName(std::string_view name) {
    constexpr size_t kMaxLength = 64;
    const bool safe =
        !name.empty() && name.size() <= kMaxLength && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                   c == '_';
        });
    return safe ? std::string(name) : "player";
}

std::string DateText(const std::tm& local) {
    char text[96];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string EscapeDataString(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        if (IsUnreserved(c)) {
            out += c;
            continue;
        }
        // The byte is made unsigned before the shift, as a negative char would give an index
        // outside kHex. A space, byte 0x20, becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return out;
}

std::string BaseName(std::string_view userName, std::string_view dateText) {
    // The separators are replaced before the escaping; the other way round "/" would already be
    // "%2F". "player" and "18/12/2026 09:43:25" give "player-18-12-2026-09-43-25".
    std::string base = std::string(userName) + "-" + std::string(dateText);
    std::replace_if(
        base.begin(), base.end(), [](char c) { return c == '/' || c == ' ' || c == ':'; }, '-');
    return EscapeDataString(base);
}

FileNames FilesFor(const std::string& baseName) {
    return {baseName + ".jpg", baseName + ".txt", baseName + "_log.zip"};
}

const char* ContentTypeOf(int upload) {
    switch (upload) {
        case 0:
            return "image/jpg";
        case 1:
            return "application/octet-stream";
        default:
            return "application/zip";
    }
}

std::string BuildVersion(const std::optional<std::string>& versionText) {
    if (!versionText) return "ANDROID-UNKNOWN";
    std::string text = *versionText;
    // A trailing line break would end up inside the form's address.
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.erase(0, 1);
    return "ANDROID-" + text;
}

std::optional<Addresses> AddressesOn(const std::optional<std::string>& server, std::string_view uploadPath,
                                     std::string_view filesPath, std::string_view formPath) {
    if (!server) return std::nullopt;
    std::string origin = *server;
    const size_t scheme = origin.find("://");
    if (scheme == std::string::npos ||
        (origin.compare(0, scheme, "http") != 0 && origin.compare(0, scheme, "https") != 0))
        return std::nullopt;
    if (origin.size() > scheme + 3 && origin.back() == '/') origin.pop_back();
    const std::string_view authority = std::string_view(origin).substr(scheme + 3);
    if (authority.empty() || authority.find_first_of("/?#@& \t\r\n") != std::string_view::npos)
        return std::nullopt;
    return Addresses{origin + std::string(uploadPath), origin + std::string(filesPath),
                     origin + std::string(formPath)};
}

std::string FormAddress(std::string_view prefill, const FormValues& values) {
    std::string address(prefill);
    address += "&description=";
    address += "&user=" + values.userName;
    address += "&build=" + values.buildVersion;
    address += "&screenshot=" + values.screenshot;
    address += "&seed=" + std::to_string(values.seed);
    address += "&save=" + values.save;
    address += "&log=" + values.log;
    std::erase(address, ' ');
    return address;
}

std::optional<std::string> StoredName(std::string_view answer) {
    // With exceptions off, text that is not JSON gives a discarded value, which is no object and
    // so ends as none.
    const auto json = nlohmann::json::parse(answer, nullptr, false);
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) return std::nullopt;
    std::string name = json["name"].get<std::string>();
    // A name that escaping would change is refused, as "a/b.jpg" would become "a%2Fb.jpg"; an
    // accepted name can go into a link unchanged.
    if (name.empty() || EscapeDataString(name) != name) return std::nullopt;
    return name;
}

}  // namespace ReportPlan
