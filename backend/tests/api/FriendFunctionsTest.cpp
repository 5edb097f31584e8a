/*
 * Drives the friend cloud functions through two signed-up players and checks the outcome from both
 * sides, by friend list and by numeric error code. A request moves from the sender to the
 * receiver, who accepts or denies it by the sender's id; after that the request is gone and a
 * second answer to it gets 1090. The fixture is built anew for each test, so both players start
 * without requests or friends.
 */
#include "backend/tests/api/ServiceHarness.h"

namespace backend::api::testing {
namespace {

class FriendFunctions : public ::testing::Test {
protected:
    std::vector<std::string> FriendIds(ApiClient& client) {
        std::vector<std::string> ids;
        json answer = service.Ok(client, "GetFriendsList", {{"ProfileConstraints", {{"ShowAvatarUrl", true}}}});
        for (const auto& f : answer["Friends"]) ids.push_back(f["FriendPlayFabId"]);
        return ids;
    }
    // Must stay above the players: members are built in declaration order, and both initialisers
    // call SignUp on it.
    ServiceHarness service;
    ServiceHarness::Player ann = service.SignUp("Ann");
    ServiceHarness::Player bob = service.SignUp("Bob");
};

TEST_F(FriendFunctions, RequestAcceptAndDelete) {
    service.FunctionOk(*ann.client, "SendFriendRequest", {{"friendId", bob.id}});
    // Only the receiver accepts, and only a request that waits.
    EXPECT_EQ(service.FunctionError(*ann.client, "AcceptFriendRequest", {{"friendId", bob.id}}), 1090);
    service.FunctionOk(*bob.client, "AcceptFriendRequest", {{"friendId", ann.id}});
    // One accept by Bob puts the friendship in both lists, and comparing whole vectors also rules
    // out extra entries.
    EXPECT_EQ(FriendIds(*ann.client), std::vector<std::string>{bob.id});
    EXPECT_EQ(FriendIds(*bob.client), std::vector<std::string>{ann.id});
    json entry = service.Ok(*ann.client, "GetFriendsList")["Friends"][0];
    EXPECT_EQ(entry["TitleDisplayName"], "Bob");
    EXPECT_EQ(entry["Profile"]["DisplayName"], "Bob");
    EXPECT_FALSE(service.Ok(*bob.client, "GetUserPublisherData")["Data"].contains("request"));
    EXPECT_EQ(service.FunctionError(*bob.client, "AcceptFriendRequest", {{"friendId", ann.id}}), 1090)
        << "a request is accepted once";
    // Asking someone who is already a friend is a bad request (1000), not a missing one (1090).
    EXPECT_EQ(service.FunctionError(*ann.client, "SendFriendRequest", {{"friendId", bob.id}}), 1000);

    // Bob deletes but Ann's list is read: one deletion ends the friendship for both.
    service.FunctionOk(*bob.client, "DeleteFriend", {{"friendId", ann.id}});
    EXPECT_TRUE(FriendIds(*ann.client).empty());
    EXPECT_EQ(service.FunctionError(*bob.client, "DeleteFriend", {{"friendId", ann.id}}), 1090);
}

TEST_F(FriendFunctions, DenyDropsTheRequest) {
    service.FunctionOk(*ann.client, "SendFriendRequest", {{"friendId", bob.id}});
    EXPECT_EQ(service.FunctionError(*ann.client, "DenyFriendRequest", {{"friendId", bob.id}}), 1090);
    service.FunctionOk(*bob.client, "DenyFriendRequest", {{"friendId", ann.id}});
    EXPECT_EQ(service.FunctionError(*bob.client, "AcceptFriendRequest", {{"friendId", ann.id}}), 1090);
    EXPECT_TRUE(FriendIds(*bob.client).empty());
}

TEST_F(FriendFunctions, BadTargets) {
    EXPECT_EQ(service.FunctionError(*ann.client, "SendFriendRequest", {{"friendId", "NOSUCHPLAYER00"}}), 1001);
    // Asking oneself, leaving the id out and sending a number all give 1000; 1001 is kept for a
    // well-formed id that matches no player.
    EXPECT_EQ(service.FunctionError(*ann.client, "SendFriendRequest", {{"friendId", ann.id}}), 1000);
    EXPECT_EQ(service.FunctionError(*ann.client, "SendFriendRequest"), 1000);
    EXPECT_EQ(service.FunctionError(*ann.client, "SendFriendRequest", {{"friendId", 7}}), 1000);
}

}  // namespace
}  // namespace backend::api::testing
