// The older event protocol on the service itself: a friend list of 20 with the players' data, the message
// pull every listening client makes every 2 s, and the client's error mapping.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "backend/OnlineManager.h"
#include "platform/Debug.h"
#include "server/Clock.h"
#include "server/GameService.h"

namespace {

using nlohmann::json;

struct Service {
    // The process id in the folder name keeps benchmark processes running at the same time on
    // separate data.
    Service()
        : folder(std::filesystem::temp_directory_path() /
                 ("junction-bench-events-" + std::to_string(::getpid()))) {
        server::ServiceConfig config;
        config.dataDir = folder.string();
        config.passwordIterations = 1000;
        // 1 << 30 is 1,073,741,824 events, far more than the timed loops send, so the limit does
        // not cut into the measurement.
        config.eventsPerPlayer.maxEvents = 1 << 30;
        service = server::GameService::Open(config, std::make_shared<server::SystemClock>());
    }
    ~Service() {
        // The service is destroyed before its folder is deleted, so it is no longer using the
        // files when they go.
        service.reset();
        std::filesystem::remove_all(folder);
    }
    // Only the data part of the answer is passed on, so callers notice a refused call by the
    // fields it lacks.
    json Call(const std::string& operation, const json& request, const std::string& ticket = "") {
        return service->Call(operation, ticket, request).data;
    }
    // A new player's id and ticket.
    std::pair<std::string, std::string> Player(const std::string& name) {
        const std::string email = name + "@example.com";
        // Registering and logging in are separate calls: the first yields the id, the second the
        // ticket. A missing field gives an empty string.
        std::string id =
            Call("RegisterPlayFabUser", {{"Email", email}, {"Password", "secret1"}, {"DisplayName", name}})
                .value("PlayFabId", "");
        return {id, Call("LoginWithEmailAddress", {{"Email", email}, {"Password", "secret1"}})
                        .value("SessionTicket", "")};
    }

    std::filesystem::path folder;
    std::unique_ptr<server::GameService> service;
};

void BM_FriendListOfTwenty(benchmark::State& state) {
    Service s;
    auto [me, ticket] = s.Player("Ann");
    for (int i = 0; i < 20; ++i) {
        auto [id, other] = s.Player("Friend" + std::to_string(100 + i));
        // The request goes out under the other player's ticket with Ann's id as its target. Ann
        // then accepts the even-numbered ones, which leaves ten friends and ten requests still
        // open.
        s.Call("EventLog", {{"eventKey", "friendRequest"}, {"attributes", {{"player_id", me}}}}, other);
        if (i % 2 == 0)
            s.Call("EventLog", {{"eventKey", "acceptFriendRequest"}, {"attributes", {{"userId", id}}}},
                   ticket);
    }
    const json request = {{"eventKey", "getPlayerFriends"}, {"attributes", json::object()}};
    for (auto _ : state) {
        json answer = s.Call("EventLog", request, ticket);
        // The expected 20 covers accepted and open requests together. A missing key reads as null
        // with size 0, so a failed answer is caught here too.
        if (answer["scriptData"]["friendsList"].size() != 20) state.SkipWithError("wrong friend list");
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_FriendListOfTwenty)->Unit(benchmark::kMicrosecond);

void BM_EmptyMessagePull(benchmark::State& state) {
    Service s;
    // Ann is the only player in this store, so nobody else has sent her anything and the pull
    // measures the bare call.
    auto [me, ticket] = s.Player("Ann");
    for (auto _ : state) benchmark::DoNotOptimize(s.Call("EventMessages", json::object(), ticket));
}
BENCHMARK(BM_EmptyMessagePull)->Unit(benchmark::kMicrosecond);

void BM_CheckErrors(benchmark::State& state) {
    // Echo is turned off so that writing log lines to the terminal does not dominate so small a
    // measurement.
    platform::Debug::SetEchoToStderr(false);
    const json errors = {{"ERROR", "DUPLICATE_REQUEST"}};
    for (auto _ : state) benchmark::DoNotOptimize(OnlineManager::checkErrors(errors));
}
BENCHMARK(BM_CheckErrors);

}  // namespace
