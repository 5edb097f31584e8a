#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/DataManager.h"
#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "lobbies/CreateGame.h"
#include "platform/SceneManager.h"

using platform::GameObject;
using Auth = OnlineManager::Authentication;

namespace {

struct Answer {
    int count = 0;
    PelkorResult result;
    PelkorCallback Callback() {
        return [this](PelkorResult r) {
            ++count;
            result = r;
        };
    }
};

// Create on the built-in service: the game exists on the backend and the match starts, or the page comes
// back with the error popup.
class CreateGameOnlineTest : public BootFixture {
protected:
    void Tap(const GameObject& node) {
        ui_probe::Tap(*engine, node);
        Frames(1);
    }
    GameObject& Labelled(const char* text) {
        auto found = ui_probe::ButtonsLabelled(text);
        EXPECT_FALSE(found.empty()) << text;
        return found.at(0)->gameObject();
    }
    // The service hashes passwords on its own thread in real time.
    bool StepUntil(const std::function<bool()>& condition, double wallSeconds = 120) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!condition() && std::chrono::steady_clock::now() < giveUp) {
            engine->Step(Boot::kFrameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    void SignUpAndLogIn() {
        Answer signedUp;
        EXPECT_EQ(Auth::RegisterPlayer("Ann", "secret12", "ann@example.com", signedUp.Callback()),
                  std::nullopt);
        ASSERT_TRUE(StepUntil([&] { return signedUp.count == 1; }));
        Answer loggedIn;
        Auth::Login("ann@example.com", "secret12", loggedIn.Callback());
        ASSERT_TRUE(StepUntil([&] { return loggedIn.count == 1; }));
        ASSERT_EQ(loggedIn.result, std::nullopt);
    }
    void OpenPage() {
        Tap(Labelled("Custom games"));
        Seconds(0.5);
        Tap(Labelled("New game"));
        Seconds(1);
        page = platform::Object::FindObjectOfType<CreateGame>();
        ASSERT_TRUE(page);
    }
    GameObject& Part(const std::string& path) { return *page->gameObject().FindChild(path); }

    CreateGame* page = nullptr;
};

TEST_F(CreateGameOnlineTest, CreateWithAnEmptyInvitationListMakesAGameForTheCreatorAndEntersIt) {
    Boot::Options options;
    options.headless = true;
    Boot(options);
    Seconds(1.2);
    SignUpAndLogIn();
    OpenPage();
    EXPECT_TRUE(Part("User").activeSelf());
    EXPECT_EQ(ui_probe::TextOf(Part("User/Name")), "Ann");

    page->AddFriendsToGame({});  // what an empty confirmation of the invite popup does
    EXPECT_FALSE(page->newGameInstance.isOnline);
    EXPECT_FALSE(Part("Creation/Footer/PlayRow").activeSelf());
    ASSERT_TRUE(Part("Creation/Footer/CreateRow").activeSelf());
    const auto record = page->newGameInstance;
    Tap(Part("Creation/Footer/CreateRow/CreateButton"));
    EXPECT_FALSE(page->creationCanvas->interactable);

    ASSERT_TRUE(StepUntil([] { return platform::SceneManager::GetActiveScene().buildIndex() == 3; }));
    DataManager& data = DataManager::Instance();
    ASSERT_TRUE(data.CurrentGame && data.CurrentOnlineGame);
    EXPECT_TRUE(data.CurrentGame->isOnline);
    EXPECT_EQ(data.CurrentGame->savePath, data.CurrentOnlineGame->Id);
    EXPECT_EQ(data.CurrentGame->config, record.config);
    EXPECT_NE(data.CurrentGame->config.randomSeed, -1);
}

TEST_F(CreateGameOnlineTest, ACreationWithoutAnAnswerUnlocksThePageAndShowsTheError) {
    Boot::Options options;
    options.headless = true;
    Boot(options);
    Seconds(1.2);
    OpenPage();  // nobody logged in: the service never answers the creation
    page->AddFriendsToGame({});
    Tap(Part("Creation/Footer/CreateRow/CreateButton"));
    EXPECT_FALSE(page->creationCanvas->interactable);
    EXPECT_FALSE(page->createGameButton->interactable());
    Seconds(CreateGame::kCreationTimeoutSeconds + 1);
    EXPECT_TRUE(page->creationCanvas->interactable);
    EXPECT_TRUE(page->createGameButton->interactable());
    GameObject* popup = MenuLogic::Instance()->currentPopupInstance();
    ASSERT_TRUE(popup);
    EXPECT_EQ(ui_probe::TextOf(*ui_probe::FindNamed(*popup, "Title")), "Error");
    EXPECT_NE(platform::SceneManager::GetActiveScene().buildIndex(), 3);
}

}  // namespace
