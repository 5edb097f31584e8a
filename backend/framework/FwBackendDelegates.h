#pragma once

#include <functional>
#include <string>

#include "backend/framework/FwValueObjects.h"

// The callbacks the framework's backend layer works with.
namespace Quarnell::Backends {

// Gets the reply's JSON text.
using FwBackendMethodSuccessCallback = std::function<void(const std::string& json)>;
using FwBackendMethodErrorCallback = std::function<void(const Errors::FwBackendError& error)>;

}  // namespace Quarnell::Backends

namespace Quarnell::Backends::Delegates {

using FwBackendMethodAutoRetryableOnErrorCallback = std::function<void(Errors::FwBackendErrorType type)>;
// A call made retryable: it reports a failure's type to the retry callback, or its success to the informer.
using FwBackendMethodAsGenericToSpecializedHandler = std::function<void(
    FwBackendMethodAutoRetryableOnErrorCallback retry, std::function<void()> informSuccess)>;
// Gets the action that resets the tries and calls again.
using FwBackendMethodNetworkErrorCallBack = std::function<void(std::function<void()> resetAndCallAgain)>;

}  // namespace Quarnell::Backends::Delegates
