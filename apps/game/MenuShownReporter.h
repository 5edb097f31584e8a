#pragma once

#include <functional>

#include "platform/Component.h"

// Reports once, on the frame the main menu first shows.
class MenuShownReporter : public platform::Component {
public:
    std::function<void()> onShown;

protected:
    void Update() override;

private:
    bool reported_ = false;
};
