/*
 * Tests how long the facade and its session last: across scene changes, without a login, through
 * logout and over an engine restart. The tests use the shared fixture, logging in through the real
 * service where a session is needed, and read the results from OnlineManager's static getters, the
 * signed-in holder and the captured log. The resend test steps the engine by hand to measure its
 * waits, and the device test checks both the requests sent and the file on disk.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RememberedLogin.h"
#include "backend/Device.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/tests/FacadeHarness.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace backend::testing {
namespace {

using Auth = OnlineManager::Authentication;

TEST_F(FacadeTest, OneFacadeLivesAcrossScenesAndALaterCopyDestroysItself) {
    platform::SceneManager::Register(
        {3, "Other", "Scenes/Other", [](platform::Scene) {
             // Loading this scene creates a second OnlineManager, which is the copy that has to
             // give way to the first.
             platform::GameObject::Create("OnlineManager")->AddComponent<OnlineManager>();
         }});
    OnlineManager* first = MakeFacade();
    Frames();
    EXPECT_EQ(OnlineManager::Instance(), first);
    platform::SceneManager::LoadSceneAsync("Other");
    Frames(3);
    EXPECT_EQ(OnlineManager::Instance(), first);
    EXPECT_EQ(platform::Object::FindObjectsOfType<OnlineManager>().size(), 1u);
    // The log line stands for a facade taking the instance role, so a single one shows that the
    // copy did not take it over even for a moment.
    EXPECT_EQ(std::count(log.begin(), log.end(), "GET INSTANCE"), 1);
}

TEST_F(FacadeTest, WithoutASessionEveryGetterGivesItsDefault) {
    EXPECT_FALSE(OnlineManager::HasAuthenticatedPlayer());  // not even a facade yet
    MakeFacade();
    Frames();
    EXPECT_FALSE(OnlineManager::HasAuthenticatedPlayer());
    EXPECT_EQ(OnlineManager::AuthenticatedPlayerId(), std::nullopt);
    EXPECT_EQ(OnlineManager::AuthenticatedPlayFabID(), std::nullopt);
    EXPECT_EQ(OnlineManager::AuthenticatedDisplayedName(), std::nullopt);
    EXPECT_EQ(OnlineManager::AuthenticatedUserName(), std::nullopt);
    EXPECT_EQ(OnlineManager::AuthenticatedPlayerAvatarCode(), std::nullopt);
    EXPECT_EQ(OnlineManager::AuthenticatedPlayFabExp(), 0);
    EXPECT_EQ(OnlineManager::AuthenticatedPlayerELOValue(), 0);
    EXPECT_FALSE(OnlineManager::AuthenticatedAsGuest());
    auto shown = OnlineManager::AuthenticatedPlayFabSelectedTrophies();
    auto owned = OnlineManager::AuthenticatedPlayFabAllTrophies();
    EXPECT_EQ(shown, (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_TRUE(owned.empty());
    // These are the test's own copies. Reading the getters again shows that changing a returned
    // list does not alter the default that later callers get.
    shown[0] = 4;
    owned.push_back(4);
    EXPECT_EQ(OnlineManager::AuthenticatedPlayFabSelectedTrophies(), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_TRUE(OnlineManager::AuthenticatedPlayFabAllTrophies().empty());
    OnlineManager::ChangeAvatar("3");  // nothing to change
    EXPECT_EQ(OnlineManager::AuthenticatedPlayerAvatarCode(), std::nullopt);
    EXPECT_EQ(PelkorErrorOccurence().type, PelkorError::NO_ERROR);
}

TEST_F(FacadeTest, SessionRecordTakesOnlyValuesOfTheRightType) {
    OnlineManager::playFabSession full(json{{"UserID", "p1"},
                                            {"EntityKey", {{"Id", "p1"}, {"Type", "title_player_account"}}},
                                            {"Username", "Ann"},
                                            {"AvatarCode", "7"}});
    EXPECT_EQ(full.playFabId, "p1");
    EXPECT_EQ(full.displayName, "Ann");
    EXPECT_EQ(full.avatarCode, "7");
    EXPECT_EQ(full.authToken["Type"], "title_player_account");
    // Each field has a type its reader does not accept: a number, a string where an object
    // belongs, and a null. They end as an empty id, a null token and no avatar, without an
    // exception.
    OnlineManager::playFabSession odd(json{{"UserID", 5}, {"EntityKey", "x"}, {"AvatarCode", nullptr}});
    EXPECT_EQ(odd.playFabId, "");
    EXPECT_TRUE(odd.authToken.is_null());
    EXPECT_EQ(odd.avatarCode, std::nullopt);
    EXPECT_EQ(odd.exp, 0);
    EXPECT_EQ(odd.elo, 0);
}

TEST_F(FacadeTest, SessionChangesReachEveryReaderAndTheSignedInHolder) {
    SignUp("ann@example.com", "secret1", "Ann");
    MakeFacade();
    Frames();
    Answered answered;
    Auth::Login("ann@example.com", "secret1", answered.Callback());
    ASSERT_TRUE(StepUntil([&] { return answered.count == 1; }));
    ASSERT_TRUE(LoginState::PlayerId().has_value());
    // With a session present the change is visible at once through the getter, without a frame in
    // between.
    OnlineManager::ChangeAvatar("9");
    EXPECT_EQ(OnlineManager::AuthenticatedPlayerAvatarCode(), "9");
    OnlineManager::LogoutPlayFabSes();
    EXPECT_FALSE(OnlineManager::HasAuthenticatedPlayer());
    EXPECT_EQ(LoginState::PlayerId(), std::nullopt);
}

TEST_F(FacadeTest, WaitForResendWaitsOneTwoFourEightRealSecondsEvenInSpeedMode) {
    OnlineManager* facade = MakeFacade();
    Frames();
    // Doubled game speed would halve a wait measured in scaled time, so the one-second wait would
    // end after 0.5 s and miss the lower bound below.
    platform::Time::SetTimeScale(2);
    for (int count = 0; count < 4; ++count) {
        SCOPED_TRACE(count);
        int resent = 0;
        facade->StartCoroutine(OnlineManager::WaitForResend([&] { ++resent; }));
        // Already true when StartCoroutine returns, before any frame has run, so other code can
        // see at once that a resend is pending.
        EXPECT_TRUE(OnlineManager::resending);
        // The shift gives 1, 2, 4 and 8 seconds for counts 0 to 3.
        const double wait = 1 << count;
        double waited = 0;
        // The cap of 20 seconds is well above the longest wait of 8, and ends the loop if the
        // resend does not come.
        while (resent == 0 && waited < 20) {
            // 0.125 is exact in binary, so waited adds up without rounding and can be compared
            // directly. The wait may end up to one such step late, which is the slack in the upper
            // bound.
            engine->Step(0.125);
            waited += 0.125;
        }
        EXPECT_EQ(resent, 1);
        EXPECT_GE(waited, wait);
        EXPECT_LE(waited, wait + 0.125);
        // Goes up by one with each resend and so sets the length of the next wait. SetUp puts it
        // back to 0, which is why the first wait here is one second.
        EXPECT_EQ(OnlineManager::exponentialTimer, count + 1);
    }
    EXPECT_TRUE(Logged("Resending after throttling issue"));
}

TEST_F(FacadeTest, DeviceLinkSendsThisInstallsIdAndAlwaysCompletes) {
    SignUp("ann@example.com", "secret1", "Ann");
    MakeFacade();
    Frames();
    Answered answered;
    Auth::Login("ann@example.com", "secret1", answered.Callback());
    ASSERT_TRUE(StepUntil([&] { return answered.count == 1; }));

    int completed = 0;
    // The three calls are started back to back. The first Unlink finds the link just made, and the
    // second finds none and fails, yet its completion still runs, so the count reaches 3.
    OnlineManager::Link([&] { ++completed; });
    OnlineManager::Unlink([&] { ++completed; });
    OnlineManager::Unlink([&] { ++completed; });  // no longer linked: an error, logged
    Frames(2);
    EXPECT_EQ(completed, 3);
    EXPECT_TRUE(Logged("UnlinkAndroidDeviceID failed: NotFound"));
    const std::string id = Device::Id();
    EXPECT_EQ(id.size(), 32u);
    // The last three requests are Link, Unlink and Unlink, so the third from the end is the Link.
    EXPECT_EQ(calls->requests[calls->requests.size() - 3]["AndroidDeviceId"], id);
    EXPECT_EQ(calls->requests[calls->requests.size() - 3]["ForceLink"], true);

    // Kept for the install, and not in the clear on disk.
    engine.reset();
    // A new engine on the same data folder acts as a restart of the game. The old one is destroyed
    // first, so the id has to come back from what was stored.
    engine = std::make_unique<platform::Engine>();
    EXPECT_EQ(Device::Id(), id);
    std::ifstream in(std::filesystem::path(data.path()) / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    // Searches the raw text of the file, so the id would be found under whatever key it had been
    // written.
    EXPECT_EQ(text.str().find(id), std::string::npos);
}

}  // namespace
}  // namespace backend::testing
