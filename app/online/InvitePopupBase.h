#pragma once

#include <functional>

#include "rules/Readonly.h"

class IMatchController;

// The invite popup as the scoring screens open it; the real popup lives in the friends screens.
class InvitePopupBase {
public:
    virtual ~InvitePopupBase() = default;

    // Set-up mode (from the game creation page): no match, no callback, no controller. Challenge mode (after a
    // finished match): the finished match, what to run once the new game exists, and the match controller.
    virtual void Init(ZEV::PublicAndInterfaces::Snapshot matchState, std::function<void()> callback,
                      IMatchController* bridge) = 0;
};
