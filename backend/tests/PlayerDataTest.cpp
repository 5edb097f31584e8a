/*
 * Checks what happens to a signed-in player's trophies, deck experience, profile and friend
 * requests between OnlineManager and the service. The tests put data on the service directly, call
 * OnlineManager, run frames so the answers can arrive, and read back what was stored. Errors come
 * from queueing a failure for the next call of one operation. The friend request tests add a lobby
 * widget and step the engine by seconds to drive a ten-second poll, while the news text test is a
 * plain table over one function.
 */
#include "app/ZEVAchievementManager.h"
#include "backend/LobbyAvatarBadge.h"
#include "backend/NewsItem.h"
#include "backend/PlayerInfo.h"
#include "backend/tests/SignedInHarness.h"

namespace backend::testing {
namespace {

using ZEV::Rules::Expansion;

// The lobby's avatar widget as the poll sees it: a badge child it shows or hides.
class TestAvatar : public platform::Component, public ILobbyAvatarBadge {
public:
    platform::GameObject* NotificationsBadge() override { return badge.Get(); }
    platform::Ref<platform::GameObject> badge;
};

class PlayerDataTest : public SignedInTest {
protected:
    json Decks() { return json::parse(Stored("Expansions")); }
    // The stored text is an object that wraps the list under the key's own name, so the name is
    // looked up twice.
    std::vector<int32_t> StoredTrophies() {
        return json::parse(Stored("playerTrophies"))["playerTrophies"].get<std::vector<int32_t>>();
    }
};

// Stored ids stay first and new ones follow in the order of the flags, unsorted: [3,7] with 12 and
// 5 set gives 3, 7, 12, 5. Only a flag of 1 adds an id, so 6 with a 2 is left out, and a 0 removes
// nothing. A missing or unreadable record counts as an empty list.
TEST_F(PlayerDataTest, UnlockedTrophiesJoinTheStoredListAndTheSessionAndNoneIsRemoved) {
    struct Case {
        std::optional<std::string> stored;
        OnlineManager::TrophyFlags flags;
        std::vector<int32_t> expected;
    } cases[] = {
        {R"({"playerTrophies":[3,7]})", {{7, 1}, {9, 1}, {4, 0}}, {3, 7, 9}},
        {R"({"playerTrophies":[3,7]})", {{12, 1}, {5, 1}, {3, 0}}, {3, 7, 12, 5}},
        {std::nullopt, {{5, 1}}, {5}},
        {"not json", {{5, 1}, {6, 2}}, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<none>"));
        // The cases share one player, so the key is removed first; otherwise the case without a
        // record would find the list of the case before.
        Serve("UpdateUserData", {{"KeysToRemove", {"playerTrophies"}}}, annTicket);
        if (c.stored) SetData(annTicket, {{"playerTrophies", *c.stored}});
        Answered answered;
        OnlineManager::UpdateZEVTrophies(c.flags, answered.Callback());
        EXPECT_EQ(answered.count, 0);
        Frames(3);
        EXPECT_TRUE(answered.Succeeded());
        EXPECT_EQ(StoredTrophies(), c.expected);
        EXPECT_EQ(OnlineManager::AuthenticatedPlayFabAllTrophies(), c.expected);
        EXPECT_EQ(UserData(annTicket)["playerTrophies"]["Permission"], "Public");
    }
    EXPECT_TRUE(Logged("Trophies retrieved"));
}

// The trophies get here through the achievement registry, with no call to UpdateZEVTrophies in the
// test. 1 and 24 are appended in the order of completion, behind the 30 and 2 already stored.
TEST_F(PlayerDataTest, ACompletedAchievementAppendsItsTrophyOnTheService) {
    SetData(annTicket, {{"playerTrophies", R"({"playerTrophies":[30,2]})"}});
    auto* registry = ZEVAchievementManager::Instance();
    Frames(6);
    EXPECT_EQ(StoredTrophies(), (std::vector<int32_t>{30, 2}));  // nothing done yet: nothing added or dropped
    registry->AchieveProgress(AchievementNames::MASTER_50, 1);
    Frames(6);
    registry->AchieveProgress(AchievementNames::FOUR_CORNERS, 1);
    Frames(6);
    EXPECT_EQ(StoredTrophies(), (std::vector<int32_t>{30, 2, 1, 24}));
}

// An update reads before it writes, so a failed read ends with no UpdateUserData call, while a
// failed write was sent once. Code 1300 answers TIMEOUT; 1089 and 1095 answer GENERIC. In each
// case trophy 8 must stay out of the stored list.
TEST_F(PlayerDataTest, AFailedTrophyReadOrWriteAnswersItsError) {
    SetData(annTicket, {{"playerTrophies", R"({"playerTrophies":[3]})"}});
    struct Case {
        const char* operation;
        int code;
        PelkorError kind;
        size_t writes;
    } cases[] = {
        {"GetUserData", 1300, PelkorError::TIMEOUT, 0},
        {"GetUserData", 1089, PelkorError::GENERIC, 0},
        {"UpdateUserData", 1300, PelkorError::TIMEOUT, 1},
        {"UpdateUserData", 1095, PelkorError::GENERIC, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.code));
        calls->Forget();
        calls->failNext[c.operation].push_back(Failure(c.code));
        Answered answered;
        OnlineManager::UpdateZEVTrophies({{8, 1}}, answered.Callback());
        Frames(3);
        EXPECT_TRUE(answered.Failed(c.kind));
        EXPECT_EQ(calls->Count("UpdateUserData"), c.writes);
        EXPECT_EQ(StoredTrophies(), (std::vector<int32_t>{3}));
    }
    EXPECT_TRUE(Logged("Could not retrieve trophies."));
}

// Each update reads a whole record, changes it and writes it back. If both trophy updates read [3]
// at once, the later write would store [3,2] and lose 1, so the second update of a key waits for
// the first. Different keys do not wait for each other, hence two reads at the start.
TEST_F(PlayerDataTest, OverlappingReadModifyWritesOfOneKeyLoseNothing) {
    SetData(annTicket, {{"playerTrophies", R"({"playerTrophies":[3]})"}});
    std::vector<int> order;
    OnlineManager::UpdateZEVTrophies({{1, 1}}, [&](PelkorResult) { order.push_back(1); });
    OnlineManager::UpdateZEVTrophies({{2, 1}}, [&](PelkorResult) { order.push_back(2); });
    OnlineManager::UpdateDecksLevel({{Expansion::Wood, 10}}, [&] { order.push_back(3); });
    OnlineManager::UpdateDecksLevel({{Expansion::Desert, 20}}, [&] { order.push_back(4); });
    EXPECT_EQ(calls->Count("GetUserData"), 2u) << "one read per key at a time";
    Frames(8);
    EXPECT_EQ(StoredTrophies(), (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(Decks()["Wood"]["Exp"], 10);
    EXPECT_EQ(Decks()["Desert"]["Exp"], 20);
    EXPECT_EQ(order.size(), 4u);
    EXPECT_LT(std::find(order.begin(), order.end(), 1), std::find(order.begin(), order.end(), 2));
}

// Experience is held between 0 and 1125: 2000 is stored as 1125 and -5 as 0. The record is not
// reset between the cases, so Wood still shows 1125 in the second, where only Desert and None are
// given.
TEST_F(PlayerDataTest, DeckExperienceIsClampedAndOnlyTheGivenDecksChange) {
    struct Case {
        std::map<Expansion, int32_t> decks;
        json expected;
    } cases[] = {
        {{{Expansion::Wood, 2000}}, {{"None", 0}, {"Classic", 0}, {"Wood", 1125}, {"Desert", 0}}},
        {{{Expansion::Desert, -5}, {Expansion::None, 40}},
         {{"None", 40}, {"Classic", 0}, {"Wood", 1125}, {"Desert", 0}}},
    };
    for (const Case& c : cases) {
        int actions = 0;
        OnlineManager::UpdateDecksLevel(c.decks, [&] { ++actions; });
        Frames(3);
        EXPECT_EQ(actions, 1);
        json decks = Decks();
        for (const auto& [name, exp] : c.expected.items()) EXPECT_EQ(decks[name]["Exp"], exp) << name;
    }
    // Written in the indented form, members in their stored order.
    EXPECT_EQ(Stored("Expansions").substr(0, 27), "{\n  \"None\": {\n    \"Exp\": 40");
    EXPECT_TRUE(Logged("Decks levels updated."));

    // A deck the record lacks is skipped, never added.
    SetData(annTicket, {{"Expansions", R"({"Wood":{"Exp":3,"Seen":true}})"}});
    // Runs on over three updates: one that writes, one that finds no record and one whose read
    // fails. The action receives no error and must run each time.
    int actions = 0;
    OnlineManager::UpdateDecksLevel({{Expansion::Classic, 5}, {Expansion::Wood, 4}}, [&] { ++actions; });
    Frames(3);
    EXPECT_EQ(Decks(), (json{{"Wood", {{"Exp", 4}, {"Seen", true}}}}));

    // No record, or a failed read: nothing written, and the caller's chain still goes on.
    Serve("UpdateUserData", {{"KeysToRemove", {"Expansions"}}}, annTicket);
    // Cleared here so that the zero writes expected at the end cover both updates below.
    calls->Forget();
    OnlineManager::UpdateDecksLevel({{Expansion::Wood, 4}}, [&] { ++actions; });
    Frames(3);
    calls->failNext["GetUserData"].push_back(Failure(1300));
    OnlineManager::UpdateDecksLevel({{Expansion::Wood, 4}}, [&] { ++actions; });
    Frames(3);
    EXPECT_EQ(actions, 3);
    EXPECT_EQ(calls->Count("UpdateUserData"), 0u);
    EXPECT_TRUE(Logged("Could not update decks level."));
}

TEST_F(PlayerDataTest, FreeWritesAnswerTheirErrorAndProfilesArriveWithTheirData) {
    Answered written;
    OnlineManager::UpdatePlayerInfo({{"note", "hello"}}, written.Callback());
    Frames(2);
    EXPECT_TRUE(written.Succeeded());
    EXPECT_EQ(Stored("note"), "hello");
    EXPECT_EQ(UserData(annTicket)["note"]["Permission"], "Public");
    for (auto [code, kind] : {std::pair{1300, PelkorError::TIMEOUT}, std::pair{1095, PelkorError::GENERIC}}) {
        calls->failNext["UpdateUserData"].push_back(Failure(code));
        Answered failed;
        // An empty map is still sent, which is how the queued failure reaches this call.
        OnlineManager::UpdatePlayerInfo({}, failed.Callback());
        Frames(2);
        EXPECT_TRUE(failed.Failed(kind)) << code;
    }

    OtherPlayer bob = AddPlayer("Bob");
    SetData(bob.ticket, {{"exp", "77"}, {"Expansions", R"({"Wood":{"Exp":30}})"}});
    std::vector<PlayerInfo> infos;
    OnlineManager::GetPlayerInfo(bob.id, [&](PelkorResult error, const PlayerInfo& info) {
        EXPECT_FALSE(error);
        infos.push_back(info);
    });
    Frames(2);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].exp, 77);
    EXPECT_EQ(infos[0].deckExp.at(Expansion::Wood), 30);

    // Kept for the older lobby: no call and no answer.
    calls->Forget();
    int answers = 0;
    OnlineManager::SetTrophyShowcase({1, 2, 3}, [&](PelkorResult) { ++answers; });
    Frames(2);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(calls->sent.empty());
}

// The three writes go to different keys: the avatar code to the publisher data, the mailing right
// to the user data as Private, the expansions to the deck record. Each must give its own answer.
TEST_F(PlayerDataTest, TheOlderLobbysAccountWritesAnswerOnceStored) {
    Answered avatar, mailing, decks;
    OnlineManager::UpdateAvatarCode("4", avatar.Callback());
    OnlineManager::SetMailingRights(true, mailing.Callback());
    SetData(annTicket, {{"Expansions", R"({"None":{"Exp":0},"Wood":{"Exp":30}})"}});
    OnlineManager::UpdateZEVInfo({{Expansion::Wood, 1}, {Expansion::Desert, 1}}, decks.Callback());
    Frames(4);
    EXPECT_TRUE(avatar.Succeeded());
    EXPECT_TRUE(mailing.Succeeded());
    EXPECT_TRUE(decks.Succeeded());
    EXPECT_EQ(Serve("GetUserPublisherData", {{"Keys", {"AvatarID"}}}, annTicket)["Data"]["AvatarID"]["Value"],
              "4");
    EXPECT_EQ(UserData(annTicket)["MailingRights"]["Value"], "true");
    EXPECT_EQ(UserData(annTicket)["MailingRights"]["Permission"], "Private");
    // A missing expansion joins the record; one already there keeps its experience.
    EXPECT_EQ(Decks(), json::parse(R"({"None":{"Exp":0},"Wood":{"Exp":30},"Desert":{"Exp":1}})"));

    Answered failed;
    calls->failNext["UpdateUserPublisherData"].push_back(Failure(1300));
    OnlineManager::UpdateAvatarCode("5", failed.Callback());
    Frames(3);
    EXPECT_TRUE(failed.Failed(PelkorError::TIMEOUT));
}

// A picture needs an opening tag, a closing tag after it and text between them. The address is
// then cut everywhere, so in the third case both copies of addr go and two spaces remain. If the
// first closing tag comes before the first opening tag there is no picture, even when a full pair
// follows, as in the xyz case; the tags are still stripped.
TEST(NewsItemText, ALinkBecomesThePictureAndLeavesTheText) {
    struct Case {
        const char* body;
        std::optional<std::string> picture;
        const char* description;
    } cases[] = {
        {"text <link>addr</link> more", "addr", "text  more"},
        {"plain text", std::nullopt, "plain text"},
        {"see addr <link>addr</link>!", "addr", "see  !"},
        {"open <link>addr", std::nullopt, "open addr"},
        {"a</link>b<link>c", std::nullopt, "abc"},
        {"<link></link>empty", std::nullopt, "empty"},
        {"x</link>y<link>z</link>", std::nullopt, "xyz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        NewsPopupSetup setup = NewsItemPopupSetup("Title", c.body);
        EXPECT_EQ(setup.title, "Title");
        EXPECT_EQ(setup.confirm, "POPUP_BTN_OK");
        EXPECT_EQ(setup.imgurl, c.picture);
        EXPECT_EQ(setup.description, c.description);
    }
}

class FriendRequestPollTest : public SignedInTest {
protected:
    TestAvatar* AddAvatar() {
        platform::GameObject* node = platform::GameObject::Create("OnlineLobbyAvatar");
        platform::GameObject* badge = platform::GameObject::Create("notificationsGo", node);
        // Hidden to start with, so a badge seen lit later was lit by the poll.
        badge->SetActive(false);
        TestAvatar* avatar = node->AddComponent<TestAvatar>();
        avatar->badge = badge;
        return avatar;
    }
    // Queues a made-up reply for the next read. Without a value the request member is left out
    // altogether, which is a different input from an empty text.
    void ReplyRequests(const std::optional<std::string>& requests) {
        json data = json::object();
        if (requests) data["request"] = {{"Value", *requests}, {"Permission", "Private"}};
        calls->replyNext["GetUserPublisherData"].push_back({{"Data", data}});
    }
    // Runs ten seconds of real time.
    void Cycle() {
        engine->Step(10.0);
        Frames(2);
    }
};

// The poll needs an avatar widget to send anything; it is tried first with a real request, then
// with made-up replies, a failed read and a logout.
TEST_F(FriendRequestPollTest, EveryTenSecondsTheRequestsLightTheBadgeUntilLogout) {
    OnlineManager::StartCheckingRequests();
    Frames(2);
    EXPECT_TRUE(Logged("Authenticated Player - Now checking friend requests..."));
    EXPECT_EQ(calls->Count("GetUserPublisherData"), 0u) << "no avatar widget, nothing sent";

    TestAvatar* avatar = AddAvatar();
    Cycle();
    EXPECT_EQ(calls->Count("GetUserPublisherData"), 1u);
    EXPECT_FALSE(avatar->badge->activeSelf());

    // A real request, from the friend functions.
    OtherPlayer bob = AddPlayer("Bob");
    Function(bob.ticket, "SendFriendRequest", {{"friendId", annId}});
    engine->Step(9.5);
    Frames(2);
    EXPECT_EQ(calls->Count("GetUserPublisherData"), 1u) << "ten seconds apart";
    engine->Step(0.5);
    Frames(2);
    EXPECT_EQ(calls->Count("GetUserPublisherData"), 2u);
    EXPECT_TRUE(avatar->badge->activeSelf());

    // The text is a comma-separated list in which only a non-empty entry counts: three commas
    // alone hide the badge, p2 without commas shows it. A shown case stands last so that the badge
    // is lit when the failed read below must leave it alone.
    struct Case {
        std::optional<std::string> requests;
        bool shown;
    } cases[] = {{",,,", false}, {",p1,", true}, {std::nullopt, false}, {"", false}, {"p2", true}};
    for (const Case& c : cases) {
        ReplyRequests(c.requests);
        Cycle();
        EXPECT_EQ(avatar->badge->activeSelf(), c.shown) << c.requests.value_or("<none>");
    }
    calls->failNext["GetUserPublisherData"].push_back(Failure(1300));
    Cycle();
    EXPECT_TRUE(Logged("Friends - Could not check if user has notifications!"));
    EXPECT_TRUE(avatar->badge->activeSelf()) << "an error leaves the badge";

    OnlineManager::LogoutPlayFabSes();
    calls->Forget();
    Cycle();
    Cycle();
    EXPECT_EQ(calls->Count("GetUserPublisherData"), 0u);
}

// Each start checks at once, hence two reads. Ten seconds later only one more follows; had the
// first poll survived the second start, the count would be 4.
TEST_F(FriendRequestPollTest, DisablingTheFacadeStopsThePollAndANewStartReplacesIt) {
    AddAvatar();
    OnlineManager::StartCheckingRequests();
    OnlineManager::StartCheckingRequests();
    Frames(2);
    EXPECT_EQ(calls->Count("GetUserPublisherData"), 2u);
    Cycle();
    EXPECT_EQ(calls->Count("GetUserPublisherData"), 3u) << "one poll runs";

    facade->SetEnabled(false);
    EXPECT_TRUE(Logged("OnlineManager - Disabled"));
    // Enabling again does not bring the poll back; it takes a new start.
    facade->SetEnabled(true);
    calls->Forget();
    Cycle();
    Cycle();
    EXPECT_EQ(calls->Count("GetUserPublisherData"), 0u);

    // Nobody logged in: nothing starts.
    OnlineManager::LogoutPlayFabSes();
    OnlineManager::StartCheckingRequests();
    Cycle();
    EXPECT_EQ(calls->Count("GetUserPublisherData"), 0u);
}

}  // namespace
}  // namespace backend::testing
