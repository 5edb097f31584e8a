#pragma once

#include "backend/api/ApiClient.h"
#include "backend/api/CallbackQueue.h"
#include "backend/api/HttpTransport.h"
#include "backend/tests/support/SwitchTransport.h"

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace backend::api::testing {

inline HttpTransportSettings LocalSettings(int port) {
    HttpTransportSettings settings;
    settings.endpoint = {false, "127.0.0.1", port};
    return settings;
}

// One game client over HTTP: its own queue (its loop), transport and call layer. A failed setup call is
// reported through Problem, which throws here and becomes a test failure in the tests' client.
class LoopClient {
public:
    static constexpr const char* kNoAnswer = "never answered";

    explicit LoopClient(HttpTransportSettings settings)
        : transport(std::make_unique<HttpTransport>(std::move(settings), queue)), api(switcher) {
        switcher.target = transport.get();
    }
    virtual ~LoopClient() = default;
    LoopClient(const LoopClient&) = delete;
    LoopClient& operator=(const LoopClient&) = delete;

    // Points the same call layer, with its session, at another server address.
    void Reconnect(HttpTransportSettings settings) {
        transport = std::make_unique<HttpTransport>(std::move(settings), queue);
        switcher.target = transport.get();
    }

    // Runs the loop until the answer arrives; a call that never answers comes back failed rather than
    // hanging.
    CallResult Call(const std::string& operation, const nlohmann::json& request = nlohmann::json::object()) {
        std::optional<CallResult> answer;
        api.Call(operation, request, [&](const CallResult& r) { answer = r; });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            queue.Drain();
            if (!answer) std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        if (answer) return *answer;
        CallResult lost;
        lost.error.message = kNoAnswer;
        return lost;
    }
    nlohmann::json Ok(const std::string& operation,
                      const nlohmann::json& request = nlohmann::json::object()) {
        CallResult r = Call(operation, request);
        if (!r.ok) Problem(operation + ": " + r.error.name + " " + r.error.message);
        return r.data;
    }
    nlohmann::json FunctionOk(const std::string& name,
                              const nlohmann::json& args = nlohmann::json::object()) {
        nlohmann::json answer =
            Ok("ExecuteCloudScript", {{"FunctionName", name}, {"FunctionParameter", args}});
        if (answer.contains("Error")) Problem(name + ": " + answer.dump());
        return answer.value("FunctionResult", nlohmann::json::object());
    }
    std::string SignUp(const std::string& name, const std::string& password = "secret1") {
        std::string email = name + "@example.com";
        std::string id =
            Ok("RegisterPlayFabUser", {{"Email", email}, {"Password", password}, {"DisplayName", name}})
                .value("PlayFabId", "");
        Ok("LoginWithEmailAddress", {{"Email", email}, {"Password", password}});
        return id;
    }

    CallbackQueue queue;
    SwitchTransport switcher;
    std::unique_ptr<HttpTransport> transport;
    ApiClient api;

protected:
    virtual void Problem(const std::string& what) { throw std::runtime_error(what); }
};

}  // namespace backend::api::testing
