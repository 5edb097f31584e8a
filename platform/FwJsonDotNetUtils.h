#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Quarnell::Utils::Json::FwJsonDotNetUtils {

// Compact JSON text of the value with every object member whose value is null left out, at any depth;
// a null inside an array stays, as it holds a place. Strings that are not UTF-8 throw nlohmann::json's
// type_error.
std::string SerializeByIgnoringNull(const nlohmann::json& value);

// Any type nlohmann::json can convert (a to_json of its own, the standard containers).
template <typename T>
std::string SerializeByIgnoringNull(const T& value) {
    return SerializeByIgnoringNull(nlohmann::json(value));
}

}  // namespace Quarnell::Utils::Json::FwJsonDotNetUtils
