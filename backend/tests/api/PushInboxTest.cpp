/*
 * Checks which events leave push messages for a player and how long a finished game is kept.
 * Messages wait in the service until the player pulls them, and they belong to the token
 * registered when they were made, so the order of Register, Game and Pull decides what a test
 * sees. Game sets up a joined two-player game, and Finish sends one player's final score.
 */
#include "backend/tests/api/ServiceHarness.h"

namespace backend::api::testing {
namespace {

constexpr std::int64_t kTicksPerMilli = 10000;
constexpr std::int64_t kEpochTicks = 621355968000000000;
constexpr std::int64_t kWeekMillis = 7 * kDayMillis;

// Turns Unix milliseconds into 100-nanosecond ticks counted from year 1, the unit of the record's
// times. The harness's start, 1709294400000, becomes 638448912000000000.
std::int64_t Ticks(std::int64_t millis) {
    return millis * kTicksPerMilli + kEpochTicks;
}

class PushInbox : public ::testing::Test {
protected:
    using Player = ServiceHarness::Player;

    void Register(Player& player, const std::string& token) {
        service.Ok(*player.client, "AndroidDevicePushNotificationRegistration", {{"DeviceToken", token}});
    }
    // Pulling empties the inbox, so a second call returns only what arrived since. Titles pulls as
    // well and has the same effect.
    json Pull(Player& player) { return service.Ok(*player.client, "GetPushMessages")["Messages"]; }
    std::vector<std::string> Titles(Player& player) {
        std::vector<std::string> titles;
        for (const auto& message : Pull(player)) titles.push_back(message["Notification"]["Title"]);
        return titles;
    }

    // A two-seat game of Ann's with Bob invited, expiring `expiryMillis` after now.
    std::string Game(std::int64_t expiryMillis) {
        std::string id = service.Ok(*ann.client, "CreateSharedGroup")["SharedGroupId"];
        // The seats carry nothing but ids, which is enough for inviting, joining and scoring.
        json game = {{"OrderedPlayers", {{{"id", ann.id}}, {{"id", bob.id}}}}};
        service.Ok(*ann.client, "UpdateSharedGroupData",
                   {{"SharedGroupId", id},
                    {"Data",
                     {{"gameData", game.dump()},
                      {"partecipants", ann.id + "/Ann/0/0," + bob.id + "/Bob/0/0,"},
                      {"expiry", std::to_string(Ticks(service.clock->NowMillis() + expiryMillis))},
                      {"creation", std::to_string(Ticks(service.clock->NowMillis()))}}}});
        // If Bob has a token registered, this leaves an invitation in his inbox, which later pulls
        // have to account for.
        service.FunctionOk(*ann.client, "SendChallenge", {{"challengedId", bob.id}, {"groupId", id}});
        service.FunctionOk(*bob.client, "AddSharedGroupMember", {{"groupId", id}});
        return id;
    }
    void Finish(Player& player, const std::string& id) {
        service.FunctionOk(*player.client, "SendGameScore",
                           {{"groupId", id}, {"gamescore", 3}, {"sent", true}, {"playersnap", "1%cfg$"}});
    }
    std::int64_t Expiry(const std::string& id) {
        json record = service.Ok(*ann.client, "GetSharedGroupData", {{"SharedGroupId", id}});
        return std::stoll(record["Data"]["expiry"]["Value"].get<std::string>());
    }

    ServiceHarness service;
    Player ann = service.SignUp("Ann");
    Player bob = service.SignUp("Bob");
};

TEST_F(PushInbox, InvitationsFriendRequestsAndFinishedGamesReachTheRegisteredToken) {
    Register(bob, "bob-device");
    std::string id = Game(kDayMillis);
    service.FunctionOk(*ann.client, "SendFriendRequest", {{"friendId", bob.id}});
    json messages = Pull(bob);
    // The invitation made inside Game comes first and the friend request second, in the order they
    // happened.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]["Notification"]["Body"], "Ann invited you to a game.");
    EXPECT_EQ(messages[0]["Data"], (json{{"type", "invitation"}, {"groupId", id}, {"from", ann.id}}));
    EXPECT_EQ(messages[1]["Notification"]["Title"], "Friend request");
    EXPECT_TRUE(Pull(bob).empty()) << "pulling takes the messages";

    // Ann registered nothing: nothing waits for her, also not once she registers.
    Finish(ann, id);
    // Bob's score ends the game. The single "Game over" title shows that Ann finishing earlier
    // sent him nothing.
    Finish(bob, id);
    EXPECT_EQ(Titles(bob), std::vector<std::string>{"Game over"});
    Register(ann, "ann-device");
    EXPECT_TRUE(Pull(ann).empty());

    // A logged-out device ("0") gets nothing, and messages for an older token are not the new one's.
    Register(bob, "0");
    std::string second = Game(kDayMillis);
    Register(bob, "bob-device");
    EXPECT_TRUE(Pull(bob).empty());
    // This invitation is made for bob-device and is still waiting when the token changes, so the
    // new token must not receive it.
    std::string third = Game(kDayMillis);
    Register(bob, "bob-new-device");
    EXPECT_TRUE(Pull(bob).empty());
    // A friend request sent again is no news.
    service.FunctionOk(*ann.client, "SendFriendRequest", {{"friendId", bob.id}});
    EXPECT_TRUE(Pull(bob).empty());
    EXPECT_NE(second, third);
}

// Finishing moves the expiry to a week from that moment, but only when this is later than the
// expiry already set.
TEST_F(PushInbox, AFinishedGameIsKeptAWeekForItsResults) {
    std::string soon = Game(kDayMillis);
    std::string late = Game(30 * kDayMillis);
    const std::int64_t lateExpiry = Expiry(late);
    // At three hours in, a week from now is 7 days and 3 hours after the start. That is beyond the
    // one-day expiry, which moves, and short of the 30-day one, which stays.
    service.clock->Advance(3 * 60 * 60 * 1000);
    for (const std::string& id : {soon, late}) {
        Finish(ann, id);
        Finish(bob, id);
    }
    EXPECT_EQ(Expiry(soon), Ticks(service.clock->NowMillis() + kWeekMillis));
    EXPECT_EQ(Expiry(late), lateExpiry) << "a later expiry stays";
}

}  // namespace
}  // namespace backend::api::testing
