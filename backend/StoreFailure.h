#pragma once

#include "backend/CallRunner.h"

// The failure path of the online-game store: the service's message logged at error level and the
// networking error popup, whose confirmation goes back to the menu. The failed operation never answers.
void StoreFailure(const CallFailure& failure);
