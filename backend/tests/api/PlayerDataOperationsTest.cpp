/*
 * Checks the data a player keeps with the service: user data, publisher data, avatar, news, server
 * time and the push token. Most tests write as Ann and read back as both Ann and Bob, because what
 * a reader gets depends on whether the data is their own and on each key's permission. Refused
 * requests are compared by error code, and where it matters the stored data is read again to show
 * that it did not change.
 */
#include "backend/tests/api/ServiceHarness.h"

namespace backend::api::testing {
namespace {

class PlayerDataOperations : public ::testing::Test {
protected:
    // Declared before the players, whose initialisers sign up through it.
    ServiceHarness service;
    ServiceHarness::Player ann = service.SignUp("Ann");
    ServiceHarness::Player bob = service.SignUp("Bob");
};

TEST_F(PlayerDataOperations, OthersSeeOnlyPublicKeys) {
    // Permission covers the whole request, so public and private keys have to be written in
    // separate calls.
    service.Ok(*ann.client, "UpdateUserData",
               {{"Data", {{"exp", "42"}, {"selectedTrophies", R"({"trophie1":-1,"trophie2":-1,"trophie3":-1})"}}},
                {"Permission", "Public"}});
    service.Ok(*ann.client, "UpdateUserData",
               {{"Data", {{"accepted_challenges", ","}}}, {"Permission", "Private"}});

    json own = service.Ok(*ann.client, "GetUserData")["Data"];
    EXPECT_EQ(own["exp"]["Value"], "42");
    EXPECT_EQ(own["exp"]["Permission"], "Public");
    EXPECT_EQ(own["accepted_challenges"]["Permission"], "Private");

    json seen = service.Ok(*bob.client, "GetUserData", {{"PlayFabId", ann.id}})["Data"];
    EXPECT_EQ(seen["exp"]["Value"], "42");
    // Nothing in this test writes Expansions; the service supplies that key itself and shows it to
    // others.
    EXPECT_TRUE(seen.contains("Expansions"));
    EXPECT_FALSE(seen.contains("accepted_challenges"));
    // The combined call is a second way to the same data and has to hide private keys just as
    // GetUserData does.
    json combined = service.Ok(*bob.client, "GetPlayerCombinedInfo",
                               {{"PlayFabId", ann.id},
                                {"InfoRequestParameters", {{"GetUserData", true}, {"GetPlayerProfile", true}}}});
    EXPECT_FALSE(combined["InfoResultPayload"]["UserData"].contains("accepted_challenges"));
    EXPECT_EQ(combined["InfoResultPayload"]["PlayerProfile"]["DisplayName"], "Ann");

    json picked = service.Ok(*ann.client, "GetUserData", {{"Keys", {"exp"}}})["Data"];
    EXPECT_EQ(picked.size(), 1u);
    // An unknown player is an error, not an empty result.
    EXPECT_EQ(service.ErrorCode(*bob.client, "GetUserData", {{"PlayFabId", "NOSUCHPLAYER00"}}), 1001);
}

TEST_F(PlayerDataOperations, WritesCanRemoveAndAreCapped) {
    service.Ok(*ann.client, "UpdateUserData", {{"Data", {{"a", "1"}, {"b", "2"}}}, {"Permission", "Public"}});
    // Two ways to delete in one request: a null value removes a, and KeysToRemove removes b.
    service.Ok(*ann.client, "UpdateUserData", {{"Data", {{"a", nullptr}}}, {"KeysToRemove", {"b"}}});
    json data = service.Ok(*ann.client, "GetUserData")["Data"];
    EXPECT_FALSE(data.contains("a"));
    EXPECT_FALSE(data.contains("b"));

    // Each row breaks one rule, so a failure points to that rule. The long value has 32769
    // characters, one more than 32 KiB, and the bad key contains a space.
    struct Case {
        const char* what;
        json request;
    } cases[] = {
        {"value too long", {{"Data", {{"big", std::string(32 * 1024 + 1, 'x')}}}}},
        {"bad key", {{"Data", {{"bad key", "1"}}}}},
        {"not text", {{"Data", {{"n", 5}}}}},
        {"bad permission", {{"Data", {{"n", "5"}}}, {"Permission", "Everyone"}}},
        {"data not object", {{"Data", "x"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(service.ErrorCode(*ann.client, "UpdateUserData", c.request), 1000) << c.what;
    // A refused write changes nothing.
    EXPECT_EQ(service.Ok(*ann.client, "GetUserData")["Data"].size(), 1u);
}

TEST_F(PlayerDataOperations, PublisherDataAndFriendRequestList) {
    service.Ok(*ann.client, "UpdateUserPublisherData", {{"Data", {{"AvatarID", "12"}}}, {"Permission", "Public"}});
    EXPECT_EQ(service.Ok(*bob.client, "GetUserPublisherData", {{"PlayFabId", ann.id}})["Data"]["AvatarID"]["Value"],
              "12");
    // Players cannot write the request key themselves, not even in their own data.
    // SendFriendRequest below is what fills it.
    EXPECT_EQ(service.ErrorCode(*ann.client, "UpdateUserPublisherData", {{"Data", {{"request", bob.id}}}}), 1089);

    auto cid = service.SignUp("Cid");
    service.FunctionOk(*bob.client, "SendFriendRequest", {{"friendId", ann.id}});
    service.FunctionOk(*cid.client, "SendFriendRequest", {{"friendId", ann.id}});
    json own = service.Ok(*ann.client, "GetUserPublisherData", {{"Keys", {"request"}}})["Data"];
    // Senders are listed in the order they asked, joined by a comma with none at the end.
    EXPECT_EQ(own["request"]["Value"], bob.id + "," + cid.id);
    EXPECT_FALSE(service.Ok(*bob.client, "GetUserPublisherData", {{"PlayFabId", ann.id}})["Data"].contains("request"))
        << "who asked a player is that player's business";
    // Asking leaves no request entry on the sender's own side.
    EXPECT_FALSE(service.Ok(*bob.client, "GetUserPublisherData")["Data"].contains("request"));
}

// The avatar is stored as given, here plain text and not a web address. A line break inside it or
// a missing ImageUrl is refused.
TEST_F(PlayerDataOperations, AvatarUrlShowsInProfiles) {
    service.Ok(*ann.client, "UpdateAvatarUrl", {{"ImageUrl", "7"}});
    json profile = service.Ok(*bob.client, "GetPlayerCombinedInfo",
                              {{"PlayFabId", ann.id}, {"InfoRequestParameters", {{"GetPlayerProfile", true}}}});
    EXPECT_EQ(profile["InfoResultPayload"]["PlayerProfile"]["AvatarUrl"], "7");
    EXPECT_EQ(service.ErrorCode(*ann.client, "UpdateAvatarUrl", {{"ImageUrl", "a\nb"}}), 1000);
    EXPECT_EQ(service.ErrorCode(*ann.client, "UpdateAvatarUrl"), 1000);
}

TEST_F(PlayerDataOperations, NewsTimeAndPush) {
    // News is published on the service object itself, past the client API the players use.
    service.inProcess->service().PublishNews("Old", "first");
    // Gives the two items different times, so that asking for one item clearly has to return the
    // newer.
    service.clock->Advance(1000);
    service.inProcess->service().PublishNews("New", "text <link>http://x/y.png</link> more");
    json news = service.Ok(*ann.client, "GetTitleNews", {{"Count", 1}})["News"];
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0]["Title"], "New");
    EXPECT_FALSE(news[0]["NewsId"].get<std::string>().empty());
    EXPECT_EQ(service.Ok(*ann.client, "GetTitleNews")["News"].size(), 2u);

    // Sets the clock back from one second after the start to five milliseconds after it, which
    // shows that the milliseconds are padded to three digits.
    service.clock->Set(kStartMillis + 5);
    EXPECT_EQ(service.Ok(*ann.client, "GetTime")["Time"], "2024-03-01T12:00:00.005Z");

    service.Ok(*ann.client, "AndroidDevicePushNotificationRegistration", {{"DeviceToken", "token-1"}});
    // The token "0" is accepted, and the push tests use it for a logged-out device; an empty token
    // is refused.
    service.Ok(*ann.client, "AndroidDevicePushNotificationRegistration", {{"DeviceToken", "0"}});
    EXPECT_EQ(service.ErrorCode(*ann.client, "AndroidDevicePushNotificationRegistration", {{"DeviceToken", ""}}), 1000);
}

}  // namespace
}  // namespace backend::api::testing
