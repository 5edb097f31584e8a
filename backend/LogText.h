#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Log lines of the backend client name an e-mail address only masked: the first letter of the name and
// the domain ("a***@example.com"). Anything that is no address is masked whole.
std::string MaskEmail(std::string_view email);

// An answer as JSON text for the log, with every text that holds an "@" masked as an address.
std::string MaskedJson(const nlohmann::json& answer);
