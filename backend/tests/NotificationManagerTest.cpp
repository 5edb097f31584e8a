#include "backend/NotificationManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/tests/FacadeHarness.h"

namespace backend::testing {
namespace {

TEST_F(FacadeTest, NotificationsSetTheChannelUpOnceAndRegisterTheTokenOnlyForASignedInPlayer) {
    NotificationManager::Initialize();
    NotificationManager::Initialize();
    EXPECT_TRUE(NotificationManager::Initialized());
    const NotificationChannel& channel = NotificationManager::Instance()->channel;
    EXPECT_EQ(channel.id, "general");
    EXPECT_EQ(channel.name, "General");
    EXPECT_EQ(channel.description, "Game turns, friend requests and match invitations.");
    EXPECT_EQ(channel.options, 15);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Notifications - Initializing notificaiton manager."), 1);

    // Nobody signed in: nothing is sent, and a token is never written to the log.
    NotificationManager::Instance()->deviceToken = "token-4f1d";
    NotificationManager::RegisterPush();
    int unregistered = 0;
    NotificationManager::UnregisterPush([&] { ++unregistered; });
    Frames();
    EXPECT_TRUE(
        Logged("PlayFab - Could not register push.\nReason: \"Null token or player not authenticated.\""));
    EXPECT_TRUE(Logged("PlayFab - Could not unregister push.\nReason: \"Player not authenticated.\""));
    EXPECT_TRUE(calls->sent.empty());
    EXPECT_EQ(unregistered, 0);

    SignUp("ann@example.com", "secret1", "Ann");
    MakeFacade();
    Frames();
    Answered answered;
    OnlineManager::Authentication::Login("ann@example.com", "secret1", answered.Callback());
    Frames(4);
    ASSERT_TRUE(answered.Succeeded());
    EXPECT_EQ(calls->Count("AndroidDevicePushNotificationRegistration"), 1u);
    EXPECT_TRUE(Logged("PlayFab - Push registered."));
    NotificationManager::UnregisterPush([&] { ++unregistered; });
    calls->failNext["AndroidDevicePushNotificationRegistration"].push_back(Failure(1500));
    NotificationManager::UnregisterPush([&] { ++unregistered; });
    Frames();
    EXPECT_EQ(unregistered, 1);
    EXPECT_TRUE(Logged("PlayFab - Could not unregister push."));
    EXPECT_EQ(AllLog().find("token-4f1d"), std::string::npos);
}

}  // namespace
}  // namespace backend::testing
