#pragma once

#include <string>

#include <nlohmann/json.hpp>

// Answers and error data of the older event service as JSON text for the log: the value of every member
// whose name speaks of a ticket, a token or a password is blanked, and e-mail addresses are masked.
std::string EventLogJson(const nlohmann::json& data);
