/*
 * Exercises the typed call wrappers against the service harness and checks both the converted
 * results and the way they are delivered. A test makes an Answer, passes its callbacks to a call,
 * and hands it to Settle, which drains the harness's queue and requires a single callback. Later
 * calls in a test build on what earlier ones stored, so each is settled before the next begins.
 */
#include "backend/api/DirectCalls.h"
#include "backend/tests/api/ServiceHarness.h"

namespace backend::api::testing {
namespace {

// Collects what one typed call answered; exactly one of the callbacks must run, after the queue drains.
template <class Result>
struct Answer {
    // Counters rather than flags, so that a callback running twice, or both callbacks running,
    // shows up as a sum other than 1.
    int successes = 0;
    int errors = 0;
    Result result{};
    CallError error;
    // The returned lambda holds a pointer to this Answer, so the Answer must stay in place and
    // alive until the queue has drained.
    auto Success() {
        return [this](const Result& r) {
            ++successes;
            result = r;
        };
    }
    auto Failure() {
        return [this](const CallError& e) {
            ++errors;
            error = e;
        };
    }
};
// Fills the Result parameter for calls whose success callback takes no argument; only the counters
// and the error matter then.
struct Done {};

class DirectCalls : public ::testing::Test {
protected:
    // The answer is taken by const reference yet changes during the drain, through the pointer its
    // callbacks hold. The sum must be 0 before and 1 after, which rules out an early answer, a
    // lost one and a double one. It doesn't tell success from failure, so tests check that
    // themselves.
    template <class Result>
    void Settle(const Answer<Result>& answer) {
        EXPECT_EQ(answer.successes + answer.errors, 0) << "answered inside the call";
        service.queue.Drain();
        EXPECT_EQ(answer.successes + answer.errors, 1);
    }
    // Counts a success for calls that report one without a value. The lambda keeps a reference, so
    // the Answer must outlive the drain.
    static auto Plain(Answer<Done>& answer) {
        return [&answer] { ++answer.successes; };
    }

    ServiceHarness service;
};

TEST_F(DirectCalls, AccountInfoByIdEmailOrNameAndNoSuchPlayer) {
    auto ann = service.SignUp("Ann");
    auto bob = service.SignUp("Bob");
    // Each request sets just one of the three selectors, id, e-mail or display name, and all must
    // lead to Bob although Ann is asking.
    const GetAccountInfoRequest requests[] = {
        {bob.id, std::nullopt, std::nullopt},
        {std::nullopt, std::string("bob@example.com"), std::nullopt},
        {std::nullopt, std::nullopt, std::string("Bob")},
    };
    for (const auto& request : requests) {
        Answer<GetAccountInfoResult> answer;
        GetAccountInfo(*ann.client, request, answer.Success(), answer.Failure());
        Settle(answer);
        EXPECT_EQ(answer.result.AccountInfo.PlayFabId, bob.id);
        EXPECT_EQ(answer.result.AccountInfo.DisplayName, "Bob");
    }
    Answer<GetAccountInfoResult> missing;
    GetAccountInfo(*ann.client, {std::nullopt, std::string("nobody@example.com"), std::nullopt},
                   missing.Success(), missing.Failure());
    Settle(missing);
    EXPECT_EQ(missing.errors, 1);
    EXPECT_TRUE(IsNoSuchPlayer(missing.error));
    // Three separate codes count as "no such player", while a bad request (1000), 1300 and 0 must
    // not, or callers would take other failures for a missing account.
    for (int code : {1001, 1014, 1078}) EXPECT_TRUE(IsNoSuchPlayer({code, "", "", 0}));
    for (int code : {1000, 1300, 0}) EXPECT_FALSE(IsNoSuchPlayer({code, "", "", 0}));
}

TEST_F(DirectCalls, PlayerDataAvatarAndFriendsRoundTrip) {
    auto ann = service.SignUp("Ann");
    auto bob = service.SignUp("Bob");

    Answer<Done> wrote;
    UpdateUserData(*ann.client,
                   {{{"selectedTrophies", R"({"trophie1":3,"trophie2":-1,"trophie3":-1})"}}, true},
                   Plain(wrote), wrote.Failure());
    Settle(wrote);
    Answer<Done> published;
    UpdateUserPublisherData(*ann.client, {{{"AvatarID", "7"}}, true}, Plain(published), published.Failure());
    Settle(published);
    Answer<Done> avatar;
    UpdateAvatarUrl(*ann.client, "7", Plain(avatar), avatar.Failure());
    Settle(avatar);

    // Bob does the reading with Ann's id, so this also shows that what she wrote can be seen from
    // another account.
    Answer<GetUserDataResult> data;
    GetUserData(*bob.client, {ann.id, {"selectedTrophies"}}, data.Success(), data.Failure());
    Settle(data);
    EXPECT_EQ(data.result.Data.at("selectedTrophies"), R"({"trophie1":3,"trophie2":-1,"trophie3":-1})");
    Answer<GetUserDataResult> publisher;
    GetUserPublisherData(*bob.client, {ann.id, {"AvatarID"}}, publisher.Success(), publisher.Failure());
    Settle(publisher);
    EXPECT_EQ(publisher.result.Data.at("AvatarID"), "7");

    // The request is sent through the harness helper and accepted through the typed call, so the
    // wrapper is tested on a request that really is pending.
    service.FunctionOk(*ann.client, "SendFriendRequest", {{"friendId", bob.id}});
    Answer<ExecuteCloudScriptResult> accepted;
    ExecuteCloudScript(*bob.client, {"AcceptFriendRequest", {{"friendId", ann.id}}}, accepted.Success(),
                       accepted.Failure());
    Settle(accepted);
    Answer<GetFriendsListResult> friends;
    GetFriendsList(*ann.client, {true, false}, friends.Success(), friends.Failure());
    Settle(friends);
    // An ASSERT, because the lines below index the first entry and must not run on an empty list.
    ASSERT_EQ(friends.result.Friends.size(), 1u);
    EXPECT_EQ(friends.result.Friends[0].FriendPlayFabId, bob.id);
    EXPECT_EQ(friends.result.Friends[0].TitleDisplayName, "Bob");

    Answer<GetAccountInfoResult> own;
    GetAccountInfo(*bob.client, {ann.id, std::nullopt, std::nullopt}, own.Success(), own.Failure());
    Settle(own);
    // The avatar comes back through the account info, although UpdateAvatarUrl set it in a
    // separate call.
    EXPECT_EQ(own.result.AccountInfo.AvatarUrl, "7");
}

TEST_F(DirectCalls, RecoveryMailLandsInTheOutboxAndErrorsComeBackTyped) {
    service.SignUp("Ann");
    auto stranger = service.NewClient();
    Answer<Done> sent;
    SendAccountRecoveryEmail(*stranger, {"ann@example.com", "JUNCTION"}, Plain(sent), sent.Failure());
    Settle(sent);
    EXPECT_EQ(sent.successes, 1);
    int mails = 0;
    // The comparison adds 1 for a file ending in ".mail" and 0 for others, so unrelated files in
    // the outbox don't disturb the count.
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(service.dir.path()) / "outbox"))
        mails += file.path().extension() == ".mail";
    EXPECT_EQ(mails, 1);

    Answer<Done> unknown;
    SendAccountRecoveryEmail(*stranger, {"nobody@example.com", "JUNCTION"}, Plain(unknown),
                             unknown.Failure());
    Settle(unknown);
    EXPECT_EQ(unknown.errors, 1);
    EXPECT_NE(unknown.error.code, 0);
    // Signed out, a data read is refused rather than answered empty.
    Answer<GetUserDataResult> refused;
    GetUserData(*stranger, {}, refused.Success(), refused.Failure());
    Settle(refused);
    EXPECT_EQ(refused.errors, 1);
}

}  // namespace
}  // namespace backend::api::testing
