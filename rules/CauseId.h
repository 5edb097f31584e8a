#pragma once

// The match state keeps the list of allowed actions, so the cause enumerations sit below the cause engine.
#include "rules/CauseEnums.h"
