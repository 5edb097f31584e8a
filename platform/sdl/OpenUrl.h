#pragma once

#include <string>
#include <string_view>

namespace platform {

// An absolute http or https address with a host and no spaces or control characters.
bool IsOpenableUrl(std::string_view url);

// Hands the address to the desktop's browser (xdg-open, as one argument, no shell) and returns without
// waiting for it. False with error set for a refused address or when the opener cannot start.
bool OpenURL(std::string_view url, std::string& error);

// Shows an existing folder, given by its absolute path, in the desktop's file manager (xdg-open, as one
// argument, no shell). False with error set for anything else or when the opener cannot start.
bool OpenFolder(const std::string& folder, std::string& error);

}  // namespace platform
