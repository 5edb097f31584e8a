#pragma once

#include <string>

#include <sys/types.h>

namespace platform::testing {

// A display for window tests: the one in $DISPLAY, else a private Xvfb started here (on a display number
// it picks itself as free) and stopped again with this object.
class XvfbDisplay {
public:
    XvfbDisplay() = default;
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;
    ~XvfbDisplay();

    bool Start(std::string& error);  // waits until the server accepts clients

private:
    pid_t pid_ = -1;
};

}  // namespace platform::testing
