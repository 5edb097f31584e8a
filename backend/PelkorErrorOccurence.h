#pragma once

#include <functional>
#include <optional>

#include "app/PelkorError.h"

// The error of one backend answer. Callbacks take an optional one: none means success.
struct PelkorErrorOccurence {
    PelkorError type = PelkorError::NO_ERROR;

    PelkorErrorOccurence() = default;
    explicit PelkorErrorOccurence(PelkorError kind) : type(kind) {}
};

using PelkorResult = std::optional<PelkorErrorOccurence>;
using PelkorCallback = std::function<void(PelkorResult)>;
