#pragma once

#include <cstdint>

#include "rules/Readonly.h"

// What the board view asks of the match screen that holds it.
class IBoardHost {
public:
    virtual ~IBoardHost() = default;
    // The permanent error marks on the board, minus one each (zero or negative), for the score breakdown.
    virtual void UpdateErrors(ZEV::PublicAndInterfaces::IReadonlyMatchState& matchState,
                              int32_t permanentErrorsScore) = 0;
};
