#pragma once

#include <string_view>

// Console lines of the app shell.
namespace AppLog {
void Warning(std::string_view message);
void Error(std::string_view message);
}  // namespace AppLog
