#pragma once

#include <memory>
#include <vector>

#include "engine/GeneralConsequence.h"

namespace ZEV::CauseManagement {

// Consequences are handed on, never changed, so holders share them; the queue of the match flow copies
// the pointers.
using ConsequencePtr = std::shared_ptr<GeneralConsequence>;
using ConsequenceList = std::vector<ConsequencePtr>;

}  // namespace ZEV::CauseManagement
