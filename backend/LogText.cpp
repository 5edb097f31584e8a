/*
 * Masks addresses in log text by walking a JSON value recursively and building a copy, with object
 * keys and values other than texts kept as they are. MaskedJson runs the walk and serialises the
 * copy, so the caller's value stays unchanged.
 */
#include "backend/LogText.h"

#include "app/Utf8.h"

namespace {

nlohmann::json Masked(const nlohmann::json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        return text.find('@') == std::string::npos ? value : nlohmann::json(MaskEmail(text));
    }
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, item] : value.items()) out[key] = Masked(item);
        return out;
    }
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : value) out.push_back(Masked(item));
        return out;
    }
    return value;
}

}  // namespace

std::string MaskEmail(std::string_view email) {
    const size_t at = email.rfind('@');
    if (at == std::string_view::npos || at == 0) return "***";
    return std::string(Utf8::Prefix(email, 1)) + "***" + std::string(email.substr(at));
}

std::string MaskedJson(const nlohmann::json& answer) {
    // Invalid UTF-8 is written as the replacement character; by default dump would throw on it.
    return Masked(answer).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
