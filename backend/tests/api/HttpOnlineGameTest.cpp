/*
 * Plays a two-player game against a real server process, once with each player in a process of its
 * own and once with the server killed halfway. The helpers follow the order a client keeps: the
 * owner creates the group, its record and the invitation, the guest joins, and both send a final
 * board, after which the record's state reads COMPLETE. Players learn of each other's steps only
 * by polling the server. The process test runs this same binary again for each role and passes the
 * role, port, login and peer through the environment.
 */
#include "backend/tests/api/HttpTestSupport.h"
#include "backend/tests/support/RoleProcess.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace backend::api::testing {
namespace {

// What a client does to open a game for itself and the players it invites: group, record, invitations.
std::string CreateGame(HttpClient& owner, const std::string& ownerId, const std::string& guestId) {
    std::string id = owner.Ok("CreateSharedGroup")["SharedGroupId"];
    // Kept in the owner's own data, where the process test later looks up the id of the game its
    // child created.
    owner.Ok("UpdateUserData", {{"Data", {{"accepted_challenges", id}}}, {"Permission", "Private"}});
    // The owner takes localId 0 with state 0, and another seat gets state 2. ordered_json keeps
    // the keys as written, where plain json would sort them.
    auto seat = [](const std::string& playerId, const std::string& name, int localId) {
        return nlohmann::ordered_json{{"id", playerId},
                                      {"displayName", name},
                                      {"state", localId == 0 ? 0 : 2},
                                      {"localId", localId},
                                      {"elo", 0},
                                      {"avatarCode", "0"},
                                      {"isExpired", false},
                                      {"hasSeenResults", false},
                                      {"hasWithdrawn", false},
                                      {"hasSentScore", false},
                                      {"score", 0},
                                      {"isGuest", false},
                                      {"ShortId", playerId.substr(0, 7)}};
    };
    nlohmann::ordered_json game = {{"idsTurnOrder", nullptr},
                                   {"RandomSeed", 77},
                                   {"PlayerNum", 2},
                                   {"BotCount", 0},
                                   {"OrderedPlayers", {seat(ownerId, "Ann", 0), seat(guestId, "Bob", 1)}},
                                   {"MetaScores", {0, 0}}};
    owner.Ok("UpdateSharedGroupData", {{"SharedGroupId", id},
                                       {"Data",
                                        {{"gameData", game.dump()},
                                         {"partecipants", ownerId + "/Ann/0/0," + guestId + "/Bob/0/0,"},
                                         {"expiry", "638449200000000000"},
                                         {"creation", "638449000000000000"}}},
                                       {"Permission", "Public"}});
    // Comes last because a polling guest joins as soon as it sees the invitation, and the group
    // and its record must be there by then.
    owner.FunctionOk("SendChallenge", {{"challengedId", guestId}, {"groupId", id}});
    return id;
}

void Accept(HttpClient& guest, const std::string& id) {
    guest.FunctionOk("AddSharedGroupMember", {{"groupId", id}});
    // Overwrites the whole list with a lone comma, which the guest's reading code reduces to an
    // empty id, that is, no invitation. Joining comes first, so the invitation is not dropped
    // before the guest is a member.
    guest.Ok("UpdateUserData", {{"Data", {{"invited_challenges", ","}}}, {"Permission", "Private"}});
}

void SendFinalBoard(HttpClient& player, const std::string& id, const std::string& board, int score) {
    // The board is stored in the group record under the sender's player id, where the tests read
    // it back with record["Data"][playerId].
    player.FunctionOk("SendGameScore", {{"groupId", id},
                                        {"gamescore", score},
                                        {"sent", true},
                                        {"seen", false},
                                        {"expired", false},
                                        {"withdrawn", false},
                                        {"metadata", "config"},
                                        {"playersnap", board}});
}

json Record(HttpClient& player, const std::string& id) {
    // GetMembers brings the member list into the answer; callers count it to see whether the guest
    // has joined.
    return player.Ok("GetSharedGroupData", {{"SharedGroupId", id}, {"GetMembers", true}});
}

std::string State(const json& record) {
    // Empty until the record has a State entry, so pollers can compare the result without checking
    // first.
    return record.contains("Data") && record["Data"].contains("State")
               ? record["Data"]["State"]["Value"].get<std::string>()
               : "";
}

// Polls as a lobby does, until `ready` holds or the time is up.
template <typename Ready>
bool PollUntil(Ready ready, std::chrono::seconds limit = 20s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    // The limit decides only whether another try begins; a `ready` that blocks is not interrupted.
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return value ? value : "";
}

// One player's side of the game, run in its own process by the test below.
TEST(HttpGameRole, DISABLED_Play) {
    const std::string role = Env("JUNCTION_ROLE");
    // The DISABLED_ prefix keeps this out of ordinary runs, and the check also skips it when
    // disabled tests are asked for without a role.
    if (role.empty()) GTEST_SKIP() << "run by HttpOnlineGame.TwoClientProcessesFinishAGame";
    HttpClient me(LocalSettings(std::atoi(Env("JUNCTION_PORT").c_str())));
    me.Ok("LoginWithEmailAddress",
          {{"Email", Env("JUNCTION_EMAIL")}, {"Password", Env("JUNCTION_PASSWORD")}});
    const std::string myId = me.api.PlayerId();
    const std::string peerId = Env("JUNCTION_PEER");
    std::string id;
    if (role == "owner") {
        id = CreateGame(me, myId, peerId);
        // The owner counts as a member, so two means the guest is in. The board is sent only after
        // that.
        ASSERT_TRUE(PollUntil([&] { return Record(me, id)["Members"].size() == 2; }))
            << "the guest never joined";
        SendFinalBoard(me, id, "1%cfg$1;2;3", 31);
    } else {
        ASSERT_TRUE(PollUntil([&] {
            json data = me.Ok("GetUserData", {{"Keys", {"invited_challenges"}}})["Data"];
            if (data.contains("invited_challenges"))
                id = data["invited_challenges"]["Value"].get<std::string>();
            // Drops one trailing comma: "abc," becomes "abc", and the cleared list "," becomes
            // empty and keeps the poll going. It relies on there being a single invitation.
            if (!id.empty() && id.back() == ',') id.pop_back();
            return !id.empty();
        })) << "no invitation arrived";
        Accept(me, id);
        SendFinalBoard(me, id, "1%cfg$3;4", 25);
    }
    // The state needs both boards, so whichever side sends first waits here for the other.
    ASSERT_TRUE(PollUntil([&] { return State(Record(me, id)) == "COMPLETE"; })) << role << ": never complete";
    json record = Record(me, id);
    // Each role checks the board the other process sent, not its own.
    EXPECT_EQ(record["Data"][peerId]["Value"], role == "owner" ? "1%cfg$3;4" : "1%cfg$1;2;3");
}

RoleProcess SpawnRole(const std::string& role, int port, const std::string& email, const std::string& peer,
                      const std::string& logFile) {
    // The name must match the test above exactly, or the child would find nothing to run. The
    // password is the one SignUp gives its players.
    return RoleProcess("HttpGameRole.DISABLED_Play",
                       {"JUNCTION_ROLE=" + role, "JUNCTION_PORT=" + std::to_string(port),
                        "JUNCTION_EMAIL=" + email, "JUNCTION_PASSWORD=secret1", "JUNCTION_PEER=" + peer},
                       logFile);
}

TEST(HttpOnlineGame, TwoClientProcessesFinishAGame) {
    TempDir dir;
    ServerProcess server(dir.path() + "/backend.sqlite3");
    HttpClient setup(LocalSettings(server.port()));
    // Both accounts are made before the children start, because the roles only log in and each
    // needs the other's id as its peer.
    std::string annId = setup.SignUp("Ann");
    std::string bobId = setup.SignUp("Bob");

    RoleProcess owner =
        SpawnRole("owner", server.port(), "Ann@example.com", bobId, dir.path() + "/owner.log");
    RoleProcess guest =
        SpawnRole("guest", server.port(), "Bob@example.com", annId, dir.path() + "/guest.log");
    ASSERT_TRUE(owner.started());
    ASSERT_TRUE(guest.started());
    // The child's log is printed on failure, since its assertions are reported in its own process.
    EXPECT_TRUE(owner.Passed(60s)) << owner.Log();
    EXPECT_TRUE(guest.Passed(60s)) << guest.Log();

    // Both processes saw the same game end; a third view agrees.
    HttpClient ann(LocalSettings(server.port()));
    ann.Ok("LoginWithEmailAddress", {{"Email", "Ann@example.com"}, {"Password", "secret1"}});
    json data = ann.Ok("GetUserData", {{"Keys", {"accepted_challenges"}}})["Data"];
    ASSERT_TRUE(data.contains("accepted_challenges"));
    std::string id = data["accepted_challenges"]["Value"];
    if (!id.empty() && id.back() == ',') id.pop_back();
    EXPECT_EQ(State(Record(ann, id)), "COMPLETE");
}

TEST(HttpFaults, AServerKilledMidGameLosesNoCommittedWrite) {
    TempDir dir;
    ServerProcess server(dir.path() + "/backend.sqlite3");
    HttpClient ann(LocalSettings(server.port()));
    HttpClient bob(LocalSettings(server.port()));
    std::string annId = ann.SignUp("Ann");
    std::string bobId = bob.SignUp("Bob");
    std::string id = CreateGame(ann, annId, bobId);
    Accept(bob, id);
    // Leaves the game half done: the guest has joined, but only Ann's board is in.
    SendFinalBoard(ann, id, "1%cfg$1;2;3", 31);

    // A writer keeps committing while the server is killed under it.
    std::atomic<int> lastAcknowledged{0};
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        HttpTransportSettings settings = LocalSettings(server.port());
        // A short read timeout lets the writer notice the dead server soon, so the join below does
        // not take long.
        settings.readTimeoutMillis = 2000;
        HttpClient eve(settings);
        eve.SignUp("Eve");
        for (int n = 1; !stop; ++n) {
            // The number is recorded only after an ok answer, and the first failure ends the loop,
            // so lastAcknowledged is the highest write the server confirmed.
            if (!eve.Call("UpdateUserData", {{"Data", {{"counter", std::to_string(n)}}}}).ok) break;
            lastAcknowledged = n;
        }
    });
    // Waits for twenty confirmed writes so that the kill falls into a running stream of them.
    ASSERT_TRUE(PollUntil([&] { return lastAcknowledged >= 20; }, 20s));
    // SIGKILL cannot be caught, so the server gets no chance to finish or flush anything.
    ASSERT_TRUE(server.Signal(SIGKILL).has_value());
    stop = true;
    writer.join();

    server.Start();
    // The port is read again after the restart. Ann and Bob do not log in anew, so the calls below
    // also show that their sessions outlived the kill.
    for (HttpClient* client : {&ann, &bob}) client->Reconnect(LocalSettings(server.port()));
    json record = Record(bob, id);
    EXPECT_EQ(record["Data"][annId]["Value"], "1%cfg$1;2;3");
    EXPECT_EQ(record["Members"].size(), 2u);

    HttpClient eve(LocalSettings(server.port()));
    // The writer's client ended with its thread, so Eve needs a new login to read her counter.
    eve.Ok("LoginWithEmailAddress", {{"Email", "Eve@example.com"}, {"Password", "secret1"}});
    int stored = std::stoi(
        eve.Ok("GetUserData", {{"Keys", {"counter"}}})["Data"]["counter"]["Value"].get<std::string>());
    // The one write in flight at the kill may or may not have committed; none acknowledged is lost.
    EXPECT_GE(stored, lastAcknowledged.load());
    // With 37 as the last confirmed number, 37 or 38 may be stored: the writer sends one call at a
    // time, so only one can be in doubt.
    EXPECT_LE(stored, lastAcknowledged.load() + 1);

    // Bob's board alone completes the game, which it could not do had Ann's been lost.
    SendFinalBoard(bob, id, "1%cfg$3;4", 25);
    EXPECT_EQ(State(Record(ann, id)), "COMPLETE");
}

}  // namespace
}  // namespace backend::api::testing
