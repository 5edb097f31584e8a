/*
 * Checks the account side of the service: sign-up, login, display names, sessions, password
 * recovery and deletion, together with the error code for each refusal. Requests normally go
 * through a client of the harness, which keeps the session ticket and adds it to later calls.
 * Where a test needs to see the raw ticket, forge one or send a malformed body, it uses the
 * transport directly and drains the queue itself to get the answer. Time is moved with the harness
 * clock, so expiry is tested without waiting.
 */
#include "backend/tests/api/ServiceHarness.h"

#include <fstream>
#include <sstream>

namespace backend::api::testing {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    // Binary mode leaves the bytes as they are, which matters when database files are searched for
    // a secret.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns the token of the only mail in the outbox.
std::string OutboxToken(const std::string& dataDir) {
    // With more than one mail the count check fails and the token of whichever file was read last
    // is returned, so a test that sends a second mail has to clear the outbox first.
    std::string token;
    int mails = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(dataDir) / "outbox")) {
        EXPECT_EQ(file.path().extension(), ".mail");
        token = json::parse(ReadAll(file.path())).at("token").get<std::string>();
        ++mails;
    }
    EXPECT_EQ(mails, 1);
    return token;
}

class AccountOperations : public ::testing::Test {
protected:
    // A new fixture is built for each test, so accounts, clock and outbox start afresh and the
    // same names can be used again.
    ServiceHarness service;
};

TEST_F(AccountOperations, SignUpThenLoginGivesSessionAndCombinedInfo) {
    auto client = service.NewClient();
    json reg = service.Ok(*client, "RegisterPlayFabUser",
                          {{"Email", "ann@example.com"}, {"Password", "secret1"}, {"DisplayName", "Ann"},
                           {"RequireBothUsernameAndEmail", false}, {"TitleId", "T"}});
    ASSERT_GE(reg["PlayFabId"].get<std::string>().size(), 7u);
    // Registration gives an id but no session: the client is still logged out until the login
    // below.
    EXPECT_FALSE(reg.contains("SessionTicket"));
    EXPECT_FALSE(client->IsClientLoggedIn());

    // The address was registered in lower case. Logging in with "ANN@" shows that letter case is
    // ignored.
    json login = service.Ok(*client, "LoginWithEmailAddress",
                            {{"Email", "ANN@example.com"}, {"Password", "secret1"},
                             {"InfoRequestParameters",
                              {{"GetUserData", true}, {"GetPlayerProfile", true}, {"GetUserAccountInfo", true},
                               {"GetUserInventory", true}, {"GetPlayerStatistics", true}, {"GetTitleData", true}}}});
    EXPECT_TRUE(client->IsClientLoggedIn());
    EXPECT_EQ(client->PlayerId(), reg["PlayFabId"]);
    EXPECT_FALSE(login.contains("SessionTicket")) << "the client keeps the ticket to itself";
    EXPECT_EQ(login["EntityToken"]["Entity"]["Id"], reg["PlayFabId"]);
    const json& payload = login["InfoResultPayload"];
    EXPECT_EQ(payload["PlayerProfile"]["DisplayName"], "Ann");
    EXPECT_EQ(payload["AccountInfo"]["TitleInfo"]["DisplayName"], "Ann");
    EXPECT_FALSE(payload["AccountInfo"].dump().find("ann@example.com") != std::string::npos);
    // The value is JSON stored as text inside the JSON answer, so it is parsed a second time. A
    // new account starts with these four entries at 0.
    json expansions = json::parse(payload["UserData"]["Expansions"]["Value"].get<std::string>());
    for (const char* name : {"None", "Classic", "Wood", "Desert"}) EXPECT_EQ(expansions[name]["Exp"], 0) << name;
    EXPECT_TRUE(payload["UserInventory"].is_array());
}

TEST_F(AccountOperations, SignUpAndLoginErrors) {
    auto ann = service.SignUp("Ann");
    auto client = service.NewClient();
    struct Case {
        const char* operation;
        json request;
        int code;
    } cases[] = {
        {"RegisterPlayFabUser", {{"Email", "ann@example.com"}, {"Password", "secret1"}, {"DisplayName", "Bob"}}, 1006},
        {"RegisterPlayFabUser", {{"Email", "ANN@EXAMPLE.COM"}, {"Password", "secret1"}, {"DisplayName", "Bob"}}, 1006},
        {"RegisterPlayFabUser", {{"Email", "bob@example.com"}, {"Password", "secret1"}, {"DisplayName", "ann"}}, 1058},
        {"RegisterPlayFabUser", {{"Email", "bob@example.com"}, {"Password", "12345"}, {"DisplayName", "Bob"}}, 1000},
        {"RegisterPlayFabUser", {{"Email", "not-an-address"}, {"Password", "secret1"}, {"DisplayName", "Bob"}}, 1000},
        {"RegisterPlayFabUser", {{"Email", "bob@example.com"}, {"Password", 123456}, {"DisplayName", "Bob"}}, 1000},
        {"LoginWithEmailAddress", {{"Email", "nobody@example.com"}, {"Password", "secret1"}}, 1001},
        {"LoginWithEmailAddress", {{"Email", "ann@example.com"}, {"Password", "wrong-one"}}, 1142},
        {"LoginWithEmailAddress", {{"Email", "ann@example.com"}}, 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(service.ErrorCode(*client, c.operation, c.request), c.code) << c.request.dump();
    EXPECT_FALSE(client->IsClientLoggedIn());
}

TEST_F(AccountOperations, DisplayNamesAreValidated) {
    auto ann = service.SignUp("Ann");
    service.SignUp("Bob");
    // Covers a name of 2 characters and one of 16, separators and symbols, the prefix "guest" in
    // either letter case, a leading space and a control character.
    for (const char* bad : {"ab", "sixteen-letters!", "a,b", "a/b", "a%b", "a$b", "a@b.c", "Guest123", "guestx",
                            " Ann2", "tab\tname"})
        EXPECT_EQ(service.ErrorCode(*ann.client, "UpdateUserTitleDisplayName", {{"DisplayName", bad}}), 1000) << bad;
    // Uniqueness ignores letter case: "BOB" clashes with the existing "Bob". The code differs from
    // that of a malformed name.
    EXPECT_EQ(service.ErrorCode(*ann.client, "UpdateUserTitleDisplayName", {{"DisplayName", "BOB"}}), 1058);
    EXPECT_EQ(service.Ok(*ann.client, "UpdateUserTitleDisplayName", {{"DisplayName", "Annie"}})["DisplayName"],
              "Annie");
    EXPECT_EQ(service.Ok(*ann.client, "GetAccountInfo")["AccountInfo"]["TitleInfo"]["DisplayName"], "Annie");
    // Keeping one's own name is not "taken".
    service.Ok(*ann.client, "UpdateUserTitleDisplayName", {{"DisplayName", "annie"}});
}

TEST_F(AccountOperations, SessionIsRequiredAndChecked) {
    auto client = service.NewClient();
    EXPECT_EQ(service.ErrorCode(*client, "GetUserData"), 1074);
    auto ann = service.SignUp("Ann");
    service.Ok(*ann.client, "GetUserData");
    // The ticket is dropped on the client's side, and the next call is answered like one from a
    // client that never logged in.
    ann.client->ForgetAllCredentials();
    EXPECT_EQ(service.ErrorCode(*ann.client, "GetUserData"), 1074);
    EXPECT_EQ(service.ErrorCode(*ann.client, "ExecuteCloudScript", {{"FunctionName", "GetUserEmail"}}), 1074);

    // A forged ticket straight on the transport.
    CallResult forged;
    // The client would send only a ticket it had been given, so going around it shows that the
    // service itself checks the ticket.
    service.transport.Send("GetUserData", std::string(64, 'A'), json::object(),
                           [&](const CallResult& r) { forged = r; });
    service.queue.Drain();
    EXPECT_EQ(forged.error.code, 1074);
    EXPECT_EQ(forged.error.name, "NotAuthenticated");

    auto bob = service.SignUp("Bob");
    // Bob signed up just before the jump, so his session is exactly eight days old when it is
    // refused.
    service.clock->Advance(8 * kDayMillis);
    EXPECT_EQ(service.ErrorCode(*bob.client, "GetUserData"), 1074) << "sessions expire";
}

TEST_F(AccountOperations, AccountInfoFindsPlayersWithoutShowingTheirAddress) {
    auto ann = service.SignUp("Ann");
    auto bob = service.SignUp("Bob");
    // The same player is found by id, by address and by name, the last in another letter case.
    // Even the search by address must not return the address, so the whole answer is scanned for
    // "@".
    for (json request : {json{{"PlayFabId", bob.id}}, json{{"Email", "bob@example.com"}},
                         json{{"TitleDisplayName", "bob"}}}) {
        json info = service.Ok(*ann.client, "GetAccountInfo", request)["AccountInfo"];
        EXPECT_EQ(info["PlayFabId"], bob.id);
        EXPECT_EQ(info["TitleInfo"]["DisplayName"], "Bob");
        EXPECT_EQ(info.dump().find("@"), std::string::npos);
    }
    EXPECT_EQ(service.ErrorCode(*ann.client, "GetAccountInfo", {{"TitleDisplayName", "Nobody"}}), 1001);
    // Players can still read their own address, through this function.
    EXPECT_EQ(service.FunctionOk(*bob.client, "GetUserEmail")["email"], bob.email);
}

TEST_F(AccountOperations, RecoveryTokenIsSingleUseAndExpires) {
    auto ann = service.SignUp("Ann");
    auto client = service.NewClient();
    // An address without an account gives 1005 here, whereas a login with one gives 1001.
    EXPECT_EQ(service.ErrorCode(*client, "SendAccountRecoveryEmail", {{"Email", "nobody@example.com"}}), 1005);
    service.Ok(*client, "SendAccountRecoveryEmail", {{"Email", "ann@example.com"}, {"TitleId", "T"}});
    std::string token = OutboxToken(service.dir.path());
    ASSERT_EQ(token.size(), 64u);

    // A refused password does not use up the token: the next call succeeds with the same one, and
    // only then is it spent.
    EXPECT_EQ(service.ErrorCode(*client, "ResetPassword", {{"Token", token}, {"Password", "short"}}), 1000);
    service.Ok(*client, "ResetPassword", {{"Token", token}, {"Password", "newsecret"}});
    EXPECT_EQ(service.ErrorCode(*client, "ResetPassword", {{"Token", token}, {"Password", "again123"}}), 1091);
    EXPECT_EQ(service.ErrorCode(*ann.client, "GetUserData"), 1074) << "a reset ends the old sessions";
    EXPECT_EQ(service.ErrorCode(*client, "LoginWithEmailAddress", {{"Email", ann.email}, {"Password", "secret1"}}),
              1142);
    service.Ok(*client, "LoginWithEmailAddress", {{"Email", ann.email}, {"Password", "newsecret"}});

    // The first mail is still in the outbox, and OutboxToken expects exactly one.
    std::filesystem::remove_all(std::filesystem::path(service.dir.path()) / "outbox");
    service.Ok(*client, "SendAccountRecoveryEmail", {{"Email", ann.email}});
    std::string late = OutboxToken(service.dir.path());
    // One hour is 3,600,000 ms, so this is one millisecond past it. The token was never used,
    // which leaves its age as the reason for the refusal.
    service.clock->Advance(3600 * 1000 + 1);
    EXPECT_EQ(service.ErrorCode(*client, "ResetPassword", {{"Token", late}, {"Password", "latesecret"}}), 1091);
}

TEST_F(AccountOperations, SecretsAreNotStoredInTheClear) {
    auto client = service.NewClient();
    bool ticketSeen = false;
    service.Ok(*client, "RegisterPlayFabUser",
               {{"Email", "ann@example.com"}, {"Password", "plain-password-1"}, {"DisplayName", "Ann"}});
    // The raw answer carries the ticket; the database must not.
    std::string ticket;
    // Sent without the client because the client removes the ticket from the answer it passes on,
    // and the test needs the ticket to search for it.
    service.transport.Send("LoginWithEmailAddress", "", {{"Email", "ann@example.com"}, {"Password", "plain-password-1"}},
                           [&](const CallResult& r) {
                               ticketSeen = true;
                               ticket = r.data.value("SessionTicket", "");
                           });
    service.queue.Drain();
    ASSERT_TRUE(ticketSeen);
    ASSERT_GE(ticket.size(), 32u) << "at least 128 bits";
    // Closing the store before the scan lets pending writes reach the files that are about to be
    // read.
    service.Reopen();
    std::string stored;
    // Reads all regular files directly in the data folder, including any that the database keeps
    // beside its main file. Subfolders such as the outbox are not entered.
    for (const auto& file : std::filesystem::directory_iterator(service.dir.path()))
        if (file.is_regular_file()) stored += ReadAll(file.path());
    EXPECT_EQ(stored.find("plain-password-1"), std::string::npos);
    EXPECT_EQ(stored.find(ticket), std::string::npos);
}

TEST_F(AccountOperations, DeleteMasterAccountDeletesOnlyTheCaller) {
    auto ann = service.SignUp("Ann");
    auto bob = service.SignUp("Bob");
    // The id in the arguments has to be the caller's own. Ann naming Bob is refused, and Bob's
    // session goes on working.
    EXPECT_EQ(service.FunctionError(*ann.client, "DeleteMasterAccount", {{"playfabid", bob.id}}), 1089);
    service.Ok(*bob.client, "GetUserData");

    json result = service.FunctionOk(*ann.client, "DeleteMasterAccount", {{"playfabid", ann.id}});
    EXPECT_EQ(json::parse(result["responseContent"].get<std::string>())["error"], "");
    // Deletion also ends the session of the deleted player, and others no longer find the id.
    EXPECT_EQ(service.ErrorCode(*ann.client, "GetUserData"), 1074);
    EXPECT_EQ(service.ErrorCode(*bob.client, "GetAccountInfo", {{"PlayFabId", ann.id}}), 1001);
    // The address and the name are free again.
    service.SignUp("Ann");
}

TEST_F(AccountOperations, UnknownOperationsAndFunctionsAreRefused) {
    auto ann = service.SignUp("Ann");
    CallResult unknown = service.Call(*ann.client, "DropTables");
    EXPECT_EQ(unknown.error.code, 1092);
    EXPECT_EQ(unknown.error.name, "UnknownOperation");
    EXPECT_EQ(unknown.error.retryAfterSeconds, 0);
    // An unknown function has its own code, 1093, apart from the 1092 of an unknown operation,
    // since here the operation ExecuteCloudScript does exist.
    EXPECT_EQ(service.ErrorCode(*ann.client, "ExecuteCloudScript", {{"FunctionName", "RunShell"}}), 1093);
    EXPECT_EQ(service.ErrorCode(*ann.client, "ExecuteCloudScript",
                                {{"FunctionName", "GetUserEmail"}, {"FunctionParameter", "text"}}),
              1000);
    CallResult notObject;
    // The body of a request must be an object. An array is refused even for GetTime.
    service.transport.Send("GetTime", "", json::array({1, 2}), [&](const CallResult& r) { notObject = r; });
    service.queue.Drain();
    EXPECT_EQ(notObject.error.code, 1000);
}

}  // namespace
}  // namespace backend::api::testing
