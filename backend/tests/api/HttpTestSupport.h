/*
 * Gives the HTTP tests one client that turns a missing answer or a reported problem into a test
 * failure, along with the headers and time literals they share.
 */
#pragma once

#include "backend/api/ApiClient.h"
#include "backend/api/CallbackQueue.h"
#include "backend/api/HttpTransport.h"
#include "backend/tests/api/ServiceHarness.h"
#include "backend/tests/support/LoopClient.h"
#include "backend/tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace backend::api::testing {

using namespace std::chrono_literals;

// The shared client whose failed calls are test failures rather than exceptions.
struct HttpClient : LoopClient {
    using LoopClient::LoopClient;

    CallResult Call(const std::string& operation, const json& request = json::object()) {
        CallResult r = LoopClient::Call(operation, request);
        // An error from the service is passed on for the caller to check; only a call without an
        // answer fails here.
        EXPECT_NE(r.error.message, kNoAnswer) << operation;
        return r;
    }

protected:
    void Problem(const std::string& what) override { ADD_FAILURE() << what; }
};

}  // namespace backend::api::testing
