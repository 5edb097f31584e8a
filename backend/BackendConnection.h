#pragma once

#include <functional>
#include <memory>

#include "backend/api/ApiClient.h"
#include "backend/api/CallbackQueue.h"
#include "backend/api/Transport.h"

// The one way to the backend service for every caller: the game installs the built-in service or a
// junction-server when it starts, tests install their own transport. The client keeps the session ticket.
// Until a transport is installed every call answers with a transport error.
class BackendConnection {
public:
    static void Install(std::unique_ptr<backend::api::Transport> transport,
                        backend::api::CallbackQueue& queue = backend::api::CallbackQueue::Main());
    // Back to no transport; answers still waiting arrive as transport errors.
    static void Uninstall();

    static backend::api::ApiClient& Client();
    static backend::api::Transport& Transport();
    // The main loop's queue the answers wait on.
    static backend::api::CallbackQueue& Queue();
    // Hands an answer the backend client gives without a call to the main loop, never inside the caller.
    static void Post(std::function<void()> answer);
};
