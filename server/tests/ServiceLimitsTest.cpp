/*
 * Runs a whole GameService against a temporary folder and checks its limits: login lockouts, mail
 * rates, quotas, invitation caps, reserved keys and value checks. Each test builds its own
 * LimitedService, signs players up through the normal operations, and compares numeric error
 * codes, with 0 for success. Time moves when a test advances the manual clock, so waits are exact
 * and nothing sleeps. The client address is an ordinary argument, which lets one test act as
 * several machines.
 */
#include "server/GameService.h"
#include "server/SqliteStore.h"

#include <gtest/gtest.h>

#include "server/tests/TempDir.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace server {
namespace {

using nlohmann::json;

// 2024-03-01 12:00:00 UTC
constexpr std::int64_t kStart = 1709294400000;
constexpr std::int64_t kMinute = 60 * 1000;

// One service on a fresh folder with a movable clock, called as the HTTP front end calls it, with the
// client's address.
class LimitedService {
public:
    explicit LimitedService(ServiceConfig config = {}) : clock(std::make_shared<ManualClock>(kStart)) {
        Reopen(std::move(config));
    }
    // Opens a new service on the same folder and clock, so stored accounts survive while the
    // limits change. The data folder and the iteration count are set here, whatever the test's
    // config says.
    void Reopen(ServiceConfig config) {
        config.dataDir = dir.path();
        config.passwordIterations = 1000;
        service = GameService::Open(config, clock);
    }

    CallAnswer Call(const std::string& operation, const json& body, const std::string& address = "10.0.0.1",
                    const std::string& ticket = "") {
        return service->Call(operation, ticket, body, address);
    }
    // The error code of a call, or 0 when it succeeded; a server function's own error counts.
    int Code(const std::string& operation, const json& body, const std::string& address = "10.0.0.1",
             const std::string& ticket = "") {
        // A server function reports its failure inside a successful answer, so both places have to
        // be looked at.
        CallAnswer a = Call(operation, body, address, ticket);
        if (!a.ok) return a.error.code;
        return a.data.contains("Error") ? a.data["Error"]["code"].get<int>() : 0;
    }
    // Calls a server function through ExecuteCloudScript, from the default address. The result
    // goes through Code, so the function's own error comes back as the number.
    int Function(const std::string& ticket, const std::string& name, const json& args) {
        return Code("ExecuteCloudScript", {{"FunctionName", name}, {"FunctionParameter", args}}, "10.0.0.1",
                    ticket);
    }

    struct Player {
        std::string id;
        std::string email;
        std::string ticket;
    };
    // The name becomes both the display name and the start of the email address, so it must
    // satisfy the rules for both, and each player in a test needs a different one.
    Player SignUp(const std::string& name) {
        Player p{"", name + "@example.com", ""};
        p.id =
            Call("RegisterPlayFabUser", {{"Email", p.email}, {"Password", "secret1"}, {"DisplayName", name}})
                .data.value("PlayFabId", "");
        // The ticket comes from a separate login, which counts as a success for this account and
        // address.
        p.ticket = Login(p.email, "secret1");
        return p;
    }
    std::string Login(const std::string& email, const std::string& password,
                      const std::string& address = "10.0.0.1") {
        // A refused login gives an empty ticket, so tests check the outcome with empty(); use Code
        // where the reason matters.
        CallAnswer a = Call("LoginWithEmailAddress", {{"Email", email}, {"Password", password}}, address);
        return a.ok ? a.data.value("SessionTicket", "") : "";
    }

    std::vector<std::string> OutboxTokens() const {
        std::vector<std::string> tokens;
        std::filesystem::path outbox = std::filesystem::path(dir.path()) / "outbox";
        // The folder may not exist before the first mail, and that reads as no tokens.
        if (!std::filesystem::exists(outbox)) return tokens;
        // directory_iterator promises no order, so callers must not take the first token for the
        // oldest.
        for (const auto& file : std::filesystem::directory_iterator(outbox)) {
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            tokens.push_back(json::parse(text.str()).at("token"));
        }
        return tokens;
    }

    // Members are destroyed in reverse order, so the service goes before the clock and the folder
    // it was opened on. Keep it last.
    test_support::TempDir dir;
    std::shared_ptr<ManualClock> clock;
    std::unique_ptr<GameService> service;
};

TEST(ServiceLimits, FailedLoginsLockTheAccountAndTheAddressOutForAWhile) {
    LimitedService s;
    auto ann = s.SignUp("Ann");
    // The fifth wrong password still answers 1142; the lock shows from the next attempt on.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.Code("LoginWithEmailAddress",
                         {{"Email", ann.email}, {"Password", "guess" + std::to_string(i)}}),
                  1142);
    // Locked: the right password is refused too, from any address, with the time to wait.
    for (const char* address : {"10.0.0.1", "10.0.0.2"}) {
        CallAnswer locked =
            s.Call("LoginWithEmailAddress", {{"Email", ann.email}, {"Password", "secret1"}}, address);
        EXPECT_EQ(locked.error.code, 1199) << address;
        EXPECT_EQ(locked.error.retryAfterSeconds, 60) << address;
    }
    // One second of the 60 is left. The refused attempts above did not lengthen the lock, or the
    // wait would be longer here.
    s.clock->Advance(59 * 1000);
    EXPECT_EQ(s.Call("LoginWithEmailAddress", {{"Email", ann.email}, {"Password", "secret1"}})
                  .error.retryAfterSeconds,
              1);
    s.clock->Advance(1000);
    EXPECT_FALSE(s.Login(ann.email, "secret1").empty());
    // A success starts the count again.
    for (int i = 0; i < 4; ++i) s.Login(ann.email, "wrong-one");
    EXPECT_FALSE(s.Login(ann.email, "secret1").empty());
    // Four more failures: if the success above had not cleared the count, these would bring it
    // past five and the login below would be refused.
    for (int i = 0; i < 4; ++i) s.Login(ann.email, "wrong-one");
    EXPECT_FALSE(s.Login(ann.email, "secret1").empty());

    // One address guessing across accounts, known or not, is locked out; other addresses are not.
    auto bob = s.SignUp("Bob");
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(s.Code("LoginWithEmailAddress",
                         {{"Email", "who" + std::to_string(i) + "@example.com"}, {"Password", "secret1"}},
                         "10.9.9.9"),
                  1199);
    // Bob's password is right and his account has no failures; the refusal comes from the address
    // alone.
    EXPECT_EQ(s.Code("LoginWithEmailAddress", {{"Email", bob.email}, {"Password", "secret1"}}, "10.9.9.9"),
              1199);
    EXPECT_FALSE(s.Login(bob.email, "secret1", "10.0.0.3").empty());
    s.clock->Advance(kMinute);
    EXPECT_FALSE(s.Login(bob.email, "secret1", "10.9.9.9").empty());
}

TEST(ServiceLimits, RecoveryMailsAreRateLimitedPerAccountAndPerAddress) {
    LimitedService s;
    auto ann = s.SignUp("Ann");
    // Three different addresses, so the limit that the fourth request meets belongs to the account
    // and not to an address.
    for (const char* address : {"10.0.0.1", "10.0.0.2", "10.0.0.3"})
        EXPECT_EQ(s.Code("SendAccountRecoveryEmail", {{"Email", ann.email}}, address), 0);
    CallAnswer fourth = s.Call("SendAccountRecoveryEmail", {{"Email", ann.email}}, "10.0.0.4");
    EXPECT_EQ(fourth.error.code, 1199);
    EXPECT_EQ(fourth.error.retryAfterSeconds, 3600);
    EXPECT_EQ(s.OutboxTokens().size(), 3u) << "a refusal writes no mail";
    // The wait of 3600 seconds has passed exactly, and the next mail is allowed at that moment,
    // not one tick later.
    s.clock->Advance(60 * kMinute);
    EXPECT_EQ(s.Code("SendAccountRecoveryEmail", {{"Email", ann.email}}, "10.0.0.4"), 0);
    EXPECT_EQ(s.OutboxTokens().size(), 4u);

    // One address asking for many accounts, known or not.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s.Code("SendAccountRecoveryEmail", {{"Email", "who" + std::to_string(i) + "@example.com"}},
                         "10.7.7.7"),
                  1005);
    // Ten requests for unknown accounts answered 1005 and still counted, so the eleventh is
    // refused. The same email from another address gets 1005 again, which shows that the address
    // caused it.
    EXPECT_EQ(s.Code("SendAccountRecoveryEmail", {{"Email", "who@example.com"}}, "10.7.7.7"), 1199);
    EXPECT_EQ(s.Code("SendAccountRecoveryEmail", {{"Email", "who@example.com"}}, "10.0.0.5"), 1005);
}

TEST(ServiceLimits, AResetEndsEveryOtherTokenAndOnlyTheNewestSessionsStayLive) {
    LimitedService s;
    auto ann = s.SignUp("Ann");
    s.Call("SendAccountRecoveryEmail", {{"Email", ann.email}});
    // The manual clock stands still by itself; one millisecond gives the two mails different
    // times.
    s.clock->Advance(1);
    s.Call("SendAccountRecoveryEmail", {{"Email", ann.email}});
    auto tokens = s.OutboxTokens();
    ASSERT_EQ(tokens.size(), 2u);
    // Either mail may be tokens[1], and both are still valid here. Using one must end the other,
    // so the test does not depend on the order of the files.
    EXPECT_EQ(s.Code("ResetPassword", {{"Token", tokens[1]}, {"Password", "newsecret"}}), 0);
    EXPECT_EQ(s.Code("ResetPassword", {{"Token", tokens[0]}, {"Password", "othersecret"}}), 1091);
    EXPECT_FALSE(s.Login(ann.email, "newsecret").empty());

    std::vector<std::string> tickets;
    for (int i = 0; i < 7; ++i) {
        // Each login gets its own time, so newest and oldest are well defined.
        s.clock->Advance(1);
        tickets.push_back(s.Login(ann.email, "newsecret"));
    }
    // Five sessions stay live: of seven tickets, 0 and 1 have been pushed out and answer 1074,
    // while 2 to 6 still work.
    for (std::size_t i = 0; i < tickets.size(); ++i)
        EXPECT_EQ(s.Code("GetUserData", json::object(), "10.0.0.1", tickets[i]), i < 2 ? 1074 : 0) << i;
}

TEST(ServiceLimits, QuotasRefuseGrowthAndARefusalChangesNothing) {
    ServiceConfig config;
    config.maxAccountBytes = 100000;
    config.maxGroupBytes = 50000;
    LimitedService s(config);
    auto ann = s.SignUp("Ann");
    auto write = [&](const json& data) {
        return s.Code("UpdateUserData", {{"Data", data}}, "10.0.0.1", ann.ticket);
    };
    std::string big(30000, 'x');
    // Three values of 30000 bytes make 90000, under the account's 100000; a fourth would make
    // 120000.
    EXPECT_EQ(write({{"a", big}, {"b", big}, {"c", big}}), 0);
    EXPECT_EQ(write({{"d", big}}), 1095);
    // The total is judged after the whole call: a and b hold 60000, the new c holds 5 and d 30000,
    // which fits. Counting d before c shrinks would refuse it.
    EXPECT_EQ(write({{"c", "short"}, {"d", big}}), 0) << "room made in the same call counts";
    json data = s.Call("GetUserData", json::object(), "10.0.0.1", ann.ticket).data["Data"];
    EXPECT_EQ(data["d"]["Value"], big);
    EXPECT_EQ(data["c"]["Value"], "short");

    // Above a lowered quota, a write that shrinks still passes.
    ServiceConfig tighter = config;
    // The account now holds about 90000 bytes, far above 1000. Shrinking a leaves it above the
    // limit and still passes, while even four new bytes under e are refused.
    tighter.maxAccountBytes = 1000;
    s.Reopen(tighter);
    EXPECT_EQ(write({{"a", "short"}}), 0);
    EXPECT_EQ(write({{"e", "tiny"}}), 1095);
    // Back to the first limits, because the group checks below rely on 100000 and 50000.
    s.Reopen(config);

    // A group's bytes count for the group and for the account that created it.
    auto bob = s.SignUp("Bob");
    std::string group =
        s.Call("CreateSharedGroup", json::object(), "10.0.0.1", bob.ticket).data["SharedGroupId"];
    auto groupWrite = [&](const json& groupData) {
        return s.Code("UpdateSharedGroupData", {{"SharedGroupId", group}, {"Data", groupData}}, "10.0.0.1",
                      bob.ticket);
    };
    // The first 30000 bytes fit the group's 50000; a second value of that size would make 60000.
    EXPECT_EQ(groupWrite({{"note", big}}), 0);
    EXPECT_EQ(groupWrite({{"more", big}}), 1095);
    // Reads the group back to see that the refused write left no key behind.
    json groupData =
        s.Call("GetSharedGroupData", {{"SharedGroupId", group}}, "10.0.0.1", bob.ticket).data["Data"];
    EXPECT_FALSE(groupData.contains("more"));
    EXPECT_EQ(
        s.Code("UpdateUserData", {{"Data", {{"a", big}, {"b", big}, {"c", big}}}}, "10.0.0.1", bob.ticket),
        1095)
        << "the group's 30 kB count for its creator";
    // 30000 of his own and 30000 in the group stay below 100000, so the refusal above came from
    // the sum and not from a block on Bob.
    EXPECT_EQ(s.Code("UpdateUserData", {{"Data", {{"a", big}}}}, "10.0.0.1", bob.ticket), 0);
}

TEST(ServiceLimits, WaitingInvitationsAreCappedPerReceiverAndPerSender) {
    ServiceConfig config;
    // The caps differ on purpose: two per receiver and three per sender let each be reached while
    // the other still has room.
    config.maxInvitationsReceived = 2;
    config.maxInvitationsSent = 3;
    LimitedService s(config);
    auto ann = s.SignUp("Ann");
    auto bob = s.SignUp("Bob");
    auto cid = s.SignUp("Cid");
    std::vector<std::string> games;
    for (int i = 0; i < 3; ++i) {
        std::string id =
            s.Call("CreateSharedGroup", json::object(), "10.0.0.1", ann.ticket).data["SharedGroupId"];
        // The doubled braces make each seat a JSON object, and the list around them an array. All
        // three players sit in each game, so an invitation is not refused for naming someone
        // outside it.
        json game = {{"OrderedPlayers", {{{"id", ann.id}}, {{"id", bob.id}}, {{"id", cid.id}}}}};
        // gameData is stored as text, so the JSON goes in as a dumped string and not as a nested
        // object.
        s.Call("UpdateSharedGroupData", {{"SharedGroupId", id}, {"Data", {{"gameData", game.dump()}}}},
               "10.0.0.1", ann.ticket);
        games.push_back(id);
    }
    auto invite = [&](const LimitedService::Player& who, int game) {
        return s.Function(ann.ticket, "SendChallenge", {{"challengedId", who.id}, {"groupId", games[game]}});
    };
    // Reads the receiver's own list, with an empty text when the key does not exist, so the tests
    // see what was really stored.
    auto invited = [&](const LimitedService::Player& who) {
        json data =
            s.Call("GetUserData", {{"Keys", {"invited_challenges"}}}, "10.0.0.1", who.ticket).data["Data"];
        return data.contains("invited_challenges") ? data["invited_challenges"]["Value"].get<std::string>()
                                                   : "";
    };
    EXPECT_EQ(invite(bob, 0), 0);
    EXPECT_EQ(invite(bob, 1), 0);
    EXPECT_EQ(invite(bob, 1), 0) << "the same invitation again is no new one";
    // Bob already has two waiting, while Ann has sent two of her three, so it is the receiver's
    // cap that refuses.
    EXPECT_EQ(invite(bob, 2), 1095);
    EXPECT_EQ(invited(bob), games[0] + "," + games[1] + ",");
    EXPECT_EQ(invite(cid, 0), 0);
    // Cid has one waiting and could take another; Ann's two to Bob and one to Cid fill her three.
    EXPECT_EQ(invite(cid, 1), 1095) << "Ann has three waiting";
    EXPECT_EQ(invited(cid), games[0] + ",");
    // Bob answers one; Ann may invite again.
    s.Call("UpdateUserData", {{"Data", {{"invited_challenges", games[1] + ","}}}}, "10.0.0.1", bob.ticket);
    // Bob's list now holds one game, which leaves Ann with two waiting invitations and room for a
    // third.
    EXPECT_EQ(invite(cid, 1), 0);
}

TEST(ServiceLimits, KeysTheServerKeepsAreKeptInEveryLetterCase) {
    LimitedService s;
    auto ann = s.SignUp("Ann");
    auto bob = s.SignUp("Bob");
    std::string group =
        s.Call("CreateSharedGroup", json::object(), "10.0.0.1", ann.ticket).data["SharedGroupId"];
    json game = {{"OrderedPlayers", {{{"id", ann.id}}, {{"id", bob.id}}}}};
    ASSERT_EQ(
        s.Code("UpdateSharedGroupData", {{"SharedGroupId", group}, {"Data", {{"gameData", game.dump()}}}},
               "10.0.0.1", ann.ticket),
        0);
    std::string lowerBob = bob.id;
    for (char& c : lowerBob) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // An id without letters would be the same in lower case, and the check below would then test
    // one key twice.
    ASSERT_NE(lowerBob, bob.id);
    // Ann may not write another seat's key or a server key. The variants differ in case alone, so
    // a comparison that minds case would let some of them through.
    for (const std::string& key : {bob.id, lowerBob, std::string("State"), std::string("state"),
                                   std::string("STATE"), std::string("GameData"), std::string("GAMEDATA")})
        EXPECT_EQ(s.Code("UpdateSharedGroupData", {{"SharedGroupId", group}, {"Data", {{key, "x"}}}},
                         "10.0.0.1", ann.ticket),
                  1089)
            << key;
    // The same player writes an ordinary key to the same group, which shows that the refusals
    // above come from the key and not from her rights.
    EXPECT_EQ(s.Code("UpdateSharedGroupData", {{"SharedGroupId", group}, {"Data", {{"note", "x"}}}},
                     "10.0.0.1", ann.ticket),
              0);
    for (const char* key : {"request", "Request", "REQUEST"})
        EXPECT_EQ(s.Code("UpdateUserPublisherData", {{"Data", {{key, "x"}}}}, "10.0.0.1", ann.ticket), 1089)
            << key;
}

TEST(ServiceLimits, NumbersOutsideThe32BitRangeAreRefusedWhateverTheirJsonType) {
    LimitedService s;
    auto ann = s.SignUp("Ann");
    std::string group =
        s.Call("CreateSharedGroup", json::object(), "10.0.0.1", ann.ticket).data["SharedGroupId"];
    json game = {{"OrderedPlayers", {{{"id", ann.id}}}}};
    s.Call("UpdateSharedGroupData", {{"SharedGroupId", group}, {"Data", {{"gameData", game.dump()}}}},
           "10.0.0.1", ann.ticket);
    auto score = [&](const json& value) {
        return s.Function(ann.ticket, "SendGameScore",
                          {{"groupId", group}, {"gamescore", value}, {"playersnap", "0%x"}});
    };
    EXPECT_EQ(score(json(std::uint64_t{18446744073709541617ULL})), 1000)
        << "2^64 - 9999 must not become -9999";
    // -2^32 - 9999 cut to 32 bits is -9999, just like the value above, so a check made after
    // narrowing would miss it.
    EXPECT_EQ(score(json(std::int64_t{-4294967296LL - 9999})), 1000);
    EXPECT_EQ(score(json(1.5)), 1000);
    // -9999 itself is a valid score, which is why a wrapped number would have been accepted
    // without notice.
    EXPECT_EQ(score(json(-9999)), 0);
    auto stat = [&](const json& value) {
        return s.Function(ann.ticket, "UpdatePlayerStats", {{"name", "Challenge_DailyElo"}, {"info", value}});
    };
    // 2^31 and -2^31 - 1 lie one step outside each end of the 32-bit range.
    EXPECT_EQ(stat(json(std::uint64_t{2147483648ULL})), 1000);
    EXPECT_EQ(stat(json(std::int64_t{-2147483649LL})), 1000);
    EXPECT_EQ(stat(json(500)), 0);
    // 2^63 does not fit a signed 64-bit number either, so reading it as one would turn it
    // negative.
    EXPECT_EQ(s.Code("GetLeaderboard",
                     {{"StatisticName", "Challenge_DailyElo"},
                      {"StartPosition", std::uint64_t{9223372036854775808ULL}}},
                     "10.0.0.1", ann.ticket),
              1000);
    // 2^32 + 1 cut to 32 bits would be 1, a normal looking count.
    EXPECT_EQ(
        s.Code("GetLeaderboard", {{"StatisticName", "Challenge_DailyElo"}, {"MaxResultsCount", 4294967297LL}},
               "10.0.0.1", ann.ticket),
        1000);
}

TEST(ServiceLimits, DeepJsonInsideATextIsRefusedBeforeAnythingCopiesIt) {
    LimitedService s;
    auto ann = s.SignUp("Ann");
    std::string group =
        s.Call("CreateSharedGroup", json::object(), "10.0.0.1", ann.ticket).data["SharedGroupId"];
    // The text is well-formed JSON with 8000 arrays inside each other, so depth is the reason for
    // refusing it, not a syntax error.
    std::string deep = "{\"OrderedPlayers\":[{\"id\":\"" + ann.id + "\"}],\"x\":" + std::string(8000, '[') +
                       std::string(8000, ']') + "}";
    EXPECT_EQ(s.Code("UpdateSharedGroupData", {{"SharedGroupId", group}, {"Data", {{"gameData", deep}}}},
                     "10.0.0.1", ann.ticket),
              1000);
    // A deep record already stored (by an older version) reads as no record at all.
    {
        // A second store writes straight to the service's database file, past the checks on
        // UpdateSharedGroupData. The block ends its connection before the service is called again.
        SqliteStore store(s.dir.path() + "/backend.sqlite3");
        store.BeginWrite();
        store.PutGroupData(group, DataEntry{"gameData", deep, true});
        store.Commit();
    }
    // With the record unreadable there is no seat for Ann, so the score is refused with 1089
    // instead of being stored.
    EXPECT_EQ(s.Function(ann.ticket, "SendGameScore",
                         {{"groupId", group}, {"gamescore", 5}, {"playersnap", "1%x"}}),
              1089);
    // A plain call afterwards shows that the service still answers.
    EXPECT_EQ(s.Code("GetTime", json::object(), "10.0.0.1", ann.ticket), 0);
}

TEST(ServiceLimits, ShowcaseAndAvatarWritesAreCheckedAndRemovalsPass) {
    LimitedService s;
    auto ann = s.SignUp("Ann");
    auto showcase = [&](const std::string& value) {
        return s.Code("UpdateUserData", {{"Data", {{"selectedTrophies", value}}}, {"Permission", "Public"}},
                      "10.0.0.1", ann.ticket);
    };
    // A showcase needs exactly three keys with whole numbers from -1 to 82. The rows try both ends
    // and the values just outside, a missing and an extra key, then numbers given as text or with
    // a fraction.
    const std::pair<const char*, bool> records[] = {
        {R"({"trophie1":12,"trophie2":70,"trophie3":3})", true},
        {R"({"trophie1":-1,"trophie2":-1,"trophie3":-1})", true},
        {R"({"trophie1":0,"trophie2":82,"trophie3":-1})", true},
        {R"({"trophie1":83,"trophie2":-1,"trophie3":-1})", false},
        {R"({"trophie1":-2,"trophie2":-1,"trophie3":-1})", false},
        {R"({"trophie1":1,"trophie2":2})", false},
        {R"({"trophie1":1,"trophie2":2,"trophie3":3,"trophie4":4})", false},
        {R"({"trophie1":"1","trophie2":2,"trophie3":3})", false},
        {R"({"trophie1":1.5,"trophie2":2,"trophie3":3})", false},
        {"[1,2,3]", false},
        {"not json", false},
    };
    for (const auto& [value, accepted] : records) EXPECT_EQ(showcase(value), accepted ? 0 : 1000) << value;
    auto avatar = [&](const std::string& value) {
        return s.Code("UpdateUserPublisherData", {{"Data", {{"AvatarID", value}}}, {"Permission", "Public"}},
                      "10.0.0.1", ann.ticket);
    };
    // Accepted are 0 to 29 in plain decimal and the empty text. "03" and " 3" would parse to a
    // valid number, so the check must look at the text itself.
    const std::pair<const char*, bool> avatars[] = {
        {"0", true}, {"3", true},   {"29", true}, {"30", false},  {"-1", false},
        {"", true},  {"03", false}, {"x", false}, {"100", false}, {" 3", false}};
    for (const auto& [value, accepted] : avatars) EXPECT_EQ(avatar(value), accepted ? 0 : 1000) << value;
    // Removing either key is no new value to check.
    EXPECT_EQ(s.Code("UpdateUserData", {{"KeysToRemove", {"selectedTrophies"}}}, "10.0.0.1", ann.ticket), 0);
    EXPECT_EQ(s.Code("UpdateUserPublisherData", {{"KeysToRemove", {"AvatarID"}}}, "10.0.0.1", ann.ticket), 0);
}

// The experience totals the result screens write stay within level 100 and deck level 10.
TEST(ServiceLimits, ExperienceAndDeckRecordsAreChecked) {
    LimitedService s;
    auto ann = s.SignUp("Ann");
    auto write = [&](const char* key, const std::string& value) {
        return s.Code("UpdateUserData", {{"Data", {{key, value}}}, {"Permission", "Public"}}, "10.0.0.1",
                      ann.ticket);
    };
    // 123750 is the highest total that passes and 123751 the first that fails. Signs, spaces,
    // leading zeros and exponents are refused though some parsers accept them, and the last value
    // is too big for 64 bits.
    const std::pair<const char*, bool> totals[] = {
        {"0", true},   {"105", true}, {"123750", true}, {"123751", false},
        {"-1", false}, {"", false},   {"1e3", false},   {"12.5", false},
        {" 5", false}, {"+5", false}, {"007", false},   {"99999999999999999999", false}};
    for (const auto& [value, accepted] : totals) EXPECT_EQ(write("exp", value), accepted ? 0 : 1000) << value;
    // The limit of 1125 applies to each deck by itself. A deck may lack Exp and decks may be left
    // out, but an Exp that is present must be a whole number; 2^64 - 1 checks that a huge unsigned
    // value is not read as -1.
    const std::pair<const char*, bool> decks[] = {
        {R"({"None":{"Exp":0},"Classic":{"Exp":1125},"Wood":{"Exp":5},"Desert":{"Exp":0}})", true},
        {R"({"Wood":{"Exp":40}})", true},
        {R"({"Wood":{}})", true},
        {R"({"Wood":{"Exp":1126}})", false},
        {R"({"Wood":{"Exp":-1}})", false},
        {R"({"Wood":{"Exp":"40"}})", false},
        {R"({"Wood":{"Exp":2.5}})", false},
        {R"({"Wood":{"Exp":18446744073709551615}})", false},
        {R"({"Wood":40})", false},
        {"[]", false},
        {"not json", false}};
    for (const auto& [value, accepted] : decks)
        EXPECT_EQ(write("Expansions", value), accepted ? 0 : 1000) << value;
    // Removing the key passes, although an empty text written as its value is refused above.
    EXPECT_EQ(s.Code("UpdateUserData", {{"KeysToRemove", {"exp"}}}, "10.0.0.1", ann.ticket), 0);
}

}  // namespace
}  // namespace server
