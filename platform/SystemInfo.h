#pragma once

namespace platform {

// What the current engine's device reports about itself (see DeviceState).
class SystemInfo {
public:
    static int systemMemorySize();  // MB; 0 when unknown
};

}  // namespace platform
