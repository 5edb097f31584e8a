#pragma once

#include "platform/MainThreadQueue.h"

namespace backend::api {

// Answers of backend calls wait on the caller's loop queue, so no answer ever runs inside the call
// that asked for it. The game passes platform::MainThreadQueue::Main(); tests drain their own.
using CallbackQueue = platform::MainThreadQueue;

}  // namespace backend::api
