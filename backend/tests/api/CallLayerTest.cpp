/*
 * Checks how calls and their answers travel between client, transport and service. An answer is
 * posted to a callback queue and its callback runs only when that queue is drained, so the caller
 * decides when callbacks happen. The tests cover the order of answers, tasks posted during a
 * drain, a client destroyed before its answer, and data read back after the service was closed and
 * reopened.
 */
#include "backend/tests/api/ServiceHarness.h"

namespace backend::api::testing {
namespace {

TEST(CallbackQueue, RunsTasksInOrderAndDefersTasksPostedWhileDraining) {
    CallbackQueue queue;
    std::vector<int> ran;
    queue.Post([&] {
        ran.push_back(1);
        // Posted while the first drain is running, so it waits for the next one: the first drain
        // runs 2 tasks and leaves 1 pending. A task that keeps posting itself therefore cannot
        // hold up a drain forever.
        queue.Post([&] { ran.push_back(3); });
    });
    queue.Post([&] { ran.push_back(2); });
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.pending(), 1u);
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(InProcessTransport, AnswersArriveInCallOrderOnlyWhenDrained) {
    ServiceHarness service;
    auto ann = service.SignUp("Ann");
    std::vector<std::string> order;
    ann.client->Call("GetTime", json::object(), [&](const CallResult& r) { order.push_back(r.ok ? "time" : "x"); });
    ann.client->Call("Nope", json::object(), [&](const CallResult& r) { order.push_back(r.error.name); });
    ann.client->ExecuteCloudScript("GetUserEmail", json::object(), [&](const CallResult& r) {
        order.push_back(r.data["FunctionResult"]["email"]);
    });
    // Although the service is in the same process, no callback runs inside Call. The failed call
    // keeps its place between the two that succeed.
    EXPECT_TRUE(order.empty());
    service.queue.Drain();
    EXPECT_EQ(order, (std::vector<std::string>{"time", "UnknownOperation", ann.email}));
}

TEST(InProcessTransport, AnswerAfterTheClientIsGoneIsSafe) {
    ServiceHarness service;
    service.Ok(*service.NewClient(), "RegisterPlayFabUser",
               {{"Email", "ann@example.com"}, {"Password", "secret1"}, {"DisplayName", "Ann"}});
    bool answered = false;
    {
        // The client is destroyed at the end of this block, with its login still unanswered. The
        // drain then has to deliver the answer to the callback without touching the client.
        auto client = service.NewClient();
        client->Call("LoginWithEmailAddress", {{"Email", "ann@example.com"}, {"Password", "secret1"}},
                     [&](const CallResult& r) { answered = r.ok; });
    }
    service.queue.Drain();
    EXPECT_TRUE(answered);
}

TEST(InProcessTransport, DataSurvivesClosingAndReopening) {
    ServiceHarness service;
    auto ann = service.SignUp("Ann");
    auto bob = service.SignUp("Bob");
    service.Ok(*ann.client, "UpdateUserData", {{"Data", {{"exp", "42"}}}, {"Permission", "Public"}});
    // A friendship takes both steps, the request and its acceptance, before it shows up in the
    // list read after the reopening.
    service.FunctionOk(*ann.client, "SendFriendRequest", {{"friendId", bob.id}});
    service.FunctionOk(*bob.client, "AcceptFriendRequest", {{"friendId", ann.id}});
    std::string group = service.Ok(*ann.client, "CreateSharedGroup")["SharedGroupId"];
    service.Ok(*ann.client, "UpdateSharedGroupData", {{"SharedGroupId", group}, {"Data", {{"note", "kept"}}}});
    service.FunctionOk(*ann.client, "UpdatePlayerStats", {{"name", "ScoreAttack_Base_AllTimeElo"}, {"info", 33}});
    service.inProcess->service().PublishNews("Hello", "World");

    // Only the service is closed and opened again. The client objects stay and go on using the
    // tickets they had before.
    service.Reopen();

    service.Ok(*ann.client, "GetTime");  // the session was kept too
    EXPECT_EQ(service.Ok(*bob.client, "GetUserData", {{"PlayFabId", ann.id}})["Data"]["exp"]["Value"], "42");
    EXPECT_EQ(service.Ok(*ann.client, "GetFriendsList")["Friends"].size(), 1u);
    EXPECT_EQ(service.Ok(*ann.client, "GetSharedGroupData", {{"SharedGroupId", group}})["Data"]["note"]["Value"], "kept");
    EXPECT_EQ(service.Ok(*bob.client, "GetLeaderboard", {{"StatisticName", "ScoreAttack_Base_AllTimeElo"}})
                  ["Leaderboard"][0]["StatValue"],
              33);
    EXPECT_EQ(service.Ok(*bob.client, "GetTitleNews")["News"][0]["Title"], "Hello");
    auto client = service.NewClient();
    service.Ok(*client, "LoginWithEmailAddress", {{"Email", ann.email}, {"Password", "secret1"}});
    // The name "Other" is free, so 1006 can come only from the address, which is still known as
    // taken.
    EXPECT_EQ(service.ErrorCode(*client, "RegisterPlayFabUser",
                                {{"Email", ann.email}, {"Password", "secret1"}, {"DisplayName", "Other"}}),
              1006);
}

}  // namespace
}  // namespace backend::api::testing
