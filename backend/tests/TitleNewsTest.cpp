/*
 * Follows a news item from publication to the popup in the menu, and checks which items are shown
 * again. Most tests need a backend installed first, then SignIn, then AskForNews, which requests
 * the news and steps frames until a popup appears or the wait ends. The id of the item last shown
 * is kept in the player preferences under "lastnews", and the tests compare it to tell a shown
 * item from one that was skipped. The last two tests need no sign-in: one reads the database
 * behind the built-in service directly, the other opens the version notice.
 */
#include <chrono>
#include <thread>

#include "app/news/NewsPopup.h"
#include "app/tests/MenuShellSupport.h"
#include "backend/BackendConnection.h"
#include "backend/BackendStartup.h"
#include "backend/LeaderboardManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/TitleNews.h"
#include "backend/api/HttpTransport.h"
#include "backend/api/InProcessTransport.h"
#include "backend/tests/api/HttpTestSupport.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "server/SqliteStore.h"

namespace {

using nlohmann::json;
using platform::GameObject;
using server::test_support::TempDir;

// The shipped menu with a facade and Ann signed in, on the service in process or on a junction-server.
class TitleNewsTest : public MenuShellTest {
protected:
    TitleNewsTest() {
        // This state is static and would otherwise carry over from a test that ran earlier in the
        // same process.
        BackendStartup::ResetRunState();
        Verdax::LeaderboardManager::ResetRun();
    }
    ~TitleNewsTest() override {
        // The transport is removed before the queue is drained, so that answers it has already
        // posted are run here and do not reach the next test.
        BackendConnection::Uninstall();
        platform::MainThreadQueue::Main().Drain();
    }

    void UseServiceInProcess() {
        server::ServiceConfig config;
        config.dataDir = serviceDir.path();
        // A low iteration count keeps the password work in sign-up and login short.
        config.passwordIterations = 1000;
        auto transport = std::make_unique<backend::api::InProcessTransport>(
            server::GameService::Open(config, std::make_shared<server::SystemClock>()),
            platform::MainThreadQueue::Main());
        // The transport owns the service. The pointer is taken before the transport is moved away
        // and is valid only as long as that transport stays installed.
        service = &transport->service();
        BackendConnection::Install(std::move(transport));
    }

    void SignIn() {
        OpenMenu();
        GameObject::Create("OnlineManager")->AddComponent<OnlineManager>();
        Frames(1);
        bool signedUp = false, loggedIn = false;
        // A PelkorResult that converts to false means success, hence the negation. Registering
        // does not sign the player in, so a separate login follows, and it has to wait until the
        // registration has been answered.
        OnlineManager::Authentication::RegisterPlayer("Ann", "secret1", "ann@example.com",
                                                      [&](PelkorResult r) { signedUp = !r; });
        ASSERT_TRUE(Until([&] { return signedUp; }));
        OnlineManager::Authentication::Login("ann@example.com", "secret1",
                                             [&](PelkorResult r) { loggedIn = !r; });
        ASSERT_TRUE(Until([&] { return loggedIn; }));
    }

    // Frames until the condition holds or `seconds` of real time passed: a guard against a hang, far
    // above the few frames an answer takes.
    bool Until(const std::function<bool()>& condition, int seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!condition() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            // The pause keeps the loop from spinning at full speed while an answer is on its way
            // from another process.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more after the loop, so a condition that came true in the last frame still
        // counts even if the time ran out.
        return condition();
    }

    NewsPopup* Shown() {
        GameObject* popup = Popup();
        return popup ? popup->GetComponent<NewsPopup>() : nullptr;
    }
    // Asks for the news and runs the frames its answer takes. Where no popup is expected the wait is
    // shorter: the answer (and a picture from a closed port) come in well within it.
    NewsPopup* AskForNews(bool expected = true) {
        OnlineManager::NewsPopup();
        Until([this] { return Shown() != nullptr; }, expected ? 20 : 2);
        return Shown();
    }

    TempDir serviceDir;
    server::GameService* service = nullptr;
};

TEST_F(TitleNewsTest, TheNewestItemShowsOnceWithItsTextsAndANewerOneShowsAgain) {
    UseServiceInProcess();
    SignIn();
    EXPECT_EQ(AskForNews(false), nullptr) << "no news yet";

    service->PublishNews("Spring update", "Two new boards.");
    NewsPopup* news = AskForNews();
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->title->text(), "Spring update");
    EXPECT_EQ(news->description->text(), "Two new boards.");
    EXPECT_EQ(news->confirm->text(), "OK");
    // The id is already stored while the popup is open, before OK is tapped. It is kept here to
    // compare with later values.
    const std::string id = platform::PlayerPrefs::GetString("lastnews");
    EXPECT_FALSE(id.empty());
    Tap(*news->confirmButton);
    Frames(1);
    EXPECT_EQ(Popup(), nullptr);

    EXPECT_EQ(AskForNews(false), nullptr) << "the same item shows once";
    Frames(10);
    EXPECT_EQ(Popup(), nullptr);

    // A picture that never comes in shows nothing, and the item is tried again next time.
    service->PublishNews("Summer", "Look <link>http://127.0.0.1:1/summer.png</link>at this");
    EXPECT_EQ(AskForNews(false), nullptr);
    // The stored id is still that of "Spring update", so the item without its picture does not
    // count as seen.
    EXPECT_EQ(platform::PlayerPrefs::GetString("lastnews"), id);

    // The newest item is the one offered: "Autumn" appears although "Summer" was never shown.
    service->PublishNews("Autumn", "Leaves.");
    news = AskForNews();
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->title->text(), "Autumn");
    EXPECT_NE(platform::PlayerPrefs::GetString("lastnews"), id);
}

TEST_F(TitleNewsTest, AnItemPublishedOnJunctionServerShowsOnThisClient) {
    // The server process and the publish command below open the same database file, so the item is
    // added by a second process while the server is running.
    backend::api::testing::ServerProcess server(serviceDir.path() + "/backend.sqlite3");
    BackendConnection::Install(std::make_unique<backend::api::HttpTransport>(
        backend::api::testing::LocalSettings(server.port()), platform::MainThreadQueue::Main()));
    SignIn();
    // The link element is cut out of the text even when it is empty, and no picture is waited for:
    // 'Served <link></link>fresh.' is shown as "Served fresh."
    const std::string publish =
        std::string(JUNCTION_SERVER_BINARY) + " --db " + serviceDir.path() +
        "/backend.sqlite3 --publish-news 'From the server' 'Served <link></link>fresh.'" + " >/dev/null 2>&1";
    const int status = std::system(publish.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    NewsPopup* news = AskForNews();
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->title->text(), "From the server");
    EXPECT_EQ(news->description->text(), "Served fresh.");

    // Bad arguments make the command exit with status 2. The first case, for example, gives a
    // title but no body.
    for (const char* bad : {"--publish-news 'Only a title'", "--publish-news '' body"}) {
        const std::string command = std::string(JUNCTION_SERVER_BINARY) + " --db " + serviceDir.path() +
                                    "/backend.sqlite3 " + bad + " >/dev/null 2>&1";
        const int refused = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(refused) && WEXITSTATUS(refused) == 2) << bad;
    }
}

TEST_F(TitleNewsTest, TheBuiltInServicePublishesTheShippedNewsOnceEach) {
    const auto shipped = platform::Resources::Load<TitleNews>(TitleNews::kResourcePath);
    ASSERT_TRUE(shipped);
    ASSERT_FALSE(shipped->news.empty());
    // Both starts use the same data folder. If each start published the list again, three shipped
    // items would become six, and the size check below would fail.
    for (int start = 0; start < 2; ++start) {
        ASSERT_EQ(BackendStartup::Connect("", ""), "");
        BackendConnection::Uninstall();
        platform::MainThreadQueue::Main().Drain();
    }
    // The store is opened directly on the file, after the service has been uninstalled in the loop
    // above.
    server::SqliteStore store(
        (platform::Application::persistentDataPath() / "backend" / "backend.sqlite3").string(), 1000, false);
    const auto items = store.LatestNews(100);
    ASSERT_EQ(items.size(), shipped->news.size());
    // The store returns the newest item first while the shipped list ends with its newest, so the
    // front of one is compared with the back of the other.
    EXPECT_EQ(items.front().id, shipped->news.back().id);
    EXPECT_EQ(items.front().title, shipped->news.back().title);
}

TEST_F(TitleNewsTest, TheTestVersionNoticeOpensOncePerVersion) {
    OpenMenu();
    OnlineManager::ChangesPopup();
    GameObject* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ui_probe::TextOf(PopupPart("Title")), "Test version");
    Tap(ButtonLabelled("OK"));
    Frames(1);
    EXPECT_EQ(Popup(), nullptr);
    // No frame is needed before the next check: the first call also had its popup in place at
    // once, so a second popup would be visible here.
    OnlineManager::ChangesPopup();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(platform::PlayerPrefs::GetString("version"), platform::Application::version());
}

}  // namespace
