#pragma once

#include <functional>

class ZEVBridge;

// The rules and modifiers popup as the match opens it; the real popup lives with the game set-up screens,
// which also open it from a level asset and from the creation page.
class ModifiersInfoPopupBase {
public:
    virtual ~ModifiersInfoPopupBase() = default;

    // Filled from the running match. isDaily: the daily challenge's special rules; otherwise the
    // expansion's rule panel only, whose button opens the match's rulebook. The close controls run
    // closeCallback.
    virtual void Init(ZEVBridge& bridge, std::function<void()> closeCallback, bool isDaily) = 0;
};
