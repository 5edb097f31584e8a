#pragma once

#include <string>

namespace platform {

// What the current engine's device reports about itself (see DeviceState).
class SystemInfo {
public:
    static int systemMemorySize();  // MB; 0 when unknown
    // The name of the device's user (DeviceState::userName, else the account's login name); may be empty.
    static std::string deviceUserName();
};

}  // namespace platform
