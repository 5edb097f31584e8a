#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <ctime>
#include <string>

#include "backend/tests/support/ServerProcess.h"
#include "server/http/WireFormat.h"
#include "server/tests/TempDir.h"

namespace {

using backend::api::testing::ServerProcess;
using nlohmann::json;

json Post(const ServerProcess& server, const std::string& operation, const json& body,
          const std::string& ticket = "") {
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(10, 0);
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace(server::http::kTicketHeader, ticket);
    auto result = client.Post(std::string(server::http::kApiPrefix) + operation, headers, body.dump(),
                              server::http::kJsonType);
    return result && result->status == 200 ? json::parse(result->body, nullptr, false) : json();
}

// Seconds since 1970 of the server's "Time", or -1.
long long ServerSeconds(const ServerProcess& server) {
    const json body = {{"Email", "clock@example.com"}, {"Password", "secret-password"}};
    const json login = Post(server, "LoginWithEmailAddress", body);
    const json time = Post(server, "GetTime", json::object(), login.value("SessionTicket", ""));
    if (!time.contains("Time")) return -1;
    std::tm parts{};
    if (!strptime(time["Time"].get<std::string>().c_str(), "%Y-%m-%dT%H:%M:%S", &parts)) return -1;
    return static_cast<long long>(timegm(&parts));
}

TEST(JunctionServer, ATimeOffsetMovesTheServiceClockAcrossARestart) {
    server::test_support::TempDir dir;
    const std::string database = dir.path() + "/db.sqlite3";
    long long today = -1;
    {
        ServerProcess server(database);
        Post(server, "RegisterPlayFabUser",
             {{"Email", "clock@example.com"}, {"Password", "secret-password"}, {"DisplayName", "Clock"}});
        today = ServerSeconds(server);
    }
    ASSERT_GT(today, 0);
    ServerProcess tomorrow(database, {"--time-offset", "86400"});
    const long long later = ServerSeconds(tomorrow);
    // The restart itself takes a moment; a generous margin keeps this about the offset alone.
    EXPECT_GE(later - today, 86400);
    EXPECT_LT(later - today, 86400 + 600);

    ServerProcess yesterday(database, {"--time-offset=-86400"});
    const long long earlier = ServerSeconds(yesterday);
    EXPECT_LE(earlier, today - 86400 + 600);
    EXPECT_GT(earlier, today - 86400 - 1);
}

TEST(JunctionServer, ABadTimeOffsetIsRefused) {
    for (const char* value : {"1.5", "tomorrow", "999999999999"}) {
        std::string command = std::string(JUNCTION_SERVER_BINARY) + " --db x.sqlite3 --time-offset " + value +
                              " >/dev/null 2>&1";
        int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << value;
    }
}

}  // namespace
