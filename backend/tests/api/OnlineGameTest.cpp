/*
 * Plays shared games through the in-process service, from the group's creation to the COMPLETE
 * mark, and checks who may read or change the record on the way. The fixture's helpers send the
 * calls in the order a client does: Create writes the board record and invites, Accept joins, Send
 * reports a score. The tests then fetch the group with Record and pick it apart with State and
 * SeatOf. The order matters, because an invitation needs a seat in the stored record and
 * completion depends on what became of each seat.
 */
#include "backend/tests/api/ServiceHarness.h"

#include "server/ListText.h"

namespace backend::api::testing {
namespace {

// Builds one entry of OrderedPlayers. Local id 0, the creator, starts in state 0 and the others in
// state 2, which the decline test later sees turn into 5. The ordered json type keeps the fields
// in the order written here.
nlohmann::ordered_json Seat(const std::string& id, const std::string& name, int localId) {
    return {{"id", id},           {"displayName", name},    {"state", localId == 0 ? 0 : 2},
            {"localId", localId}, {"elo", 0},               {"avatarCode", "0"},
            {"isExpired", false}, {"hasSeenResults", false}, {"hasWithdrawn", false},
            {"hasSentScore", false}, {"score", 0},          {"isGuest", false},
            {"ShortId", id.substr(0, 7)}};
}

class OnlineGame : public ::testing::Test {
protected:
    using Player = ServiceHarness::Player;

    // What the creating client does: create the group, list it, write the record once, invite.
    std::string Create(Player& owner, const std::vector<const Player*>& invited) {
        // The request names no group, so the id comes from the service's answer.
        std::string id = service.Ok(*owner.client, "CreateSharedGroup")["SharedGroupId"];
        service.Ok(*owner.client, "UpdateUserData", {{"Data", {{"accepted_challenges", id}}}, {"Permission", "Private"}});
        nlohmann::ordered_json seats = nlohmann::ordered_json::array({Seat(owner.id, "Owner", 0)});
        // One entry per seat, written as id, name and two zeros split by slashes and closed by a
        // comma. With one guest the text holds two entries, the owner's and then the one named P1.
        std::string partecipants = owner.id + "/Owner/0/0,";
        for (std::size_t i = 0; i < invited.size(); ++i) {
            seats.push_back(Seat(invited[i]->id, "P" + std::to_string(i + 1), static_cast<int>(i) + 1));
            partecipants += invited[i]->id + "/P" + std::to_string(i + 1) + "/0/0,";
        }
        // PlayerNum counts the owner too, so one guest gives 2. idsTurnOrder stands first on
        // purpose: TwoPlayersFinishAndTheGameCompletes checks that it still comes before
        // RandomSeed.
        nlohmann::ordered_json game = {{"idsTurnOrder", nullptr}, {"RandomSeed", 77}, {"PlayerNum", seats.size()},
                                       {"BotCount", 0}, {"OrderedPlayers", seats}, {"MetaScores", {0, 0}}};
        // The game is stored as dumped text, which is why SeatOf has to parse it again. The expiry
        // is in 100-nanosecond ticks and lies eight hours after the harness's start time, so a
        // test that moves the clock further than that goes past it.
        service.Ok(*owner.client, "UpdateSharedGroupData",
                   {{"SharedGroupId", id},
                    {"Data",
                     {{"gameData", game.dump()},
                      {"partecipants", partecipants},
                      {"expiry", "638449200000000000"},
                      {"creation", "638449000000000000"}}},
                    {"Permission", "Public"}});
        // Invitations must follow the record: SendChallenge answers 1000 for a player who has no
        // seat in it.
        for (const Player* p : invited)
            service.FunctionOk(*owner.client, "SendChallenge", {{"challengedId", p->id}, {"groupId", id}});
        return id;
    }

    // Gives the raw list text, to be split with server::ListIds. A player without the key yields
    // an empty string.
    std::string Invited(Player& player) {
        json data = service.Ok(*player.client, "GetUserData", {{"Keys", {"invited_challenges"}}})["Data"];
        return data.contains("invited_challenges") ? data["invited_challenges"]["Value"].get<std::string>() : "";
    }

    // What the invited client does to accept.
    void Accept(Player& player, const std::string& id) {
        // Joining has to come before the list is cleared. Dropping the id while not yet a member
        // is how a player declines, as DeclineLetsTheOthersComplete shows. The "," written next
        // replaces the whole list, so other pending invitations would go as well.
        service.FunctionOk(*player.client, "AddSharedGroupMember", {{"groupId", id}});
        service.Ok(*player.client, "UpdateUserData", {{"Data", {{"invited_challenges", ","}}}, {"Permission", "Private"}});
    }

    // With sent left false this is a progress report that a later one may replace; with true it is
    // the player's final board and score.
    void Send(Player& player, const std::string& id, const std::string& snapshot, int score, bool sent = false) {
        service.FunctionOk(*player.client, "SendGameScore",
                           {{"groupId", id}, {"gamescore", score}, {"sent", sent}, {"seen", false},
                            {"expired", false}, {"withdrawn", false}, {"metadata", "config"},
                            {"playersnap", snapshot}});
    }

    // Reads the group as the given player, so it also checks that this player may see it.
    // GetMembers is set because several tests compare the Members list.
    json Record(Player& player, const std::string& id) {
        return service.Ok(*player.client, "GetSharedGroupData", {{"SharedGroupId", id}, {"GetMembers", true}});
    }

    // A game still running has no State entry and reads as an empty string here, so tests compare
    // with "" to say "not finished yet".
    static std::string State(const json& record) {
        return record["Data"].contains("State") ? record["Data"]["State"]["Value"].get<std::string>() : "";
    }
    // Finds the seat by player id. An unknown id gives null, and a field looked up on that is null
    // too, so the comparison fails instead of throwing. The record must contain gameData.
    static json SeatOf(const json& record, const std::string& id) {
        json game = json::parse(record["Data"]["gameData"]["Value"].get<std::string>());
        for (const auto& seat : game["OrderedPlayers"])
            if (seat["id"] == id) return seat;
        return nullptr;
    }

    // Must stay above the players: members are initialised in declaration order and SignUp needs a
    // running service. On teardown the players' clients go first.
    ServiceHarness service;
    Player ann = service.SignUp("Ann");
    Player bob = service.SignUp("Bob");
    Player eve = service.SignUp("Eve");
};

// Follows one game from invitation to acknowledged result, reading the record after each stage.
TEST_F(OnlineGame, TwoPlayersFinishAndTheGameCompletes) {
    std::string id = Create(ann, {&bob});
    EXPECT_EQ(server::ListIds(Invited(bob)), std::vector<std::string>{id});

    // Bob reads the invitation before joining.
    json invitation = Record(bob, id);
    // Bob can already read the record although Members lists Ann alone; the invitation is enough.
    EXPECT_EQ(invitation["Members"], json::array({ann.id}));
    EXPECT_EQ(invitation["Data"]["expiry"]["Value"], "638449200000000000");

    Accept(bob, id);
    json joined = Record(bob, id);
    EXPECT_EQ(joined["Members"], json::array({ann.id, bob.id}));
    EXPECT_EQ(SeatOf(joined, bob.id)["state"], 2) << "a join is not a decline";

    // Ann reports 10 as progress and then 31 as final. Only the later board and score are expected
    // in the record.
    Send(ann, id, "cfg$1;2", 10);
    Send(bob, id, "cfg$3", 4);
    Send(ann, id, "1%cfg$1;2;3", 31, true);
    json half = Record(bob, id);
    // One final score out of two leaves the game open.
    EXPECT_EQ(State(half), "");
    EXPECT_EQ(half["Data"][ann.id]["Value"], "1%cfg$1;2;3");
    EXPECT_EQ(SeatOf(half, ann.id)["score"], 31);
    EXPECT_EQ(SeatOf(half, ann.id)["hasSentScore"], true);
    EXPECT_EQ(SeatOf(half, bob.id)["hasSentScore"], false);
    // The record keeps the member order the creator wrote.
    std::string gameText = half["Data"]["gameData"]["Value"];
    // A plain json object sorts its keys, and uppercase R comes before lowercase i, so rewriting
    // the record through one would swap these two. The scores were already updated inside this
    // text, so the check covers the server's own rewriting.
    EXPECT_LT(gameText.find("idsTurnOrder"), gameText.find("RandomSeed"));

    // The last outstanding final score is what completes the game; no separate closing call is
    // made.
    Send(bob, id, "1%cfg$3;4", 25, true);
    json done = Record(ann, id);
    EXPECT_EQ(State(done), "COMPLETE");
    EXPECT_EQ(SeatOf(done, bob.id)["score"], 25);

    // The acknowledging event after the end adds "seen" but never replaces a final board.
    service.FunctionOk(*bob.client, "SendGameScore",
                       {{"groupId", id}, {"gamescore", 0}, {"sent", true}, {"seen", true}, {"expired", false},
                        {"withdrawn", false}, {"metadata", ""}, {"playersnap", "cfg$"}});
    // The acknowledgement carried score 0 and a different board, yet Bob's 25 and his final board
    // must remain and only hasSeenResults change.
    json acked = Record(ann, id);
    EXPECT_EQ(acked["Data"][bob.id]["Value"], "1%cfg$3;4");
    EXPECT_EQ(SeatOf(acked, bob.id)["score"], 25);
    EXPECT_EQ(SeatOf(acked, bob.id)["hasSeenResults"], true);
}

TEST_F(OnlineGame, DeclineLetsTheOthersComplete) {
    std::string id = Create(ann, {&bob, &eve});
    Accept(bob, id);
    // Eve declines the way the client does: she drops the id from her invitations without joining.
    service.Ok(*eve.client, "UpdateUserData", {{"Data", {{"invited_challenges", ","}}}, {"Permission", "Private"}});
    // Eve's seat stays in the record and moves from state 2 to 5.
    EXPECT_EQ(SeatOf(Record(ann, id), eve.id)["state"], 5);

    Send(ann, id, "1%a", 5, true);
    // Bob has joined but not finished, so the game still waits for him. His score then completes
    // it with two results for three seats.
    EXPECT_EQ(State(Record(ann, id)), "");
    Send(bob, id, "1%b", 6, true);
    EXPECT_EQ(State(Record(ann, id)), "COMPLETE");
}

// Ann's score is already in when Bob leaves, so the withdrawal itself has to trigger completion;
// no score event follows it.
TEST_F(OnlineGame, WithdrawingLetsTheOthersComplete) {
    std::string id = Create(ann, {&bob});
    Accept(bob, id);
    Send(ann, id, "1%a", 5, true);
    EXPECT_EQ(service.ErrorCode(*bob.client, "RemoveSharedGroupMembers",
                                {{"SharedGroupId", id}, {"PlayFabIds", {ann.id}}}),
              1089)
        << "players only remove themselves";
    service.Ok(*bob.client, "RemoveSharedGroupMembers", {{"SharedGroupId", id}, {"PlayFabIds", {bob.id}}});
    json record = Record(ann, id);
    // Leaving removes Bob from Members but keeps his seat, marked as withdrawn.
    EXPECT_EQ(record["Members"], json::array({ann.id}));
    EXPECT_EQ(SeatOf(record, bob.id)["hasWithdrawn"], true);
    EXPECT_EQ(State(record), "COMPLETE");
}

// Eve has an account but neither a seat nor an invitation, so her attempts to read, join, score,
// invite or write are all refused with 1089.
TEST_F(OnlineGame, StrangersAreKeptOut) {
    std::string id = Create(ann, {&bob});
    EXPECT_EQ(service.ErrorCode(*eve.client, "GetSharedGroupData", {{"SharedGroupId", id}}), 1089);
    EXPECT_EQ(service.FunctionError(*eve.client, "AddSharedGroupMember", {{"groupId", id}}), 1089);
    EXPECT_EQ(service.FunctionError(*eve.client, "SendGameScore",
                                    {{"groupId", id}, {"gamescore", 1}, {"playersnap", "1%x"}}),
              1089);
    EXPECT_EQ(service.FunctionError(*eve.client, "SendChallenge", {{"challengedId", eve.id}, {"groupId", id}}), 1089);
    EXPECT_EQ(service.ErrorCode(*eve.client, "UpdateSharedGroupData",
                                {{"SharedGroupId", id}, {"Data", {{"note", "hi"}}}}),
              1089);
    // A seated player cannot invite someone without a seat, nor forge a board for another seat.
    EXPECT_EQ(service.FunctionError(*ann.client, "SendChallenge", {{"challengedId", eve.id}, {"groupId", id}}), 1000);
    // An id that belongs to no player gives 1001, unlike Eve's 1000 above: she exists but has no
    // seat.
    EXPECT_EQ(service.FunctionError(*ann.client, "SendChallenge", {{"challengedId", "NOSUCHPLAYER00"}, {"groupId", id}}),
              1001);
    // The refused invitations must not have reached Eve's list either.
    EXPECT_EQ(Invited(eve), "");
    struct Case {
        const char* key;
        const char* why;
    } reserved[] = {{"State", "the state is the server's"}, {"gameData", "the record is written once"}};
    // Ann created the group and is a member, and still may not set these keys. Her one write of
    // gameData already happened in Create.
    for (const auto& c : reserved)
        EXPECT_EQ(service.ErrorCode(*ann.client, "UpdateSharedGroupData",
                                    {{"SharedGroupId", id}, {"Data", {{c.key, "x"}}}}),
                  1089)
            << c.why;
    // A player's board is stored under that player's id, so writing Bob's key directly would
    // replace his result.
    EXPECT_EQ(service.ErrorCode(*ann.client, "UpdateSharedGroupData",
                                {{"SharedGroupId", id}, {"Data", {{bob.id, "1%forged"}}}}),
              1089);
    EXPECT_EQ(service.ErrorCode(*ann.client, "GetSharedGroupData", {{"SharedGroupId", "NOSUCHGROUP"}}), 1090);
}

TEST_F(OnlineGame, ScoresAndRecordsAreChecked) {
    std::string id = Create(ann, {&bob});
    EXPECT_EQ(service.FunctionError(*ann.client, "SendGameScore",
                                    {{"groupId", id}, {"gamescore", 1000000}, {"playersnap", "x"}}),
              1000);
    // One byte over 64 KiB, that is 65537 bytes.
    EXPECT_EQ(service.FunctionError(*ann.client, "SendGameScore",
                                    {{"groupId", id}, {"gamescore", 3}, {"playersnap", std::string(64 * 1024 + 1, 'x')}}),
              1000);
    EXPECT_EQ(service.FunctionError(*ann.client, "SendGameScore", {{"groupId", id}, {"gamescore", "3"}}), 1000);
    // A fresh group is needed here, because the first one already holds its gameData and would be
    // refused for that reason instead.
    std::string other = service.Ok(*ann.client, "CreateSharedGroup")["SharedGroupId"];
    EXPECT_EQ(service.ErrorCode(*ann.client, "UpdateSharedGroupData",
                                {{"SharedGroupId", other}, {"Data", {{"gameData", "not json"}}}}),
              1000);
    // The id is already taken by the group created just above.
    EXPECT_EQ(service.ErrorCode(*ann.client, "CreateSharedGroup", {{"SharedGroupId", other}}), 1000);
    // A stored board would appear under Ann's id, so the missing key shows that none of the
    // refused scores left a trace.
    json none = Record(ann, id);
    EXPECT_FALSE(none["Data"].contains(ann.id)) << "refused events store nothing";
}

}  // namespace
}  // namespace backend::api::testing
