/*
 * Runs the real server as a separate process on a database file and restarts it with a shifted
 * clock, to see how dates behave across days. Post carries each API call, with Login and Function
 * as short forms of it for the tests that play as users. Accounts and scores made by the first
 * process must be found by the later ones, so a test keeps one database path throughout.
 */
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

// Gives a null value when there is no reply or the status is not 200. The ticket header is left
// out when the ticket is empty, as for registering and logging in.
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
    // The account must already be registered in the database, because GetTime is called with the
    // ticket from this login.
    const json body = {{"Email", "clock@example.com"}, {"Password", "secret-password"}};
    const json login = Post(server, "LoginWithEmailAddress", body);
    const json time = Post(server, "GetTime", json::object(), login.value("SessionTicket", ""));
    if (!time.contains("Time")) return -1;
    // Zeroed first because strptime fills in just the fields it reads.
    std::tm parts{};
    if (!strptime(time["Time"].get<std::string>().c_str(), "%Y-%m-%dT%H:%M:%S", &parts)) return -1;
    // timegm reads the parts as UTC; mktime would shift them by the test machine's time zone.
    return static_cast<long long>(timegm(&parts));
}

TEST(JunctionServer, ATimeOffsetMovesTheServiceClockAcrossARestart) {
    server::test_support::TempDir dir;
    const std::string database = dir.path() + "/db.sqlite3";
    long long today = -1;
    {
        // The inner block destroys this process object before the next one is started on the same
        // database.
        ServerProcess server(database);
        Post(server, "RegisterPlayFabUser",
             {{"Email", "clock@example.com"}, {"Password", "secret-password"}, {"DisplayName", "Clock"}});
        today = ServerSeconds(server);
    }
    // Stops at the -1 of a failed reading, which would make the differences below meaningless.
    ASSERT_GT(today, 0);
    ServerProcess tomorrow(database, {"--time-offset", "86400"});
    const long long later = ServerSeconds(tomorrow);
    // The restart itself takes a moment; a generous margin keeps this about the offset alone.
    EXPECT_GE(later - today, 86400);
    EXPECT_LT(later - today, 86400 + 600);

    // Also tries the spelling with an equals sign, here with a negative value.
    ServerProcess yesterday(database, {"--time-offset=-86400"});
    const long long earlier = ServerSeconds(yesterday);
    EXPECT_LE(earlier, today - 86400 + 600);
    // As whole seconds, this means no less than today - 86400: time passes between the readings,
    // so the result can be late but not early.
    EXPECT_GT(earlier, today - 86400 - 1);
}

// The script's own answer is found under "FunctionResult" in the returned value, and a refusal
// shows as "Error".
json Function(const ServerProcess& server, const std::string& ticket, const std::string& name,
              const json& parameter) {
    return Post(server, "ExecuteCloudScript", {{"FunctionName", name}, {"FunctionParameter", parameter}},
                ticket);
}

std::string Login(const ServerProcess& server, const std::string& email) {
    return Post(server, "LoginWithEmailAddress", {{"Email", email}, {"Password", "secret-password"}})
        .value("SessionTicket", "");
}

// Yesterday's places wait as reward points on the restarted server a day later; each player redeems his
// own once, and no more than waits.
TEST(JunctionServer, ADayLaterYesterdaysPlacesWaitAsPoints) {
    server::test_support::TempDir dir;
    const std::string database = dir.path() + "/db.sqlite3";
    // Ann's 90 beats Bob's 70, which gives them first and second place for the day.
    const std::pair<const char*, int> players[] = {{"ann@example.com", 90}, {"bob@example.com", 70}};
    {
        ServerProcess today(database);
        for (const auto& [email, score] : players) {
            // The display name is the first three letters of the address: "ann" or "bob".
            Post(today, "RegisterPlayFabUser",
                 {{"Email", email}, {"Password", "secret-password"}, {"DisplayName", std::string(email, 3)}});
            const json sent = Function(today, Login(today, email), "UpdatePlayerStats",
                                       {{"name", "Challenge_DailyElo"}, {"info", score}});
            ASSERT_FALSE(sent.contains("Error")) << sent.dump();
        }
    }
    ServerProcess tomorrow(database, {"--time-offset", "86400"});
    // Points follow the place and not the score: 1000 for first and 800 for second, in the order
    // of players.
    const int waiting[] = {1000, 800};
    for (size_t p = 0; p < 2; ++p) {
        const std::string ticket = Login(tomorrow, players[p].first);
        const json daily = Function(tomorrow, ticket, "GetDailyChallenges", json::object());
        EXPECT_EQ(daily["FunctionResult"].value("redeem", -1), waiting[p]) << players[p].first;
        // Asks for one point too many, 1001 for Ann, before the proper claim, so the claim that
        // follows also shows that a refusal leaves the waiting points untouched.
        const json forged = Function(tomorrow, ticket, "UpdatePlayerStats",
                                     {{"name", "Challenge_AllTimeElo"}, {"info", waiting[p] + 1}});
        EXPECT_TRUE(forged.contains("Error")) << "more than waits is refused: " << forged.dump();
        const json taken = Function(tomorrow, ticket, "UpdatePlayerStats",
                                    {{"name", "Challenge_AllTimeElo"}, {"info", waiting[p]}});
        EXPECT_FALSE(taken.contains("Error")) << taken.dump();
        // Asks the server again, since the earlier answer was read before the claim.
        const json again = Function(tomorrow, ticket, "GetDailyChallenges", json::object());
        EXPECT_EQ(again["FunctionResult"].value("redeem", -1), 0) << "redeemed once";
    }
    // The redeemed points have become all-time scores, listed from the highest; a refused claim
    // that still counted would show up here.
    const json board = Post(tomorrow, "GetLeaderboard", {{"StatisticName", "Challenge_AllTimeElo"}},
                            Login(tomorrow, players[0].first));
    ASSERT_EQ(board["Leaderboard"].size(), 2u) << board.dump();
    EXPECT_EQ(board["Leaderboard"][0]["StatValue"], 1000);
    EXPECT_EQ(board["Leaderboard"][1]["StatValue"], 800);
}

// A fraction, a word and a number of twelve digits must each end the program with exit code 2
// rather than start it with some other offset.
TEST(JunctionServer, ABadTimeOffsetIsRefused) {
    for (const char* value : {"1.5", "tomorrow", "999999999999"}) {
        std::string command = std::string(JUNCTION_SERVER_BINARY) + " --db x.sqlite3 --time-offset " + value +
                              " >/dev/null 2>&1";
        int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << value;
    }
}

}  // namespace
