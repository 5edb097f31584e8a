/*
 * Tests the event protocol, its friend requests, game messages and lobbies by calling the service
 * directly with session tickets instead of going through a client. The fixture's helpers build on
 * Serve, which insists that the call itself succeeds and returns its data; event refusals are then
 * read from that data, while Refused covers calls that fail outright. Tickets from SignUp or
 * Device identify the player in later calls. Time is moved with Advance, which lets the tests pass
 * login locks and rate limits without waiting.
 */
#include "backend/tests/api/ServiceHarness.h"
#include "server/SqliteStore.h"

#include <filesystem>
#include <fstream>

namespace backend::api::testing {
namespace {

// The older event protocol on the service itself: every answer is a successful call, refusals are its
// "errors".
class EventOperations : public ::testing::Test {
protected:
    // A failed call is recorded but doesn't stop the test, so the caller goes on with whatever
    // data the answer holds. An event refusal doesn't trip the check, because it arrives inside a
    // successful answer.
    json Serve(const std::string& operation, const json& request, const std::string& ticket = "") {
        server::CallAnswer answer = service.inProcess->service().Call(operation, ticket, request);
        EXPECT_TRUE(answer.ok) << operation << ": " << answer.error.name;
        return answer.data;
    }
    json Event(const std::string& ticket, const std::string& key, const json& attributes = json::object()) {
        return Serve("EventLog", {{"eventKey", key}, {"attributes", attributes}}, ticket);
    }
    // Gives a null value when there is no "errors" field, so comparing the result with json()
    // means "accepted".
    static json Errors(const json& answer) { return answer.value("errors", json()); }
    // The counterpart of Serve for operations that are refused as a call, with a numeric code
    // instead of an "errors" field.
    int Refused(const std::string& operation, const json& request, const std::string& ticket) {
        server::CallAnswer answer = service.inProcess->service().Call(operation, ticket, request);
        EXPECT_FALSE(answer.ok) << operation << " succeeded";
        return answer.error.code;
    }
    json Function(const std::string& ticket, const std::string& name, const json& args) {
        return Serve("ExecuteCloudScript", {{"FunctionName", name}, {"FunctionParameter", args}}, ticket);
    }
    // A failing function still comes back in a successful call, with the failure under "Error", so
    // this can go through Serve. It returns 0 if the function unexpectedly succeeded, which
    // matches none of the codes the tests expect.
    int FunctionRefused(const std::string& ticket, const std::string& name, const json& args) {
        json answer = Function(ticket, name, args);
        EXPECT_TRUE(answer.contains("Error")) << name << " succeeded";
        return answer.contains("Error") ? answer["Error"]["code"].get<int>() : 0;
    }
    // Pulling removes the messages, so each call returns just those that came since the last pull,
    // and a test must keep the result if it needs it twice.
    json Messages(const std::string& ticket) {
        return Serve("EventMessages", json::object(), ticket)["messages"];
    }
    static std::vector<std::string> Types(const json& messages) {
        std::vector<std::string> types;
        for (const auto& m : messages) types.push_back(m["type"]);
        return types;
    }

    struct Account {
        std::string id;
        std::string ticket;
    };
    Account SignUp(const std::string& name, const std::string& password = "secret1") {
        std::string email = name + "@example.com";
        std::string id =
            Serve("RegisterPlayFabUser", {{"Email", email}, {"Password", password}, {"DisplayName", name}})
                .value("PlayFabId", "");
        return {id, Ticket(email, password)};
    }
    // Gives an empty string when the login returns no ticket, which is what the tests check with
    // empty().
    std::string Ticket(const std::string& email, const std::string& password) {
        return Serve("LoginWithEmailAddress", {{"Email", email}, {"Password", password}})
            .value("SessionTicket", "");
    }
    // The guest flag is sent as the text "true", but the answer carries it as a boolean, as the
    // device login test reads it.
    json Device(const std::string& deviceId) {
        return Serve("EventDeviceLogin",
                     {{"deviceId", deviceId}, {"scriptData", {{"game_tag", "ZEV"}, {"guest", "true"}}}});
    }
    void Advance(std::int64_t millis) { service.clock->Advance(millis); }

    ServiceHarness service;
};

TEST_F(EventOperations, DeviceLoginMakesOneGuestPerDevice) {
    json first = Device("device-one");
    ASSERT_FALSE(first.contains("errors")) << first.dump();
    EXPECT_TRUE(first["newPlayer"].get<bool>());
    EXPECT_EQ(first["displayName"], "");
    EXPECT_TRUE(first["scriptData"]["guest"].get<bool>());
    const std::string guest = first["authToken"];

    json again = Device("device-one");
    // The device id alone leads back to the same account, and newPlayer is true only for the login
    // that created it.
    EXPECT_EQ(again["userId"], first["userId"]);
    EXPECT_FALSE(again["newPlayer"].get<bool>());
    EXPECT_NE(Device("device-two")["userId"], first["userId"]);
    EXPECT_EQ(Errors(Serve("EventDeviceLogin", {{"deviceId", ""}})), json({{"ERROR", "MISSING_INFO"}}));

    // Only guests carry a "Guest" name; a name is free once.
    EXPECT_FALSE(Event(guest, "update_player_info", {{"displayName", "Guest12345"}}).contains("errors"));
    // Logging in again reads the name from the stored account, which proves that the event saved
    // it.
    EXPECT_EQ(Device("device-one")["displayName"], "Guest12345");
    // Ann has a full account, so a "Guest" name is refused to her both through the event and
    // through EventChangeDetails below.
    Account ann = SignUp("Ann");
    EXPECT_EQ(Errors(Event(ann.ticket, "update_player_info", {{"displayName", "Guest54321"}})),
              json({{"ERROR", "INVALID_ENTRY"}}));
    EXPECT_EQ(Errors(Event(guest, "update_player_info", {{"displayName", "Ann"}})),
              json({{"USERNAME", "TAKEN"}}));
    EXPECT_EQ(Errors(Serve("EventChangeDetails", {{"displayName", "Guest12345"}}, ann.ticket)),
              json({{"ERROR", "INVALID_ENTRY"}}));
}

TEST_F(EventOperations, ConversionPasswordLoginAndReset) {
    const std::string guest = Device("device-one")["authToken"];
    // Sends one conversion attempt and returns its errors, null when accepted. The user name
    // doubles as the display name.
    auto convert = [&](const std::string& ticket, const std::string& user, const std::string& email,
                       const std::string& password = "secret7") {
        return Errors(Serve("EventChangeDetails",
                            {{"userName", user},
                             {"displayName", user},
                             {"newPassword", password},
                             {"scriptData", {{"action", "convert"}, {"guest", "false"}, {"email", email}}}},
                            ticket));
    };
    // The refused attempts reuse the guest's ticket and the name "Cleo". The last attempt succeeds
    // with that name and address, so the refusals before it reserved nothing and left the guest a
    // guest.
    Account ann = SignUp("Ann");
    EXPECT_EQ(convert(guest, "Ann", "cleo@example.com"), json({{"USERNAME", "TAKEN"}}));
    EXPECT_EQ(convert(guest, "Cleo", "ann@example.com"), json({{"ERROR", "EMAIL_TAKEN"}}));
    EXPECT_EQ(convert(guest, "Cleo", "cleo.example.com"), json({{"ERROR", "MALFORMED_EMAIL"}}));
    EXPECT_EQ(convert(guest, "Cleo", "cleo@example.com", "short"), json({{"ERROR", "INVALID_ENTRY"}}));
    // Ann is no guest, so even an unused name and address can't be converted to.
    EXPECT_EQ(convert(ann.ticket, "Anna", "anna@example.com"),
              json({{"ERROR", "INVALID_AUTHENTICATION_ACTION"}}));
    EXPECT_EQ(convert(guest, "Cleo", "cleo@example.com"), json());

    // A full account now: the e-mail login and the password login by name both open it.
    EXPECT_FALSE(Ticket("cleo@example.com", "secret7").empty());
    json byName = Serve("EventPasswordLogin", {{"userName", "Cleo"}, {"password", "secret7"}});
    EXPECT_FALSE(byName["scriptData"]["guest"].get<bool>());
    EXPECT_EQ(byName["scriptData"]["userName"], "Cleo");
    EXPECT_EQ(Errors(Serve("EventPasswordLogin", {{"userName", "Cleo"}, {"password", "wrong!!"}})),
              json({{"DETAILS", "UNRECOGNISED"}}));
    EXPECT_EQ(convert(guest, "Dora", "dora@example.com"), json({{"ERROR", "INVALID_AUTHENTICATION_ACTION"}}))
        << "a guest converts once";

    // The recovery mail's token sets a new password, once.
    Serve("SendAccountRecoveryEmail", {{"Email", "cleo@example.com"}});
    // The loop keeps the token of the last file it reads, so it relies on the outbox holding just
    // this one recovery mail.
    std::string token;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(service.dir.path()) / "outbox"))
        token = json::parse(std::ifstream(file.path()))["token"];
    // A reset travels as a password login with blank credentials; the action in scriptData decides
    // what happens, and its outcome comes back as "action_result".
    auto reset = [&](const json& script) {
        return Errors(
            Serve("EventPasswordLogin", {{"userName", ""}, {"password", ""}, {"scriptData", script}}));
    };
    EXPECT_EQ(reset({{"action", "resetPassword"}, {"token", ""}, {"password", "secret8"}}),
              json({{"action_result", "MISSING_TOKEN_OR_NEW_PASSWORD"}}));
    EXPECT_EQ(reset({{"action", "resetPassword"}, {"token", "NOTATOKEN"}, {"password", "secret8"}}),
              json({{"action_result", "TOKEN_NOT_FOUND"}}));
    EXPECT_EQ(reset({{"action", "resetPassword"}, {"token", token}, {"password", "secret8"}}), json());
    // The same token with another password is now unknown, because the successful reset used it
    // up. The login below confirms that "secret8" stayed in force.
    EXPECT_EQ(reset({{"action", "resetPassword"}, {"token", token}, {"password", "secret9"}}),
              json({{"action_result", "TOKEN_NOT_FOUND"}}));
    EXPECT_EQ(reset({{"action", "somethingElse"}}), json({{"action_result", "INVALID_ACTION"}}));
    EXPECT_FALSE(Ticket("cleo@example.com", "secret8").empty());
}

TEST_F(EventOperations, RepeatedFailedLoginsLockTheAccount) {
    SignUp("Ann");
    // Five wrong passwords are each answered as unrecognised. The sixth try has the right password
    // and is still refused as locked, so the lock is tested before the password can open the
    // account.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Errors(Serve("EventPasswordLogin", {{"userName", "Ann"}, {"password", "wrong!!"}})),
                  json({{"DETAILS", "UNRECOGNISED"}}));
    EXPECT_EQ(Errors(Serve("EventPasswordLogin", {{"userName", "Ann"}, {"password", "secret1"}})),
              json({{"DETAILS", "LOCKED"}}));
    // Moves 61 seconds on, after which the same correct login is accepted again.
    Advance(61 * 1000);
    EXPECT_FALSE(
        Serve("EventPasswordLogin", {{"userName", "Ann"}, {"password", "secret1"}}).contains("errors"));
}

TEST_F(EventOperations, FriendEventsShareTheLiveRequests) {
    Account ann = SignUp("Ann");
    Account bob = SignUp("Bob");
    struct Case {
        const char* key;
        json attributes;
        const char* error;
    };
    // None of these may leave a request behind, since Ann's valid request to Bob further down must
    // not be taken for a duplicate.
    const std::vector<Case> refusals = {
        {"friendRequest", {{"player_id", ann.id}, {"gameTag", "ZEV"}}, "OWN_REQUEST"},
        {"friendRequest", {{"player_id", "NOSUCHPLAYER0000"}}, "PLAYER_NOT_FOUND"},
        {"friendRequest", {{"player_user_name", "Nobody"}}, "PLAYER_NOT_FOUND"},
        {"friendRequest", json::object(), "MISSING_INFO"},
        {"acceptFriendRequest", {{"userId", bob.id}}, "NO_PENDING_FOUND"},
        {"removeFriend", {{"userId", bob.id}}, "REMOVE_FRIEND_ERROR"},
        {"noSuchEvent", json::object(), "INVALID_ENTRY"},
    };
    for (const auto& c : refusals)
        EXPECT_EQ(Errors(Event(ann.ticket, c.key, c.attributes)), json({{"ERROR", c.error}})) << c.key;
    // Ann has sent seven events so far and sends eight more below; 15 within one second would
    // exceed the ten that the throttle test finds allowed.
    Advance(1000);  // past the events-per-second limit

    EXPECT_FALSE(Event(ann.ticket, "friendRequest", {{"player_user_name", "Bob"}}).contains("errors"));
    EXPECT_EQ(Errors(Event(ann.ticket, "friendRequest", {{"player_id", bob.id}})),
              json({{"ERROR", "DUPLICATE_REQUEST"}}));
    // The live request list sees it, and the live function accepts it.
    EXPECT_EQ(Serve("GetUserPublisherData", json::object(), bob.ticket)["Data"]["request"]["Value"], ann.id);
    // The list is keyed by the other player's id, while "owner" names whoever sent the request.
    // Bob finds Ann under her id with herself as owner, and Ann finds Bob under his id, again with
    // herself as owner.
    json bobs = Event(bob.ticket, "getPlayerFriends")["scriptData"]["friendsList"];
    EXPECT_EQ(bobs[ann.id]["status"], "pending");
    EXPECT_EQ(bobs[ann.id]["owner"], ann.id);
    EXPECT_EQ(Event(ann.ticket, "getPlayerFriends")["scriptData"]["friendsList"][bob.id]["owner"], ann.id);
    Serve("ExecuteCloudScript",
          {{"FunctionName", "AcceptFriendRequest"}, {"FunctionParameter", {{"friendId", ann.id}}}},
          bob.ticket);
    EXPECT_EQ(Event(ann.ticket, "getPlayerFriends")["scriptData"]["friendsList"][bob.id]["status"],
              "accepted");
    EXPECT_FALSE(Event(ann.ticket, "removeFriend", {{"userId", bob.id}}).contains("errors"));
    // Ann removed the friendship, and it must be gone from Bob's list too.
    EXPECT_TRUE(Serve("GetFriendsList", json::object(), bob.ticket)["Friends"].empty());

    // Cancel and decline end a request from either side.
    Event(ann.ticket, "friendRequest", {{"player_id", bob.id}});
    // Only the sender can cancel. Bob has received a request from Ann, yet to him there is none to
    // cancel; he has to decline it instead.
    EXPECT_EQ(Errors(Event(bob.ticket, "cancelFriendRequest", {{"userId", ann.id}})),
              json({{"ERROR", "NO_PENDING_FOUND"}}));
    EXPECT_FALSE(Event(ann.ticket, "cancelFriendRequest", {{"userId", bob.id}}).contains("errors"));
    Event(ann.ticket, "friendRequest", {{"player_id", bob.id}});
    EXPECT_FALSE(Event(bob.ticket, "declineFriendRequest", {{"userId", ann.id}}).contains("errors"));
    EXPECT_TRUE(Event(bob.ticket, "getPlayerFriends")["scriptData"]["friendsList"].empty());
}

TEST_F(EventOperations, FriendEntriesCarryThePlayersData) {
    Account ann = SignUp("Ann");
    Account bob = SignUp("Bob");
    // The player data is stored as text, some of it JSON inside a string, and the friend entry
    // must turn it into numbers and lists.
    Serve("UpdateUserData",
          {{"Data",
            {{"exp", "1250"},
             {"selectedTrophies", R"({"trophie1":4,"trophie2":-1,"trophie3":9})"},
             {"Expansions", R"({"None":{"Exp":10},"Wood":{"Exp":35}})"}}},
           {"Permission", "Public"}},
          bob.ticket);
    Serve("UpdateUserPublisherData", {{"Data", {{"AvatarID", "7"}}}, {"Permission", "Public"}}, bob.ticket);
    Event(bob.ticket, "friendRequest", {{"player_id", ann.id}});
    json entry = Event(ann.ticket, "getPlayerFriends")["scriptData"]["friendsList"][bob.id];
    // Compares the whole entry, so an extra or missing field fails too. "1250" becomes the number
    // 1250, the three trophies become the list 4, -1, 9, and each expansion is reduced to its Exp,
    // such as Wood to 35. The guest flag stays text here.
    EXPECT_EQ(entry, json({{"owner", bob.id},
                           {"status", "pending"},
                           {"displayName", "Bob"},
                           {"avatarCode", "7"},
                           {"guest", "false"},
                           {"expZEV", 1250},
                           {"deckExpZEV", {{"None", 10}, {"Wood", 35}}},
                           {"trophiesShowcase", {4, -1, 9}}}));
}

TEST_F(EventOperations, FindPlayerMatchesDisplayNames) {
    Account me = SignUp("Seeker");
    // Creates Anna100 to Anna124, more than one answer returns.
    for (int i = 0; i < 25; ++i) SignUp("Anna" + std::to_string(100 + i));
    SignUp("Bob");
    auto found = [&](const json& attributes) {
        return Event(me.ticket, "find_player", attributes)["scriptData"]["playersList"];
    };
    // All 25 match regardless of letter case, but an answer stops at 20 players.
    EXPECT_EQ(found({{"displayName", "anna"}}).size(), 20u);
    // Matches inside the name as well: Anna120 to Anna124 contain "na12", which makes five.
    EXPECT_EQ(found({{"displayName", "na12"}}).size(), 5u);
    EXPECT_EQ(found({{"level", 0}}).size(), 20u);
    json bob = found({{"userName", "bob"}});
    ASSERT_EQ(bob.size(), 1u);
    EXPECT_EQ(bob.begin().value()["displayName"], "Bob");
    // In an SQL LIKE pattern a bare "%" would match every name, so an empty result shows that it
    // is taken literally.
    EXPECT_TRUE(found({{"displayName", "%"}}).empty()) << "no character is a pattern";
}

TEST_F(EventOperations, SessionThrottleAndCheatReports) {
    // A missing ticket and an unknown one get the same answer, under "code" and not under "ERROR".
    EXPECT_EQ(Errors(Event("", "SignalCheater")), json({{"code", "NOTAUTHENTICATED"}}));
    EXPECT_EQ(Errors(Event("NOTATICKET", "SignalCheater")), json({{"code", "NOTAUTHENTICATED"}}));
    Account ann = SignUp("Ann");
    // Ten events in one second pass and the eleventh is throttled. The throttled answer is still a
    // successful call, so Serve accepts it.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(Event(ann.ticket, "SignalCheater").contains("errors")) << i;
    json throttled = Event(ann.ticket, "SignalCheater");
    EXPECT_NE(throttled.dump().find("RUNTIME_API_REQUESTS_LIVE_SECOND"), std::string::npos)
        << throttled.dump();
    EXPECT_FALSE(Event(SignUp("Bob").ticket, "SignalCheater").contains("errors")) << "counted per player";
    Advance(1000);
    EXPECT_FALSE(Event(ann.ticket, "SignalCheater").contains("errors"));

    // The reports are kept, the refused one not among them.
    server::SqliteStore store(service.dir.path() + "/backend.sqlite3");
    server::Transaction read(store, false);
    EXPECT_EQ(store.CheatReports(ann.id), 11);
}

TEST_F(EventOperations, GameMessagesWaitToBePulled) {
    Account ann = SignUp("Ann");
    Account bob = SignUp("Bob");
    Account cleo = SignUp("Cleo");
    std::string id = Serve("CreateSharedGroup", json::object(), ann.ticket)["SharedGroupId"];
    json seats = json::array();
    // Only the first entry names std::pair. The element type is deduced from it, and the braced
    // entries after it convert to that type.
    for (const auto& [player, name] : {std::pair{ann.id, "Ann"}, {bob.id, "Bob"}, {cleo.id, "Cleo"}})
        seats.push_back({{"id", player}, {"displayName", name}, {"state", player == ann.id ? 0 : 2}});
    // The seating is a JSON document stored as text in one group entry, hence the dump().
    Serve("UpdateSharedGroupData",
          {{"SharedGroupId", id},
           {"Data", {{"gameData", json{{"PlayerNum", 3}, {"OrderedPlayers", seats}}.dump()}}}},
          ann.ticket);
    for (const auto& player : {bob.id, cleo.id})
        EXPECT_FALSE(Function(ann.ticket, "SendChallenge", {{"challengedId", player}, {"groupId", id}})
                         .contains("Error"));

    // Cleo declines: the members hear it. Bob joins, the last open seat: "started" for everyone.
    Serve("UpdateUserData", {{"Data", {{"invited_challenges", ","}}}, {"Permission", "Private"}},
          cleo.ticket);
    EXPECT_EQ(Types(Messages(ann.ticket)), std::vector<std::string>{"challengeDeclined"});
    EXPECT_FALSE(Function(bob.ticket, "AddSharedGroupMember", {{"groupId", id}}).contains("Error"));
    json anns = Messages(ann.ticket);
    EXPECT_EQ(Types(anns), (std::vector<std::string>{"challengeJoined", "challengeStarted"}));
    EXPECT_EQ(anns[0]["challengeId"], id);
    EXPECT_EQ(anns[0]["playerId"], bob.id);
    EXPECT_EQ(anns[0]["playerName"], "Bob");
    // The joiner is told "accepted" where the other member is told "joined". Bob was not yet a
    // member when Cleo declined, so that message is missing from his pull.
    EXPECT_EQ(Types(Messages(bob.ticket)),
              (std::vector<std::string>{"challengeAccepted", "challengeStarted"}));
    EXPECT_TRUE(Messages(ann.ticket).empty()) << "a pull takes the messages";
    EXPECT_TRUE(Messages(cleo.ticket).empty());
    // Bob is a member already, so repeating the call must not announce him or start the game a
    // second time.
    Function(bob.ticket, "AddSharedGroupMember", {{"groupId", id}});
    EXPECT_TRUE(Messages(ann.ticket).empty()) << "a member joins once";
}

TEST_F(EventOperations, LobbiesAndTheirGroups) {
    Account ann = SignUp("Ann");
    Account bob = SignUp("Bob");
    Account cleo = SignUp("Cleo");
    std::string id =
        Serve("CreateLobby", {{"MaxPlayers", 2}, {"AccessPolicy", "Public"}}, ann.ticket)["LobbyId"];
    // Lists the lobbies as Bob sees them, asking the service anew on each use, so the counts below
    // follow the latest change.
    auto found = [&] { return Serve("FindLobbies", json::object(), bob.ticket)["Lobbies"]; };
    ASSERT_EQ(found().size(), 1u);
    EXPECT_EQ(found()[0]["LobbyId"], id);
    EXPECT_EQ(found()[0]["CurrentPlayers"], 1);
    EXPECT_EQ(found()[0]["MaxPlayers"], 2);

    // The group takes the lobby's id, and Bob could otherwise claim it before Ann, who created the
    // lobby.
    EXPECT_EQ(Refused("CreateSharedGroup", {{"SharedGroupId", id}}, bob.ticket), 1089) << "only the owner";
    Serve("CreateSharedGroup", {{"SharedGroupId", id}}, ann.ticket);
    // Sets the entries in data and deletes the keys in remove within one RegisterEvent call.
    auto write = [&](const Account& who, const json& data, const json& remove = json::array()) {
        return Function(who.ticket, "RegisterEvent",
                        {{"sharedGroupId", id}, {"data", data}, {"remove", remove}});
    };
    EXPECT_FALSE(write(ann, {{ann.id, "Ann"}, {"Owner", ann.id}, {"State", "WAITING"}}).contains("Error"));
    // Readable by anyone signed in; written by members only, each his own entry, the owner by the owner.
    EXPECT_EQ(Serve("GetSharedGroupData", {{"SharedGroupId", id}}, cleo.ticket)["Data"]["Owner"]["Value"],
              ann.id);
    // Bob has not joined yet, so even a key that belongs to nobody is closed to him.
    EXPECT_EQ(FunctionRefused(bob.ticket, "RegisterEvent", {{"sharedGroupId", id}, {"data", {{"x", "1"}}}}),
              1089);
    EXPECT_FALSE(Function(bob.ticket, "AddSharedGroupMember", {{"groupId", id}}).contains("Error"));
    // Ann and Bob fill both places of the two-player lobby. Joining the group is what raised the
    // lobby's count to 2, as the next check shows.
    EXPECT_EQ(FunctionRefused(cleo.ticket, "AddSharedGroupMember", {{"groupId", id}}), 1089) << "full";
    EXPECT_EQ(found()[0]["CurrentPlayers"], 2);
    EXPECT_EQ(
        FunctionRefused(bob.ticket, "RegisterEvent", {{"sharedGroupId", id}, {"data", {{ann.id, "Bob"}}}}),
        1089);
    EXPECT_EQ(
        FunctionRefused(bob.ticket, "RegisterEvent", {{"sharedGroupId", id}, {"data", {{"Owner", bob.id}}}}),
        1089);
    // Unlike "Owner" and Ann's entry, "State" may be changed by any member: Ann set it, Bob
    // overwrites it here and removes it in the next call.
    EXPECT_FALSE(write(bob, {{bob.id, "Bob"}, {"State", "RUNNING"}}).contains("Error"));
    EXPECT_FALSE(write(bob, json::object(), {"State"}).contains("Error"));
    json data = Serve("GetSharedGroupData", {{"SharedGroupId", id}, {"GetMembers", true}}, cleo.ticket);
    EXPECT_EQ(data["Data"][bob.id]["Value"], "Bob");
    EXPECT_FALSE(data["Data"].contains("State"));
    // Arrays compare in order, so Ann, the creator, must come before Bob, who joined later.
    EXPECT_EQ(data["Members"], json({ann.id, bob.id}));

    // The last member to leave ends the lobby.
    Serve("LeaveLobby", {{"LobbyId", id}}, bob.ticket);
    // Bob is no longer a member, so leaving twice is an error, while the lobby itself stays listed
    // as long as Ann is in it.
    EXPECT_EQ(Refused("LeaveLobby", {{"LobbyId", id}}, bob.ticket), 1090);
    EXPECT_EQ(found().size(), 1u);
    Serve("LeaveLobby", {{"LobbyId", id}}, ann.ticket);
    EXPECT_TRUE(found().empty());
    EXPECT_EQ(FunctionRefused(cleo.ticket, "AddSharedGroupMember", {{"groupId", id}}), 1089) << "ended";

    // One player may hold ten open lobbies; the eleventh is refused with 1095.
    for (int i = 0; i < 10; ++i) Serve("CreateLobby", {{"MaxPlayers", 4}}, cleo.ticket);
    EXPECT_EQ(Refused("CreateLobby", {{"MaxPlayers", 4}}, cleo.ticket), 1095);
    // Asked by Ann, who has left her only lobby, so the refusal is about the zero places and not
    // the limit on lobbies.
    EXPECT_EQ(Refused("CreateLobby", {{"MaxPlayers", 0}}, ann.ticket), 1000);
}

}  // namespace
}  // namespace backend::api::testing
