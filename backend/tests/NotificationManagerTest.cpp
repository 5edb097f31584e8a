/*
 * Drives NotificationManager through its set-up, the permission, the device token, the
 * registration at login and logout, incoming messages and the badge. TestPush keeps the handlers
 * and fetch requests it is given and fires them when a test says so; PushTest installs it before
 * the facade is made and takes it out at the end. The permission arrives some frames after
 * Initialize, and a token only through Report or AnswerFetches. Registrations are read back from
 * the recorded calls. The last test installs PushMessageService instead and follows an invitation
 * from the inviting player's cloud script call to the invitee's log.
 */
#include "app/online/PushNotificationsManager.h"
#include "backend/NotificationManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/push/PushMessageService.h"
#include "backend/tests/FacadeHarness.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/services/NotificationCentre.h"

namespace backend::testing {
namespace {

using platform::NotificationCentre;

// A push service whose reports and answers the test gives.
class TestPush final : public platform::IPushMessaging {
public:
    void SetAutoInitEnabled(bool enabled) override { autoInit = enabled; }
    void SubscribeTokenReceived(TokenHandler handler) override { tokens.push_back(std::move(handler)); }
    void SubscribeMessageReceived(MessageHandler handler) override { messages.push_back(std::move(handler)); }
    void FetchToken(FetchAnswer answer) override { fetches.push_back(std::move(answer)); }

    void Report(const std::string& token) {
        for (auto& handler : tokens) handler(token);
    }
    // Handlers are never taken off the list, so after a second set-up each message is heard twice.
    void Deliver(const platform::PushMessage& message) {
        for (auto& handler : messages) handler(message);
    }
    // A missing token stands for a failed fetch, with the reason in failure. The list is emptied
    // before the answers run, so a handler that asks again adds to a fresh list, and its request
    // waits for the next call.
    void AnswerFetches(std::optional<std::string> token, const std::string& failure = "") {
        auto waiting = std::move(fetches);
        fetches.clear();
        for (auto& answer : waiting) answer(token, failure);
    }

    bool autoInit = false;
    std::vector<TokenHandler> tokens;
    std::vector<MessageHandler> messages;
    std::vector<FetchAnswer> fetches;
};

class PushTest : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        // The installed function hands out a pointer to this fixture's own member, so it must not
        // stay installed longer than the fixture lives.
        platform::PushMessaging::Install([this]() -> platform::IPushMessaging* { return &push; });
        NotificationManager::OnMessageInfoReceived = nullptr;
        facade = MakeFacade();
        Frames();
        playerId = SignUp("ann@example.com", "secret1", "Ann");
    }
    void TearDown() override {
        platform::PushMessaging::Install(nullptr);
        // The handler is static and may refer to locals of a test body that has already ended.
        NotificationManager::OnMessageInfoReceived = nullptr;
        FacadeTest::TearDown();
    }
    // The assertions here leave only this helper when they fail; the calling test goes on.
    void LogIn() {
        Answered answered;
        OnlineManager::Authentication::Login("ann@example.com", "secret1", answered.Callback());
        ASSERT_TRUE(StepUntil([&] { return answered.count > 0; }));
        ASSERT_TRUE(answered.Succeeded());
        // Gives the calls that follow the login's answer, such as the push registration, time to
        // go out.
        Frames(2);
    }
    void LogOut() {
        Answered answered;
        facade->StartCoroutine(OnlineManager::Authentication::Logout(answered.Callback()));
        ASSERT_TRUE(StepUntil([&] { return answered.count > 0; }));
        // The session goes only after Logout has answered, because overwriting the registration
        // needs an authenticated player.
        OnlineManager::LogoutPlayFabSes();
    }
    // Collects the registered tokens in the order they were sent, since the last Forget. The lists
    // sent and requests run in parallel, so one index finds both the operation and its body.
    std::vector<std::string> Registered() const {
        std::vector<std::string> tokens;
        for (size_t i = 0; i < calls->sent.size(); ++i)
            if (calls->sent[i] == "AndroidDevicePushNotificationRegistration")
                tokens.push_back(calls->requests[i]["DeviceToken"]);
        return tokens;
    }
    // Counts lines equal to the whole text, so a message has to be given in full.
    long Count(std::string_view line) const { return std::count(log.begin(), log.end(), std::string(line)); }

    TestPush push;
    OnlineManager* facade = nullptr;
    std::string playerId;
};

// The second call comes while the permission is still open and must not subscribe or fetch again.
TEST_F(PushTest, InitializingSetsUpOnceAsksAndFetchesTheToken) {
    NotificationManager::Initialize();
    NotificationManager::Initialize();
    EXPECT_EQ(Count("Notifications - Initializing notificaiton manager."), 1);
    ASSERT_TRUE(NotificationCentre::CurrentChannel());
    EXPECT_EQ(NotificationCentre::CurrentChannel()->id, "general");
    EXPECT_EQ(NotificationCentre::CurrentChannel()->name, "General");
    EXPECT_EQ(NotificationCentre::CurrentChannel()->description,
              "Game turns, friend requests and match invitations.");
    EXPECT_EQ(NotificationCentre::CurrentChannel()->presentationOptions, 15);
    EXPECT_TRUE(push.autoInit);
    EXPECT_EQ(push.tokens.size(), 1u);
    EXPECT_EQ(push.fetches.size(), 1u);
    // The permission is answered by a routine over later frames, so Initialize returns before it
    // is known.
    EXPECT_FALSE(NotificationManager::Granted());
    Frames(3);
    EXPECT_TRUE(NotificationManager::Granted());
    EXPECT_TRUE(Logged("Notifications - Permission granted."));

    // The token is kept in full but logged by its first six characters: "4f1d9c0be2a7" appears as
    // "4f1d9c...".
    push.AnswerFetches("4f1d9c0be2a7");
    EXPECT_EQ(NotificationManager::DeviceToken(), "4f1d9c0be2a7");
    EXPECT_TRUE(Logged("Notification - Device token forcefully fetched: \"4f1d9c...\""));
    // An empty report is logged and dropped; it must not replace the token already known.
    push.Report("");
    EXPECT_TRUE(Logged("Notification - Device token not received."));
    EXPECT_EQ(NotificationManager::DeviceToken(), "4f1d9c0be2a7");
    // The answered fetch has left the list empty, so a new request would show up here.
    NotificationManager::Initialize();
    EXPECT_TRUE(push.fetches.empty()) << "initialised: nothing is set up again";
    EXPECT_EQ(AllLog().find("4f1d9c0be2a7"), std::string::npos) << "logs show only the token's start";
}

TEST_F(PushTest, AFailedFetchKeepsTheToken) {
    NotificationManager::Initialize();
    // The service reports a token while the fetch is still open, so the later failure has
    // something it could wrongly wipe out.
    push.Report("first-token-1");
    push.AnswerFetches(std::nullopt, "no network");
    EXPECT_EQ(NotificationManager::DeviceToken(), "first-token-1");
    EXPECT_TRUE(Logged("Notification - Device token fetch failed: no network"));
}

TEST_F(PushTest, TheTokenIsRegisteredAtLoginAndOverwrittenAtLogout) {
    NotificationManager::Initialize();
    Frames(3);
    // A login before any token sends nothing; a token that comes later waits for the next login.
    LogIn();
    EXPECT_TRUE(Registered().empty());
    EXPECT_TRUE(
        Logged("PlayFab - Could not register push.\nReason: \"Null token or player not "
               "authenticated.\"\nToken: \"\""));
    push.Report("token-after-1");
    Frames(3);
    EXPECT_TRUE(Registered().empty());
    LogOut();
    // The token "0" is sent although nothing was registered before: the logout does not check for
    // an earlier registration.
    EXPECT_EQ(Registered(), std::vector<std::string>{"0"}) << "the logout overwrites the registration";
    LogIn();
    // The calls were not forgotten in between, so the list still begins with the logout's "0".
    EXPECT_EQ(Registered(), (std::vector<std::string>{"0", "token-after-1"}));
    EXPECT_TRUE(Logged("PlayFab - Push registered."));

    LogOut();
    calls->Forget();
    // With the session gone this only logs the reason and sends nothing; the callback may be null.
    NotificationManager::UnregisterPush(nullptr);
    EXPECT_TRUE(Logged("PlayFab - Could not unregister push.\nReason: \"Player not authenticated.\""));
    Frames();
    EXPECT_TRUE(Registered().empty());
}

TEST_F(PushTest, ARefusalIsSetUpAgainAtTheNextStartAndStillRegisters) {
    // The stored answer decides the permission without a dialog: 0 refuses, 1 further down grants.
    platform::PlayerPrefs::SetInt(NotificationCentre::kPermissionKey, 0);
    NotificationManager::Initialize();
    Frames(3);
    EXPECT_FALSE(NotificationManager::Granted());
    // A refusal leaves the manager uninitialised, which is why the next Initialize runs the whole
    // set-up again.
    EXPECT_FALSE(NotificationManager::Initialized());
    EXPECT_TRUE(Logged("Notifications - Permission denied.\nReason: \"User denied.\""));
    // Showing notifications and registering the device are separate: the token is accepted and
    // sent at login despite the refusal.
    push.AnswerFetches("refused-token");
    LogIn();
    EXPECT_EQ(Registered(), std::vector<std::string>{"refused-token"});

    // The next menu start sets everything up again, with a second subscription to the service.
    platform::PlayerPrefs::SetInt(NotificationCentre::kPermissionKey, 1);
    NotificationManager::Initialize();
    Frames(3);
    EXPECT_EQ(Count("Notifications - Initializing notificaiton manager."), 2);
    EXPECT_TRUE(NotificationManager::Granted());
    EXPECT_EQ(push.messages.size(), 2u);
    std::vector<NotificationInfo> heard;
    NotificationManager::OnMessageInfoReceived = [&](const NotificationInfo& info) { heard.push_back(info); };
    push.Deliver({platform::PushMessage::Notification{"Title", "Text"}, std::nullopt});
    // One delivery passes through both subscriptions, so the line is logged twice and the listener
    // is called twice.
    EXPECT_EQ(Count("Notification - Title\nBody: Text\nData: "), 2);
    ASSERT_EQ(heard.size(), 2u);
    // Without a data part Data is an empty string; with one it is a compact JSON object, as the
    // last message shows.
    EXPECT_EQ(heard[0].Data, "");

    // A message without a notification part is dropped without a word.
    heard.clear();
    const size_t lines = log.size();
    push.Deliver({std::nullopt, std::map<std::string, std::string>{{"groupId", "g-1"}}});
    EXPECT_EQ(log.size(), lines);
    EXPECT_TRUE(heard.empty());
    push.Deliver(
        {platform::PushMessage::Notification{"T", "B"}, std::map<std::string, std::string>{{"k", "v"}}});
    EXPECT_TRUE(Logged("Notification - T\nBody: B\nData: {\"k\":\"v\"}"));
}

TEST_F(PushTest, RegainingTheFocusClearsTheBadgeOnceInitialized) {
    NotificationCentre::Show("a", "b");
    platform::Application::SetFocused(true);
    EXPECT_EQ(NotificationCentre::Badge(), 1) << "not initialised: the badge stays";
    NotificationManager::Initialize();
    // Initialize clears the badge by itself; the focus has not changed since the check before.
    EXPECT_EQ(NotificationCentre::Badge(), 0);
    NotificationCentre::Show("a", "b");
    NotificationCentre::Show("a", "b");
    platform::Application::SetFocused(false);
    // Losing the focus leaves the count of 2 alone; only regaining it resets the badge.
    EXPECT_EQ(NotificationCentre::Badge(), 2);
    platform::Application::SetFocused(true);
    EXPECT_EQ(NotificationCentre::Badge(), 0);

    int called = 0;
    PushNotificationsManager::Initialize([&] { ++called; }, nullptr);
    Frames();
    EXPECT_EQ(called, 0);
}

// Only Bob has a running client here. Ann acts through Serve with her ticket, so the device's
// token belongs to Bob and the push must reach him over the service.
TEST_F(FacadeTest, TheInviteesClientLogsTheInvitationPush) {
    platform::PushMessaging::Install(
        []() -> platform::IPushMessaging* { return PushMessageService::Instance(); });
    const std::string ann = SignUp("ann@example.com", "secret1", "Ann");
    const std::string bob = SignUp("bob@example.com", "secret1", "Bob");
    MakeFacade();
    Frames();
    NotificationManager::Initialize();
    Frames(3);
    const std::string token = NotificationManager::DeviceToken();
    ASSERT_EQ(token.size(), 32u);
    EXPECT_EQ(PushMessageService::InstallToken(), token) << "one token per install";
    Answered answered;
    // Bob's login ties the device's token to his account; the invitation finds this device through
    // it.
    OnlineManager::Authentication::Login("bob@example.com", "secret1", answered.Callback());
    ASSERT_TRUE(StepUntil([&] { return answered.count > 0; }));

    // Ann invites Bob to a game she creates.
    const std::string ticket = Ticket("ann@example.com", "secret1");
    const std::string group = Serve("CreateSharedGroup", json::object(), ticket)["SharedGroupId"];
    Serve("UpdateSharedGroupData",
          {{"SharedGroupId", group}, {"Data", {{"partecipants", ann + "/Ann/0/0," + bob + "/Bob/0/0,"}}}},
          ticket);
    Serve("ExecuteCloudScript",
          {{"FunctionName", "SendChallenge"},
           {"FunctionParameter", {{"challengedId", bob}, {"groupId", group}}}},
          ticket);

    // The push need not come at once, so the wait allows up to 660 steps.
    ASSERT_TRUE(StepUntil([&] { return Logged("Notification - New game"); }, 60 * 11));
    EXPECT_TRUE(Logged("Notification - New game\nBody: Ann invited you to a game.\nData: "));
    // The group id is made by the service, so the data is checked by looking for the id and not by
    // comparing the whole line.
    EXPECT_TRUE(Logged(group));
    EXPECT_EQ(NotificationCentre::Badge(), 1);
    EXPECT_EQ(AllLog().find(token), std::string::npos);
    // PushTest's TearDown does not run for this test, so it takes the service out itself.
    platform::PushMessaging::Install(nullptr);
}

}  // namespace
}  // namespace backend::testing
