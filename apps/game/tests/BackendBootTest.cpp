/*
 * Boots the game against its real backends and follows sign-up, login, password recovery and
 * failed requests through to what the player would see. BackendBoot drives the engine step by
 * step, because answers arrive on later frames: a test makes a call, then steps until the callback
 * has counted. Restart followed by Boot starts the game again on the same data folder, so the
 * second start can log in only from what the first one left there. The plain BackendArguments
 * tests check the command line and the starts that a bad server or certificate file must stop.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/LocalizationManager.h"
#include "app/RememberedLogin.h"
#include "app/menu/MenuLogic.h"
#include "app/startup/MainScreen.h"
#include "app/tests/UiProbe.h"
#include "apps/game/tests/SceneSteps.h"
#include "backend/NotificationManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/PlayFabManager.h"
#include "backend/tests/api/HttpTestSupport.h"
#include "platform/SceneManager.h"
#include "platform/services/NotificationCentre.h"

namespace {

using Auth = OnlineManager::Authentication;
using ui_probe::FindNamed;
using ui_probe::TextOf;

constexpr const char* kEmail = "ann@example.com";
constexpr const char* kPassword = "secret12";

// A loopback port that nothing listens on.
int DeadPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero here, which makes bind pick a free one; getsockname then reads back
    // which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class BackendBoot : public SceneSteps<> {
protected:
    // What the login popup will do: sign up, log in, remember the pair.
    std::string SignUpAndLogIn() {
        // Answer objects live on this stack, so each callback should have fired before the
        // function returns; the waits also keep the order of sign-up, then login.
        Answer signedUp;
        EXPECT_EQ(Auth::RegisterPlayer("Ann", kPassword, kEmail, signedUp.Callback()), std::nullopt);
        EXPECT_TRUE(StepUntil([&] { return signedUp.count == 1; }));
        EXPECT_EQ(signedUp.result, std::nullopt);
        Answer loggedIn;
        Auth::Login(kEmail, kPassword, loggedIn.Callback());
        EXPECT_TRUE(StepUntil([&] { return loggedIn.count == 1; }));
        EXPECT_EQ(loggedIn.result, std::nullopt);
        // The next boot logs in from this stored pair, so tests that restart depend on it.
        EXPECT_TRUE(RememberedLogin::Store(kEmail, kPassword));
        // An empty id marks a failed login; EXPECT lets the function go on and return it, as
        // ASSERT needs a void function.
        return OnlineManager::AuthenticatedPlayerId().value_or("");
    }

    std::filesystem::path Backend() { return folder / "data" / "backend"; }
    MenuLogic& Menu() { return *MenuLogic::Instance(); }
    std::string PopupText(const char* part) {
        platform::GameObject* popup = Menu().currentPopupInstance();
        platform::GameObject* node = popup ? FindNamed(*popup, part) : nullptr;
        // A missing popup or part gives readable text that matches no expected string, so the
        // comparison fails in place of a null access.
        return node ? TextOf(*node) : "<no popup>";
    }
};

TEST_F(BackendBoot, TheFirstBootSignsUpAndLogsInAndTheNextLogsInFromTheRememberedPair) {
    Boot();
    ASSERT_NE(OnlineManager::Instance(), nullptr);
    EXPECT_TRUE(OnlineManager::finishedLogin());  // nothing remembered yet
    EXPECT_FALSE(OnlineManager::HasAuthenticatedPlayer());
    EXPECT_NE(Verdax::PlayFabManager::Current(), nullptr);
    EXPECT_TRUE(NotificationManager::Initialized());
    EXPECT_EQ(platform::NotificationCentre::CurrentChannel()->id, "general");
    EXPECT_EQ(OnlineManager::Configuration().gameTag, "ZEV");
    EXPECT_EQ(OnlineManager::Configuration().enviroment, OnlineGameConfigurations::Enviroment::PROD);
    EXPECT_TRUE(OnlineManager::Configuration().testPlayers.empty());

    const std::string id = SignUpAndLogIn();
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(Backend() / "backend.sqlite3"));
    EXPECT_TRUE(errors.empty()) << errors.front();

    Restart();
    Boot();
    ASSERT_TRUE(StepUntil([] { return OnlineManager::HasAuthenticatedPlayer(); }));
    EXPECT_EQ(OnlineManager::AuthenticatedPlayerId(), id);
    EXPECT_EQ(OnlineManager::AuthenticatedDisplayedName(), "Ann");
    EXPECT_TRUE(OnlineManager::finishedLogin());
}

TEST_F(BackendBoot, AServerOnTheSameDataFolderSeesTheAccountFromASecondProcess) {
    Boot();
    const std::string id = SignUpAndLogIn();
    // The server process opens the database file that the game's own backend filled, so the
    // account made above is already there.
    backend::api::testing::ServerProcess server((Backend() / "backend.sqlite3").string());

    Restart();
    Boot::Options options;
    // With an address set, the next boot goes to the server process in place of the built-in
    // backend.
    options.server = server.url();
    Boot(options);
    ASSERT_TRUE(StepUntil([] { return OnlineManager::HasAuthenticatedPlayer(); }));
    EXPECT_EQ(OnlineManager::AuthenticatedPlayerId(), id);
}

TEST_F(BackendBoot, WithTheServerDownTheLoginAnswersTimeoutAndTheMenuStillUnlocks) {
    Boot();
    SignUpAndLogIn();

    Restart();
    Boot::Options options;
    options.server = "http://127.0.0.1:" + std::to_string(DeadPort());
    Boot(options);
    // Waits for the login attempt to end, not for a player, since none can be authenticated here.
    ASSERT_TRUE(StepUntil([] { return OnlineManager::finishedLogin(); }));
    EXPECT_FALSE(OnlineManager::HasAuthenticatedPlayer());
    // The extra 0.1 s steps past the moment of unlocking, so the check does not depend on the
    // exact frame.
    Seconds(MainScreen::kUnlockSeconds + 0.1);
    EXPECT_TRUE(Menu().MainPage()->modes->interactable);
    EXPECT_EQ(RememberedLogin::Email(), kEmail) << "a dead server is no refusal";

    Answer answer;
    Auth::Login(kEmail, kPassword, answer.Callback());
    ASSERT_TRUE(StepUntil([&] { return answer.count == 1; }, 60));
    ASSERT_TRUE(answer.result.has_value());
    EXPECT_EQ(answer.result->type, PelkorError::TIMEOUT);
}

TEST_F(BackendBoot, RecoveryShowsItsOutcomeInThePopupAndMailsTheLink) {
    Boot();
    Seconds(1.2);
    Answer signedUp;
    Auth::RegisterPlayer("Ann", kPassword, kEmail, signedUp.Callback());
    ASSERT_TRUE(StepUntil([&] { return signedUp.count == 1; }));

    // One known address, one unknown and one empty. The popup carries the outcome in all three, so
    // the callback is expected to report no error even where the popup shows one.
    struct Case {
        std::string email;
        const char* title;
        const char* text;
    } cases[] = {
        {kEmail, "POPUP_EMAILSENT_TITLE", "POPUP_EMAILSENT_PRE"},
        {"nobody@example.com", "POPUP_ERROR_TITLE", "ONLINE_ERROR_EMAIL_NOT_FOUND"},
        {"", "POPUP_ERROR_TITLE", "ONLINE_ERROR_LOGIN_EMAIL_BAD_FORMAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        Answer answer;
        Auth::RecoverPassword(c.email, answer.Callback());
        ASSERT_TRUE(StepUntil([&] { return answer.count > 0; }));
        // More frames after the first answer let the popup appear and would expose a second
        // callback.
        Frames(3);
        EXPECT_EQ(answer.count, 1);
        EXPECT_EQ(answer.result, std::nullopt);
        EXPECT_EQ(PopupText("Title"), LocalizationManager::LocalizedString(c.title));
        EXPECT_EQ(PopupText("Description"), LocalizationManager::LocalizedString(c.text));
        EXPECT_EQ(PopupText("ConfirmButton"), LocalizationManager::LocalizedString("POPUP_BTN_OK"));
        // Closing the popup leaves the next case to start without one, so it cannot read an old
        // text.
        ui_probe::Tap(*engine, *FindNamed(*Menu().currentPopupInstance(), "ConfirmButton"));
        Frames(2);
        EXPECT_EQ(Menu().currentPopupInstance(), nullptr);
    }

    // One mail, to the account's address, with a recovery token.
    int mails = 0;
    // The outbox holds a file per mail, and the total of one shows that sign-up and the two
    // failing cases sent none.
    for (const auto& file : std::filesystem::directory_iterator(Backend() / "outbox")) {
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const auto mail = nlohmann::json::parse(text.str());
        EXPECT_EQ(mail["to"], kEmail);
        EXPECT_FALSE(mail.value("token", "").empty());
        ++mails;
    }
    EXPECT_EQ(mails, 1);
}

TEST(BackendArguments, ABackendTheGameCannotUseStopsTheStartWithTheReason) {
    struct Case {
        const char* server;
        const char* caCert;
        const char* reason;
    } cases[] = {
        {"http://example.org:8787", "", "plain http is only for this machine"},
        {"https://127.0.0.1:8787", "/no/such/file.pem", "cannot be read"},
        {"http://127.0.0.1:8787", "/etc/hostname", "--ca-cert is for an https:// server"},
        {"https://127.0.0.1:99999", "", "port"},
    };
    // Each case boots its own engine. The third is refused for pairing certificates with plain
    // http, whatever the file holds, and the last because a port cannot exceed 65535.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        platform::Engine engine;
        Boot::Options options;
        options.server = c.server;
        options.caCert = c.caCert;
        const std::string error = Boot::Start(engine, options);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Start returned before requesting scene 0, so it must not be there.
        EXPECT_FALSE(platform::SceneManager::GetSceneByBuildIndex(0).IsValid());
    }
}

}  // namespace

namespace {

TEST(BackendArguments, CaCertNamesTheCertificatesFile) {
    const char* withFile[] = {"junction", "--server", "https://127.0.0.1:8787", "--ca-cert", "/tmp/ca.pem"};
    const auto parsed = Boot::ParseArguments(5, withFile);
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.caCert, "/tmp/ca.pem");
    const char* withoutFile[] = {"junction", "--ca-cert"};
    EXPECT_EQ(Boot::ParseArguments(2, withoutFile).error, "--ca-cert needs a file");
}

}  // namespace

namespace {

TEST_F(BackendBoot, AFailedLookupOpensTheNetworkingErrorPopupAndNeverAnswers) {
    Boot();
    Seconds(1.2);
    SignUpAndLogIn();
    // Must stay alive until the last step, because the callback holds a reference to it.
    int answers = 0;
    ASSERT_NE(Verdax::PlayFabManager::Current(), nullptr);
    Verdax::PlayFabManager::Current()->FetchPlayerInfo("no-such-player",
                                                       [&](const PlayerInfo&) { ++answers; });
    ASSERT_TRUE(StepUntil([&] { return Menu().currentPopupInstance() != nullptr; }));
    EXPECT_EQ(PopupText("Title"), LocalizationManager::LocalizedString("POPUP_ERROR_TITLE"));
    EXPECT_EQ(PopupText("Description"), LocalizationManager::LocalizedString("ONLINE_ERROR_NO_ERROR"));
    ui_probe::Tap(*engine, *FindNamed(*Menu().currentPopupInstance(), "ConfirmButton"));
    ASSERT_TRUE(Boot::RunUntilMainMenu(*engine).shown);  // back to a fresh menu
    // Extra frames give a late callback the chance to run before the count is checked.
    Frames(3);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(OnlineManager::HasAuthenticatedPlayer()) << "the facade and its session live on";
}

}  // namespace
